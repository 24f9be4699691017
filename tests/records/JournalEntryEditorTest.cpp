// The journal entry editor: what it refuses, what it stores and how it recovers from a
// failed save.
#include "records/RecordTabFixture.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/JournalEntryEditor.h"
#include "records/JournalEntryForm.h"
#include "support/TimeZoneGuard.h"
#include "widgets/ItemCalendarPopover.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Tests the journal entry editor from form to stored entry. The observer notes the sender of each
// JournalCategorySave, and save waits until that list grows or an error appears. openNew gives an
// editor for a new entry, while the tests of existing entries build theirs from a stored record.
// Several tests set the clock, locale or time zone first, because the editor fills its fields from
// them.
class JournalEntryEditorTest : public RecordTabFixture
{
protected:
    void SetUp() override
    {
        RecordTabFixture::SetUp();
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, Notifications::JournalCategorySave,
            [this](const Notification &n) { m_saves.append(n.objectIdentity()); });
    }
    void TearDown() override
    {
        // The block writes to m_saves through this, so it has to be unregistered before the test
        // object goes.
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        RecordTabFixture::TearDown();
    }

    void openNew()
    {
        // Replaces and destroys the editor of an earlier call, so a test has one editor at a time.
        editor = std::make_unique<JournalEntryEditor>();
        editor->setValues();
        // Given after setValues: a new entry takes its owner at the save, not when the form is
        // filled.
        editor->setInventoryItemID(item->ID);
        // Shown because the tests ask whether the error label is visible, which no child of an
        // unshown window is.
        editor->show();
    }
    void fill(const QString &name, const QString &amount, const QString &date = QString())
    {
        editor->categoryNameCtl()->setText(name);
        editor->amountCtl()->setText(amount);
        // Null and not merely empty: left out, the date keeps what the editor filled in, while an
        // empty text would be entered as one.
        if (!date.isNull())
            editor->dateCtl()->setText(date);
    }
    // Saves and waits for the answer: a notification or an error.
    void save()
    {
        const qsizetype before = m_saves.size();
        editor->saveButtonClick();
        // In an editor that was not shown the label never counts as visible, so there only a
        // notification ends the wait.
        QTRY_VERIFY(m_saves.size() > before || editor->errorLabel()->isVisible());
    }
    // The journal's list may not exist before the first entry.
    qsizetype entries() const { return model().journal ? model().journal->size() : 0; }

    QObject m_observer;
    QList<const void *> m_saves;
    std::unique_ptr<JournalEntryEditor> editor;
};

TEST_F(JournalEntryEditorTest, RefusesWhatItCannotReadAndChangesNothing)
{
    struct Case
    {
        const char *name;
        const char *amount;
        const char *date;
        const char *error;
    };
    // One thing is wrong in each row. The date fails in either order of day and month, since 32 is
    // neither and 13 is no month.
    const Case cases[] = {
        {"   ", "1", "1/2/2024", "Journal entry cannot be empty!"},
        {"Repair", "twelve", "1/2/2024", "The amount \"twelve\" could not be read."},
        {"Repair", "1", "32/13/2024", "The date \"32/13/2024\" could not be read."},
    };
    openNew();
    for (const Case &c : cases) {
        fill(QString::fromUtf8(c.name), QString::fromUtf8(c.amount), QString::fromUtf8(c.date));
        // Not through save: the message has to be there as soon as the click returns.
        editor->saveButtonClick();
        EXPECT_TRUE(editor->errorLabel()->isVisible());
        EXPECT_TRUE(editor->errorLabel()->text().startsWith(QString::fromUtf8(c.error)))
            << qPrintable(editor->errorLabel()->text());
        EXPECT_EQ(entries(), 0);
        EXPECT_EQ(editor->objectRecord(), nullptr);
    }
    // No write was logged for any of the refused cases.
    EXPECT_TRUE(store().lastSaveLog.isEmpty());
}

TEST_F(JournalEntryEditorTest, StoresTheNameAsTypedAndAnEmptyAmountAsZero)
{
    const FakeClock clock(QDateTime(QDate(2025, 2, 3), QTime(9, 15)));
    const ScopedClock scopedClock(clock);
    openNew();
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("Add a new journal entry"));
    EXPECT_EQ(editor->dateCtl()->text(), QStringLiteral("2/3/2025"));
    EXPECT_EQ(editor->amountCtl()->text(), QStringLiteral("$0.00"));
    // The amount is emptied, replacing the $0.00 shown, and the date is left as filled.
    fill(QStringLiteral("  Repair  "), QString());
    save();
    ASSERT_EQ(entries(), 1);
    const auto entry = model().journal->first();
    EXPECT_EQ(entry->name, QStringLiteral("  Repair  "));
    EXPECT_EQ(entry->amount, Number(0.0));
    EXPECT_EQ(entry->itemID, item->ID);
    // The clock stands at 9:15, but a new entry is dated at the start of its day.
    EXPECT_EQ(entry->date, QDate(2025, 2, 3).startOfDay());
    EXPECT_EQ(m_saves, QList<const void *>{editor.get()});
}

