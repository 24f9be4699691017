#pragma once

#include "model/Record.h"

#include <memory>

class DV_InventoryItem;
class KSData;
class QLocale;

// One item as the JSON export writes it: display texts only, names in place of identifiers.
class EInventoryItem : public Record
{
    STOWBOOK_RECORD

    QString name;
    QString desc;
    QString location;
    QString room;
    QString collection;
    QString quantity;
    QString yearmade;
    QString condition;
    QString serial;
    QString purchasedate;
    QString purchaseprice;
    QString make;
    QString model;
    QString deprate;
    // Always written as an empty list.
    IdentifierList tags;

    // Looks the item's location, room and collection up in `store` (main thread).
    static std::shared_ptr<EInventoryItem> fromItem(const DV_InventoryItem &item,
                                                    const KSData &store, const QLocale &locale);
};
