/*
 * Checks how RecordMapper reads date text into instants and writes it back under different time
 * zones. The texts end in Z, yet the expected values show them read as wall-clock time in the
 * local zone, so the zone in force during parsing decides the instant. The tests that compare
 * dates therefore put a TimeZoneGuard in place before they touch a date.
 */
#include "model/JournalEntry.h"
#include "model/RecordMapper.h"
#include "support/TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// In a gap, shown is later than text by the length of the skip: Berlin has no 02:30 on 2024-03-31
// and shows 03:30, while Lord Howe skips half an hour, so 02:15 becomes 02:45. In an overlap the
// two agree, and no offset tells which pass is meant.
struct ZoneCase
{
    const char *zone;
    const char *text;  // as a file written elsewhere holds it
    const char *shown; // the local wall clock of the instant it names
};

// Each zone's spring gap (the clock skips the time) and autumn overlap (it passes twice),
// midnight gaps included.
const ZoneCase zoneCases[] = {
    {"UTC", "2024-03-31T02:30:00.000Z", "2024-03-31 02:30"},
    {"Europe/Berlin", "2024-03-31T02:30:00.000Z", "2024-03-31 03:30"},
    {"Europe/Berlin", "2024-10-27T02:30:00.000Z", "2024-10-27 02:30"},
    {"America/New_York", "2024-03-10T02:30:00.000Z", "2024-03-10 03:30"},
    {"America/New_York", "2024-11-03T01:30:00.000Z", "2024-11-03 01:30"},
    {"America/Santiago", "2024-09-08T00:00:00.000Z", "2024-09-08 01:00"},
    {"America/Santiago", "2024-09-08T00:30:00.000Z", "2024-09-08 01:30"},
    {"America/Santiago", "2024-04-06T23:30:00.000Z", "2024-04-06 23:30"},
    {"America/Sao_Paulo", "2018-11-04T00:00:00.000Z", "2018-11-04 01:00"},
    {"America/Sao_Paulo", "2019-02-16T23:30:00.000Z", "2019-02-16 23:30"},
    {"Australia/Lord_Howe", "2024-10-06T02:15:00.000Z", "2024-10-06 02:45"},
    {"Australia/Lord_Howe", "2024-04-07T01:45:00.000Z", "2024-04-07 01:45"},
    {"Pacific/Chatham", "2024-09-29T03:00:00.000Z", "2024-09-29 04:00"},
    {"Pacific/Chatham", "2024-04-07T03:00:00.000Z", "2024-04-07 03:00"},
};

// A journal entry's JSON with its date member holding `text`.
QByteArray journalWithDate(const QByteArray &text)
{
    JournalEntry entry;
    entry.ID = QStringLiteral("J1");
    // An entry without a date is written with null there. Swapping only that leaves the other
    // bytes as the writer makes them, so a caller can compare whole JSON.
    QByteArray json = RecordMapper::toJson(entry);
    json.replace("\"date\":null", "\"date\":\"" + text + "\"");
    return json;
}

} // namespace

TEST(DateZonesTest, DatesInGapsAndOverlapsAreReadShownAndWrittenBackUnchanged)
{
    for (const ZoneCase &c : zoneCases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        const TimeZoneGuard guard(c.zone);
        const QByteArray json = journalWithDate(c.text);
        // replace() silently does nothing if the null member is spelled differently; this catches
        // that before the reading is judged.
        ASSERT_TRUE(json.contains(c.text));
        RecordMapper::ReadIssues issues;
        const auto record =
            RecordMapper::fromJson(json, JournalEntry::staticClass(), nullptr, nullptr, &issues);
        ASSERT_TRUE(record);
        EXPECT_FALSE(issues.any());
        const auto &entry = static_cast<const JournalEntry &>(*record);
        ASSERT_TRUE(entry.date.isValid());
        EXPECT_EQ(entry.date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                  QString::fromLatin1(c.shown));
        // Equal bytes mean that a skipped 02:30 goes back as 02:30 although it is shown as 03:30.
        EXPECT_EQ(RecordMapper::toJson(entry), json);
    }
}

TEST(DateZonesTest, ASkippedTimeSetByTheUserIsWrittenAsTheInstantItNames)
{
    const TimeZoneGuard guard("Europe/Berlin");
    JournalEntry entry;
    entry.date = QDateTime(QDate(2024, 3, 31), QTime(3, 30));
    const QString text = RecordMapper::formatDate(entry.date);
    // Either text names 03:30 on that day; nothing is lost.
    EXPECT_EQ(RecordMapper::parseDate(text), entry.date);
}

TEST(DateZonesTest, EveryYearTheWriterWritesIsRead)
{
    const TimeZoneGuard guard("UTC");
    // There is no year 0 in QDate: -1 is followed by 1.
    for (const int year : {1, 999, 9999, 10000, 275759, -1, -44, -4713}) {
        SCOPED_TRACE(year);
        const QDateTime date(QDate(year, 7, 14), QTime(9, 5, 1, 7));
        ASSERT_TRUE(date.isValid());
        EXPECT_EQ(RecordMapper::parseDate(RecordMapper::formatDate(date)), date);
    }
    // Parsing answers with an invalid date for year zero, month 13, a three-digit year, a plus
    // sign before four digits, 30 February and a space in place of the T.
    for (const char *text : {"0000-01-01T00:00:00.000Z", "-2024-13-01T00:00:00.000Z",
                             "024-01-01T00:00:00.000Z", "+2024-01-01T00:00:00.000Z",
                             "2024-02-30T00:00:00.000Z", "2024-01-01 00:00:00.000Z"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RecordMapper::parseDate(QString::fromLatin1(text)).isValid());
    }
}

TEST(DateZonesTest, AnUnreadableDateIsNamedInTheNotice)
{
    QStringList log;
    RecordMapper::ReadIssues issues;
    const auto record = RecordMapper::fromJson(journalWithDate("2024-13-01T00:00:00.000Z"),
                                               JournalEntry::staticClass(), nullptr, &log, &issues);
    ASSERT_TRUE(record);
    // A bad date does not cost the record: it is still returned, nothing counts as left out, and
    // the notice quotes the member name with the raw text.
    EXPECT_EQ(issues.unreadableDates, 1);
    EXPECT_EQ(issues.leftOut, 0);
    EXPECT_EQ(issues.unreadableDateNames,
              QStringList{QStringLiteral("date \"2024-13-01T00:00:00.000Z\"")});
}
