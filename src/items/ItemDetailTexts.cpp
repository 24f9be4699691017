/*
 * Turns an inventory item and the store's data into the strings that the detail pane shows.
 * forItem fills one object in a single pass: plain texts are copied, numbers and dates go through
 * the small formatting methods, and the IDs of related records are replaced by their names. Those
 * methods are static and keep no state, so they can be called on their own.
 */
#include "items/ItemDetailTexts.h"

#include "model/CurrencyFormatter.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"

#include <cmath>

namespace {

// Gives the name of the record that an item refers to by ID. An empty ID is answered without a
// search, and an ID with no record in the list also gives an empty text.
template <typename R> QString nameOf(const RecordList<R> &records, const QString &ID)
{
    if (ID.isEmpty())
        return QString();
    const auto record = Store::shared().recordWithID(records, ID);
    return record ? record->name.toString() : QString();
}

} // namespace

QString ItemDetailTexts::customLabel(const QString &name)
{
    return name.isEmpty() ? QString() : QStringLiteral("%1:").arg(name);
}

// Undoes customLabel: "Colour:" becomes "Colour". With an empty label the index picks the letter,
// so index 2 gives "Custom field C".
QString ItemDetailTexts::customFieldName(const QString &label, int index)
{
    QString name = label.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.isEmpty() ? tr("Custom field %1").arg(QChar(u'A' + index)) : name;
}

Number ItemDetailTexts::currentValue(const InventoryItem &item, const StoreRoot &model)
{
    // Only the newest month counts, and only an entry that holds a value.
    if (const auto newest = model.currentLog()) {
        for (const auto &entry : listOrEmpty(newest->assetLogs)) {
            // An item without an ID matches nothing, so it cannot pick up an entry whose ID is
            // empty too. The first matching entry decides: if it holds no value, the search ends
            // and the purchase price is used, even if a later entry had one.
            if (entry && !item.ID.isEmpty() && entry->categoryID == item.ID) {
                if (entry->value)
                    return entry->value;
                break;
            }
        }
    }
    return item.purchasePrice;
}

QString ItemDetailTexts::moneyText(const Number &amount)
{
    if (!amount)
        return QString();
    const CurrencyFormatter formatter(2, CurrencyFormatter::parenthesesNegativeFormat);
    return formatter.stringFromNumber(*amount);
}

QString ItemDetailTexts::yearText(const Number &year)
{
    // Rounding NaN or an infinity to an integer has no defined result, so those give an empty
    // text. The year is written without a group separator: 1998 stays "1998" and does not become
    // "1,998".
    if (!year || !std::isfinite(*year))
        return QString();
    return QString::number(qint64(std::llround(*year)));
}

// A missing, zero or negative term shows nothing. The count passed to tr lets a translation choose
// the right plural form.
QString ItemDetailTexts::warrantyText(const Number &term)
{
    if (!term || intValue(term) <= 0)
        return QString();
    return tr("%n month(s)", nullptr, int(std::llround(*term)));
}

QString ItemDetailTexts::mediumDateText(const QDateTime &date)
{
    return LocaleDates::mediumDate(LocaleProvider::current().locale(), date.date());
}

ItemDetailTexts ItemDetailTexts::forItem(const InventoryItem &item, const StoreRoot &model)
{
    ItemDetailTexts texts;
    texts.name = item.Name.toString();
    texts.archived = item.archived;
    texts.desc = item.desc.toString();
    if (item.quantity)
        texts.quantity = QString::number(intValue(item.quantity));
    texts.serialNumber = item.serialNumber.toString();
    texts.yearBuilt = yearText(item.yearBuilt);
    texts.condition = item.condition.toString();
    texts.purchaseDate = mediumDateText(item.purchaseTS);
    texts.make = item.make.toString();
    texts.model = item.model.toString();
    texts.purchasedFrom = item.purchasedFrom.toString();
    texts.purchasePrice = moneyText(item.purchasePrice);
    texts.replacementCost = moneyText(item.replacementCost);
    // Without a monthly value and a purchase price the text stays empty.
    if (const Number value = currentValue(item, model))
        texts.currentValueText = CurrencyFormatter::currencyFormattedString(*value, false);
    texts.warrantyIssuer = item.warrantyIssuer.toString();
    texts.warrantyTerm = warrantyText(item.warrantyTerm);
    texts.warrantyContract = item.warrantyContract.toString();
    texts.propertyAddress = item.propertyAddress.toString();
    texts.zillowID = item.zillowID.toString();
    texts.zillowURL = item.zillowURL.toString();
    texts.notes = item.notes.toString();
    texts.managerInfo = item.managerInfo.toString();
    texts.floorArea = item.floorArea.toString();
    texts.lotArea = item.lotArea.toString();
    texts.heir = nameOf(model.contacts, item.heirID);
    texts.room = nameOf(model.rooms, item.roomID);
    texts.collection = nameOf(model.collections, item.collectionID);
    texts.location = nameOf(model.locations, item.locationID);
    texts.trackValues = item.trackValues;
    texts.customALabel = customLabel(model.customA.toString());
    texts.customBLabel = customLabel(model.customB.toString());
    texts.customCLabel = customLabel(model.customC.toString());
    texts.customDLabel = customLabel(model.customD.toString());
    // A and B stay numbers here, and the pane formats them when it shows them.
    texts.customAValue = item.customA;
    texts.customBValue = item.customB;
    texts.customCValue = item.customC.toString();
    texts.customDValue = item.customD.toString();
    return texts;
}
