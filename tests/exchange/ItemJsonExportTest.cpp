/*
 * Pins the JSON that the inventory export writes. A test fills the fixture's store, exports it to
 * a file in a temporary folder, then compares either the parsed items or the raw bytes. The locale
 * is fixed to US English, so the date text doesn't depend on the machine. Tests of a successful
 * export go through one helper that exports and parses; the failure test calls the exporter
 * directly, because that helper expects no error.
 */
#include "exchange/ExportInventoryItems.h"
#include "model/InventoryItem.h"
#include "platform/LocaleProvider.h"
#include "support/FileSizeLimit.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

class ItemJsonExport : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_path = m_dir.filePath(ExportInventoryItems::fileName());
    }

    // The file written, checked to be one JSON document holding {"items": [...]}.
    QJsonArray exportedItems()
    {
        // An empty optional means success. The checks here are EXPECT because gtest's fatal ASSERT
        // needs a function returning void, so a failed export still runs on to the parse.
        EXPECT_EQ(ExportInventoryItems::exportToJSON(store(), m_path), std::nullopt);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(readFile(m_path), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(document.object().keys(), QStringList{QStringLiteral("items")});
        return document.object().value(QStringLiteral("items")).toArray();
    }

    // Declared before m_locale, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    FakeLocaleProvider m_english{QLocale(QLocale::English, QLocale::UnitedStates)};
    ScopedLocaleProvider m_locale{m_english};
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace

TEST_F(ItemJsonExport, AnEmptyStoreGivesAnEmptyList)
{
    EXPECT_EQ(exportedItems(), QJsonArray());
    // The exact bytes also pin the compact form, with no spaces or closing line break.
    EXPECT_EQ(readFile(m_path), QByteArray(R"({"items":[]})"));
}

TEST_F(ItemJsonExport, AnItemWithEveryFieldGivesItsDisplayTexts)
{
    const auto location = store().insertNewLocation(QStringLiteral("Lake house"), {}, {});
    const auto room = store().insertNewRoom(QStringLiteral("Attic"), {});
    const auto collection = store().insertNewCollection(QStringLiteral("Clocks"), {});
    const auto tag = store().insertNewTag(QStringLiteral("Old"), {}, QStringLiteral("RED"));
    const auto item =
        store().insertNewItem(QStringLiteral("Mantel clock"), QStringLiteral("Brass"));
    item->locationID = location->ID;
    item->roomID = room->ID;
    item->collectionID = collection->ID;
    item->tags = QStringList{tag->ID};
    item->quantity = 2.9;
    item->yearBuilt = 1887;
    item->condition = QStringLiteral("Good");
    item->serialNumber = QStringLiteral("SN-1");
    item->purchaseTS = QDateTime(QDate(2021, 3, 4), QTime(15, 6, 7));
    item->purchasePrice = 1234.5;
    item->make = QStringLiteral("Junghans");
    item->model = QStringLiteral("B 12");
    item->depreciationRate = 0.25;

    const QJsonArray items = exportedItems();
    ASSERT_EQ(items.size(), 1);
    // Numbers are expected as strings too: the quantity 2.9 is cut to "2", not rounded, while
    // price and rate get six decimals. The purchase time 15:06:07 leaves no trace in the date, and
    // the tag set above leaves the list empty.
    const QJsonObject expected{
        {"name", "Mantel clock"},
        {"desc", "Brass"},
        {"location", "Lake house"},
        {"room", "Attic"},
        {"collection", "Clocks"},
        {"quantity", "2"},
        {"yearmade", "1887"},
        {"condition", "Good"},
        {"serial", "SN-1"},
        {"purchasedate", "March 04, 2021"},
        {"purchaseprice", "1234.500000"},
        {"make", "Junghans"},
        {"model", "B 12"},
        {"deprate", "0.250000"},
        {"tags", QJsonArray()},
    };
    EXPECT_EQ(items.at(0).toObject(), expected);
}

TEST_F(ItemJsonExport, MissingValuesAreNullOrEmptyAndUnknownRecordsEmpty)
{
    store().insertNewItem(QString(), QString());
    const auto dangling = store().insertNewItem(QStringLiteral("B"), QString());
    // None of these three IDs belongs to a record made here, so each lookup has to come up empty.
    dangling->locationID = QStringLiteral("00000000-0000-0000-0000-000000000000");
    dangling->roomID = QStringLiteral("gone");
    dangling->collectionID = QStringLiteral("gone too");
    dangling->quantity = -0.5;
    // Not an inventory item, so the count of two below also shows that it stays out of the list.
    store().insertNewLiabilityCategory(QStringLiteral("Mortgage"), QString());

    const QJsonArray items = exportedItems();
    ASSERT_EQ(items.size(), 2);
    for (const QJsonValue &value : items) {
        const QJsonObject object = value.toObject();
        EXPECT_EQ(object.size(), 15);
        // An absent key gives an undefined value, for which isNull() is false, so the key must be
        // there and hold null.
        for (const char *key : {"desc", "condition", "serial", "make", "model"})
            EXPECT_TRUE(object.value(QLatin1String(key)).isNull()) << key;
        // These hold an empty string rather than null, whether the ID was never set or names no
        // record.
        for (const char *key : {"location", "room", "collection", "yearmade", "purchasedate",
                                "purchaseprice", "deprate"})
            EXPECT_EQ(object.value(QLatin1String(key)), QJsonValue(QString())) << key;
        EXPECT_EQ(object.value(QStringLiteral("tags")), QJsonArray());
    }
    // In the store's order; a fraction below one gives 0.
    const qsizetype named = listOrEmpty(model().items).indexOf(dangling);
    // Fatal, as the position is used as an index; with two items, 1 - named is the other one.
    ASSERT_GE(named, 0);
    EXPECT_EQ(items.at(named).toObject().value(QStringLiteral("name")),
              QJsonValue(QStringLiteral("B")));
    EXPECT_EQ(items.at(named).toObject().value(QStringLiteral("quantity")),
              QJsonValue(QStringLiteral("0")));
    EXPECT_TRUE(items.at(1 - named).toObject().value(QStringLiteral("name")).isNull());
    // A quantity never set gives an empty string, unlike the "0" that -0.5 is cut to.
    EXPECT_EQ(items.at(1 - named).toObject().value(QStringLiteral("quantity")),
              QJsonValue(QString()));
}

TEST_F(ItemJsonExport, AccentsAndLineBreaksSurvive)
{
    store().insertNewItem(QStringLiteral("Café"), QStringLiteral("Two lines:\nsecond \"quoted\""));
    const QJsonArray items = exportedItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Café"));
    EXPECT_EQ(items.at(0).toObject().value(QStringLiteral("desc")).toString(),
              QStringLiteral("Two lines:\nsecond \"quoted\""));
    const QByteArray bytes = readFile(m_path);
    EXPECT_TRUE(bytes.contains("Caf\xc3\xa9"));
    // In a raw literal the backslashes are real characters: this is the escaped form in the file.
    EXPECT_TRUE(bytes.contains(R"(Two lines:\nsecond \"quoted\")"));
    EXPECT_FALSE(bytes.contains('\n'));
}

TEST_F(ItemJsonExport, AFailedWriteSaysSoAndLeavesTheOldFile)
{
    // Enough items to make the JSON far longer than the limit of 64 set below.
    for (int i = 0; i < 20; ++i)
        store().insertNewItem(QStringLiteral("Item %1").arg(i), QStringLiteral("desc"));
    writeFile(m_path, "old");
    std::optional<QString> error;
    {
        // The block ends the limit's lifetime before the results are checked.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.isActive());
        error = ExportInventoryItems::exportToJSON(store(), m_path);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(readFile(m_path), QByteArray("old"));
    // The old file is the only one listed, so the failed write left no partial file beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{m_path.section('/', -1)});

    // The folder is never created, so the export has to report an error here too.
    const QString noFolder = m_dir.filePath(QStringLiteral("missing/stowBookExport.json"));
    EXPECT_TRUE(ExportInventoryItems::exportToJSON(store(), noFolder).has_value());
}

TEST(ItemJsonExportNames, RecordClassNamesStayAsTheyStand)
{
    // What a log names the export's records by; it stays whatever the classes are called.
    EXPECT_STREQ(ExportedItem::staticClass().name, "EInventoryItem");
    EXPECT_STREQ(ExportInventoryItems::staticClass().name, "ExportInventoryItems");
}
