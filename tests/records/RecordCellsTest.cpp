// What each record cell shows for a record: texts, images and colours.
#include "media/RowImageLoader.h"
#include "records/ClaimCell.h"
#include "records/DocumentCell.h"
#include "records/EventCell.h"
#include "records/InsuranceCell.h"
#include "records/JournalCell.h"
#include "records/LoanCell.h"

#include "model/Store.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

// Fills record cells from hand-made records and checks the texts, image names, colours and hidden
// flags they then hold, without showing a window. The fixture fixes the locale and the store's
// currency, on which month names and amounts depend, and puts the currency back afterwards.
// Several tests fill the same cell repeatedly, so they also show that values from an earlier
// record do not linger. The last test does paint: it compares two rendered calendar pages pixel by
// pixel to find where the accent of a capital lands.
QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

class RecordCellsTest : public ::testing::Test
{
protected:
    // The currency in use is remembered before the store is switched to USD, because the store is
    // shared with other tests; the destructor restores it.
    RecordCellsTest()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale)
    {
        m_currency = Store::shared().localCurrencyCode;
        Store::shared().setUpCurrencies(QStringLiteral("USD"));
    }
    ~RecordCellsTest() override { Store::shared().setUpCurrencies(m_currency); }

    // Declared before m_scopedLocale, which is built from it: members are constructed in this
    // order and destroyed in reverse, so the scoped object never outlives the provider it refers
    // to.
    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    QString m_currency;
};

TEST_F(RecordCellsTest, JournalCellShowsDateNameAndAmount)
{
    JournalEntry entry;
    entry.name = QStringLiteral("Repair");
    entry.desc = QStringLiteral("New hinge");
    entry.date = day(2024, 3, 5);
    // Amounts are shown in whole units and negative ones in parentheses, so -12.6 becomes ($13).
    entry.amount = -12.6;
    JournalCell cell;
    cell.fill(entry);
    EXPECT_EQ(cell.monthField.text, QStringLiteral("MAR"));
    EXPECT_EQ(cell.dayField.text, QStringLiteral("5"));
    EXPECT_EQ(cell.yearField.text, QStringLiteral("2024"));
    EXPECT_EQ(cell.descField.toolTip, QStringLiteral("New hinge"));
    EXPECT_EQ(cell.amountField.text, QStringLiteral("($13)"));

    // The cell takes the month name from the locale in force when it is filled, so the same entry
    // has to be filled again to change its text.
    m_locale.setLocale(QLocale(QStringLiteral("de_DE")));
    cell.fill(entry);
    EXPECT_EQ(cell.monthField.text, QStringLiteral("MÄRZ"));

    // A record without values leaves its fields empty, also after a fuller one.
    cell.fill(JournalEntry());
    EXPECT_TRUE(cell.nameField.text.isEmpty());
    EXPECT_TRUE(cell.monthField.text.isEmpty());
    EXPECT_TRUE(cell.descField.toolTip.isEmpty());
}

TEST_F(RecordCellsTest, InsuranceCellNamesThePolicyAndGreysExpiredCalendars)
{
    const QDateTime now = day(2025, 6, 1);
    struct Case
    {
        QDateTime dateTo;
        const char *from;
        const char *to;
    };
    // The end date decides both images. Against 1 June 2025, an end in 2026 gives the two coloured
    // calendars and an end one day earlier, on 31 May, greys both. Without an end date both image
    // names are empty, although the start date is still there and its month is still written.
    const Case cases[] = {
        {day(2026, 1, 1), "KSCalendar4", "KSCalendar3"},
        {day(2025, 5, 31), "KSCalendar3_OFF", "KSCalendar3_OFF"},
        {QDateTime(), "", ""},
    };
    InsurancePolicy policy;
    policy.company = QStringLiteral("Acme");
    policy.policyNo = QStringLiteral("PN-1");
    policy.dateFrom = day(2024, 1, 2);
    InsuranceCell cell;
    for (const Case &c : cases) {
        policy.dateTo = c.dateTo;
        cell.fill(policy, now);
        EXPECT_EQ(cell.nameField.text, QStringLiteral("Acme: PN-1"));
        EXPECT_EQ(cell.calendarView.imageName, QLatin1String(c.from));
        EXPECT_EQ(cell.calendarViewTO.imageName, QLatin1String(c.to));
        EXPECT_EQ(cell.monthField.text, QStringLiteral("JAN"));
    }
    // Without a policy number the separating colon goes too, leaving the company alone.
    policy.policyNo = QString();
    cell.fill(policy, now);
    EXPECT_EQ(cell.nameField.text, QStringLiteral("Acme"));
}

