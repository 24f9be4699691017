#include "widgets/EditGiveUp.h"

#include "model/UnsavedWrites.h"
#include "widgets/DataSaver.h"
#include "widgets/OpenEditor.h"
#include "widgets/Popover.h"
#include "widgets/WarningBox.h"

#include <QPointer>
#include <QWidget>

bool EditGiveUp::run(OpenEditor &editor, UnsavedWrites &kept, Ended ended)
{
    const UnsavedWrites::PutBack back = kept.putBack();
    if (!back.any)
        return false;
    QWidget *widget = OpenEditor::widgetOf(&editor);
    if (back.keptInserted > 0)
        WarningBox::open(widget, tr("The record this edit added stays, since it is now used or "
                                    "was changed elsewhere."));
    const QPointer<QWidget> self(widget);
    DataSaver::saveBehindOverlay(
        widget, [self, editor = &editor, kept = &kept,
                 ended = std::move(ended)](const std::optional<QString> &error) {
            if (!self)
                return;
            kept->putBackSaved(!error);
            if (!error)
                Popover::closeWindowContaining(self);
            if (ended)
                ended(error);
            editor->giveUpEnded(!error);
        });
    return true;
}
