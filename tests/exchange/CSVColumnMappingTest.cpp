#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVItemExport.h"
#include "exchange/CSVMappingModel.h"
#include "model/StoreRoot.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

namespace {

class CSVMapping : public StoreFixture
{
protected:
    QStringList targets(const QStringList &header, const std::array<QString, 4> &labels = {})
    {
        return CSVColumnMapping::propose(header, store().dvColumns, labels).mappedArray;
    }
};

} // namespace

TEST_F(CSVMapping, NamesAliasesAndOddSpacing)
{
    struct Case
    {
        const char *name;
        QStringList header;
        QStringList expected;
    };
    const Case cases[] = {
        {"aliases",
         {"Item", "Name", "Cost", "Category", "Serial Number", "Purchase Date", "Purchased From",
          "Notes", "Description", "Quantity"},
         {"DV_Name", "", "Price", "Tag1", "Serial number", "Purchase date", "Purchased from",
          "Notes", "Description", "Quantity"}},
        {"case counts", {"serial number", "item", "dv_name"}, {"", "", ""}},
        {"surrounding spaces", {"  Price ", "\tMake\n", "Unknown"}, {"Price", "Make", ""}},
        {"no two columns for one field",
         {"Item", "Tag1", "Tag1", "DV_Name", "Cost", "Price"},
         {"", "Tag1", "", "DV_Name", "", "Price"}},
        {"Location after the name", {"DV_Name", "Location"}, {"DV_Name", "Location"}},
        {"Location first goes by alias", {"Location", "DV_Name"}, {"Location", "DV_Name"}},
        {"a spaced name column does not count", {" DV_Name", "Room"}, {"DV_Name", "Room"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(targets(c.header), c.expected) << c.name;
    EXPECT_EQ(
        CSVColumnMapping::propose({QStringLiteral(" a ")}, store().dvColumns, {}).inputColumns,
        QStringList{QStringLiteral("a")});
}

TEST_F(CSVMapping, CustomLabelsAndTheLocationRule)
{
    const std::array<QString, 4> labels = {QStringLiteral("Location"), QString(),
                                           QStringLiteral("Price"), QStringLiteral("Shelf")};
    // A field's own name wins over a label; "Location" before any name column goes to the
    // custom field labelled so; a spaced " DV_Name" does not open the name columns; the
    // export's headers for custom fields map to them, labelled or not.
    EXPECT_EQ(targets({"Location", " DV_Name", "Shelf", "Price", "Custom_B", "Custom_C"}, labels),
              QStringList({"CustomA", "DV_Name", "CustomD", "Price", "CustomB", "CustomC"}));
    // Met more than once, a name that is both a field and a label maps once to each; a third
    // column of it and a second name column are left for the person to map.
    EXPECT_EQ(targets({"Location", " DV_Name", "Location", "DV_Name", "Location"}, labels),
              QStringList({"CustomA", "DV_Name", "Location", "", ""}));
}

TEST_F(CSVMapping, TheExportsOwnHeaderMapsToItsFields)
{
    model().customA = QStringLiteral("Weight");
    model().customD = QStringLiteral("Shelf");
    const QStringList header =
        CSVItemExport::headerLine(store()).chopped(1).split(QLatin1Char(','));
    const QStringList mapped =
        targets(header, {model().customA.toString(), model().customB.toString(),
                         model().customC.toString(), model().customD.toString()});
    ASSERT_EQ(mapped.size(), 38);
    EXPECT_EQ(mapped.mid(0, 20), header.mid(0, 20));
    EXPECT_EQ(mapped.mid(20, 4), QStringList({"CustomA", "CustomB", "CustomC", "CustomD"}));
    EXPECT_EQ(mapped.mid(24), header.mid(24));
}

// The export's own file with its custom columns moved among themselves or renamed in a
// spreadsheet: each goes to the field its header names, whatever its place; the fixed columns
// keep theirs, and no column is told to mean two fields.
TEST_F(CSVMapping, TheExportsCustomColumnsGoToTheFieldsTheirHeadersName)
{
    const struct
    {
        const char *name;
        std::array<QString, 4> labels;
        QStringList custom;
        QStringList expected;
    } cases[] = {
        {"fallback headers swapped",
         {},
         {"Custom_B", "Custom_A", "Custom_C", "Custom_D"},
         {"CustomB", "CustomA", "CustomC", "CustomD"}},
        {"labels moved round",
         {"Size", "Value", "Shelf", "Colour"},
         {"Colour", "Size", "Value", "Shelf"},
         {"CustomD", "CustomA", "CustomB", "CustomC"}},
        {"a renamed column takes the field left",
         {"Size", "Value", "", ""},
         {"Notiz", "Value", "Size", "Custom_D"},
         {"CustomC", "CustomB", "CustomA", "CustomD"}},
        {"a header naming a field taken already",
         {},
         {"Custom_B", "Custom_B", "Custom_A", "Custom_D"},
         {"CustomB", "CustomC", "CustomA", "CustomD"}},
        {"equal labels by place",
         {"Size", "Value", "Size", "Value"},
         {"Value", "Size", "Size", "Value"},
         {"CustomB", "CustomA", "CustomC", "CustomD"}},
        {"a label like a later field's fallback header",
         {"Custom_B", "", "", ""},
         {"Custom_B", "Custom_B", "Custom_C", "Custom_D"},
         {"CustomA", "CustomB", "CustomC", "CustomD"}},
        {"a label like an earlier field's fallback header",
         {"", "Custom_A", "", ""},
         {"Custom_A", "Custom_A", "Custom_C", "Custom_D"},
         {"CustomA", "CustomB", "CustomC", "CustomD"}},
        {"a labelled field under its fallback header",
         {"Size", "", "", ""},
         {"Custom_B", "Custom_A", "Custom_C", "Custom_D"},
         {"CustomB", "CustomA", "CustomC", "CustomD"}},
        {"labels like item fields",
         {"Quantity", "Price", "Location", "Tag1"},
         {"Tag1", "Location", "Price", "Quantity"},
         {"CustomD", "CustomC", "CustomB", "CustomA"}},
        {"a label with spaces around it",
         {" Size ", "Value", "", ""},
         {"Value", "Size", "Custom_C", "Custom_D"},
         {"CustomB", "CustomA", "CustomC", "CustomD"}},
    };
    const QStringList leading = CSVItemExport::leadingHeaders();
    const QStringList trailing = CSVItemExport::trailingHeaders();
    for (const auto &c : cases) {
        const CSVColumnMapping mapping =
            CSVColumnMapping::propose(leading + c.custom + trailing, store().dvColumns, c.labels);
        EXPECT_EQ(mapping.mappedArray, leading + c.expected + trailing) << c.name;
        EXPECT_EQ(mapping.collisions, QStringList(mapping.inputColumns.size(), QString()))
            << c.name;
    }
}

// Labels equal to other columns' headers or to the names the panel knows: the export's own
// file still maps by position; another file proposes the item field and the row tells of the
// custom field that has the same name.
TEST_F(CSVMapping, LabelsLikeOtherColumnsNeitherMislead)
{
    QStringList names = CSVItemExport::leadingHeaders() + CSVItemExport::trailingHeaders();
    names << "Name"
          << "Item"
          << "Cost"
          << "Category"
          << "Custom_A"
          << "Custom_D";
    for (qsizetype first = 0; first < names.size(); first += 4) {
        StoredText *labels[] = {&model().customA, &model().customB, &model().customC,
                                &model().customD};
        std::array<QString, 4> shown;
        for (qsizetype i = 0; i < 4; ++i)
            *labels[i] = shown[i] = names.at((first + i) % names.size());
        const QStringList header =
            CSVItemExport::headerLine(store()).chopped(1).split(QLatin1Char(','));
        const CSVColumnMapping own = CSVColumnMapping::propose(header, store().dvColumns, shown);
        EXPECT_EQ(own.mappedArray, CSVItemExport::columnTargets()) << shown[0].toStdString();
        EXPECT_EQ(own.collisions, QStringList(header.size(), QString())) << shown[0].toStdString();
    }

    const std::array<QString, 4> labels = {QStringLiteral("Quantity"), QStringLiteral("Name"),
                                           QStringLiteral("Tag1"), QStringLiteral("Shelf")};
    const CSVColumnMapping foreign = CSVColumnMapping::propose(
        {"Name", "Quantity", "Tag1", "Shelf", "Price"}, store().dvColumns, labels);
    EXPECT_EQ(foreign.mappedArray,
              QStringList({"CustomB", "Quantity", "Tag1", "CustomD", "Price"}));
    EXPECT_EQ(foreign.collisions, QStringList({"DV_Name", "CustomA", "CustomC", "", ""}));
    CSVMappingModel table;
    table.setMapping(foreign, labels);
    const QStringList expected = {"also the item field Name", "also the label of custom field A",
                                  "also the label of custom field C", "", ""};
    for (int row = 0; row < table.rowCount(); ++row)
        EXPECT_EQ(table.index(row, 0).data(CSVMappingModel::CollisionRole).toString(),
                  expected.at(row));
}

// Custom fields labelled like the export's own headers, in a file whose header was edited (a
// column added at the end, one moved to the front, one removed): each such pair of columns
// maps once to the item field and once to the custom field, as the export wrote them, and no
// field is proposed for two columns.
TEST_F(CSVMapping, ANameMetTwiceMapsOnceToTheFieldAndOnceToTheCustomField)
{
    const QStringList standard = CSVItemExport::leadingHeaders() + CSVItemExport::trailingHeaders();
    for (qsizetype n = 0; n < standard.size(); ++n) {
        const QString &name = standard.at(n);
        const int custom = int(n % 4);
        std::array<QString, 4> labels;
        StoredText *stored[] = {&model().customA, &model().customB, &model().customC,
                                &model().customD};
        for (int i = 0; i < 4; ++i)
            *stored[i] = labels[i] = i == custom ? name : QString();
        const QStringList exported =
            CSVItemExport::headerLine(store()).chopped(1).split(QLatin1Char(','));
        QStringList expected = CSVItemExport::columnTargets();
        const QString customKey = CSVColumnMapping::customKeys().at(custom);
        for (int edit = 0; edit < 3; ++edit) {
            QStringList header = exported;
            QStringList wanted = expected;
            if (edit == 0) {
                header << "Comment";
                wanted << "";
            } else {
                // Moved to the front or removed: a column other than the pair.
                const qsizetype other = name == QLatin1String("Serial number") ? 5 : 2;
                const QString column = header.takeAt(other);
                const QString target = wanted.takeAt(other);
                if (edit == 1) {
                    header.prepend(column);
                    wanted.prepend(target);
                }
            }
            const std::string where = name.toStdString() + " edit " + std::to_string(edit);
            const CSVColumnMapping mapping =
                CSVColumnMapping::propose(header, store().dvColumns, labels);
            EXPECT_EQ(mapping.mappedArray.join(u'|').toStdString(), wanted.join(u'|').toStdString())
                << where;
            QStringList fed = mapping.mappedArray;
            fed.removeAll(QString());
            EXPECT_EQ(fed.size(), QSet<QString>(fed.cbegin(), fed.cend()).size()) << where;
            // Both columns of the pair tell of the other meaning.
            EXPECT_EQ(mapping.collisions.count(QString()), header.size() - 2) << where;
            EXPECT_EQ(mapping.collisions.at(mapping.mappedArray.indexOf(customKey)), name) << where;
        }
    }
}
