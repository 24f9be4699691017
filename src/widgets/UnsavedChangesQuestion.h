#pragma once

#include <QCoreApplication>

#include <functional>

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
    enum class Occasion { EditorCloses, ProgramEnds, RecordsReplaced };

    // Brings the editor into view first, and names it in the question.
    static Answer ask(QWidget *editor, Occasion occasion);
    // The editor's kind and record name, as the question shows them.
    static QString editorName(QWidget *editor);
    // How an editor held out of view with its screen is shown again, as the program's window
    // knows its screens; answers false while the data must not show (behind the lock).
    static void setBringIntoView(std::function<bool(QWidget *editor)> bring);

    // Settles every changed editor before the program ends: asks about each, saves or
    // discards. Then, once the saves under way have finished, when memory still holds changes
    // no save reached, asks once about those: Save tries again and answers true only once they
    // are written, Discard ends without them. Answers whether the program may end: false when
    // the user went back, or when an editor's save failed and it stays open with the message.
    static bool settleBeforeEnd();
    // Before a command replaces or removes records (restore, import replacing the data,
    // delete all): settles every changed editor as above, then closes every open editor, so
    // that none saves into a record no longer stored. False when the user went back, or a
    // save failed: the command does not run.
    static bool settleBeforeReplacing();

    // Escape in an editor: Cancel at once when nothing changed, else the question first.
    static void closeEditor(OpenEditor &editor);
    // The opener of an editor pressed again while it shows: Escape's question for the editor in
    // `content`. True when the caller may close it: nothing changed, the changes were
    // discarded, or `content` is no editor; false while it stays (gone back, saving, or writing
    // what it gives up).
    static bool mayCloseEditorIn(QWidget *content);

private:
    static bool settle(Occasion occasion);
    static bool settleUnsavedStore();
    // The question's box over `window`, with its three answers.
    static Answer askWith(QWidget *window, const QString &text, const QString &informative);
};
