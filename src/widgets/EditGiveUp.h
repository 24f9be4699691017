#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class OpenEditor;
class UnsavedWrites;

// Giving up an edit whose failed save had written into the records: the one door every
// editor's Cancel and Discard go through. Takes back what the edit wrote and closes the editor
// at once, whatever the disk does: what it took back is saved like any change, and a failure
// of that save is told over the main window and leaves the store with changes no save reached,
// which the quit asks about.
class EditGiveUp
{
    Q_DECLARE_TR_FUNCTIONS(EditGiveUp)
public:
    // Runs once the edit is back in memory, before the editor closes: tells the lists.
    using TakenBack = std::function<void()>;
    // Runs once the save holding what was taken back is on the disk, the editor gone or not.
    using SavedBack = std::function<void()>;

    // Nothing kept: answers false at once and nothing else happens. Else the edit goes back,
    // `takenBack` runs, the editor's window closes, its Discard is told, and the save starts;
    // written, `savedBack` runs. A record the edit inserted that stays, because it is used now,
    // is told over the window.
    static bool run(OpenEditor &editor, UnsavedWrites &kept, TakenBack takenBack,
                    SavedBack savedBack = {});
};
