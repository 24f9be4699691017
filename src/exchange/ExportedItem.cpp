/*
 * Turns one inventory item into a record of texts ready to be written. fromItem() copies the
 * item's own texts, has the store resolve its identifiers to names, and formats its numbers and
 * date; a missing number, date or related record becomes an empty text. The locale shapes only the
 * date, while numbers keep the same form everywhere.
 */
#include "exchange/ExportedItem.h"

#include "exchange/ExportNames.h"
#include "model/InventoryItem.h"
#include "model/Store.h"

#include <QLocale>

#include <cstdio>

using namespace RecordFields;
using ExportNames::nameOf;

// The class name and the field names are given as literals, independent of the C++ names: renaming
// a member leaves its key as it was, and a new member needs an entry of its own in this table.
const RecordClass &ExportedItem::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "EInventoryItem",
        []() -> std::shared_ptr<Record> { return std::make_shared<ExportedItem>(); },
        {
            field<&ExportedItem::name, FieldKind::Text>("name"),
            field<&ExportedItem::desc, FieldKind::Text>("desc"),
            field<&ExportedItem::location, FieldKind::Text>("location"),
            field<&ExportedItem::room, FieldKind::Text>("room"),
            field<&ExportedItem::collection, FieldKind::Text>("collection"),
            field<&ExportedItem::quantity, FieldKind::Text>("quantity"),
            field<&ExportedItem::yearmade, FieldKind::Text>("yearmade"),
            field<&ExportedItem::condition, FieldKind::Text>("condition"),
            field<&ExportedItem::serial, FieldKind::Text>("serial"),
            field<&ExportedItem::purchasedate, FieldKind::Text>("purchasedate"),
            field<&ExportedItem::purchaseprice, FieldKind::Text>("purchaseprice"),
            field<&ExportedItem::make, FieldKind::Text>("make"),
            field<&ExportedItem::model, FieldKind::Text>("model"),
            field<&ExportedItem::deprate, FieldKind::Text>("deprate"),
            field<&ExportedItem::tags, FieldKind::IdentifierList>("tags"),
        });
    return cls;
}

namespace {

// The order of the parts is fixed and only the month's name follows the locale: 5 March 2024 reads
// "March 05, 2024" in English. The static string is built once and shared by all items.
const QString &dateFormat()
{
    static const QString format = QStringLiteral("MMMM dd, yyyy");
    return format;
}

// Made straight into the stored text, without a QString between.
StoredText wholeNumber(const Number &number)
{
    // Only an unset number gives the empty text; a zero is written as "0".
    if (!number)
        return StoredText(QLatin1String(""));
    // The longest 32-bit value, "-2147483648", takes 11 characters and a terminator, so the text
    // is never cut short and the length snprintf returns is the length in the buffer.
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", intValue(number));
    return StoredText(QLatin1String(text, length));
}

// QString::asprintf formats in the C locale, so 12.5 becomes "12.500000" with a point whatever the
// user's locale. An unset number gives the empty text, as in wholeNumber().
QString sixDecimals(const Number &number)
{
    return number ? QString::asprintf("%f", *number) : QLatin1String("");
}

} // namespace

std::shared_ptr<ExportedItem> ExportedItem::fromItem(const InventoryItem &item, const Store &store,
                                                     const QLocale &locale)
{
    auto exported = std::make_shared<ExportedItem>();
    exported->name = item.Name;
    exported->desc = item.desc;
    exported->condition = item.condition;
    exported->serial = item.serialNumber;
    exported->make = item.make;
    exported->model = item.model;
    // A lookup that finds no record makes nameOf() return the empty text, so an identifier without
    // a record never shows up in the export.
    exported->location = nameOf(store.getLocationFromID(item.locationID));
    exported->room = nameOf(store.getRoomFromID(item.roomID));
    exported->collection = nameOf(store.getCollectionFromID(item.collectionID));
    exported->quantity = wholeNumber(item.quantity);
    exported->yearmade = wholeNumber(item.yearBuilt);
    // The date alone: formatting the whole date and time asks the time zone every time.
    exported->purchasedate = item.purchaseTS.isNull()
                                 ? QLatin1String("")
                                 : locale.toString(item.purchaseTS.date(), dateFormat());
    exported->purchaseprice = sixDecimals(item.purchasePrice);
    exported->deprate = sixDecimals(item.depreciationRate);
    exported->tags = QStringList();
    return exported;
}
