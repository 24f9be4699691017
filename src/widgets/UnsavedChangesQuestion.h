#pragma once

#include <QCoreApplication>

class OpenEditor;
class QWidget;

// The question asked before an editor's changes would go: save them, discard them, or go back
// to the editor.
class UnsavedChangesQuestion
{
    Q_DECLARE_TR_FUNCTIONS(UnsavedChangesQuestion)
public:
    enum class Answer { Save, Discard, GoBack };
    // Why the changes would go.
    enum class Occasion { EditorCloses, ProgramEnds };

    static Answer ask(QWidget *editor, Occasion occasion);

    // Settles every changed editor before the program ends: asks about each, saves or
    // discards. Answers whether the program may end: false when the user went back, or when a
    // save failed and its editor stays open with the message.
    static bool settleBeforeEnd();

    // Escape in an editor: Cancel at once when nothing changed, else the question first.
    static void closeEditor(OpenEditor &editor);
    // The opener of an editor pressed again while it shows: Escape's question for the editor in
    // `content`. True when the caller may close it: nothing changed, the changes were
    // discarded, or `content` is no editor; false while it stays (gone back, or saving).
    static bool mayCloseEditorIn(QWidget *content);
};
