#include "widgets/UnsavedChangesQuestion.h"

#include "model/Store.h"
#include "widgets/OpenEditor.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <utility>

namespace {

std::function<bool(QWidget *)> &bringIntoViewHook()
{
    static std::function<bool(QWidget *)> hook;
    return hook;
}

} // namespace

void UnsavedChangesQuestion::setBringIntoView(std::function<bool(QWidget *editor)> bring)
{
    bringIntoViewHook() = std::move(bring);
}

QString UnsavedChangesQuestion::editorName(QWidget *editor)
{
    const auto *open = dynamic_cast<const OpenEditor *>(editor);
    if (!open)
        return {};
    const QString kind = open->editorKind().simplified();
    const QString name = open->recordName().simplified();
    if (name.isEmpty())
        return kind;
    if (kind.isEmpty())
        return tr("“%1”").arg(name);
    return tr("%1 “%2”").arg(kind, name);
}

UnsavedChangesQuestion::Answer UnsavedChangesQuestion::ask(QWidget *editor, Occasion occasion)
{
    // The user answers for the editor they can see: one held with a screen out of view
    // comes back first. Behind the lock nothing of the data shows, the name neither.
    const bool shown = !editor || !bringIntoViewHook() || bringIntoViewHook()(editor);
    // A window the lock holds out of view stays hidden: the question stands over the window
    // that shows, the lock's.
    QWidget *window = editor ? editor->window() : nullptr;
    while (window && !window->isVisible() && window->parentWidget())
        window = window->parentWidget()->window();
    if (window && !window->isVisible())
        window = QApplication::activeWindow();
    const QString question = tr("Do you want to save the changes you made in this editor?");
    const QString name = shown ? editorName(editor) : QString();
    QString informative;
    switch (occasion) {
    case Occasion::ProgramEnds:
        informative = tr("Stowbook ends once they are saved or discarded.");
        break;
    case Occasion::RecordsReplaced:
        informative = tr("The records are replaced once the changes are saved or discarded; Go "
                         "Back cancels the command.");
        break;
    case Occasion::EditorCloses:
        informative = tr("If you don't save them, they are lost.");
        break;
    }
    return askWith(window,
                   name.isEmpty() ? question : QStringLiteral("%1\n\n%2").arg(name, question),
                   informative);
}

UnsavedChangesQuestion::Answer UnsavedChangesQuestion::askWith(QWidget *window,
                                                               const QString &text,
                                                               const QString &informative)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("unsavedChangesQuestion"));
    box.setInformativeText(informative);
    QPushButton *save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveChangesButton"));
    QPushButton *discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discardChangesButton"));
    QPushButton *back = box.addButton(tr("Go Back"), QMessageBox::RejectRole);
    back->setObjectName(QStringLiteral("goBackButton"));
    box.setDefaultButton(save);
    box.setEscapeButton(back);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    return Answer::GoBack;
}

namespace {

// Runs the editor's save and waits for its end, the window staying live meanwhile. Answers
// whether it was written; an editor destroyed meanwhile did not save.
[[nodiscard]] bool saveAndWait(OpenEditor &editor)
{
    const QPointer<QWidget> widget = OpenEditor::widgetOf(&editor);
    QEventLoop loop;
    bool ended = false;
    bool done = false;
    const QMetaObject::Connection gone =
        QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    editor.saveChanges([&](bool well) {
        ended = true;
        done = well;
        loop.quit();
    });
    if (!ended && widget)
        loop.exec();
    QObject::disconnect(gone);
    return ended && done;
}

} // namespace

bool UnsavedChangesQuestion::settleBeforeEnd()
{
    return settle(Occasion::ProgramEnds) && settleUnsavedStore();
}

bool UnsavedChangesQuestion::settleUnsavedStore()
{
    Store &store = Store::shared();
    // A save under way may still reach the disk: only what none reached is asked about.
    store.finishSaves();
    while (store.hasUnsavedChanges()) {
        const QString text = tr("Your changes since the last save that reached the disk are not "
                                "saved. Do you want to save them before Stowbook ends?");
        const QString informative =
            tr("The last save said: %1\n\nSave tries again, and Stowbook ends once they are "
               "written. Discard ends without them.")
                .arg(store.lastSaveError());
        switch (askWith(QApplication::activeWindow(), text, informative)) {
        case Answer::GoBack:
            return false;
        case Answer::Discard:
            return true;
        case Answer::Save:
            // Written, the loop ends; refused or failed, the question comes again with why.
            (void)store.saveData();
            break;
        }
    }
    return true;
}

bool UnsavedChangesQuestion::settleBeforeReplacing()
{
    if (!settle(Occasion::RecordsReplaced))
        return false;
    // An editor left open would write into records that are no longer stored: with nothing
    // unsaved left, each closes.
    QList<QPointer<QWidget>> widgets;
    for (OpenEditor *editor : OpenEditor::openEditors())
        widgets.append(OpenEditor::widgetOf(editor));
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        if (auto *editor = dynamic_cast<OpenEditor *>(widget.data()))
            editor->discardChanges();
    }
    return true;
}

bool UnsavedChangesQuestion::settle(Occasion occasion)
{
    // Discarding or saving one editor may close another.
    QList<QPointer<QWidget>> widgets;
    for (OpenEditor *editor : OpenEditor::changedEditors())
        widgets.append(OpenEditor::widgetOf(editor));
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        auto *editor = dynamic_cast<OpenEditor *>(widget.data());
        if (!editor || !OpenEditor::isOpen(widget) || !editor->hasUnsavedChanges())
            continue;
        switch (ask(widget, occasion)) {
        case Answer::GoBack:
            return false;
        case Answer::Discard:
            // Closes the editor at once: what it takes back is saved like any change, and what
            // no save reached is asked about once the editors are settled.
            if (widget)
                editor->discardChanges();
            break;
        case Answer::Save:
            if (widget && !saveAndWait(*editor))
                return false;
            break;
        }
    }
    return true;
}

bool UnsavedChangesQuestion::mayCloseEditorIn(QWidget *content)
{
    auto *editor = dynamic_cast<OpenEditor *>(content);
    if (!editor || !editor->hasUnsavedChanges())
        return true;
    const QPointer<QWidget> widget = content;
    switch (ask(widget, Occasion::EditorCloses)) {
    case Answer::GoBack:
        return false;
    case Answer::Discard:
        if (widget)
            editor->discardChanges();
        // Closed at once by its Cancel, whatever the save of what it gives up does.
        return !widget || !OpenEditor::isOpen(widget);
    case Answer::Save:
        // A saved editor is closed by its opener; one that failed stays with its message.
        if (widget)
            editor->saveChanges({});
        return false;
    }
    return false;
}

void UnsavedChangesQuestion::closeEditor(OpenEditor &editor)
{
    if (!editor.hasUnsavedChanges()) {
        editor.discardChanges();
        return;
    }
    mayCloseEditorIn(OpenEditor::widgetOf(&editor));
}