TEST_F(JournalEntryEditorTest, AmountsReadBackAsShown)
{
    struct Case
    {
        const char *locale;
        const char *currency;
        double amount;
    };
    const Case cases[] = {{"en_US", "USD", -1234.5},
                          {"en_US", "USD", 0.07},
                          {"de_DE", "EUR", 1234.5},
                          {"de_DE", "EUR", -3.25}};
    for (const Case &c : cases) {
        // Locale, currency and the store's currencies are all changed before the editor is made,
        // so its texts come out in the case's notation.
        m_locale.setLocale(QLocale(QLatin1String(c.locale)));
        m_locale.setCurrencyCode(QLatin1String(c.currency));
        store().setUpCurrencies(QLatin1String(c.currency));
        const auto entry = store().insertNewJournalEntry(
            QStringLiteral("Entry"), QString(), QDate(2024, 5, 6).startOfDay(), item->ID, c.amount);
        editor = std::make_unique<JournalEntryEditor>();
        editor->setObjectRecord(entry);
        editor->setInventoryItemID(entry->itemID);
        editor->setValues();
        EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("Edit journal entry"));
        const QString shown = editor->amountCtl()->text();
        // The text shown reads back as the amount, were it typed.
        const auto read = JournalEntryForm::read(QStringLiteral("Entry"), QString(),
                                                 editor->dateCtl()->text(), shown);
        ASSERT_TRUE(std::holds_alternative<JournalEntryForm::Values>(read)) << qPrintable(shown);
        EXPECT_EQ(std::get<JournalEntryForm::Values>(read).amount, Number(c.amount))
            << c.locale << " " << qPrintable(shown);
        save();
        EXPECT_EQ(entry->amount, Number(c.amount)) << c.locale << " " << qPrintable(shown);
        EXPECT_EQ(entry->date, QDate(2024, 5, 6).startOfDay());
    }
    // Runs under the last case's settings, de_DE with EUR: negative amounts stand in brackets
    // there too.
    EXPECT_TRUE(JournalEntryForm::amountText(-1234.5).contains(QLatin1Char('(')));
}

// In ar_EG the fields show their texts between invisible direction marks: a new entry saves
// as the editor filled it, and a date typed as a keyboard types it, without the marks, reads.
TEST_F(JournalEntryEditorTest, ANewEntrySavesInArabicWithoutRetyping)
{
    const FakeClock clock(QDateTime(QDate(2024, 2, 29), QTime(9, 15)));
    const ScopedClock scopedClock(clock);
    m_locale.setLocale(QLocale(QStringLiteral("ar_EG")));
    m_locale.setCurrencyCode(QStringLiteral("EGP"));
    store().setUpCurrencies(QStringLiteral("EGP"));
    openNew();
    // U+200F is the invisible right-to-left mark. Without it in the field the test would not show
    // that marks are read.
    EXPECT_TRUE(editor->amountCtl()->text().contains(QChar(0x200f)));
    // Enters the field's own text again, marks included, and leaves the date as the editor filled
    // it.
    fill(QStringLiteral("Rent"), editor->amountCtl()->text());
    save();
    ASSERT_EQ(entries(), 1) << qPrintable(editor->errorLabel()->text());
    EXPECT_EQ(model().journal->first()->amount, Number(0.0));
    EXPECT_EQ(model().journal->first()->date, QDate(2024, 2, 29).startOfDay());

    // Three ways to write 29 February 2024: the form's own text, Arabic-Indic digits without
    // marks, and Western digits, each with the day first.
    for (const QString &typed : {JournalEntryForm::dateText(QDate(2024, 2, 29).startOfDay()),
                                 QStringLiteral("\u0662\u0669/\u0662/\u0662\u0660\u0662\u0664"),
                                 QStringLiteral("29/2/2024")})
        EXPECT_EQ(JournalEntryForm::readDate(typed), QDate(2024, 2, 29).startOfDay())
            << typed.toStdString();
}

