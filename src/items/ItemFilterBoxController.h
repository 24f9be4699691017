#pragma once

#include "items/ItemFilterMenu.h"
#include "model/Collection.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Tag.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class ItemFilterBox;
class ItemListFilter;
class QVariantAnimation;

// The state behind the item list's filter box: the records chosen in its three pop-ups, the
// tag tokens, their storage in the user defaults, and the slide of the box with the two
// distances it moves (the list's top and the box's height). The item screen owns one and
// turns its answers into the rest of the screen.
class ItemFilterBoxController : public QObject
{
    Q_OBJECT
public:
    static constexpr double BoxHeight = 121.0;
    static constexpr double ListTopOpen = 156.0;
    static constexpr double ListTopClosed = 30.0;

    ItemFilterBoxController(ItemFilterBox *box, ItemListFilter &filter, QObject *parent);
    ~ItemFilterBoxController() override;

    // Reads the stored filters into the list filter and shows them in the box; returns
    // whether a location, room, collection or tag filter is in force.
    bool readStoredFilters();
    void storeFilters() const;
    // Takes the records chosen in the pop-ups into the list filter and stores it; returns
    // whether no location, room, collection or tag filter is left.
    bool applyChosenRecords();
    // Drops the four filters and sets the tag relationship back to AND.
    void clearFilters();

    void chooseLocation(int entry);
    void chooseRoom(int entry);
    void chooseCollection(int entry);
    // Shows these tags as the filter's tokens, or the placeholder without any.
    void showTags(const QList<std::shared_ptr<Tag>> &tags);

    std::shared_ptr<Location> locationRow() const { return m_locationRow; }
    std::shared_ptr<Room> roomRow() const { return m_roomRow; }
    std::shared_ptr<Collection> collectionRow() const { return m_collectionRow; }
    QStringList tokenFieldArray() const { return m_tokenFieldArray; }

    // --- the slide ---
    bool isOpen() const { return m_open; }
    double listTop() const { return m_listTop; }
    double boxHeight() const { return m_boxHeight; }
    // Opens or closes the box with its fade and slide.
    void slide(bool open);
    // Stands the box open at once, without a slide.
    void standOpen();

signals:
    // The list's top or the box's height moved.
    void geometryChanged();

private:
    void animate(QPointer<QVariantAnimation> &slot, double *value, double to, bool bounce);
    void stopAnimations();

    ItemFilterBox *m_box;
    ItemListFilter &m_filter;
    std::shared_ptr<Location> m_locationRow;
    std::shared_ptr<Room> m_roomRow;
    std::shared_ptr<Collection> m_collectionRow;
    ItemFilterMenu<Location> m_locationMenu;
    ItemFilterMenu<Room> m_roomMenu;
    ItemFilterMenu<Collection> m_collectionMenu;
    QStringList m_tokenFieldArray;

    bool m_open = false;
    double m_listTop = ListTopClosed;
    double m_boxHeight = 0.0;
    QPointer<QVariantAnimation> m_listTopAnimation;
    QPointer<QVariantAnimation> m_boxHeightAnimation;
    QPointer<QVariantAnimation> m_fadeAnimation;
};
