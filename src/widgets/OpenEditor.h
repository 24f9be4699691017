#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// An editor whose changes must not go unasked. Quitting, closing the window and logging out
// find the shown editors that hold changes and ask about each: save, discard or go back.
// Escape runs the editor's Cancel, asking the same question first when it holds changes;
// Enter in a plain single-line field presses the editor's default button.
class OpenEditor
{
public:
    using SaveEnded = std::function<void(bool saved)>;

    OpenEditor() = default;
    OpenEditor(const OpenEditor &) = delete;
    OpenEditor &operator=(const OpenEditor &) = delete;
    virtual ~OpenEditor();

    // Whether the form differs from the record it was filled from; for a new record, whether
    // anything was typed or picked.
    virtual bool hasUnsavedChanges() const = 0;
    // The editor's Cancel: takes back what the edit made and closes the editor, at once also
    // when a failed save had written into the records: what it takes back is then saved like
    // any change (EditGiveUp).
    virtual void discardChanges() = 0;
    // Runs discardChanges(); `ended` runs once, with whether the changes are gone.
    void discardThen(SaveEnded ended);
    // Presses Save; `ended` runs once, with whether the changes were written. A save the
    // editor refuses, or one that fails, leaves it open with its message.
    void saveChanges(SaveEnded ended);
    // What the question about its changes calls this editor: its kind, as its heading says,
    // and the name of its record as the form shows it (empty for none).
    virtual QString editorKind() const { return {}; }
    virtual QString recordName() const { return {}; }

    // The editors shown now, in any window, that hold changes, with those whose popover is
    // held out of view with the screen that opened it.
    static QList<OpenEditor *> changedEditors();
    // Every open editor, changed or not, held out of view included.
    static QList<OpenEditor *> openEditors();
    // Set on a popover window while it is hidden with its screen, and on a window of its own
    // while the lock hides it.
    static constexpr const char *heldOutOfViewProperty = "stowbookHeldOutOfView";
    static bool isHeldOutOfView(const QWidget *widget);
    // Shown, or held out of view with its screen.
    static bool isOpen(const QWidget *widget);
    // The widget of `editor`.
    static QWidget *widgetOf(OpenEditor *editor);

protected:
    virtual void pressSave() = 0;
    // Whether a save this editor started is still running.
    virtual bool isSaveRunning() const = 0;
    // The editor's save ended; saved is false when it failed.
    void saveEnded(bool saved);
    // What a give-up took back was written (true) or its save failed (false).
    void giveUpEnded(bool written);
    // Escape and Enter for `editor`, the widget this editor is.
    void answerKeys(QWidget *editor);

private:
    friend class EditGiveUp;

    SaveEnded m_saveEnded;
    SaveEnded m_giveUpEnded;
};