// The field shows cents; a save after a change elsewhere keeps the amount's other decimals.
TEST_F(JournalEntryEditorTest, AnEntryEditedInItsNameOnlyKeepsItsAmountAndTime)
{
    // A time other than midnight, so a save that rebuilt the date from the shown day would lose
    // the 14:30.
    const QDateTime afternoon(QDate(2024, 5, 6), QTime(14, 30));
    const auto entry = store().insertNewJournalEntry(QStringLiteral("Entry"), QString(), afternoon,
                                                     item->ID, 1234.567);
    editor = std::make_unique<JournalEntryEditor>();
    editor->setObjectRecord(entry);
    editor->setInventoryItemID(entry->itemID);
    editor->setValues();
    EXPECT_EQ(editor->amountCtl()->text(), QStringLiteral("$1,234.57"));
    editor->categoryNameCtl()->setText(QStringLiteral("Renamed"));
    save();
    ASSERT_FALSE(editor->errorLabel()->isVisible()) << qPrintable(editor->errorLabel()->text());
    EXPECT_EQ(entry->name, QStringLiteral("Renamed"));
    // The field shows $1,234.57, but only the name was changed, so the third decimal stays.
    EXPECT_EQ(entry->amount, Number(1234.567));
    EXPECT_EQ(entry->date, afternoon);

    // Another day typed is that day, at the entry's time.
    editor->dateCtl()->setText(JournalEntryForm::dateText(QDate(2024, 5, 7).startOfDay()));
    save();
    ASSERT_FALSE(editor->errorLabel()->isVisible()) << qPrintable(editor->errorLabel()->text());
    EXPECT_EQ(entry->date, QDateTime(QDate(2024, 5, 7), QTime(14, 30)));
}

TEST_F(JournalEntryEditorTest, ADayPickedInTheCalendarKeepsTheTimeAcrossSummerTime)
{
    // Set before any date is made, so that all local times here are Berlin's, where the clock
    // jumps from 2:00 to 3:00 on 31 March 2024.
    const TimeZoneGuard zone("Europe/Berlin");
    const QDateTime night(QDate(2024, 3, 30), QTime(2, 30));
    const auto entry =
        store().insertNewJournalEntry(QStringLiteral("Entry"), QString(), night, item->ID, 1.0);
    editor = std::make_unique<JournalEntryEditor>();
    editor->setObjectRecord(entry);
    editor->setInventoryItemID(entry->itemID);
    editor->setValues();
    editor->show();
    editor->dateEditButtonHandler();
    // The calendar is found as a child of the editor once the handler has opened it. The same one
    // is used for both picks.
    ItemCalendarPopover *calendar = editor->findChild<ItemCalendarPopover *>();
    ASSERT_NE(calendar, nullptr);
    // The next night has no 02:30: the entry lands at the instant it names.
    emit calendar->dateSelected(QDate(2024, 3, 31), calendar->calendarView());
    save();
    ASSERT_FALSE(editor->errorLabel()->isVisible()) << qPrintable(editor->errorLabel()->text());
    // 02:30 by the winter offset is the same instant as 03:30 in summer time, so that is what gets
    // stored.
    EXPECT_EQ(entry->date, QDateTime(QDate(2024, 3, 31), QTime(3, 30)));
    // The second pick takes its time from the entry as saved, now 03:30. The 02:30 it began with
    // does not come back.
    emit calendar->dateSelected(QDate(2024, 4, 2), calendar->calendarView());
    save();
    EXPECT_EQ(entry->date, QDateTime(QDate(2024, 4, 2), QTime(3, 30)));
}

TEST_F(JournalEntryEditorTest, RetryAfterAFailedSaveKeepsOneEntry)
{
    openNew();
    fill(QStringLiteral("Tuning"), QStringLiteral("$80.00"));
    blockSaving();
    save();
    EXPECT_TRUE(editor->errorLabel()->isVisible());
    EXPECT_TRUE(m_saves.isEmpty());
    // Unlike a refusal, a failed write leaves the entry in the model, and the editor keeps hold of
    // it.
    EXPECT_EQ(entries(), 1);
    allowSaving();
    // Another amount for the retry: one entry with 85 shows that the kept entry was updated and
    // not inserted a second time.
    fill(QStringLiteral("Tuning"), QStringLiteral("$85.00"));
    save();
    EXPECT_FALSE(editor->errorLabel()->isVisible());
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(model().journal->first()->amount, Number(85.0));
    // Only the save that succeeded was announced.
    EXPECT_EQ(m_saves.size(), 1);
}

} // namespace
