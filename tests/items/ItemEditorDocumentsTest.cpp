/*
 * Checks how documents are divided between an available and an assigned list, and how the assigned
 * ones become the identifiers an item stores. Rows passed to a move count in the list as it stands
 * at that call, so an earlier move shifts the rows of a later one. Every test starts from five
 * documents, A to E, in that order.
 */
#include "items/ItemEditorDocuments.h"

#include "ItemEditorTestSupport.h"

namespace {

QStringList namesOf(const ItemEditorDocuments::DocumentList &documents)
{
    QStringList names;
    for (const auto &document : documents)
        names.append(document->name);
    return names;
}

} // namespace

class ItemEditorDocumentsTest : public ItemEditorFixture
{
protected:
    void SetUp() override
    {
        ItemEditorFixture::SetUp();
        for (const char *name : {"A", "B", "C", "D", "E"})
            addDocument(name);
    }
};

TEST_F(ItemEditorDocumentsTest, AssignedDocumentsMoveInRowOrderToTheEnd)
{
    ItemEditorDocuments documents;
    // Row 3 of A B C D E is D.
    documents.assignDocuments({3});
    // Rows of the available list after the first move: A B C E; the selection comes in any
    // order and a row may repeat.
    documents.assignDocuments({3, 0, 2, 0});
    // Sorted and without the repeat, the rows are 0, 2 and 3, which are A, C and E. They go behind
    // D, which was assigned earlier.
    EXPECT_EQ(namesOf(documents.assignedDocuments()), QStringList({"D", "A", "C", "E"}));
    EXPECT_EQ(namesOf(documents.availableDocuments()), QStringList({"B"}));

    // Row 1 of the assigned list is A, which goes to the end of the available list. Row 9 is past
    // the end and is ignored.
    documents.removeDocuments({1, 9});
    EXPECT_EQ(namesOf(documents.assignedDocuments()), QStringList({"D", "C", "E"}));
    EXPECT_EQ(namesOf(documents.availableDocuments()), QStringList({"B", "A"}));
}

TEST_F(ItemEditorDocumentsTest, LoadingAssignsTheItemsDocumentsAndSkipsUnknownOnes)
{
    const auto &stored = *model().listedDocuments;
    InventoryItem item;
    // E is stored before B, so the result shows that loading keeps the item's order and not the
    // store's.
    item.documentList = QStringList{stored[4]->ID, "GONE", stored[1]->ID};
    ItemEditorDocuments documents;
    documents.loadFromItem(item);
    // Loading a second time must start afresh, or E and B would be listed twice.
    documents.loadFromItem(item);
    EXPECT_EQ(namesOf(documents.assignedDocuments()), QStringList({"E", "B"}));
    EXPECT_EQ(namesOf(documents.availableDocuments()), QStringList({"A", "C", "D"}));
}

TEST_F(ItemEditorDocumentsTest, TheStoredListFollowsTheAssignedDocuments)
{
    const auto &stored = *model().listedDocuments;
    ItemEditorDocuments documents;
    // Nothing assigned: an item that had documents loses its list, others keep theirs.
    EXPECT_EQ(documents.documentListFor(QStringList{"X"}), IdentifierList());
    // An empty list and an undefined one are different values, and with nothing assigned each
    // comes back as it was.
    EXPECT_EQ(documents.documentListFor(QStringList()), IdentifierList(QStringList()));
    EXPECT_EQ(documents.documentListFor(IdentifierList()), IdentifierList());
    // The rows are given as 2, 0 but move in row order, so A's identifier is stored before C's.
    documents.assignDocuments({2, 0});
    EXPECT_EQ(documents.documentListFor(IdentifierList()),
              IdentifierList(QStringList{stored[0]->ID, stored[2]->ID}));
}
