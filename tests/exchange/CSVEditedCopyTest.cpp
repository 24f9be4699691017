// Our own CSV export, edited by a person (a column added at the end, one moved to the front,
// one removed, rows added, a column renamed, amounts typed in the locale's form, a custom
// column moved before the column of its name), imported again in the locale it was written in
// and in another: every field comes back as exported, or the cell report names, before
// anything changes, the column in doubt with a cell and both readings, or a column whose name
// means two fields. The household holds the values that a locale or a number form misreads.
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

enum class Edit {
    AddColumn,
    MoveToFront,
    RemoveColumn,
    AddRows,
    // The price's header renamed to the alias "Cost", or to "Kaufpreis" and mapped by hand.
    PriceToAlias,
    PriceMappedByHand,
    // The replacement costs typed anew in whole thousands, in the locale's form.
    ThousandsRetyped,
    // Rows added with their amounts typed in the locale's form.
    RowsTypedInLocale,
    // Custom field A's column moved before the standard column of its label's name.
    CustomBeforeNamesake,
    // The quantity's header renamed: with labels like headers, custom field A's column stands
    // alone under the name.
    PairOneRenamed,
};
const Edit edits[] = {Edit::AddColumn,           Edit::MoveToFront,       Edit::RemoveColumn,
                      Edit::AddRows,             Edit::PriceToAlias,      Edit::PriceMappedByHand,
                      Edit::ThousandsRetyped,    Edit::RowsTypedInLocale, Edit::CustomBeforeNamesake,
                      Edit::PairOneRenamed};
constexpr int EditCount = int(std::size(edits));

// Whether the edit types numbers in the locale's form: the person's spreadsheet is the
// importer's, so its form is the reader's locale.
bool typesNumbers(Edit edit)
{
    return edit == Edit::ThousandsRetyped || edit == Edit::RowsTypedInLocale;
}

constexpr qsizetype ItemCount = 36;
// Columns of the export: the one moved to the front, the one removed, the one whose every
// cell reads two ways in de_DE.
constexpr qsizetype PriceColumn = 14;
constexpr qsizetype ModelColumn = 6;
constexpr qsizetype ReplacementColumn = 13;
constexpr qsizetype DateColumn = 12;
constexpr qsizetype QuantityColumn = 3;
const qsizetype CustomAColumn = CSVItemExport::columnTargets().indexOf(QStringLiteral("CustomA"));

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

    // A person's edit of the exported lines, in a spreadsheet of `locale`; `expected` receives
    // each line's cells as the export would write the imported item (the removed column's
    // field is gone), `byHand` the columns whose field the person then chooses.
    static Lines edited(Lines lines, Edit edit, bool arabicDates, const QLocale &locale,
                        Lines &expected, QList<std::pair<qsizetype, QString>> &byHand)
    {
        expected = lines.mid(1);
        byHand.clear();
        const auto plain = [](double value) { return CSVItemExport::plainNumberText(value); };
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
        case Edit::PriceToAlias:
            lines[0][PriceColumn] = QStringLiteral("Cost");
            break;
        case Edit::PriceMappedByHand:
            lines[0][PriceColumn] = QStringLiteral("Kaufpreis");
            byHand.append({PriceColumn, QStringLiteral("Price")});
            break;
        case Edit::ThousandsRetyped: {
            const double thousands[] = {1500, 12000, 250};
            for (qsizetype l = 1; l < lines.size(); ++l) {
                const double value = thousands[l % std::size(thousands)];
                lines[l][ReplacementColumn] = locale.toString(qint64(value));
                expected[l - 1][ReplacementColumn] = plain(value);
            }
            break;
        }
        case Edit::RowsTypedInLocale:
            for (int k = 1; k <= 2; ++k) {
                QStringList row = lines.at(k);
                row[0] = QStringLiteral("Typed %1").arg(k);
                QStringList back = row;
                row[PriceColumn] = locale.toString(1234.5 * k);
                back[PriceColumn] = plain(1234.5 * k);
                row[ReplacementColumn] = locale.toString(qint64(1500 * k));
                back[ReplacementColumn] = plain(1500 * k);
                lines.append(row);
                expected.append(back);
            }
            break;
        case Edit::CustomBeforeNamesake:
            for (QStringList &line : lines)
                line.insert(QuantityColumn, line.takeAt(CustomAColumn));
            break;
        case Edit::PairOneRenamed:
            lines[0][QuantityColumn] = QStringLiteral("Menge");
            break;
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
    static const char *const names[] = {"column added",        "moved to the front",
                                        "column removed",      "rows added",
                                        "price as Cost",       "price mapped by hand",
                                        "thousands re-typed",  "rows typed in the locale",
                                        "custom before namesake", "one of a pair renamed"};
    return QStringLiteral("%1 to %2, %3, %4, %5")
        .arg(writer.locale.name(), reader.locale.name(), QLatin1String(names[int(edit)]),
             labelled ? QStringLiteral("labels like headers") : QStringLiteral("no labels"),
             replace ? QStringLiteral("replace") : QStringLiteral("add"));
}

} // namespace

