/*
 * Checks the currency list the popover shows: which currencies get a row, in what order, under
 * which names and with what rate text, and also how it scrolls and closes. The popover's content
 * depends on shared state, namely the Store's currencies, the decimals default and the locale, so
 * each test builds an ExchangeListSetup first and the popover after it. The helpers read cells
 * through the table's own model, and in several tests a QAbstractItemModelTester aborts the run if
 * that model breaks Qt's model rules.
 */
#include "app/ExchangeRatePopover.h"
#include "app/ExchangerateListModel.h"
#include "model/CurrencyStoreGuard.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

#include <optional>

namespace {
// Pins the locale, the local currency and the decimals default, and puts them back.
class ExchangeListSetup
{
public:
    // By the time the body sets up the currencies, the guard is in place and the locale is pinned,
    // because members are constructed first. Passing no decimals removes the key, so the popover
    // falls back to its own maximum, which the first test expects to be 5.
    ExchangeListSetup(const char *locale, const char *localCode, std::optional<int> decimals)
        : m_locale(QLocale(QString::fromLatin1(locale))), m_pinned(m_locale)
    {
        Store::shared().setUpCurrencies(QString::fromLatin1(localCode));
        if (decimals)
            UserDefaults::standard().setObject(ExchangeRatePopover::maxDecimalsKey, *decimals);
        else
            UserDefaults::standard().removeObjectForKey(ExchangeRatePopover::maxDecimalsKey);
    }
    // The decimals key is removed, not set back to an earlier value. The members then go in
    // reverse order: the pin before the provider it was built on, and the currency guard last.
    ~ExchangeListSetup()
    {
        UserDefaults::standard().removeObjectForKey(ExchangeRatePopover::maxDecimalsKey);
    }

private:
    CurrencyStoreGuard m_guard;
    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_pinned;
};

QString cell(const ExchangeRatePopover &vc, int row, int column)
{
    const QAbstractItemModel *model = vc.tableView()->model();
    return model->data(model->index(row, column)).toString();
}

// The row showing the currency with this English name, or -1.
int rowNamed(const ExchangeRatePopover &vc, const QString &name)
{
    const QAbstractItemModel *model = vc.tableView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The match is exact and on the name as displayed, so under de_DE a caller has to ask for
        // "US-Dollar", not "US Dollar".
        if (cell(vc, row, ExchangerateListModel::NameColumn) == name)
            return row;
    }
    return -1;
}
} // namespace

