/*
 * Turns the stored filter identifiers into chosen records and lets the user replace them one at a
 * time. load builds the four menus and has to come before the choose methods, which look up their
 * entries in them. Every choice updates its record first and then posts a notification, so that
 * observers can read the new state from the accessors. Nothing is written back to the user
 * defaults.
 */
#include "items/ItemFilterChoices.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"

#include <QHash>

namespace {

// The notification is posted by name alone, without saying which of the four choices changed.
void postFilterChange()
{
    NotificationCenter::defaultCenter().post(Notifications::ItemFilterChangeEvent);
}

} // namespace

// Posts no notification, so the caller has to show the loaded choices itself. When the stored
// filter names no single tag, the image name keeps its previous value.
void ItemFilterChoices::load(const StoreRoot &model)
{
    const UserDefaults &defaults = UserDefaults::standard();
    filterLocationID = defaults.stringForKey(QStringLiteral("filterLocationID"));
    filterRoomID = defaults.stringForKey(QStringLiteral("filterRoomID"));
    filterCollectionID = defaults.stringForKey(QStringLiteral("filterCollectionID"));
    filterTagID = defaults.stringForKey(QStringLiteral("filterTagID"));

    m_locListMenu.rebuild(tr(" - All Locations -"), listOrEmpty(model.locations), filterLocationID);
    // The stored entry is valid only after the rebuild above; entry 0 yields a null record,
    // meaning no choice.
    m_location = m_locListMenu.recordAt(m_locListMenu.storedIndex());
    m_roomListMenu.rebuild(tr(" - All Rooms -"), listOrEmpty(model.rooms), filterRoomID);
    m_room = m_roomListMenu.recordAt(m_roomListMenu.storedIndex());
    m_collectionListMenu.rebuild(tr(" - All Collections -"), listOrEmpty(model.collections),
                                 filterCollectionID);
    m_collection = m_collectionListMenu.recordAt(m_collectionListMenu.storedIndex());
    // A filter of several tags joined by "," is compared whole and so names no single tag.
    m_tagListMenu.rebuild(QStringLiteral(" - All Tags -"), listOrEmpty(model.tags), filterTagID);
    m_tag = m_tagListMenu.recordAt(m_tagListMenu.storedIndex());
    if (m_tag)
        m_tagImageName = tagColorImageName(m_tag->hexColorString.toString());
}

// An index of 0 or outside the menu chooses no location. The menu's stored entry does not follow
// the choice, so selectedLocMenuItem() still gives the one found by load.
void ItemFilterChoices::chooseLocation(int index)
{
    m_location = m_locListMenu.recordAt(index);
    postFilterChange();
}

void ItemFilterChoices::chooseRoom(int index)
{
    m_room = m_roomListMenu.recordAt(index);
    postFilterChange();
}

void ItemFilterChoices::chooseCollection(int index)
{
    m_collection = m_collectionListMenu.recordAt(index);
    postFilterChange();
}

void ItemFilterChoices::chooseTag(int index)
{
    m_tag = m_tagListMenu.recordAt(index);
    // Going back to all tags keeps the colour last shown.
    if (m_tag)
        m_tagImageName = tagColorImageName(m_tag->hexColorString.toString());
    postFilterChange();
}

// Resets all four records before the single notification, so observers do not see a half-cleared
// state. The menus and the identifiers read by load remain.
void ItemFilterChoices::clear()
{
    m_tagImageName = noColorImageName();
    m_location.reset();
    m_room.reset();
    m_collection.reset();
    m_tag.reset();
    postFilterChange();
}

// "BLUE" gives "blueBtnS", while "blue", an empty text or any other unlisted name gives the
// no-colour image.
QString ItemFilterChoices::tagColorImageName(const QString &hexColorString)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("BLUE"), QStringLiteral("blueBtnS")},
        {QStringLiteral("ORANGE"), QStringLiteral("orangeBtnS")},
        {QStringLiteral("RED"), QStringLiteral("redBtnS")},
        {QStringLiteral("GRAY"), QStringLiteral("grayBtnS")},
        {QStringLiteral("GREEN"), QStringLiteral("greenBtnS")},
        {QStringLiteral("PINK"), QStringLiteral("pinkBtnS")},
        {QStringLiteral("WHITE"), QStringLiteral("whiteBtnS")},
        {QStringLiteral("YELLOW"), QStringLiteral("yellowBtnS")},
    };
    return names.value(hexColorString, noColorImageName());
}

// Differs from the "whiteBtnS" of a white tag, so white and no colour remain distinct. It is also
// the image name before load.
QString ItemFilterChoices::noColorImageName()
{
    return QStringLiteral("whiteBtnN");
}
