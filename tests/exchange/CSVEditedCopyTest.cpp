// Our own CSV export, edited by a person (a column added at the end, one moved to the front,
// one removed, rows added), imported again in the locale it was written in and in another:
// every field comes back as exported, or the cell report names the column in doubt before
// anything changes. The household holds the values that a locale or a number form misreads.
#include "CSVPanelDriver.h"
#include "CSVSessions.h"
#include "exchange/CSVCellAudit.h"
#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVImporter.h"
#include "exchange/CSVItemExport.h"
#include "model/Contact.h"
#include "model/InventoryItem.h"
#include "model/StoreRoot.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

using Lines = QList<QStringList>;

using CSVSessions::Session;
using CSVSessions::sessions;
constexpr int SessionCount = int(std::size(sessions));

enum class Edit { AddColumn, MoveToFront, RemoveColumn, AddRows };
const Edit edits[] = {Edit::AddColumn, Edit::MoveToFront, Edit::RemoveColumn, Edit::AddRows};

constexpr qsizetype ItemCount = 36;
// Columns of the export: the one moved to the front, the one removed, the one whose every
// cell reads two ways in de_DE.
constexpr qsizetype PriceColumn = 14;
constexpr qsizetype ModelColumn = 6;
constexpr qsizetype ReplacementColumn = 13;
constexpr qsizetype DateColumn = 12;

// The households' labels: like the export's own headers, or none.
const std::array<QString, 4> headerLabels = {QStringLiteral("Quantity"), QStringLiteral("Price"),
                                             QStringLiteral("Notes"), QStringLiteral("Tag1")};

class CSVEditedCopy : public StoreFixture
{
protected:
    // A household whose numbers are the hard ones: three decimals, a million, 0.00001,
    // negatives behind the formula guard, 29 February. Every replacement cost reads two ways
    // in de_DE (447.004 is also 447004 there); the other columns hold a cell that does not.
    static void makeHousehold(const std::array<QString, 4> &labels)
    {
        store().appData = std::make_shared<StoreRoot>();
        model().customA = labels[0];
        model().customB = labels[1];
        model().customC = labels[2];
        model().customD = labels[3];
        const auto tagA = store().insertNewTag(QStringLiteral("Old"), {}, QStringLiteral("RED"));
        const auto tagB = store().insertNewTag(QStringLiteral("=Brass"), {}, {});
        const auto room = store().insertNewRoom(QStringLiteral("Attic"), {});
        const auto location = store().insertNewLocation(QStringLiteral("Lake house"), {}, {});
        const auto collection = store().insertNewCollection(QStringLiteral("Clocks"), {});
        const auto heir = store().insertNewContact(QStringLiteral("Ann"), {});
        const double quantities[] = {1, 2.5, 12, -2, 1000000};
        const double prices[] = {447.004, 1000000, -447.004, 0.5, 1234.567, 12, 0.00001, -3.75};
        const double replacements[] = {447.004, 12.125, 999.999, -447.004, 100, 1000000};
        const double customA[] = {0.00001, 2.5, -3.75, 1000000, 1.234};
        const double customB[] = {7, 0.5, -12.125, 3.333};
        for (int i = 0; i < ItemCount; ++i) {
            const auto item = store().insertNewItem(QStringLiteral("Clock %1").arg(i),
                                                    QStringLiteral("Mantel clock, brass"));
            item->serialNumber = QStringLiteral("SN-%1").arg(1000 + i);
            item->quantity = quantities[i % std::size(quantities)];
            item->yearBuilt = 1890 + i;
            item->make = QStringLiteral("Junghans");
            item->model = QStringLiteral("B %1").arg(i);
            item->warrantyTerm = i % 3 == 0 ? Number(0.5) : Number(i % 7);
            item->purchaseTS = QDateTime(
                i == 0 ? QDate(2024, 2, 29) : QDate(2001, 3, 1).addDays(37 * i), QTime(0, 0));
            item->purchasePrice = prices[i % std::size(prices)];
            item->replacementCost = replacements[i % std::size(replacements)];
            item->floorArea = QStringLiteral("1,200");
            item->notes = QStringLiteral("-note %1").arg(i);
            item->customA = customA[i % std::size(customA)];
            item->customB = customB[i % std::size(customB)];
            item->customC = QStringLiteral("C %1").arg(i);
            item->customD = QStringLiteral("D, %1").arg(i);
            item->roomID = room->ID;
            item->locationID = location->ID;
            item->collectionID = collection->ID;
            item->heirID = heir->ID;
            item->tags = i % 2 ? QStringList{tagA->ID, tagB->ID} : QStringList{tagB->ID};
        }
    }

