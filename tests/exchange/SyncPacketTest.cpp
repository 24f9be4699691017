/*
 * Pins the JSON sent to and read from a companion device. Outgoing packets are built from a
 * StoreRoot and taken apart with Qt's own JSON classes, so the reader under test cannot hide a
 * mistake of the writer. Incoming data is one item with optional photos, tested first with
 * handwritten JSON and then with what toJSON() wrote.
 */
#include "exchange/SyncPacket.h"
#include "model/InventoryItem.h"
#include "model/StoreRoot.h"
#include "model/Tag.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Text that is no JSON object gives an empty object, so a broken packet fails at the first key
// looked up.
QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(SyncPacket, EmptyStoreGivesVersionAndFiveEmptyLists)
{
    StoreRoot root;
    root.version = QStringLiteral("3");
    const QByteArray json = SyncPacket::generateBonjourSyncPacketForIOS(root);
    EXPECT_FALSE(json.contains(' '));
    const QJsonObject packet = parse(json);
    // The version and five lists make six; the count shows that no further key is written.
    EXPECT_EQ(packet.keys().size(), 6);
    EXPECT_EQ(packet.value("version").toString(), "3");
    for (const char *key : {"a_cat", "tags", "rooms", "collections", "locations"})
        EXPECT_EQ(packet.value(key), QJsonArray()) << key;
}

// An item without values still writes all 37 keys: unset texts, numbers and dates as null, lists
// as [], and flags as 0 or 1 instead of false or true.
TEST(SyncPacket, ItemFieldsNullsAndDates)
{
    StoreRoot root;
    auto bare = std::make_shared<InventoryItem>();
    bare->ID = QStringLiteral("bare");
    auto full = std::make_shared<InventoryItem>();
    full->ID = QStringLiteral("full");
    full->Name = QStringLiteral("Piano");
    full->tags = QStringList{"t1", "t2"};
    // The local clock time is written digit for digit with a Z behind it, without conversion to
    // UTC: 05:06:07 and 89 ms become "05:06:07.089Z" in every time zone.
    full->purchaseTS = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 89), Qt::LocalTime);
    full->purchasePrice = 1200.5;
    full->isDepreciable = true;
    full->trackValues = true;
    full->customC = QStringLiteral("c");
    root.items = QList{bare, full};
    auto tag = std::make_shared<Tag>();
    tag->ID = QStringLiteral("t1");
    tag->hexColorString = QStringLiteral("Red");
    root.tags = QList{tag};

    const QJsonObject packet = parse(SyncPacket::generateBonjourSyncPacketForIOS(root));
    const QJsonArray items = packet.value("a_cat").toArray();
    ASSERT_EQ(items.size(), 2);
    const QJsonObject empty = items.at(0).toObject();
    EXPECT_EQ(empty.keys().size(), 37);
    EXPECT_TRUE(empty.value("purchase_ts").isNull());
    EXPECT_TRUE(empty.value("name").isNull());
    EXPECT_TRUE(empty.value("quantity").isNull());
    EXPECT_EQ(empty.value("tags"), QJsonArray());
    EXPECT_EQ(empty.value("documents"), QJsonArray());
    EXPECT_EQ(empty.value("is_depreciable"), QJsonValue(0));

    const QJsonObject item = items.at(1).toObject();
    EXPECT_EQ(item.value("name").toString(), "Piano");
    EXPECT_EQ(item.value("tags"), QJsonArray({"t1", "t2"}));
    EXPECT_EQ(item.value("purchase_ts").toString(), "2021-03-04T05:06:07.089Z");
    EXPECT_EQ(item.value("purchase_price").toDouble(), 1200.5);
    EXPECT_EQ(item.value("is_depreciable"), QJsonValue(1));
    EXPECT_EQ(item.value("track_values"), QJsonValue(1));
    EXPECT_EQ(item.value("custom_c").toString(), "c");
    EXPECT_EQ(packet.value("tags").toArray().at(0).toObject().value("hexColorString"), "Red");
}

TEST(SyncPacket, ReaderResults)
{
    // Starts with an old text to show that the reader clears it. Neither an array nor broken JSON
    // gives a message, so callers must test the result itself.
    QString error = QStringLiteral("old");
    EXPECT_FALSE(SyncPacket::openBackSyncFromData("[1,2]", error));
    EXPECT_EQ(error, QString());
    EXPECT_FALSE(SyncPacket::openBackSyncFromData("not json", error));
    EXPECT_EQ(error, QString());

    const auto bare = SyncPacket::openBackSyncFromData(R"({"ID":"x","name":7})", error);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->ID, "x");
    EXPECT_TRUE(bare->Name.isNull()); // a number where a text belongs is left out
    // Without the key the list is unset, which differs from an empty list.
    EXPECT_FALSE(bare->photos);

    const auto item = SyncPacket::openBackSyncFromData(
        R"({"ID":"i","purchase_ts":"2021-03-04T05:06:07Z","quantity":2,
            "photos":[{"ID":"p1","image_data":"aGVsbG8=","date_added":"2021-03-04T05:06:07.100Z"},
                      {"ID":"p2","image_data":"%%bad%%"}]})",
        error);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->purchaseTS.isValid()); // no milliseconds: no date
    EXPECT_EQ(item->quantity, 2.0);
    ASSERT_TRUE(item->photos);
    ASSERT_EQ(item->photos->size(), 2);
    EXPECT_EQ(item->photos->at(0).imageData, "hello");
    EXPECT_EQ(item->photos->at(0).dateAdded,
              QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 100), Qt::LocalTime));
    // Unreadable base64 costs only the picture; the photo itself stays in the list.
    EXPECT_TRUE(item->photos->at(1).imageData.isEmpty());
}

TEST(SyncPacket, ToJSONReadsBack)
{
    CompanionItem item;
    item.ID = QStringLiteral("i");
    item.purchaseTS = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5, 6), Qt::LocalTime);
    CompanionPhoto photo;
    photo.ID = QStringLiteral("p");
    // The length is given because the first byte is zero and would otherwise end the text at once.
    photo.imageData = QByteArray("\x00\xff\x10", 3);
    item.photos = QList{photo};
    QString error;
    const auto back = SyncPacket::openBackSyncFromData(SyncPacket::toJSON(item), error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->purchaseTS, item.purchaseTS);
    ASSERT_TRUE(back->photos);
    EXPECT_EQ(back->photos->at(0).imageData, photo.imageData);
    // An unset list is written as null; a left-out key would be undefined and fail here.
    EXPECT_TRUE(parse(SyncPacket::toJSON(CompanionItem())).value("photos").isNull());
}

} // namespace