TEST_F(RecordCellsTest, ClaimCellShowsTitleWithNumberAndBothAmounts)
{
    Claim claim;
    claim.title = QStringLiteral("Flood");
    claim.policyNo = QStringLiteral("PN-9");
    claim.claimAmount = 1500.0;
    claim.paidAmount = 1200.0;
    ClaimCell cell;
    cell.fill(claim);
    EXPECT_EQ(cell.nameField.text, QStringLiteral("Flood: PN-9"));
    EXPECT_EQ(cell.amountSubmitted.text, QStringLiteral("$1,500"));
    EXPECT_EQ(cell.amountPaid.text, QStringLiteral("$1,200"));
}

TEST_F(RecordCellsTest, EventCellIconsFollowTheFlags)
{
    struct Case
    {
        bool repeats, notify, acked;
        const char *repeat;
        qreal repeatAlpha;
        const char *alarm;
        const char *check;
        const char *calendar;
    };
    // The two rows set opposite flags, so together they cover both states of each icon. An icon
    // that is off is also dimmed to 0.2, while the calendar turns grey once the event is
    // acknowledged.
    const Case cases[] = {
        {true, true, false, "Cycle_ON", 1.0, "Alarm_ON", "Check_OFF", "KSCalendar3"},
        {false, false, true, "Cycle_OFF", 0.2, "Alarm_OFF", "Check_ON", "KSCalendar3_OFF"},
    };
    EventCell cell;
    for (const Case &c : cases) {
        ItemEvent event;
        event.date = day(2024, 12, 24);
        event.repeats = c.repeats;
        event.createNotification = c.notify;
        event.acked = c.acked;
        cell.fill(event);
        EXPECT_EQ(cell.repeatView.imageName, QLatin1String(c.repeat));
        EXPECT_DOUBLE_EQ(cell.repeatView.alpha, c.repeatAlpha);
        EXPECT_EQ(cell.alarmView.imageName, QLatin1String(c.alarm));
        EXPECT_DOUBLE_EQ(cell.alarmView.alpha, c.notify ? 1.0 : 0.2);
        EXPECT_EQ(cell.ackButton.imageName, QLatin1String(c.check));
        EXPECT_FALSE(cell.ackButton.hidden);
        EXPECT_EQ(cell.calendarView.imageName, QLatin1String(c.calendar));
        EXPECT_EQ(cell.monthField.text, QStringLiteral("DEC"));
    }
    // No date: no icons and no acknowledge button.
    cell.fill(ItemEvent());
    EXPECT_TRUE(cell.ackButton.hidden);
    EXPECT_TRUE(cell.repeatView.hidden);
}

TEST_F(RecordCellsTest, LoanCellShowsReturnDateAndBorrowersPhoto)
{
    Loan loan;
    loan.name = QStringLiteral("Ann");
    loan.note = QStringLiteral("for the move");
    loan.loanDate = day(2024, 2, 1);
    // A return date is present here but returnDateSet is still false, and the flag decides: the
    // return calendar stays hidden.
    loan.returnDate = day(2024, 3, 1);
    LoanCell cell;
    // With no borrower and an empty decode function the cell must fall back to the placeholder
    // without calling the function.
    cell.fill(loan, nullptr, {});
    EXPECT_EQ(cell.calendarImageView.imageName, QStringLiteral("KSCalendar3"));
    EXPECT_TRUE(cell.rmonthField.hidden);
    EXPECT_TRUE(cell.rcalendarImageView.hidden);
    EXPECT_TRUE(cell.photoField.image.isNull());
    EXPECT_EQ(cell.photoField.placeholderName, QStringLiteral("UnknownContact"));
    EXPECT_DOUBLE_EQ(cell.photoField.borderWidth, 2.0);
    EXPECT_EQ(cell.photoField.borderColor, QColor::fromRgbF(1.0, 149.0 / 255.0, 0.0, 0.5));

    loan.returned = true;
    loan.returnDateSet = true;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    Contact borrower;
    borrower.ID = QStringLiteral("C1");
    borrower.photo = QString::fromLatin1(png.toBase64());
    // The cell is given the decoding as a function, which lets the test decode at once and look at
    // the image right after fill().
    const auto decode = [](const Contact &contact) {
        return RowImageLoader::decodeBase64(contact.photo.toString(), QSize(68, 68));
    };
    cell.fill(loan, &borrower, decode);
    // Being returned greys the loan calendar, while the set flag brings out the return month,
    // March.
    EXPECT_EQ(cell.calendarImageView.imageName, QStringLiteral("KSCalendar3_OFF"));
    EXPECT_FALSE(cell.rmonthField.hidden);
    EXPECT_EQ(cell.rmonthField.text, QStringLiteral("MAR"));
    ASSERT_FALSE(cell.photoField.image.isNull());
    EXPECT_EQ(cell.photoField.image.pixelColor(4, 4), QColor(Qt::red));

    // A photo text that is no picture keeps the placeholder.
    borrower.photo = QStringLiteral("bm90IGFuIGltYWdl");
    cell.fill(loan, &borrower, decode);
    EXPECT_TRUE(cell.photoField.image.isNull());
}

