/*
 * Fills the store's model directly with records for the tests derived from it. Each helper gives a
 * new record a prefixed identifier made from its name and appends it to the model's list of its
 * kind. Items and documents come back as the very record in the model, so a test can go on editing
 * it; the others come back as an identifier to refer to.
 */
#pragma once

#include "model/Store.h"
#include "support/StoreFixture.h"

// A store with items, rooms, collections and locations to build an album from.
class AlbumFixture : public StoreFixture
{
protected:
    std::shared_ptr<InventoryItem> addItem(const QString &name)
    {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QStringLiteral("I-") + name;
        item->Name = name;
        ensureList(model().items).append(item);
        return item;
    }
    std::shared_ptr<ItemDocument> addDocument(const QString &name,
                                              const std::shared_ptr<InventoryItem> &item,
                                              const QString &path = QString())
    {
        auto document = std::make_shared<ItemDocument>();
        // The serial keeps documents of the same name apart: the first "a" becomes D-a1, a second
        // one D-a2.
        document->ID = QStringLiteral("D-") + name + QString::number(++m_serial);
        document->name = name;
        // Without an item the document names an owner that no item made here can have, as theirs
        // start with "I-".
        document->itemID = item ? item->ID : QStringLiteral("gone");
        document->path = path;
        ensureList(model().documents).append(document);
        return document;
    }
    QString addRoom(const QString &name)
    {
        auto room = std::make_shared<Room>();
        room->ID = QStringLiteral("R-") + name;
        room->name = name;
        ensureList(model().rooms).append(room);
        return room->ID;
    }
    QString addCollection(const QString &name)
    {
        auto collection = std::make_shared<Collection>();
        collection->ID = QStringLiteral("C-") + name;
        collection->name = name;
        ensureList(model().collections).append(collection);
        return collection->ID;
    }
    QString addLocation(const QString &name)
    {
        auto location = std::make_shared<Location>();
        location->ID = QStringLiteral("L-") + name;
        location->name = name;
        ensureList(model().locations).append(location);
        return location->ID;
    }

private:
    int m_serial = 0;
};
