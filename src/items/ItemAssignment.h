#pragma once

#include "model/InventoryItem.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class StoreRoot;
class UnsavedWrites;

// What the assignment dialog offers and does for one assignment type: the records to choose
// from, and the change that a chosen record makes to the given items (or documents).
class ItemAssignment
{
    Q_DECLARE_TR_FUNCTIONS(ItemAssignment)
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    enum Type : quint64 {
        Location = 0,
        Room = 1,
        Collection = 2,
        Heir = 3,
        DestinationItem = 4,
        PackingList = 5,
    };

    struct Choice
    {
        QString ID;
        QString name;
    };

    ItemAssignment() = default;
    ItemAssignment(Type assignType, QList<ItemPtr> items, QString documentID = QString());

    Type assignType() const { return m_assignType; }
    const QList<ItemPtr> &selectedInventoryItems() const { return m_items; }
    QString paramObject() const { return m_documentID; }

    QString title() const;
    // The entry that stands for no record.
    QString firstTitle() const;
    // The records of the type in the store's order; a destination never offers the source.
    QList<Choice> choices(const StoreRoot &model) const;

    static QString nothingChosenMessage();
    // Makes the change for the record with `chosenID`; the message of a refusal otherwise.
    // Each record is kept in `kept`, when given, before it is changed.
    [[nodiscard]] std::optional<QString> apply(StoreRoot &model, const QString &chosenID,
                                               UnsavedWrites *kept = nullptr) const;

private:
    void moveDocuments(StoreRoot &model, const ItemPtr &destination, UnsavedWrites *kept) const;

    Type m_assignType = Location;
    QList<ItemPtr> m_items;
    QString m_documentID;
};
