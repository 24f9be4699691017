/*
 * Turns model records into the JSON packet for the companion application, and turns the item it
 * sends back into a CompanionItem. Small helpers fix how each kind of value is written, with JSON
 * null for an absent one, and a matching set of readers takes the same kinds back. The readers
 * don't raise errors: a member that is missing or of another kind looks like an absent value. The
 * functions share no state, so calls need no particular order. Keys appear as literals on both
 * sides, so renaming one means changing its writer and its reader together.
 */
#include "exchange/SyncPacket.h"

#include "model/Collection.h"
#include "model/InventoryItem.h"
#include "model/Location.h"
#include "model/RecordMapper.h"
#include "model/Room.h"
#include "model/StoreRoot.h"
#include "model/Tag.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace SyncPacket {

namespace {

// Null and empty are different here: a null string becomes JSON null, while an empty string that
// is not null is written as "".
QJsonValue text(const QString &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

// Only an absent number becomes null; a quantity of 0 is written as 0.
QJsonValue number(const Number &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// An invalid date has no text form, so it is tested before dateText is called.
QJsonValue date(const QDateTime &value)
{
    return value.isValid() ? QJsonValue(dateText(value)) : QJsonValue(QJsonValue::Null);
}

// Base64 text is plain ASCII, so the Latin-1 conversion loses nothing. Empty bytes that are not
// null give "", not null.
QJsonValue bytes(const QByteArray &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null)
                          : QJsonValue(QString::fromLatin1(value.toBase64()));
}

// Flags go out as the numbers 1 and 0 rather than JSON booleans. A missing tag list becomes an
// empty array instead of null, and "documents" is an empty array for every item, so that the key
// is present although no documents are sent.
QJsonObject item(const InventoryItem &item)
{
    return {
        {"ID", text(item.ID)},
        {"name", text(item.Name.toString())},
        {"desc", text(item.desc.toString())},
        {"tags", QJsonArray::fromStringList(item.tags.value_or(QStringList()))},
        {"location_id", text(item.locationID)},
        {"room_id", text(item.roomID)},
        {"collection_id", text(item.collectionID)},
        {"heir_id", text(item.heirID)},
        {"serial_number", text(item.serialNumber.toString())},
        {"notes", text(item.notes.toString())},
        {"quantity", number(item.quantity)},
        {"year_built", number(item.yearBuilt)},
        {"make", text(item.make.toString())},
        {"model", text(item.model.toString())},
        {"condition", text(item.condition.toString())},
        {"war_issuer", text(item.warrantyIssuer.toString())},
        {"war_contract", text(item.warrantyContract.toString())},
        {"purchased_from", text(item.purchasedFrom.toString())},
        {"purchase_ts", date(item.purchaseTS)},
        {"purchase_price", number(item.purchasePrice)},
        {"is_depreciable", item.isDepreciable ? 1 : 0},
        {"depr_rate", number(item.depreciationRate)},
        {"war_term", number(item.warrantyTerm)},
        {"zillow_id", text(item.zillowID.toString())},
        {"zillow_url", text(item.zillowURL.toString())},
        {"property_addr", text(item.propertyAddress.toString())},
        {"documents", QJsonArray()},
        {"primary_doc_id", text(item.PrimaryDocumentID)},
        {"zoom_level", number(item.zoomLevel)},
        {"manager_info", text(item.managerInfo.toString())},
        {"floor_area", text(item.floorArea.toString())},
        {"lot_area", text(item.lotArea.toString())},
        {"track_values", item.trackValues ? 1 : 0},
        {"custom_a", number(item.customA)},
        {"custom_b", number(item.customB)},
        {"custom_c", text(item.customC.toString())},
        {"custom_d", text(item.customD.toString())},
    };
}

// Converts the records in list order; a missing list gives an empty array, not null. Each pointer
// is dereferenced, so the list must not hold a null one.
template <typename T, typename Convert> QJsonArray array(const RecordList<T> &list, Convert convert)
{
    QJsonArray out;
    for (const std::shared_ptr<T> &record : listOrEmpty(list))
        out.append(convert(*record));
    return out;
}

// Serves any record with an ID, a name and a desc, which is why rooms, collections, locations and
// tags can share it.
template <typename T> QJsonObject grouping(const T &record)
{
    return {{"ID", text(record.ID)},
            {"name", text(record.name.toString())},
            {"desc", text(record.desc.toString())}};
}

// Reading: a member of the wrong kind leaves its field empty.
QString readText(const QJsonObject &object, const char *key)
{
    // A missing key gives an undefined value, which fails the test below just as null or a number
    // does.
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

Number readNumber(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Text is not converted: 3 is read as a number, but "3" in quotes leaves the field without a
    // value.
    return value.isDouble() ? Number(value.toDouble()) : std::nullopt;
}

QDateTime readDate(const QJsonObject &object, const char *key)
{
    // A member that is not a string arrives here as a null text, which dateFromText turns into an
    // invalid date.
    return dateFromText(readText(object, key));
}

QByteArray readBytes(const QJsonObject &object, const char *key)
{
    // Without the abort option Qt skips characters outside the alphabet and decodes the rest, so
    // damaged image data would come through as different bytes instead of as none.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        readText(object, key).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

CompanionPhoto readPhoto(const QJsonObject &object)
{
    CompanionPhoto photo;
    photo.ID = readText(object, "ID");
    photo.itemID = readText(object, "item_id");
    photo.name = readText(object, "name");
    photo.desc = readText(object, "desc");
    photo.dateAdded = readDate(object, "date_added");
    photo.type = readNumber(object, "type");
    // When the member is null or absent, the photo keeps its default image data instead of taking
    // the result of decoding an empty text.
    if (object.value(QLatin1String("image_data")).isString())
        photo.imageData = readBytes(object, "image_data");
    return photo;
}

} // namespace

QString dateText(const QDateTime &date)
{
    return RecordMapper::formatDate(date);
}

// The data file's reader: a wall-clock time the local zone skips is read as the instant it
// names rather than lost.
QDateTime dateFromText(const QString &text)
{
    return RecordMapper::parseDate(text);
}

QByteArray generateBonjourSyncPacketForIOS(const StoreRoot &root)
{
    // QJsonObject sorts its keys, so the order of the members here does not show in the packet.
    const QJsonObject packet{
        {"version", text(root.version.toString())},
        {"a_cat", array(root.items, item)},
        {"tags", array(root.tags,
                       [](const Tag &tag) {
                           // A tag is a grouping with one more member, its colour, added to the
                           // object after the shared part is built.
                           QJsonObject object = grouping(tag);
                           object.insert("hexColorString", text(tag.hexColorString.toString()));
                           return object;
                       })},
        {"rooms", array(root.rooms, grouping<Room>)},
        {"collections", array(root.collections, grouping<Collection>)},
        {"locations", array(root.locations, grouping<Location>)},
    };
    return QJsonDocument(packet).toJson(QJsonDocument::Compact);
}

std::optional<CompanionItem> openBackSyncFromData(const QByteArray &data, QString &error)
{
    // Whatever text the caller's string held is dropped here and nothing below sets it again, so
    // only the returned optional tells success from failure.
    error = QLatin1String("");
    const QJsonDocument document = QJsonDocument::fromJson(data);
    // Both malformed JSON, which gives a null document, and a valid top-level array such as [] end
    // here.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // No member is required: {} gives an item with none of its fields filled in, so a caller that
    // needs an ID has to check for it.
    CompanionItem item;
    item.ID = readText(object, "ID");
    item.Name = readText(object, "name");
    item.desc = readText(object, "desc");
    item.locationID = readText(object, "location_id");
    item.roomID = readText(object, "room_id");
    item.collectionID = readText(object, "collection_id");
    item.serialNumber = readText(object, "serial_number");
    item.quantity = readNumber(object, "quantity");
    item.yearBuilt = readNumber(object, "year_built");
    item.make = readText(object, "make");
    item.model = readText(object, "model");
    item.purchaseTS = readDate(object, "purchase_ts");
    item.purchasePrice = readNumber(object, "purchase_price");
    item.PrimaryDocumentID = readText(object, "primary_doc_id");
    const QJsonValue photos = object.value(QLatin1String("photos"));
    if (photos.isArray()) {
        // Created before the loop so that "photos": [] gives an empty list, while a null or
        // missing member leaves the optional unset. Entries that are not objects are skipped: [5,
        // {}] gives one photo.
        item.photos.emplace();
        for (const QJsonValue &photo : photos.toArray())
            if (photo.isObject())
                item.photos->append(readPhoto(photo.toObject()));
    }
    return item;
}

// Writes the same keys that openBackSyncFromData and readPhoto look up, nested photos included.
QByteArray toJSON(const CompanionItem &item)
{
    // Stays null when the item has no photo list, so that the reader can still tell this from an
    // empty one.
    QJsonValue photos(QJsonValue::Null);
    if (item.photos) {
        QJsonArray list;
        for (const CompanionPhoto &photo : *item.photos)
            list.append(QJsonObject{
                {"ID", text(photo.ID)},
                {"item_id", text(photo.itemID)},
                {"name", text(photo.name)},
                {"desc", text(photo.desc)},
                {"date_added", date(photo.dateAdded)},
                {"type", number(photo.type)},
                {"image_data", bytes(photo.imageData)},
            });
        photos = list;
    }
    const QJsonObject object{
        {"ID", text(item.ID)},
        {"name", text(item.Name)},
        {"desc", text(item.desc)},
        {"location_id", text(item.locationID)},
        {"room_id", text(item.roomID)},
        {"collection_id", text(item.collectionID)},
        {"serial_number", text(item.serialNumber)},
        {"quantity", number(item.quantity)},
        {"year_built", number(item.yearBuilt)},
        {"make", text(item.make)},
        {"model", text(item.model)},
        {"purchase_ts", date(item.purchaseTS)},
        {"purchase_price", number(item.purchasePrice)},
        {"photos", photos},
        {"primary_doc_id", text(item.PrimaryDocumentID)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace SyncPacket