TEST_F(CSVEditedCopy, EveryFieldComesBackOrItsColumnIsNamedFirst)
{
    const QRegularExpression exponent(QStringLiteral("[0-9][eE][+-]?[0-9]"));
    int doubtsShown = 0;
    int sharedShown = 0;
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
            for (int e = 0; e < EditCount; ++e) {
                const Edit edit = edits[e];
                // Replace in the same locale and in the next; add once per edit.
                struct Run
                {
                    int reader;
                    bool replace;
                };
                QList<Run> runs = {{w, true}, {(w + 1) % SessionCount, true}};
                if (w == e % SessionCount)
                    runs.append({(w + 2) % SessionCount, false});
                for (const Run &run : runs) {
                    const Session &reader = sessions[run.reader];
                    const std::string where =
                        describe(writer, reader, edit, labelled, run.replace).toStdString();
                    SCOPED_TRACE(where);
                    makeHousehold(labelled ? headerLabels : std::array<QString, 4>{});
                    const bool arabicDates = w == SessionCount - 1;
                    Lines expected;
                    QList<std::pair<qsizetype, QString>> byHand;
                    const Lines lines = linesOf(textOf(
                        edited(exported, edit, arabicDates, reader.locale, expected, byHand)));

                    FakeLocaleProvider provider(reader.locale,
                                                QString::fromLatin1(reader.currency));
                    ScopedLocaleProvider scoped(provider);
                    const std::array<QString, 4> labels = CSVImporter::customLabels(store());
                    CSVColumnMapping mapping =
                        CSVColumnMapping::propose(lines.at(0), store().dvColumns, labels);
                    QStringList fed = mapping.mappedArray;
                    fed.removeAll(QString());
                    EXPECT_EQ(fed.size(), QSet<QString>(fed.cbegin(), fed.cend()).size());
                    for (const auto &[column, target] : byHand)
                        mapping.mappedArray[column] = target;
                    // The date box as the panel proposes it.
                    const QString dateBox = reader.locale.dateFormat(QLocale::ShortFormat);
                    const CSVCellAudit audit =
                        CSVCellAudit::find(lines, mapping.inputColumns, mapping.mappedArray,
                                           dateBox, labels, mapping.collisions);

                    // Named before anything changes: the column in doubt with a cell read both
                    // ways, or the column whose name means two fields, with both.
                    QSet<QString> named;
                    for (const CSVNumberForms::Doubt &doubt : audit.doubts) {
                        named.insert(doubt.target);
                        if (doubt.cell.isEmpty()) {
                            EXPECT_TRUE(doubt.mixed) << doubt.target.toStdString();
                            continue;
                        }
                        EXPECT_EQ(CSVNumberForms::readPlain(doubt.cell), doubt.plain);
                        EXPECT_NE(doubt.plain, doubt.local) << doubt.cell.toStdString();
                    }
                    for (const CSVCellAudit::SharedName &shared : audit.sharedNames) {
                        named.insert(shared.target);
                        named.insert(shared.other);
                    }
                    QSet<QString> unreadable;
                    for (const CSVCellAudit::Column &column : audit.columns)
                        unreadable.insert(column.target);
                    // A field no column feeds shows in the mapping, as a column with no field.
                    QSet<QString> unfed;
                    for (const QString &target : CSVItemExport::columnTargets()) {
                        if (!mapping.mappedArray.contains(target))
                            unfed.insert(target);
                    }

                    const bool german = reader.locale.language() == QLocale::German &&
                                        reader.locale.territory() == QLocale::Germany;
                    QSet<QString> doubted;
                    for (const CSVNumberForms::Doubt &doubt : audit.doubts)
                        doubted.insert(doubt.target);
                    // In de_DE the replacement costs, prices and custom numbers each hold a
                    // cell that reads two ways (447.004, 1.234, 3.333); no other column does.
                    // Under an edited header, a custom column labelled like an item field may
                    // feed that field, and the field's own column none: the fields told are
                    // those the columns holding these cells feed, wherever the edit put them.
                    const bool headerEdited = edit != Edit::AddRows && !typesNumbers(edit);
                    QSet<QString> twoWays = {"Replacement cost", "Price", "CustomA", "CustomB"};
                    if (labelled && headerEdited) {
                        twoWays.clear();
                        for (const qsizetype source :
                             {ReplacementColumn, PriceColumn, CustomAColumn, CustomAColumn + 1}) {
                            for (qsizetype c = 0; c < lines.at(0).size(); ++c) {
                                bool same = !mapping.mappedArray.at(c).isEmpty();
                                for (qsizetype l = 1; same && l < exported.size(); ++l)
                                    same = lines.at(l).value(c) == exported.at(l).at(source);
                                if (same)
                                    twoWays.insert(mapping.mappedArray.at(c));
                            }
                        }
                    }
                    if (edit != Edit::RowsTypedInLocale) {
                        EXPECT_EQ(doubted, german ? twoWays : QSet<QString>{});
                    }
                    // Labels like headers under an edited header: the names that mean two
                    // fields are told; the export's own header tells none.
                    EXPECT_EQ(!audit.sharedNames.isEmpty(), labelled && headerEdited);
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
                    doubtsShown += !audit.doubts.isEmpty();
                    sharedShown += !audit.sharedNames.isEmpty();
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
                            if (unreadable.contains(target) || named.contains(target) ||
                                unfed.contains(target))
                                continue;
                            if (++differing <= 5)
                                ADD_FAILURE()
                                    << "row " << i + 2 << ", " << exported.at(0).at(c).toStdString()
                                    << ": " << imported.at(i).value(c).toStdString()
                                    << ", exported " << expected.at(i).at(c).toStdString();
                        }
                    }
                    EXPECT_EQ(differing, 0);
                    // In doubt or not, the export's own amounts read as the export wrote them;
                    // amounts typed in the locale's form read so wherever a cell says which.
                    if (!typesNumbers(edit) || !german) {
                        for (qsizetype i = 0; i < expected.size(); ++i)
                            EXPECT_EQ(imported.at(i).at(ReplacementColumn),
                                      expected.at(i).at(ReplacementColumn));
                    }
                }
            }
        }
    }
    EXPECT_GT(doubtsShown, 0);
    EXPECT_GT(sharedShown, 0);
}

