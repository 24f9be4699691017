#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

#include <memory>

class InventoryItem;
class Store;
class QLocale;

// One item as the JSON export writes it: display texts only, names in place of identifiers.
class ExportedItem : public Record
{
    STOWBOOK_RECORD

    StoredText name;
    StoredText desc;
    StoredText location;
    StoredText room;
    StoredText collection;
    StoredText quantity;
    StoredText yearmade;
    StoredText condition;
    StoredText serial;
    StoredText purchasedate;
    StoredText purchaseprice;
    StoredText make;
    StoredText model;
    StoredText deprate;
    // Always written as an empty list.
    IdentifierList tags;

    // Looks the item's location, room and collection up in `store` (main thread).
    static std::shared_ptr<ExportedItem> fromItem(const InventoryItem &item, const Store &store,
                                                  const QLocale &locale);
};
