#pragma once

#include "model/InventoryItem.h"
#include "model/ListedDocument.h"

#include <QList>

#include <memory>

// The documents tab of the item editor: the documents assigned to the item and those that
// can still be assigned, moved between the two lists by row.
class ItemEditorDocuments
{
public:
    using DocumentList = QList<std::shared_ptr<ListedDocument>>;

    // Every stored document is available, none assigned.
    ItemEditorDocuments();

    // Starts again from the stored documents with the item's assigned, in its order;
    // identifiers without a document are skipped.
    void loadFromItem(const InventoryItem &item);

    const DocumentList &availableDocuments() const { return m_availableDocuments; }
    const DocumentList &assignedDocuments() const { return m_assignedDocuments; }

    // Moves the documents at `rows` of the available list, in row order, to the end of the
    // assigned list; `removeDocuments` does the opposite.
    void assignDocuments(const QList<int> &rows);
    void removeDocuments(const QList<int> &rows);

    // The item's document list after Save: the assigned identifiers; with none assigned,
    // no list for an item that had documents, else the list it had.
    IdentifierList documentListFor(const IdentifierList &previous) const;

private:
    static void move(const QList<int> &rows, DocumentList &from, DocumentList &to);

    DocumentList m_availableDocuments;
    DocumentList m_assignedDocuments;
};
