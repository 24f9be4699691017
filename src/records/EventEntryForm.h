#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <variant>

// What the event editor reads from its fields, without the widgets: the name as typed
// (refused when blank), the description and the date. With the reminder on, the date is the
// day of the date field at the hour and minute of the time field, a wall clock of the local
// zone; without it, the day at 00:00 (the editor keeps a series' own time of day itself).
class EventEntryForm
{
    Q_DECLARE_TR_FUNCTIONS(EventEntryForm)
public:
    struct Values
    {
        QString name;
        QString desc;
        QDateTime date;
        // The time of day as typed; `date` is later where a summer-time change skips it.
        QTime wallTime;
    };

    // The values, or the error text to show; the time is read only with the reminder on.
    static std::variant<QString, Values> read(const QString &name, const QString &desc,
                                              const QString &dateText, const QString &timeText,
                                              bool reminder);
    // The time field's text of a moment and its format in the user's locale.
    static QString timeText(const QDateTime &date);
    static QString timeFormat();
    // The time typed, in the locale's short format or as 24-hour "14:45"; invalid otherwise.
    static QTime readTime(const QString &text);
};
