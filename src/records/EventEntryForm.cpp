/*
 * Turns the typed text of the event form into checked values, or into a message for the first
 * field that fails, in the order name, day, time. Times are shown and read in the same short
 * locale format, so what timeText() writes suits readTime().
 */
#include "records/EventEntryForm.h"

#include "model/DateUtilities.h"
#include "platform/LocaleProvider.h"
#include "records/JournalEntryForm.h"

QString EventEntryForm::timeFormat()
{
    return LocaleProvider::current().locale().timeFormat(QLocale::ShortFormat);
}

QString EventEntryForm::timeText(const QDateTime &date)
{
    return LocaleProvider::current().locale().toString(date.time(), timeFormat());
}

QTime EventEntryForm::readTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QTime local = LocaleProvider::current().locale().toTime(trimmed, timeFormat());
    if (local.isValid())
        return local;
    // A 24-hour time is taken too: where the locale's format wants AM or PM, "14:30" fails above
    // and is read here.
    for (const char *format : {"H:mm", "HH:mm"}) {
        const QTime plain = QTime::fromString(trimmed, QLatin1String(format));
        if (plain.isValid())
            return plain;
    }
    return {};
}

std::variant<QString, EventEntryForm::Values>
EventEntryForm::read(const QString &name, const QString &desc, const QString &dateText,
                     const QString &timeText, bool reminder)
{
    if (name.trimmed().isEmpty())
        return tr("Event name cannot be empty!");
    const QDateTime day = JournalEntryForm::readDate(dateText);
    if (!day.isValid())
        return tr("The date \"%1\" could not be read. Type it as %2 or pick it in the calendar.")
            .arg(dateText.trimmed(), JournalEntryForm::dateFormat());
    // Without a reminder the time text is not looked at, so unreadable text there cannot refuse
    // the form.
    const QTime time = reminder ? readTime(timeText) : QTime();
    if (reminder && !time.isValid())
        return tr("The time \"%1\" could not be read. Type it as %2.")
            .arg(timeText.trimmed(), timeFormat());
    if (!time.isValid())
        return Values{name, desc, day, QTime(0, 0)};
    // Only hour and minute are passed on; seconds are dropped.
    const QDate date = day.date();
    return Values{name, desc,
                  DateUtilities::dateWithYear(date.year(), date.month(), date.day(), time.hour(),
                                              time.minute()),
                  QTime(time.hour(), time.minute())};
}
