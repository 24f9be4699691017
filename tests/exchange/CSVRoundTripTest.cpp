#include "CSVPanelDriver.h"
#include "CSVSessions.h"
#include "DataGenerator.h"
#include "exchange/CSVColumnMapping.h"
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

// `lines` as a spreadsheet saves them, every cell quoted.
QString textOf(const QList<QStringList> &lines)
{
    QString text;
    for (const QStringList &line : lines) {
        for (qsizetype c = 0; c < line.size(); ++c) {
            if (c > 0)
                text += QLatin1Char(',');
            CSVItemExport::appendCell(text, line.at(c), CSVItemExport::CellForm::Quoted);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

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

    // A small household whose numbers read one way in every locale (no fraction of three
    // digits), each item's custom values its own, so that two fields traded show.
    static void makeHousehold(const std::array<QString, 4> &labels)
    {
        store().appData = std::make_shared<StoreRoot>();
        StoredText *stored[] = {&model().customA, &model().customB, &model().customC,
                                &model().customD};
        for (qsizetype i = 0; i < 4; ++i)
            *stored[i] = labels[i];
        const auto tag = store().insertNewTag(QStringLiteral("Old"), {}, QStringLiteral("RED"));
        const auto room = store().insertNewRoom(QStringLiteral("Attic"), {});
        const double prices[] = {12.5, 0.25, 1000000, -3.75, 1234.5, 7};
        for (int i = 0; i < 6; ++i) {
            const auto item = store().insertNewItem(QStringLiteral("Clock %1").arg(i),
                                                    QStringLiteral("Mantel clock"));
            item->quantity = i % 2 ? 2.5 : 1;
            item->yearBuilt = 1890 + i;
            item->purchaseTS = QDateTime(QDate(2001, 3, 1).addDays(37 * i), QTime(0, 0));
            item->purchasePrice = prices[i];
            item->replacementCost = 100 * i + 0.5;
            item->customA = 10 + i + 0.5;
            item->customB = 100 + i;
            item->customC = QStringLiteral("C %1").arg(i);
            item->customD = QStringLiteral("D %1").arg(i);
            item->roomID = room->ID;
            item->tags = QStringList{tag->ID};
        }
    }
    // The store's export, as the import reads its lines.
    QList<QStringList> exportedLines()
    {
        const QString path = m_dir.filePath(QStringLiteral("exported.csv"));
        EXPECT_EQ(CSVItemExport::exportToCSV(store(), path), std::nullopt);
        QList<QStringList> lines;
        EXPECT_EQ(CSVImporter::importCSVFromFilePath(path, lines), std::nullopt);
        return lines;
    }
    // `lines` written as a spreadsheet saves them; the file's path.
    QString written(const QList<QStringList> &lines)
    {
        const QString path = m_dir.filePath(QStringLiteral("edited.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(textOf(lines).toUtf8());
        return path;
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
    for (qsizetype l = 1; l < lines.size(); ++l) {
        QStringList &line = lines[l];
        for (const qsizetype column : {13, 14}) {
            if (!line.at(column).isEmpty())
                line[column] = money.stringFromNumber(line.at(column).toDouble());
        }
    }
    return textOf(lines).toUtf8();
}

} // namespace

// 1,000 generated items exported in one locale and read back through the import panel as it
// proposes in the next, with custom fields labelled like other columns: every field the file
// carries comes back, after the report where a cell reads two ways. The same file in the
// money form the export wrote before still reads in the locale that wrote it.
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
            // In de_DE the generated numbers with three decimals (1.234) read two ways: their
            // columns are named, as read in the plain form, and nothing else is.
            const QString report = driver.panel()->cellReportLabel()->text();
            const bool german = reader.locale == QLocale(QLocale::German, QLocale::Germany);
            ASSERT_EQ(driver.reportShown(), german) << report.toStdString();
            if (german) {
                const QStringList lines = report.split(QLatin1Char('\n'));
                EXPECT_GT(lines.size(), 1);
                for (const QString &line : lines.mid(1))
                    EXPECT_TRUE(line.endsWith(QStringLiteral(
                        "(read as a plain decimal with a point, as Stowbook exports numbers)")))
                        << line.toStdString();
                driver.click(driver.panel()->importWithoutButton());
            }
            ASSERT_TRUE(driver.waitForImport(1))
                << driver.panel()->messageLabel()->text().toStdString();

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

namespace {

// The export's custom columns as a person left them in a spreadsheet: the exported custom
// column that stands at each place, and the place whose header was renamed.
struct CustomMove
{
    const char *name;
    std::array<QString, 4> labels;
    std::array<int, 4> order;
    int renamed = -1;
};
const CustomMove customMoves[] = {
    {"fallback headers swapped", {}, {1, 0, 2, 3}},
    {"labels swapped", {"Size", "Value", "Shelf", "Colour"}, {1, 0, 2, 3}},
    {"two swapped and a third renamed", {"Size", "Value", "", ""}, {1, 0, 2, 3}, 2},
    {"labels like item fields swapped", {"Quantity", "Price", "Location", "Tag1"}, {1, 0, 3, 2}},
    {"two equal labels, the others swapped", {"Size", "Value", "Size", "Room"}, {0, 3, 2, 1}},
};

} // namespace

// The export with its custom columns (header and cells) moved among themselves in a
// spreadsheet, one renamed, imported through the panel in en_US and de_DE, replacing and
// adding: each column feeds the field its header names, every field comes back, no report.
TEST_F(CSVRoundTrip, CustomColumnsMovedAmongThemselvesComeBackByTheirNames)
{
    const qsizetype first = CSVItemExport::leadingHeaders().size();
    for (const CustomMove &move : customMoves) {
        for (const Session &session : {sessions[0], sessions[1]}) {
            for (const bool replace : {true, false}) {
                SCOPED_TRACE(std::string(move.name) + ", " + session.locale.name().toStdString() +
                             (replace ? ", replacing" : ", adding"));
                FakeLocaleProvider provider(session.locale, QString::fromLatin1(session.currency));
                ScopedLocaleProvider scoped(provider);
                makeHousehold(move.labels);
                const QList<QStringList> before = fieldsFrom(0);
                QList<QStringList> lines = exportedLines();
                QStringList targets = CSVItemExport::columnTargets();
                for (QStringList &line : lines) {
                    const QStringList custom = line.mid(first, CSVItemExport::CustomColumns);
                    for (int place = 0; place < CSVItemExport::CustomColumns; ++place)
                        line[first + place] = custom.at(move.order[place]);
                }
                for (int place = 0; place < CSVItemExport::CustomColumns; ++place)
                    targets[first + place] = CSVColumnMapping::customKeys().at(move.order[place]);
                if (move.renamed >= 0)
                    lines[0][first + move.renamed] = QStringLiteral("Notiz");

                CSVPanelDriver driver;
                driver.choose(written(lines));
                EXPECT_EQ(driver.panel()->mappedArray(), targets);
                driver.panel()->overwriteAllData()->setChecked(replace);
                driver.pressImport();
                ASSERT_FALSE(driver.reportShown())
                    << driver.panel()->cellReportLabel()->text().toStdString();
                ASSERT_TRUE(driver.waitForImport(1))
                    << driver.panel()->messageLabel()->text().toStdString();
                EXPECT_EQ(fieldsFrom(replace ? 0 : before.size()), before);
                store().finishSaves();
            }
        }
    }
}

// The export in each session's locale, as written, with one price the export wrote that reads
// two ways in de_DE, or with rows whose prices a person typed there in its form: a cell that
// reads two ways names its column, with the cell and both readings, before anything changes,
// and is read as the plain decimal it is as written; with no such cell nothing is told.
TEST_F(CSVRoundTrip, ACellThatReadsTwoWaysNamesItsColumnAndReadsAsWritten)
{
    enum class Prices { AsExported, OneWrittenByTheExport, TypedInTheLocale };
    const struct
    {
        const char *name;
        Prices prices;
        // The cell de_DE names, and its two readings as the report shows them there.
        QString cell;
        QString read;
        QString otherwise;
    } cases[] = {
        {"as exported", Prices::AsExported, {}, {}, {}},
        {"447.004 exported", Prices::OneWrittenByTheExport, "447.004", "447,004", "447004"},
        {"prices typed", Prices::TypedInTheLocale, "1.299", "1,299", "1299"},
    };
    const QString typed[] = {"1.299", "2.499", "12.345"};
    for (const Session &session : sessions) {
        const bool german = session.locale == QLocale(QLocale::German, QLocale::Germany);
        for (const auto &c : cases) {
            for (const bool replace : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + ", " + session.locale.name().toStdString() +
                             (replace ? ", replacing" : ", adding"));
                FakeLocaleProvider provider(session.locale, QString::fromLatin1(session.currency));
                ScopedLocaleProvider scoped(provider);
                makeHousehold({});
                if (c.prices == Prices::OneWrittenByTheExport)
                    listOrEmpty(model().items).at(2)->purchasePrice = 447.004;
                const QList<QStringList> before = fieldsFrom(0);
                QList<QStringList> lines = exportedLines();
                const qsizetype priceColumn = lines.at(0).indexOf(QStringLiteral("Price"));
                if (c.prices == Prices::TypedInTheLocale) {
                    for (const QString &price : typed) {
                        QStringList row = lines.at(1);
                        row[0] = QStringLiteral("Typed %1").arg(price);
                        row[priceColumn] = price;
                        lines.append(row);
                    }
                }

                CSVPanelDriver driver;
                driver.choose(written(lines));
                driver.panel()->overwriteAllData()->setChecked(replace);
                const qsizetype held = listOrEmpty(model().items).size();
                driver.pressImport();
                const bool told = german && !c.cell.isEmpty();
                ASSERT_EQ(driver.reportShown(), told)
                    << driver.panel()->cellReportLabel()->text().toStdString();
                if (told) {
                    EXPECT_EQ(driver.panel()->cellReportLabel()->text(),
                              QStringLiteral("Some numbers can be read in two ways. If the file "
                                             "means them otherwise than they are read, go back:\n"
                                             "Price: \u201c%1\u201d read as %2, not %3 (read as a "
                                             "plain decimal with a point, as Stowbook exports "
                                             "numbers)")
                                  .arg(c.cell, c.read, c.otherwise));
                    driver.click(driver.panel()->backToMappingButton());
                    EXPECT_FALSE(driver.reportShown());
                    EXPECT_EQ(listOrEmpty(model().items).size(), held);
                    driver.pressImport();
                    ASSERT_TRUE(driver.reportShown());
                    driver.click(driver.panel()->importWithoutButton());
                }
                ASSERT_TRUE(driver.waitForImport(1))
                    << driver.panel()->messageLabel()->text().toStdString();
                const qsizetype from = replace ? 0 : before.size();
                EXPECT_EQ(fieldsFrom(from).mid(0, before.size()), before);
                if (c.prices == Prices::TypedInTheLocale) {
                    const auto &items = listOrEmpty(model().items);
                    ASSERT_EQ(items.size(), from + before.size() + qsizetype(std::size(typed)));
                    for (qsizetype k = 0; k < qsizetype(std::size(typed)); ++k)
                        EXPECT_EQ(items.at(from + before.size() + k)->purchasePrice,
                                  typed[k].toDouble());
                }
                store().finishSaves();
            }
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
