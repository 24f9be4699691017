#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class OpenEditor;
class UnsavedWrites;

// Giving up an edit whose failed save had written into the records: the one door every
// editor's Cancel and Discard go through. Takes back what the edit wrote, writes that behind
// the overlay and reports the save to the editor, which shows a failure and stays changed.
class EditGiveUp
{
    Q_DECLARE_TR_FUNCTIONS(EditGiveUp)
public:
    using Ended = std::function<void(const std::optional<QString> &error)>;

    // Nothing kept: answers false at once and nothing else happens. Else the save runs; once
    // it ended, while the editor lives, the editor's window closes when it was written, then
    // `ended` gets its error (none when written) and the editor's Discard is told. A record
    // the edit inserted that stays, because it is used now, is told over the window.
    static bool run(OpenEditor &editor, UnsavedWrites &kept, Ended ended);
};
