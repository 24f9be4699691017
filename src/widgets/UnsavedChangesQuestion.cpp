#include "widgets/UnsavedChangesQuestion.h"

#include "widgets/OpenEditor.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

UnsavedChangesQuestion::Answer UnsavedChangesQuestion::ask(QWidget *editor, Occasion occasion)
{
    QWidget *window = editor ? editor->window() : nullptr;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    tr("Do you want to save the changes you made in this editor?"),
                    QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("unsavedChangesQuestion"));
    box.setInformativeText(occasion == Occasion::ProgramEnds
                               ? tr("Stowbook ends once they are saved or discarded.")
                               : tr("If you don't save them, they are lost."));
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

// Runs the editor's save and waits for its end, the window staying live meanwhile.
[[nodiscard]] bool saveAndWait(OpenEditor &editor)
{
    const QPointer<QWidget> widget = OpenEditor::widgetOf(&editor);
    QEventLoop loop;
    bool ended = false;
    bool saved = false;
    const QMetaObject::Connection gone =
        QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    editor.saveChanges([&](bool written) {
        ended = true;
        saved = written;
        loop.quit();
    });
    if (!ended && widget)
        loop.exec();
    QObject::disconnect(gone);
    return ended && saved;
}

} // namespace

bool UnsavedChangesQuestion::settleBeforeEnd()
{
    // Discarding or saving one editor may close another.
    QList<QPointer<QWidget>> widgets;
    for (OpenEditor *editor : OpenEditor::changedEditors())
        widgets.append(OpenEditor::widgetOf(editor));
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        auto *editor = dynamic_cast<OpenEditor *>(widget.data());
        if (!editor || !OpenEditor::isOpen(widget) || !editor->hasUnsavedChanges())
            continue;
        switch (ask(widget, Occasion::ProgramEnds)) {
        case Answer::GoBack:
            return false;
        case Answer::Discard:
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
        return true;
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
