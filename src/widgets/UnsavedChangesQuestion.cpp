#include "widgets/UnsavedChangesQuestion.h"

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
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    name.isEmpty() ? question : QStringLiteral("%1\n\n%2").arg(name, question),
                    QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("unsavedChangesQuestion"));
    switch (occasion) {
    case Occasion::ProgramEnds:
        box.setInformativeText(tr("Stowbook ends once they are saved or discarded."));
        break;
    case Occasion::RecordsReplaced:
        box.setInformativeText(
            tr("The records are replaced once the changes are saved or discarded; Go Back "
               "cancels the command."));
        break;
    case Occasion::EditorCloses:
        box.setInformativeText(tr("If you don't save them, they are lost."));
        break;
    }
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

// Runs the editor's save (`start` saveChanges) or give-up (discardThen) and waits for its end,
// the window staying live meanwhile. Answers whether it ended well; an editor destroyed
// meanwhile did not save, and has nothing left to give up.
[[nodiscard]] bool runAndWait(OpenEditor &editor,
                              void (OpenEditor::*start)(OpenEditor::SaveEnded ended))
{
    const QPointer<QWidget> widget = OpenEditor::widgetOf(&editor);
    QEventLoop loop;
    bool ended = false;
    bool done = false;
    const QMetaObject::Connection gone =
        QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    (editor.*start)([&](bool well) {
        ended = true;
        done = well;
        loop.quit();
    });
    if (!ended && widget)
        loop.exec();
    QObject::disconnect(gone);
    if (!widget && start == &OpenEditor::discardThen)
        return true;
    return ended && done;
}

} // namespace

bool UnsavedChangesQuestion::settleBeforeEnd()
{
    return settle(Occasion::ProgramEnds);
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
            // A give-up whose writing failed leaves its editor open with the message.
            if (widget && !runAndWait(*editor, &OpenEditor::discardThen))
                return false;
            break;
        case Answer::Save:
            if (widget && !runAndWait(*editor, &OpenEditor::saveChanges))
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
        // Still open while what it gives up is written, and after that failed: it closes
        // itself.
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
