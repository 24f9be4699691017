/*
 * Turns one choice from a list into edits of the selected records, steered throughout by the
 * assignment type. choices() supplies the IDs; apply() takes one back and either changes records
 * and returns nothing, or returns a message and changes none. Four types write one field of each
 * item, a packing list gains the items' IDs, and a destination item receives documents through
 * moveDocuments(). The items are held by shared pointer, so the edits reach the caller's own
 * records.
 */
#include "items/ItemAssignment.h"

#include "model/Store.h"
#include "model/StoreRoot.h"
#include "model/UnsavedWrites.h"

#include <QSet>

#include <utility>

namespace {

// Records with the same name stay separate choices, told apart by their ID; null entries of the
// list are skipped.
template <typename R>
QList<ItemAssignment::Choice> namedChoices(const RecordList<R> &records)
{
    QList<ItemAssignment::Choice> choices;
    for (const auto &record : listOrEmpty(records)) {
        if (record)
            choices.append({record->ID, record->name.toString()});
    }
    return choices;
}

// apply() turns a null result into its refusal before it has changed anything.
template <typename R>
std::shared_ptr<R> findByID(const RecordList<R> &records, const QString &ID)
{
    return Store::shared().recordWithID(records, ID);
}

} // namespace

ItemAssignment::ItemAssignment(Type assignType, QList<ItemPtr> items, QString documentID)
    : m_assignType(assignType), m_items(std::move(items)), m_documentID(std::move(documentID))
{
}

QString ItemAssignment::title() const
{
    switch (m_assignType) {
    case Location: return tr("Assign a location to selected item(s)");
    case Room: return tr("Assign a room to selected item(s)");
    case Collection: return tr("Assign a collection to selected item(s)");
    case Heir: return tr("Assign a heir to selected item(s)");
    case DestinationItem: return tr("Select destination inventory item");
    case PackingList: return tr("Select a packing list");
    default: return QString();
    }
}

QString ItemAssignment::firstTitle() const
{
    switch (m_assignType) {
    case Location: return tr(" - location undefined -");
    case Room: return tr(" - room undefined -");
    case Collection: return tr(" - collection undefined -");
    case Heir: return tr(" - heir undefined -");
    case DestinationItem: return tr(" - item undefined -");
    case PackingList: return tr(" - packing list undefined -");
    default: return QString();
    }
}

QString ItemAssignment::nothingChosenMessage()
{
    return tr("Please select an item from the drop down list first!");
}

QList<ItemAssignment::Choice> ItemAssignment::choices(const StoreRoot &model) const
{
    switch (m_assignType) {
    case Location:
        return namedChoices(model.locations);
    case Room: return namedChoices(model.rooms);
    case Collection: return namedChoices(model.collections);
    case Heir: return namedChoices(model.contacts);
    case PackingList: return namedChoices(model.packing);
    case DestinationItem: {
        // Only the first selected item counts as the source. With A and B selected, A is left out
        // but B is still offered.
        const QString sourceID = m_items.isEmpty() || !m_items.first() ? QString()
                                                                       : m_items.first()->ID;
        QList<Choice> choices;
        for (const ItemPtr &item : listOrEmpty(model.items)) {
            // Qt treats a null string as equal to an empty one, so without the isNull() test an
            // item with an empty ID would drop out when there is no source.
            if (item && (sourceID.isNull() || item->ID != sourceID))
                choices.append({item->ID, item->Name.toString()});
        }
        return choices;
    }
    default: return {};
    }
}

std::optional<QString> ItemAssignment::apply(StoreRoot &model, const QString &chosenID,
                                             UnsavedWrites *kept) const
{
    // The member is a template parameter, so one lambda takes both the plain string fields and the
    // packing list's optional list.
    const auto keep = [kept](const auto &record, auto member) {
        if (kept)
            kept->keep(record, member);
    };
    // Refused for every type, so an assignment can replace a field's value but not clear it.
    if (chosenID.isEmpty())
        return nothingChosenMessage();
    switch (m_assignType) {
    case Location:
    case Room:
    case Collection:
    case Heir: {
        // One member pointer lets the four types share the loop. The ID is written without a
        // lookup, so it has to be one that choices() gave.
        QString InventoryItem::*field = m_assignType == Location     ? &InventoryItem::locationID
                                        : m_assignType == Room       ? &InventoryItem::roomID
                                        : m_assignType == Collection ? &InventoryItem::collectionID
                                                                     : &InventoryItem::heirID;
        for (const ItemPtr &item : m_items) {
            if (!item)
                continue;
            keep(item, field);
            (*item).*field = chosenID;
        }
        return std::nullopt;
    }
    case PackingList: {
        const auto list = findByID(model.packing, chosenID);
        if (!list)
            return nothingChosenMessage();
        QStringList IDs = list->itemList.value_or(QStringList());
        // The set mirrors IDs for quick lookups and grows with it, so an item selected twice is
        // added once: a list of a, b and a selection of b, c, c gives a, b, c.
        QSet<QString> held(IDs.cbegin(), IDs.cend());
        for (const ItemPtr &item : m_items) {
            if (item && !held.contains(item->ID)) {
                IDs.append(item->ID);
                held.insert(item->ID);
            }
        }
        keep(list, &PackingList::itemList);
        list->itemList = IDs;
        return std::nullopt;
    }
    case DestinationItem: {
        const auto destination = findByID(model.items, chosenID);
        if (!destination)
            return nothingChosenMessage();
        moveDocuments(model, destination, kept);
        return std::nullopt;
    }
    default:
        return nothingChosenMessage();
    }
}

// With a document ID, that one document moves and the search ends. Without one, every document of
// the first selected item moves; if there is no such item, none does.
void ItemAssignment::moveDocuments(StoreRoot &model, const ItemPtr &destination,
                                   UnsavedWrites *kept) const
{
    const auto keep = [kept](const auto &record, auto member) {
        if (kept)
            kept->keep(record, member);
    };
    const ItemPtr source = m_items.isEmpty() ? nullptr : m_items.first();
    QStringList moved;
    for (const auto &document : listOrEmpty(model.documents)) {
        if (!document)
            continue;
        if (!m_documentID.isNull()) {
            if (document->ID == m_documentID) {
                keep(document, &ItemDocument::itemID);
                document->itemID = destination->ID;
                moved.append(document->ID);
                break;
            }
        } else if (source && document->itemID == source->ID) {
            keep(document, &ItemDocument::itemID);
            document->itemID = destination->ID;
            moved.append(document->ID);
        }
    }
    // The store is told once, after the loop, and not at all when nothing moved.
    if (!moved.isEmpty())
        Store::shared().noteDocumentsEdited();
    // The source must not keep pointing at a photo or invoice that now belongs elsewhere.
    if (source && source != destination) {
        // Each reference is judged by itself: if only d1 moved, a primary reference to d1 is
        // emptied while an invoice reference to d9 stays.
        for (QString InventoryItem::*reference :
             {&InventoryItem::PrimaryDocumentID, &InventoryItem::InvoiceDocumentID}) {
            if (moved.contains((*source).*reference)) {
                keep(source, reference);
                (*source).*reference = QString();
            }
        }
    }
}
