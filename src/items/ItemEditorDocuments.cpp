/*
 * Keeps the stored documents split between an available and an assigned list, both taken from the
 * shared store. Loading rebuilds the two lists from an item's identifiers, moving by row passes
 * shared pointers from one to the other, and the assigned list is turned back into identifiers for
 * saving. Nothing here writes to the item.
 */
#include "items/ItemEditorDocuments.h"

#include "model/Store.h"

#include <algorithm>

ItemEditorDocuments::ItemEditorDocuments()
{
    if (const auto &appData = Store::shared().appData)
        m_availableDocuments = listOrEmpty(appData->listedDocuments);
}

void ItemEditorDocuments::loadFromItem(const InventoryItem &item)
{
    *this = ItemEditorDocuments();
    const auto &appData = Store::shared().appData;
    if (!item.documentList || !appData)
        return;
    for (const QString &ID : std::as_const(*item.documentList)) {
        if (auto document = Store::shared().recordWithID(appData->listedDocuments, ID))
            m_assignedDocuments.append(document);
    }
    m_availableDocuments.removeIf([this](const std::shared_ptr<ListedDocument> &doc) {
        return std::any_of(m_assignedDocuments.cbegin(), m_assignedDocuments.cend(),
                           [&doc](const auto &assigned) { return assigned->ID == doc->ID; });
    });
}

void ItemEditorDocuments::move(const QList<int> &rows, DocumentList &from, DocumentList &to)
{
    // Rows {3, 1, 3} become {1, 3}, so no document is appended twice.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    DocumentList moved;
    for (const int row : std::as_const(sorted)) {
        if (row >= 0 && row < from.size())
            moved.append(from.at(row));
    }
    // Removal waits until all rows are read, since each one shifts the rows behind it.
    for (const auto &document : std::as_const(moved)) {
        to.append(document);
        from.removeOne(document);
    }
}

void ItemEditorDocuments::assignDocuments(const QList<int> &rows)
{
    move(rows, m_availableDocuments, m_assignedDocuments);
}

void ItemEditorDocuments::removeDocuments(const QList<int> &rows)
{
    move(rows, m_assignedDocuments, m_availableDocuments);
}

IdentifierList ItemEditorDocuments::documentListFor(const IdentifierList &previous) const
{
    // An empty list stays empty and a null one null, so saving does not turn one into the other.
    if (m_assignedDocuments.isEmpty())
        return previous && !previous->isEmpty() ? IdentifierList() : previous;
    QStringList IDs;
    for (const auto &document : m_assignedDocuments)
        IDs.append(document->ID);
    return IDs;
}
