#include "widgets/EditGiveUp.h"

#include "model/UnsavedWrites.h"
#include "widgets/DataSaver.h"
#include "widgets/OpenEditor.h"
#include "widgets/Popover.h"
#include "widgets/WarningBox.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// The window an editor stands over, which outlives it: a popover's window is shown over the
// window it belongs to.
QWidget *hostWindowOf(QWidget *editor)
{
    QWidget *window = editor ? editor->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

bool EditGiveUp::run(OpenEditor &editor, UnsavedWrites &kept, TakenBack takenBack,
                     SavedBack savedBack)
{
    const UnsavedWrites::PutBack back = kept.putBack();
    if (!back.any)
        return false;
    // Back in memory: from here on the disk is the store's to settle, as for any change.
    kept.drop();
    QWidget *widget = OpenEditor::widgetOf(&editor);
    const QPointer<QWidget> host(hostWindowOf(widget));
    if (takenBack)
        takenBack();
    Popover::closeWindowContaining(widget);
    editor.giveUpEnded(true);
    // An editor that was a window of its own is gone: the box stands over the window in front.
    const auto shownHost = [host] {
        return host && host->isVisible() ? host.data() : QApplication::activeWindow();
    };
    if (back.keptInserted > 0)
        WarningBox::open(shownHost(), tr("The record this edit added stays, since it is now used "
                                         "or was changed elsewhere."));
    DataSaver::saveBehindOverlay(shownHost(), [shownHost, savedBack = std::move(savedBack)](
                                                  const std::optional<QString> &error) {
        if (error)
            WarningBox::open(shownHost(), *error);
        else if (savedBack)
            savedBack();
    });
    return true;
}
