#include "CSVPanelDriver.h"
#include "CSVSessions.h"
#include "DataGenerator.h"
#include "exchange/CSVFormulaGuard.h"
#include "exchange/CSVImporter.h"
#include "exchange/CSVItemExport.h"
#include "model/CurrencyFormatter.h"
#include "model/InventoryItem.h"
#include "model/StoreRoot.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QFile>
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

// A custom field may be labelled like any column of the file or any name the panel knows.
const char *const collidingLabels[] = {
    "Quantity",         "Price",         "Notes",    "Tag1", "Name",  "DV_Name", "Location",
    "Replacement cost", "Purchase date", "Custom_B", "Heir", "Tag10", "Item",    "Cost",
    "Category",         "Description",
};

using CSVSessions::Session;
using CSVSessions::sessions;

// The export's file as it was written before its amounts were plain: both amounts in the
// session's money form with all their decimals, negative ones in parentheses.
QByteArray withSessionMoney(const QString &path)
{
    QList<QStringList> lines;
    EXPECT_EQ(CSVImporter::importCSVFromFilePath(path, lines), std::nullopt);
    const CurrencyFormatter money(15, CurrencyFormatter::parenthesesNegativeFormat);
    QString text;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QStringList &line = lines[l];
        for (const qsizetype column : {13, 14}) {
            if (l > 0 && !line.at(column).isEmpty())
                line[column] = money.stringFromNumber(line.at(column).toDouble());
        }
        for (qsizetype c = 0; c < line.size(); ++c) {
            if (c > 0)
                text += QLatin1Char(',');
            CSVItemExport::appendCell(text, line.at(c), CSVItemExport::CellForm::Quoted);
        }
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

} // namespace

// 1,000 generated items exported in one locale and read back through the import panel as it
// proposes in the next, with custom fields labelled like other columns: every field the file
// carries comes back. The same file in the money form the export wrote before still reads in
// the locale that wrote it.
TEST_F(CSVRoundTrip, GeneratedItemsComeBackThroughThePanelAcrossLocalesAndLabels)
{
    for (qsizetype s = 0; s < qsizetype(std::size(sessions)); ++s) {
        for (const bool sessionMoney : {false, true}) {
            const Session &writer = sessions[s];
            const Session &reader = sessionMoney ? writer : sessions[(s + 1) % std::size(sessions)];
            const bool replace = (s % 2 == 0) != sessionMoney;
            SCOPED_TRACE(writer.locale.name().toStdString() + " to " +
                         reader.locale.name().toStdString() + (sessionMoney ? ", money form" : "") +
                         (replace ? ", replacing" : ", adding"));
            const QString path = m_dir.filePath(QStringLiteral("items.csv"));
            QList<QStringList> before;
            {
                FakeLocaleProvider provider(writer.locale, QString::fromLatin1(writer.currency));
                ScopedLocaleProvider scoped(provider);
                DataGenerator generator;
                store().appData = generator.generate(1000);
                generator.addExchangeEdgeCases(model());
                StoredText *labels[] = {&model().customA, &model().customB, &model().customC,
                                        &model().customD};
                for (qsizetype i = 0; i < 4; ++i)
                    *labels[i] =
                        QString::fromLatin1(collidingLabels[(4 * s + i + (sessionMoney ? 2 : 0)) %
                                                            std::size(collidingLabels)]);
                ASSERT_GT(CSVItemExport::itemsWithTagsLeftOut(store()), 0);
                before = fieldsFrom(0);
                ASSERT_EQ(CSVItemExport::exportToCSV(store(), path), std::nullopt);
                if (sessionMoney) {
                    const QByteArray old = withSessionMoney(path);
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    file.write(old);
                }
            }

            FakeLocaleProvider provider(reader.locale, QString::fromLatin1(reader.currency));
            ScopedLocaleProvider scoped(provider);
            CSVPanelDriver driver;
            driver.choose(path);
            EXPECT_EQ(driver.panel()->mappedArray(), CSVItemExport::columnTargets());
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
