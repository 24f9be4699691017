#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class UnsavedWrites;

// Giving up an edit whose failed save had written into the records: the one door every
// editor's Cancel and Discard go through. Takes back what the edit wrote, writes that behind
// the overlay and reports the save to the editor, which shows a failure and stays changed.
class EditGiveUp
{
    Q_DECLARE_TR_FUNCTIONS(EditGiveUp)
public:
    using Ended = std::function<void(const std::optional<QString> &error)>;

    // Nothing kept: answers false at once and `ended` never runs. Else the save runs and
    // `ended` gets its error, or none once written. A record the edit inserted that stays,
    // because it is used now, is told over the window. `kept` is used only while `editor`
    // lives.
    static bool run(QWidget *editor, UnsavedWrites &kept, Ended ended);
};