TEST_F(RecordCellsTest, DocumentCellNamesItsKindAndMarksInvoiceAndMainDocument)
{
    struct Case
    {
        Number type;
        bool invoice;
        const char *word;
    };
    // Types 0, 1 and 2 have a word; an unknown type such as 7 and a missing one leave the field
    // empty. In the last row the type says receipt, but being the owner's invoice takes
    // precedence.
    const Case cases[] = {
        {0.0, false, "photo"}, {1.0, false, "document"}, {2.0, false, "receipt"},
        {7.0, false, ""},      {Number(), false, ""},    {2.0, true, "invoice"},
    };
    ItemDocument document;
    document.ID = QStringLiteral("D1");
    document.name = QStringLiteral("Bill");
    document.dateAdded = day(2024, 7, 9);
    DocumentCell cell;
    for (const Case &c : cases) {
        document.type = c.type;
        DocumentCell::Owner owner;
        owner.PrimaryDocumentID = QStringLiteral("D1");
        // The document's ID is D1, so D2 makes another document the invoice and this one keeps the
        // word for its type.
        owner.InvoiceDocumentID = c.invoice ? QStringLiteral("D1") : QStringLiteral("D2");
        cell.fill(document, owner, {});
        EXPECT_EQ(cell.typeField.text, QLatin1String(c.word));
        // An ordinary kind leaves the colour invalid, meaning none was set; an invoice alone gets
        // its own colour.
        EXPECT_EQ(cell.typeField.textColor.isValid(), c.invoice);
        if (c.invoice) {
            EXPECT_EQ(cell.typeField.textColor, DocumentCell::invoiceColor());
        }
        EXPECT_FALSE(cell.primaryDocStar.hidden);
        EXPECT_EQ(cell.dateField.text, QStringLiteral("7/9/24"));
    }
    // An owner without any document IDs has no main document, so the star shown in the loop must
    // disappear.
    cell.fill(document, DocumentCell::Owner(), {});
    EXPECT_TRUE(cell.primaryDocStar.hidden);
}

} // namespace

// The calendar page's coloured head is a few pixels high; the accent of a capital (MÄRZ) must
// land on it, not on the white rings above it.
TEST(RecordCellsPaintTest, AccentOfTheMonthStaysOnTheCalendarHead)
{
    const auto render = [](const QString &month) {
        JournalEntry entry;
        entry.date = day(2024, 3, 5);
        JournalCell cell;
        cell.fill(entry);
        // The text is replaced after fill(), so the two pictures differ in nothing but the month.
        cell.monthField.text = month;
        QImage image(200, 56, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        cell.paint(&painter, image.rect(), QPalette());
        return image;
    };
    const QImage plain = render(QStringLiteral("MARZ"));
    const QImage accented = render(QStringLiteral("MÄRZ"));
    const auto isRed = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120; };
    // The starting values form an impossible range. If no red row is found, headBottom stays -1
    // and headTop stays 56, and the assertion below stops the test.
    int headTop = plain.height(), headBottom = -1;
    for (int y = 0; y < plain.height(); ++y) {
        int red = 0;
        for (int x = 0; x < plain.width(); ++x)
            red += isRed(plain.pixel(x, y));
        // Three red pixels are asked for, so a stray one or two do not count as part of the head.
        if (red >= 3) {
            headTop = qMin(headTop, y);
            headBottom = y;
        }
    }
    ASSERT_GE(headBottom, headTop);
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != accented.pixel(x, y)) {
                ++differing;
                EXPECT_TRUE(y >= headTop && y <= headBottom) << "row " << y;
            }
    // Without this the test would also pass if the accent were not painted at all or were cut off
    // completely.
    EXPECT_GT(differing, 0);
}