TEST(ExchangeRatePopover, ListsTheOtherCurrenciesByNameAgainstTheLocalOne)
{
    const ExchangeListSetup setup("en_US", "USD", std::nullopt);
    const ExchangeRatePopover vc;
    const QAbstractItemModelTester rules(vc.tableView()->model(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(vc.hostCurrencyLbl()->text(), QStringLiteral("US Dollar"));
    EXPECT_EQ(vc.maxDecimalPlaces(), 5);
    // The local currency is counted here but gets no row, hence 31 codes and 30 rows. A row number
    // equals an index in this list only for currencies sorted before the local one; with USD last,
    // that holds for all 30 rows.
    ASSERT_EQ(vc.sortedCurrency().size(), 31);
    EXPECT_EQ(vc.sortedCurrency().first(), QStringLiteral("AUD"));
    EXPECT_EQ(vc.sortedCurrency().last(), QStringLiteral("USD"));

    ASSERT_EQ(vc.tableView()->model()->rowCount(), 30);
    EXPECT_EQ(cell(vc, 0, ExchangerateListModel::NameColumn), QStringLiteral("Australian Dollar"));
    EXPECT_EQ(cell(vc, 29, ExchangerateListModel::NameColumn), QStringLiteral("Turkish Lira"));
    EXPECT_EQ(rowNamed(vc, QStringLiteral("US Dollar")), -1);

    const int pound = rowNamed(vc, QStringLiteral("British Pound"));
    ASSERT_GE(pound, 0);
    EXPECT_EQ(cell(vc, pound, ExchangerateListModel::SymbolColumn), QStringLiteral("£"));
    EXPECT_EQ(cell(vc, pound, ExchangerateListModel::RateColumn), QStringLiteral("$1.52229"));
}

TEST(ExchangeRatePopover, RateTextsFollowTheLocalCurrencyLocaleAndDecimals)
{
    struct Case
    {
        const char *locale;
        const char *localCode;
        std::optional<int> decimals;
        const char *currencyName;
        const char *expected;
    };
    // The decimals are an upper limit, and trailing zeros are dropped: a won is worth about
    // 0.00090 dollars at five places and shows as $0.0009. Values are rounded: 1 / 1.1915 =
    // 0.839278 gives €0.83928, and a euro at 1110.97776 * 1.1915 = 1323.73 won gives ₩1323.7 at
    // one place.
    const Case cases[] = {
        {"en_US", "USD", 2, "British Pound", "$1.52"},
        {"en_US", "USD", 0, "Euro", "$1"},
        {"en_US", "USD", std::nullopt, "South Korean Won", "$0.0009"},
        {"en_US", "EUR", std::nullopt, "US Dollar", "€0.83928"},
        {"de_DE", "EUR", std::nullopt, "US-Dollar", "€0,83928"},
        // large rates are written without grouping
        {"en_US", "KRW", std::nullopt, "US Dollar", "₩1110.97776"},
        {"en_US", "KRW", 1, "Euro", "₩1323.7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.localCode + " " + c.currencyName);
        // Built anew in each pass and declared before the popover, so the popover is gone before
        // its locale and currencies are put back.
        const ExchangeListSetup setup(c.locale, c.localCode, c.decimals);
        const ExchangeRatePopover vc;
        const QAbstractItemModelTester rules(vc.tableView()->model(),
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(vc.tableView()->model()->rowCount(), 30);
        const int row = rowNamed(vc, QString::fromUtf8(c.currencyName));
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(vc, row, ExchangerateListModel::RateColumn), QString::fromUtf8(c.expected));
    }
}

TEST(ExchangeRatePopover, NamesAndOrderFollowTheLocale)
{
    // Comparing by character code would put "US" before "Un", since a capital S has a lower code
    // than a small n. HUF coming before USD shows that the locale's own order is used on the
    // displayed names.
    const ExchangeListSetup setup("de_DE", "EUR", std::nullopt);
    const ExchangeRatePopover vc;
    EXPECT_EQ(vc.hostCurrencyLbl()->text(), QStringLiteral("Euro"));
    EXPECT_GE(rowNamed(vc, QStringLiteral("Britisches Pfund")), 0);
    // "Un" before "US" in the locale's alphabet.
    EXPECT_LT(vc.sortedCurrency().indexOf("HUF"), vc.sortedCurrency().indexOf("USD"));
    EXPECT_EQ(vc.sortedCurrency().first(), QStringLiteral("AUD"));
}

TEST(ExchangeRatePopover, LocalEuroHasNoEuroRow)
{
    const ExchangeListSetup setup("en_US", "EUR", std::nullopt);
    const ExchangeRatePopover vc;
    const QAbstractItemModelTester rules(vc.tableView()->model(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(vc.hostCurrencyLbl()->text(), QStringLiteral("Euro"));
    EXPECT_EQ(vc.tableView()->model()->rowCount(), 30);
    EXPECT_EQ(rowNamed(vc, QStringLiteral("Euro")), -1);
    EXPECT_GE(rowNamed(vc, QStringLiteral("US Dollar")), 0);
}

TEST(ExchangeRatePopover, LocalCurrencyOutsideTheTableGivesAnEmptyList)
{
    // ARS has no rate to measure the others against, so the popover must come up with no rows and
    // a blank host label.
    const ExchangeListSetup setup("es_AR", "ARS", std::nullopt);
    const ExchangeRatePopover vc;
    const QAbstractItemModelTester rules(vc.tableView()->model(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(vc.tableView()->model()->rowCount(), 0);
    EXPECT_EQ(vc.hostCurrencyLbl()->text(), QString());
}

TEST(ExchangeRatePopover, ScrollingKeepsEveryRowOnItsCurrency)
{
    const ExchangeListSetup setup("en_US", "USD", std::nullopt);
    ExchangeRatePopover vc;
    const QAbstractItemModelTester rules(vc.tableView()->model(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Small enough that the 30 rows don't fit, so scrolling really moves the content.
    vc.resize(320, 160);
    vc.show();
    QTableView *const table = vc.tableView();
    QApplication::processEvents();

    const auto namesOnScreen = [table] {
        QStringList names;
        // Probes one point per row, stepping by the height of row 0, which assumes that all rows
        // are equally high. Points below the last row give an invalid index and are skipped. Each
        // entry joins row number and name, so a currency that turns up on another row changes the
        // result.
        for (int y = 1; y < table->viewport()->height(); y += table->rowHeight(0)) {
            const QModelIndex index = table->indexAt(QPoint(5, y));
            if (index.isValid())
                names << QString::number(index.row()) + QLatin1Char(' ') + index.data().toString();
        }
        return names;
    };
    const QStringList top = namesOnScreen();
    ASSERT_FALSE(top.isEmpty());
    EXPECT_TRUE(top.first().endsWith(QStringLiteral("Australian Dollar")));
    table->scrollToBottom();
    // Lets the view finish scrolling before points on it are mapped to rows.
    QApplication::processEvents();
    const QStringList bottom = namesOnScreen();
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_TRUE(bottom.last().endsWith(QStringLiteral("Turkish Lira")));
    table->scrollToTop();
    QApplication::processEvents();
    EXPECT_EQ(namesOnScreen(), top);
}

// Closing the window it sits in would close the main window and quit the program.
TEST(ExchangeRatePopover, CloseButtonAsksItsOpenerAndLeavesTheWindowOpen)
{
    const ExchangeListSetup setup("en_US", "USD", std::nullopt);
    QWidget window;
    // The window owns the popover through the parent link and deletes it at the end of the test.
    auto *const vc = new ExchangeRatePopover(&window);
    window.show();
    QApplication::processEvents();
    int requests = 0;
    QObject::connect(vc, &ExchangeRatePopover::closeRequested, [&] { ++requests; });

    vc->closeButton()->click();

    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(window.isVisible());
}