// A spreadsheet not ours under de_DE, its own headers mapped by hand, one column of whole
// thousands only: read in the locale's form, and the column named with a cell and both readings.
TEST_F(CSVEditedCopy, AnotherProgramsThousandsReadInTheLocaleAndAreNamed)
{
    FakeLocaleProvider german(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("EUR"));
    ScopedLocaleProvider scoped(german);
    makeHousehold({});
    const Lines lines = {{"Name", "Preis", "Menge"},
                         {"Lampe", "1.500", "1"},
                         {"Tisch", "2.000", "2"},
                         {"Stuhl", "750", "3"}};
    CSVColumnMapping mapping =
        CSVColumnMapping::propose(lines.at(0), store().dvColumns, std::array<QString, 4>{});
    EXPECT_EQ(mapping.mappedArray, QStringList({"DV_Name", "", ""}));
    mapping.mappedArray = {"DV_Name", "Price", "Quantity"};
    const CSVCellAudit audit =
        CSVCellAudit::find(lines, mapping.inputColumns, mapping.mappedArray, QString(),
                           std::array<QString, 4>{}, mapping.collisions);
    ASSERT_EQ(audit.doubts.size(), 1);
    const CSVNumberForms::Doubt &doubt = audit.doubts.at(0);
    EXPECT_EQ(doubt.column, 1);
    EXPECT_FALSE(doubt.plainForm);
    EXPECT_TRUE(doubt.byHeader);
    EXPECT_EQ(doubt.cell, QStringLiteral("1.500"));
    EXPECT_EQ(doubt.local, 1500.0);
    EXPECT_EQ(doubt.plain, 1.5);
    EXPECT_TRUE(audit.sharedNames.isEmpty());

    ASSERT_EQ(CSVImporter(store()).importRecords(lines, mapping.inputColumns, mapping.mappedArray,
                                                 QString(), QString(), true),
              std::nullopt);
    const auto &items = listOrEmpty(model().items);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0)->purchasePrice, 1500.0);
    EXPECT_EQ(items.at(1)->purchasePrice, 2000.0);
    EXPECT_EQ(items.at(2)->purchasePrice, 750.0);
    EXPECT_EQ(items.at(2)->quantity, 3.0);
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
    QList<std::pair<qsizetype, QString>> byHand;
    const Lines lines = edited(linesOf(CSVItemExport::exportText(store())), Edit::AddColumn, false,
                               german.locale(), expected, byHand);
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