    // The file's lines as the import's reader gives them.
    Lines linesOf(const QString &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("lines.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        Lines lines;
        EXPECT_EQ(CSVImporter::importCSVFromFilePath(path, lines), std::nullopt);
        return lines;
    }

    // A person's edit of the exported lines; `expected` receives each line's cells as the
    // export would write the imported item (the removed column's field is gone).
    static Lines edited(Lines lines, Edit edit, bool arabicDates, Lines &expected)
    {
        expected = lines.mid(1);
        switch (edit) {
        case Edit::AddColumn:
            for (qsizetype l = 0; l < lines.size(); ++l)
                lines[l].append(l == 0 ? QStringLiteral("Comment")
                                       : QStringLiteral("seen %1").arg(l));
            break;
        case Edit::MoveToFront:
            for (QStringList &line : lines)
                line.prepend(line.takeAt(PriceColumn));
            break;
        case Edit::RemoveColumn:
            for (QStringList &line : lines)
                line.removeAt(ModelColumn);
            for (QStringList &line : expected)
                line[ModelColumn].clear();
            break;
        case Edit::AddRows: {
            // Copied rows, as a person adds them: a new name, a new amount in the same form.
            for (int k = 1; k <= 3; ++k) {
                QStringList row = lines.at(k);
                row[0] = QStringLiteral("Added %1").arg(k);
                row[ReplacementColumn] = QStringLiteral("%1.125").arg(100 * k);
                lines.append(row);
                expected.append(row);
            }
            if (arabicDates) {
                // Typed in the date box's form, in ASCII and in the locale's digits.
                for (const QString &date :
                     {QStringLiteral("29/2/2024"),
                      QStringLiteral("\u0662\u0669/\u0662/\u0662\u0660\u0662\u0664")}) {
                    QStringList row = lines.at(1);
                    row[0] = QStringLiteral("Dated %1").arg(date);
                    row[DateColumn] = date;
                    lines.append(row);
                    row[DateColumn] = QStringLiteral("2024-02-29");
                    expected.append(row);
                }
            }
            break;
        }
        }
        return lines;
    }

    // The lines as text: every cell quoted, as a spreadsheet saves them.
    static QString textOf(const Lines &lines)
    {
        QString text;
        for (const QStringList &line : lines) {
            QStringList cells;
            for (QString cell : line)
                cells.append(QLatin1Char('"') +
                             cell.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                             QLatin1Char('"'));
            text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
        return text;
    }

    QTemporaryDir m_dir;
};

QString describe(const Session &writer, const Session &reader, Edit edit, bool labelled,
                 bool replace)
{
    static const char *const names[] = {"column added", "moved to the front", "column removed",
                                        "rows added"};
    return QStringLiteral("%1 to %2, %3, %4, %5")
        .arg(writer.locale.name(), reader.locale.name(), QLatin1String(names[int(edit)]),
             labelled ? QStringLiteral("labels like headers") : QStringLiteral("no labels"),
             replace ? QStringLiteral("replace") : QStringLiteral("add"));
}

} // namespace

TEST_F(CSVEditedCopy, EveryFieldComesBackOrItsColumnIsNamedFirst)
{
    const QRegularExpression exponent(QStringLiteral("[0-9][eE][+-]?[0-9]"));
    int imports = 0;
    int doubtsShown = 0;
    for (int w = 0; w < SessionCount; ++w) {
        for (const bool labelled : {true, false}) {
            const Session &writer = sessions[w];
            Lines exported;
            {
                FakeLocaleProvider provider(writer.locale, QString::fromLatin1(writer.currency));
                ScopedLocaleProvider scoped(provider);
                makeHousehold(labelled ? headerLabels : std::array<QString, 4>{});
                const QString text = CSVItemExport::exportText(store());
                EXPECT_FALSE(text.contains(exponent)) << text.toStdString();
                exported = linesOf(text);
            }
            ASSERT_EQ(exported.size(), ItemCount + 1);
            for (const Edit edit : edits) {
                // Replace in the same locale and in the next; add once per edit.
                struct Run
                {
                    int reader;
                    bool replace;
                };
                QList<Run> runs = {{w, true}, {(w + 1) % SessionCount, true}};
                if (w == int(edit) % SessionCount && labelled)
                    runs.append({(w + 2) % SessionCount, false});
                for (const Run &run : runs) {
                    const Session &reader = sessions[run.reader];
                    const std::string where =
                        describe(writer, reader, edit, labelled, run.replace).toStdString();
                    SCOPED_TRACE(where);
                    makeHousehold(labelled ? headerLabels : std::array<QString, 4>{});
                    const bool arabicDates = w == SessionCount - 1;
                    Lines expected;
                    const Lines lines =
                        linesOf(textOf(edited(exported, edit, arabicDates, expected)));

                    FakeLocaleProvider provider(reader.locale,
                                                QString::fromLatin1(reader.currency));
                    ScopedLocaleProvider scoped(provider);
                    const std::array<QString, 4> labels = CSVImporter::customLabels(store());
                    const CSVColumnMapping mapping =
                        CSVColumnMapping::propose(lines.at(0), store().dvColumns, labels);
                    QStringList fed = mapping.mappedArray;
                    fed.removeAll(QString());
                    EXPECT_EQ(fed.size(), QSet<QString>(fed.cbegin(), fed.cend()).size());
                    // The date box as the panel proposes it.
                    const QString dateBox = reader.locale.dateFormat(QLocale::ShortFormat);
                    const CSVCellAudit audit = CSVCellAudit::find(
                        lines, mapping.inputColumns, mapping.mappedArray, dateBox, labels);

                    // Named before anything changes: the column, by the field it feeds.
                    QSet<QString> named;
                    for (const CSVNumberForms::Doubt &doubt : audit.doubts)
                        named.insert(doubt.target);
                    QSet<QString> unreadable;
                    for (const CSVCellAudit::Column &column : audit.columns)
                        unreadable.insert(column.target);
                    const bool german = reader.locale.language() == QLocale::German;
                    const bool ownHeader = edit == Edit::AddRows;
                    EXPECT_EQ(named, german && !ownHeader ? QSet<QString>{"Replacement cost"}
                                                          : QSet<QString>{});
                    for (const CSVNumberForms::Doubt &doubt : audit.doubts) {
                        EXPECT_FALSE(doubt.mixed);
                        EXPECT_TRUE(doubt.plainForm);
                        EXPECT_EQ(doubt.plain, 447.004);
                        EXPECT_EQ(doubt.local, 447004.0);
                    }
                    // The Arabic dates read with the Arabic box; another locale's box names them.
                    const bool datesElsewhere = arabicDates && edit == Edit::AddRows &&
                                                reader.locale.language() != QLocale::Arabic;
                    EXPECT_EQ(unreadable,
                              datesElsewhere ? QSet<QString>{"Purchase date"} : QSet<QString>{});
                    EXPECT_EQ(audit.namelessCount, 0);

                    const qsizetype before = listOrEmpty(model().items).size();
                    ASSERT_EQ(CSVImporter(store()).importRecords(lines, mapping.inputColumns,
                                                                 mapping.mappedArray, QString(),
                                                                 dateBox, run.replace),
                              std::nullopt);
                    ++imports;
                    doubtsShown += !audit.doubts.isEmpty();
                    const Lines back = linesOf(CSVItemExport::exportText(store()));
                    const Lines imported = back.mid(1 + (run.replace ? 0 : before));
                    ASSERT_EQ(imported.size(), expected.size());
                    EXPECT_EQ(back.at(0), exported.at(0));
                    int differing = 0;
                    for (qsizetype i = 0; i < expected.size(); ++i) {
                        for (qsizetype c = 0; c < expected.at(i).size(); ++c) {
                            if (imported.at(i).value(c) == expected.at(i).at(c))
                                continue;
                            const QString target = CSVItemExport::columnTargets().at(c);
                            if (unreadable.contains(target) || named.contains(target))
                                continue;
                            if (++differing <= 5)
                                ADD_FAILURE()
                                    << "row " << i + 2 << ", " << exported.at(0).at(c).toStdString()
                                    << ": " << imported.at(i).value(c).toStdString()
                                    << ", exported " << expected.at(i).at(c).toStdString();
                        }
                    }
                    EXPECT_EQ(differing, 0);
                    // In doubt or not, the column reads as the export wrote it.
                    for (qsizetype i = 0; i < expected.size(); ++i)
                        EXPECT_EQ(imported.at(i).at(ReplacementColumn),
                                  expected.at(i).at(ReplacementColumn));
                }
            }
        }
    }
    EXPECT_EQ(imports, SessionCount * 2 * int(std::size(edits)) * 2 + int(std::size(edits)));
    EXPECT_GT(doubtsShown, 0);
}

// Through the panel: a de_DE copy with a column added tells, before anything changes, which
// column it reads as plain decimals, with an example and both readings; going on imports the
// amounts as exported, going back changes nothing.
TEST_F(CSVEditedCopy, ThePanelNamesTheColumnInDoubtBeforeTheImport)
{
    FakeLocaleProvider german(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("EUR"));
    ScopedLocaleProvider scoped(german);
    makeHousehold(headerLabels);
    Lines expected;
    const Lines lines =
        edited(linesOf(CSVItemExport::exportText(store())), Edit::AddColumn, false, expected);
    const QString path = m_dir.filePath(QStringLiteral("edited.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(textOf(lines).toUtf8());
    }

    CSVPanelDriver driver;
    driver.choose(path);
    driver.panel()->overwriteAllData()->setChecked(true);
    driver.pressImport();
    ASSERT_TRUE(driver.reportShown());
    const QString report = driver.panel()->cellReportLabel()->text();
    EXPECT_TRUE(report.contains(
        QStringLiteral("Replacement cost: \u201c447.004\u201d read as 447,004, not 447004 (read "
                       "as a plain decimal")))
        << report.toStdString();
    EXPECT_EQ(driver.panel()->importWithoutButton()->text(), QStringLiteral("Import Anyway"));
    driver.click(driver.panel()->backToMappingButton());
    EXPECT_FALSE(driver.reportShown());
    EXPECT_EQ(listOrEmpty(model().items).size(), ItemCount);
    EXPECT_EQ(listOrEmpty(model().items).at(0)->purchasePrice, 447.004);

    driver.pressImport();
    ASSERT_TRUE(driver.reportShown());
    driver.click(driver.panel()->importWithoutButton());
    ASSERT_TRUE(driver.waitForImport(1)) << driver.panel()->messageLabel()->text().toStdString();
    const Lines back = linesOf(CSVItemExport::exportText(store()));
    ASSERT_EQ(back.size(), ItemCount + 1);
    EXPECT_EQ(back.mid(1), expected);
}
