#include "CSVPanelDriver.h"
#include "DataGenerator.h"
#include "exchange/CSVFormulaGuard.h"
#include "exchange/CSVItemExport.h"
#include "model/InventoryItem.h"
#include "model/StoreRoot.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class CSVRoundTrip : public StoreFixture
{
protected:
    // Every field the file carries, as the export writes it: long texts on one line, the
    // purchase day, the first ten tags.
    static QStringList fieldsOf(const InventoryItem &item)
    {
        const auto oneLine = [](QString value) {
            return value.replace(QLatin1String("\r\n"), QLatin1String(" "))
                .replace(QLatin1Char('\n'), QLatin1Char(' '))
                .replace(QLatin1Char('\r'), QLatin1Char(' '));
        };
        const auto number = [](const Number &value) {
            return value ? QString::number(*value, 'g', 17) : QStringLiteral("none");
        };
        const auto nameOf = [](const auto &record) {
            return record ? record->name.toString() : QString();
        };
        QStringList fields = {
            item.Name,
            oneLine(item.desc.toString()),
            item.serialNumber,
            number(item.quantity),
            number(item.yearBuilt),
            item.make,
            item.model,
            item.condition,
            item.warrantyIssuer,
            item.warrantyContract,
            number(item.warrantyTerm),
            item.purchasedFrom,
            item.purchaseTS.date().toString(Qt::ISODate),
            number(item.replacementCost),
            number(item.purchasePrice),
            item.propertyAddress,
            item.managerInfo,
            item.floorArea,
            item.lotArea,
            oneLine(item.notes.toString()),
            number(item.customA),
            number(item.customB),
            item.customC,
            item.customD,
            nameOf(store().getLocationFromID(item.locationID)),
            nameOf(store().getRoomFromID(item.roomID)),
            nameOf(store().getCollectionFromID(item.collectionID)),
            nameOf(store().getHeirFromID(item.heirID)),
        };
        const QStringList tags = item.tags.value_or(QStringList());
        for (const QString &ID : tags.first(std::min<qsizetype>(tags.size(), 10)))
            fields << nameOf(store().getTagFromID(ID));
        return fields;
    }
    // The fields of the items from `first` on.
    static QList<QStringList> fieldsFrom(qsizetype first)
    {
        QList<QStringList> all;
        const auto &items = listOrEmpty(model().items);
        for (qsizetype i = first; i < items.size(); ++i)
            all << fieldsOf(*items.at(i));
        return all;
    }

    QTemporaryDir m_dir;
};

} // namespace

// The export of 1,000 generated items, read back through the import panel as it proposes,
// in four locales (custom fields labelled in two, under the export's default headers in the
// others), replacing the store and adding to it.
TEST_F(CSVRoundTrip, GeneratedItemsComeBackThroughThePanelInEveryLocale)
{
    const struct
    {
        QLocale locale;
        const char *currency;
        bool labelled;
    } sessions[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "USD", false},
        {QLocale(QLocale::German, QLocale::Germany), "EUR", true},
        {QLocale(QLocale::French, QLocale::France), "EUR", false},
        {QLocale(QLocale::Japanese, QLocale::Japan), "JPY", true},
    };
    for (const auto &[locale, currency, labelled] : sessions) {
        for (const bool replace : {true, false}) {
            SCOPED_TRACE(locale.name().toStdString() + (replace ? ", replacing" : ", adding"));
            FakeLocaleProvider provider(locale, QString::fromLatin1(currency));
            ScopedLocaleProvider scoped(provider);
            DataGenerator generator;
            store().appData = generator.generate(1000);
            generator.addExchangeEdgeCases(model());
            if (!labelled)
                model().customA = model().customB = model().customC = model().customD = QString();
            ASSERT_GT(CSVItemExport::itemsWithTagsLeftOut(store()), 0);
            const QList<QStringList> before = fieldsFrom(0);
            const QString path = m_dir.filePath(QStringLiteral("items.csv"));
            ASSERT_EQ(CSVItemExport::exportToCSV(store(), path), std::nullopt);

            CSVPanelDriver driver;
            driver.choose(path);
            EXPECT_FALSE(driver.panel()->mappedArray().contains(QString()));
            EXPECT_EQ(driver.panel()->separatorLabel()->text(),
                      QStringLiteral("Cells separated by commas"));
            driver.panel()->overwriteAllData()->setChecked(replace);
            driver.pressImport();
            ASSERT_FALSE(driver.reportShown()) << driver.panel()->cellReportLabel()->text().toStdString();
            ASSERT_TRUE(driver.waitForImport(1)) << driver.panel()->messageLabel()->text().toStdString();

            const QList<QStringList> after = fieldsFrom(replace ? 0 : before.size());
            ASSERT_EQ(after.size(), before.size());
            int differing = 0;
            for (qsizetype i = 0; i < before.size(); ++i) {
                if (after.at(i) != before.at(i) && ++differing <= 3)
                    ADD_FAILURE() << "item " << i << "\n  out: "
                                  << before.at(i).join(QStringLiteral(" | ")).toStdString()
                                  << "\n  in:  "
                                  << after.at(i).join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_EQ(differing, 0);
            // The numbers a locale or a number form misreads most easily.
            const auto &items = listOrEmpty(model().items);
            const qsizetype first = replace ? 0 : before.size();
            EXPECT_EQ(items.at(first)->customA, 1.234);
            EXPECT_EQ(items.at(first + 1)->customA, 0.00001);
            EXPECT_EQ(items.at(first + 2)->customA, 1e21);
            EXPECT_EQ(items.at(first)->quantity, 2.5);
            store().finishSaves();
        }
    }
}

TEST(CSVFormulaGuard, GuardsFormulaSignsAndTakesOnlyItsOwnApostropheOff)
{
    const struct
    {
        QString value;
        QString written;
    } cases[] = {
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+49", "'+49"},
        {"-3", "'-3"},
        {"@home", "'@home"},
        {"'=x", "''=x"},
        {"'quoted", "'quoted"},
        {"x=1", "x=1"},
        {"", ""},
        {"'", "'"},
        {"(12)", "(12)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CSVFormulaGuard::guarded(c.value), c.written) << c.value.toStdString();
        EXPECT_EQ(CSVFormulaGuard::unguarded(c.written), c.value) << c.value.toStdString();
    }
    // A spreadsheet's own text marker before a formula sign comes off on import too.
    EXPECT_EQ(CSVFormulaGuard::unguarded(QStringLiteral("'+1 555")), QStringLiteral("+1 555"));
}
