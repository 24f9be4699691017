#pragma once

#include "items/ItemFilterMenu.h"
#include "model/Collection.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/StoreRoot.h"
#include "model/Tag.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

// What the item filter panel shows and chooses: one location, one room, one collection and
// one tag, started from the item filters stored in the user defaults, and the image of the
// chosen tag's colour. Every choice announces itself with "ItemFilterChangeEvent". The panel
// only reads the user defaults; its result is the four chosen records.
class ItemFilterChoices
{
    Q_DECLARE_TR_FUNCTIONS(ItemFilterChoices)
public:
    // Reads the four stored filters and builds the menus from `model`, choosing the records
    // the stored identifiers name.
    void load(const StoreRoot &model);

    // The entry of a menu the user picked; the first entry chooses nothing.
    void chooseLocation(int index);
    void chooseRoom(int index);
    void chooseCollection(int index);
    void chooseTag(int index);
    // Drops every choice and shows the image of no colour.
    void clear();

    // The image of a tag colour name; exact, upper-case names only.
    static QString tagColorImageName(const QString &hexColorString);
    static QString noColorImageName();

    // The stored filters as read by load().
    QString filterLocationID;
    QString filterRoomID;
    QString filterCollectionID;
    QString filterTagID;

    std::shared_ptr<Location> selectedLocationRow() const { return m_location; }
    std::shared_ptr<Room> selectedRoomRow() const { return m_room; }
    std::shared_ptr<Collection> selectedCollectionRow() const { return m_collection; }
    std::shared_ptr<Tag> selectedTagRow() const { return m_tag; }

    const ItemFilterMenu<Location> &locListMenu() const { return m_locListMenu; }
    const ItemFilterMenu<Room> &roomListMenu() const { return m_roomListMenu; }
    const ItemFilterMenu<Collection> &collectionListMenu() const { return m_collectionListMenu; }
    const ItemFilterMenu<Tag> &tagListMenu() const { return m_tagListMenu; }

    // The entries of the stored filters in each menu; 0 when a filter named no record.
    int selectedLocMenuItem() const { return m_locListMenu.storedIndex(); }
    int selectedRoomMenuItem() const { return m_roomListMenu.storedIndex(); }
    int selectedCollectionMenuItem() const { return m_collectionListMenu.storedIndex(); }
    int selectedTagMenuItem() const { return m_tagListMenu.storedIndex(); }

    // The image the tag colour view shows.
    QString tagImageName() const { return m_tagImageName; }

private:
    std::shared_ptr<Location> m_location;
    std::shared_ptr<Room> m_room;
    std::shared_ptr<Collection> m_collection;
    std::shared_ptr<Tag> m_tag;
    ItemFilterMenu<Location> m_locListMenu;
    ItemFilterMenu<Room> m_roomListMenu;
    ItemFilterMenu<Collection> m_collectionListMenu;
    ItemFilterMenu<Tag> m_tagListMenu;
    QString m_tagImageName = noColorImageName();
};
