/*
 * Turns the store's item list into one record of display texts and streams it to a file as JSON.
 * exportToJSON() has fromStore() build all the records first, then passes them to the mapper,
 * which writes to the device it is given.
 */
#include "exchange/ExportInventoryItems.h"

#include "model/InventoryItem.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/AtomicFile.h"
#include "platform/LocaleProvider.h"

#include <QFileDevice>

using namespace RecordFields;

const RecordClass &ExportInventoryItems::staticClass()
{
    // Allocated once and never deleted, so the reference stays valid even while other statics are
    // destroyed at exit.
    static const RecordClass &cls = *new RecordClass(
        "ExportInventoryItems",
        []() -> std::shared_ptr<Record> { return std::make_shared<ExportInventoryItems>(); },
        {
            field<&ExportInventoryItems::items, FieldKind::RecordList>("items"),
        });
    return cls;
}

ExportInventoryItems ExportInventoryItems::fromStore(const Store &store)
{
    ExportInventoryItems exported;
    // Asked for ahead of the early return, so that a store without appData still goes through this
    // step.
    QList<std::shared_ptr<ExportedItem>> &items = ensureList(exported.items);
    if (!store.appData)
        return exported;
    const QLocale locale = LocaleProvider::current().locale();
    const QList<std::shared_ptr<InventoryItem>> &source = listOrEmpty(store.appData->items);
    items.reserve(source.size());
    for (const std::shared_ptr<InventoryItem> &item : source) {
        // Null entries are skipped, so the export can hold fewer items than the list.
        if (item)
            items.append(ExportedItem::fromItem(*item, store, locale));
    }
    return exported;
}

std::optional<QString> ExportInventoryItems::exportToJSON(const Store &store, const QString &path)
{
    const ExportInventoryItems exported = fromStore(store);
    // Written as it is made, never held whole as text.
    return AtomicFile::writeStreamed(path, [&exported](QFileDevice &file) {
        // A negative result is the mapper's failure, passed on as false.
        return RecordMapper::toDevice(exported, file) >= 0;
    });
}
