#pragma once

#include "items/ItemEditorDocuments.h"
#include "items/ItemEditorTags.h"
#include "items/ItemFormValues.h"
#include "model/Collection.h"
#include "model/Contact.h"
#include "model/InventoryItem.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/UnsavedWrites.h"
#include "platform/NotificationNames.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The item editor without its window: the item being edited, the choices made in the form,
// loading the form from the item and writing it back on Save, and taking back on Cancel
// what the edit created in the store and what a failed save wrote.
class ItemEditorState
{
public:
    // A notification to post after a successful save, with the item as object or none.
    struct Notice
    {
        NotificationName name;
        bool withItem = false;
        // No item moved in any order a list sorts by: lists keep theirs.
        bool orderKept = false;
    };

    // Every stored document available, both dates now.
    ItemEditorState();

    std::shared_ptr<InventoryItem> assetRecord() const { return m_assetRecord; }
    void setAssetRecord(const std::shared_ptr<InventoryItem> &item) { m_assetRecord = item; }
    bool secondaryEdit() const { return m_secondaryEdit; }
    void setSecondaryEdit(bool secondary) { m_secondaryEdit = secondary; }
    bool isNewItemRecord() const { return m_isNewItemRecord; }
    QString editedItemInventoryItemID() const { return m_editedItemInventoryItemID; }
    QString originalCategoryName() const { return m_originalCategoryName; }

    bool isDepreciable() const { return m_isDepreciable; }
    void setDepreciable(bool depreciable) { m_isDepreciable = depreciable; }
    // The dates the form shows: a missing one shows as now, and is saved only once picked.
    QDateTime purchaseTSB() const { return m_purchaseTSB; }
    void setPurchaseTSB(const QDateTime &date);
    QDateTime createTSB() const { return m_createTSB; }
    void setCreateTSB(const QDateTime &date);

    std::shared_ptr<Location> newLocRow() const { return m_newLocRow; }
    void setNewLocRow(const std::shared_ptr<Location> &row) { m_newLocRow = row; }
    std::shared_ptr<Room> newRoomRow() const { return m_newRoomRow; }
    void setNewRoomRow(const std::shared_ptr<Room> &row) { m_newRoomRow = row; }
    std::shared_ptr<Contact> newHeirRow() const { return m_newHeirRow; }
    void setNewHeirRow(const std::shared_ptr<Contact> &row) { m_newHeirRow = row; }
    std::shared_ptr<Collection> newCollectionRow() const { return m_newCollectionRow; }
    void setNewCollectionRow(const std::shared_ptr<Collection> &row) { m_newCollectionRow = row; }

    ItemEditorTags &tags() { return m_tags; }
    const ItemEditorTags &tags() const { return m_tags; }
    ItemEditorDocuments &documents() { return m_documents; }
    const ItemEditorDocuments &documents() const { return m_documents; }

    // Prepares the state for assetRecord (or a new item) and answers what the form shows.
    ItemFormValues setValues();
    // What the form shows once filled, read back from it, with the group popups' records as
    // chosen now. Save writes a field of an existing item only where the form differs from
    // this, so that a value shown in a form of its own (rounded, or today for a missing
    // date) never changes the item by being saved.
    void setShownValues(const ItemFormValues &values);
    // Whether the form differs from what it showed when filled or last saved; for a new item,
    // whether anything was typed or picked.
    bool isEdited(const ItemFormValues &values) const;

    // The error text Save shows for the form, or nothing when it can be saved: a blank name,
    // and a changed number field that does not read as a number of its kind and range.
    [[nodiscard]] std::optional<QString> validate(const ItemFormValues &values) const;
    // Creates the item when it is new (first in the item order) and writes the form into it.
    // Call only after validate() found nothing. Answers the item; null when the store made
    // none.
    std::shared_ptr<InventoryItem> writeItem(const ItemFormValues &values);
    // The save behind writeItem() ended; answers the notifications to post, in order, when it
    // succeeded.
    QList<Notice> saveFinished(const std::optional<QString> &error);
    // The notifications of a successful save: a new item's, or an edit's.
    // `orderKept`: the save changed none of the fields lists of items sort by.
    static QList<Notice> noticesAfterSave(bool isNewItemRecord, bool secondaryEdit,
                                          bool orderKept = false);
    // Whether the last writeItem() left every field that lists of items sort by as it was.
    bool orderKept() const { return m_orderKept; }
    // What giving the edit up takes back: what a failed save wrote into the item, the item it
    // inserted when no save of it succeeded, and the tags this edit created (EditGiveUp puts
    // them back and writes that).
    UnsavedWrites &writesToGiveUp();
    // Tags the tag field just made: the edit's, as they are now.
    void noteTypedTags();
    // The give-up took back `anyPutBack`: the notifications that tell the lists, none when no
    // save had written anything.
    QList<Notice> givenUp(bool anyPutBack);

    // The text without leading and trailing white space and line breaks.
    static QString trimWhitespace(const QString &text);

    // The whole numbers the item editor takes.
    static constexpr double MaxWholeNumber = 2147483647.0;
    static constexpr double MaxYear = 9999.0;

private:
    // Whether Save writes the field: always for a new item, else when the form changed it.
    bool edited(QString ItemFormValues::*field, const ItemFormValues &values) const;
    void insertNewItem(const ItemFormValues &values);
    void rememberFilled(const ItemFormValues &values);
    // What the item holds now, for the next Save to compare with.
    void rememberShown(const ItemFormValues &values);
    QStringList assignedDocumentIDs() const;
    // Keeps the tags this edit created as records it inserted.
    void keepAddedTags();

    std::shared_ptr<InventoryItem> m_assetRecord;
    // The item this editor inserted, until a save of it succeeds.
    std::shared_ptr<InventoryItem> m_insertedItem;
    // What saves wrote into the store since the last one that reached the disk.
    UnsavedWrites m_unsaved;
    // A save wrote into the item since the last one that reached the disk: a give-up takes
    // back writes into an item, not only tags made while typing.
    bool m_giveUpWritesItem = false;
    bool m_isNewItemRecord = false;
    bool m_orderKept = false;
    bool m_secondaryEdit = false;
    bool m_isDepreciable = false;
    std::optional<ItemFormValues> m_shown;
    // A failed save wrote into the item what the disk does not hold yet.
    bool m_heldUnsaved = false;
    bool m_purchaseTSPicked = false;
    bool m_createTSPicked = false;
    std::shared_ptr<Record> m_shownGroups[4];
    // What the form showed when filled or last saved, a new item's empty form included.
    std::optional<ItemFormValues> m_filled;
    std::shared_ptr<Record> m_filledGroups[4];
    bool m_filledDepreciable = false;
    QStringList m_filledDocuments;
    // What the running save wrote, to become the filled form once it succeeds.
    struct Written
    {
        ItemFormValues values;
        bool isNew = false;
    };
    std::optional<Written> m_written;
    QString m_originalCategoryName;
    QString m_editedItemInventoryItemID;
    QDateTime m_purchaseTSB;
    QDateTime m_createTSB;
    std::shared_ptr<Location> m_newLocRow;
    std::shared_ptr<Room> m_newRoomRow;
    std::shared_ptr<Contact> m_newHeirRow;
    std::shared_ptr<Collection> m_newCollectionRow;
    ItemEditorTags m_tags;
    ItemEditorDocuments m_documents;
};
