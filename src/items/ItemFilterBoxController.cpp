/*
 * Carries the stored list filters from the user defaults into the filter box and the list filter,
 * and carries the user's choices back the same way. readStoredFilters has to run first, because it
 * builds the menus in which the choose methods look up their entries. A choice is then just
 * remembered as a record until applyChosenRecords turns the records into identifiers and stores
 * them. Throughout, a null identifier means no filter. The second half moves the box: animations
 * write the list top and box height step by step, and geometryChanged tells listeners to read them
 * again.
 */
#include "items/ItemFilterBoxController.h"

#include "items/ItemFilterBox.h"
#include "items/ItemListFilter.h"
#include "model/Store.h"
#include "platform/UserDefaults.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TokenField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEasingCurve>
#include <QVariantAnimation>

namespace {

// Stores an identifier; none removes the key.
void storeIdentifier(UserDefaults &defaults, const char *key, const QString &value)
{
    // The test is for null, not for empty: an empty but non-null text is stored as a value, while
    // a null one removes the key.
    if (value.isNull())
        defaults.removeObjectForKey(QLatin1String(key));
    else
        defaults.setObject(QLatin1String(key), value);
}

// Rebuilds a filter menu and shows it in its pop-up; returns the entry of `selectedID`, or 0.
template <typename R>
int fillPopup(QComboBox *popup, const QString &firstTitle, const QList<std::shared_ptr<R>> &records,
              const QString &selectedID, ItemFilterMenu<R> *menu)
{
    // The rebuild comes first because both the titles and the stored entry result from it. With no
    // null records in the list, an identifier matching the third record gives entry 3, as entry 0
    // is the title that chooses nothing.
    menu->rebuild(firstTitle, records, selectedID);
    ItemFilterBox::fillPopup(popup, menu->titles(), menu->storedIndex());
    return menu->storedIndex();
}

// A null record becomes a null QString, which the list filter takes as no filter and
// storeIdentifier takes as a key to remove.
template <typename R> QString identifierOf(const std::shared_ptr<R> &record)
{
    return record ? record->ID : QString();
}

} // namespace

// Neither the box nor the filter is owned here, so both must stay alive as long as the controller
// is used.
ItemFilterBoxController::ItemFilterBoxController(ItemFilterBox *box, ItemListFilter &filter,
                                                 QObject *parent)
    : QObject(parent), m_box(box), m_filter(filter)
{
}

ItemFilterBoxController::~ItemFilterBoxController() = default;

bool ItemFilterBoxController::readStoredFilters()
{
    // The filter first receives the raw stored identifiers, since the menus need them to find
    // their entries. Further down they are replaced by the identifiers of the records found.
    const UserDefaults &defaults = UserDefaults::standard();
    m_filter.filterLocationID = defaults.stringForKey(QStringLiteral("filterLocationID"));
    m_filter.filterRoomID = defaults.stringForKey(QStringLiteral("filterRoomID"));
    m_filter.filterCollectionID = defaults.stringForKey(QStringLiteral("filterCollectionID"));
    m_filter.filterTagID = defaults.stringForKey(QStringLiteral("filterTagID"));
    // An empty tag filter would hide every item while the box shows no tag at all.
    if (m_filter.filterTagID.isEmpty())
        m_filter.filterTagID = QString();
    m_filter.isTagRelationship_AND = defaults.boolForKey(QStringLiteral("isTagRelationship_AND"));
    m_filter.showArchived = defaults.boolForKey(QStringLiteral("showArchived"));

    m_box->filterShowArchived()->setChecked(m_filter.showArchived);
    // Segment 0 stands for AND and segment 1 for OR; clearFilters relies on the same order.
    m_box->tagRelationshipCtl()->setSelectedSegment(m_filter.isTagRelationship_AND ? 0 : 1);

    const auto &appData = Store::shared().appData;
    // Without loaded data the menus are built from this empty root and hold just their first
    // entry. It must be declared in this scope, as model may refer to it until the method ends.
    const StoreRoot empty;
    const StoreRoot &model = appData ? *appData : empty;

    const int location =
        fillPopup(m_box->locNamesPopup(), tr(" - All Locations -"), listOrEmpty(model.locations),
                  m_filter.filterLocationID, &m_locationMenu);
    m_locationRow = m_locationMenu.recordAt(location);
    const int room = fillPopup(m_box->roomNamesPopup(), tr(" - All Rooms -"),
                               listOrEmpty(model.rooms), m_filter.filterRoomID, &m_roomMenu);
    m_roomRow = m_roomMenu.recordAt(room);
    const int collection =
        fillPopup(m_box->collectionNamesPopup(), tr(" - All Collections -"),
                  listOrEmpty(model.collections), m_filter.filterCollectionID, &m_collectionMenu);
    m_collectionRow = m_collectionMenu.recordAt(collection);
    bool active = location > 0 || room > 0 || collection > 0;

    QList<std::shared_ptr<Tag>> tags;
    if (!m_filter.filterTagID.isEmpty()) {
        // A stored "A,B" gives the two identifiers A and B. Those without a tag are left out of
        // the tokens but remain in filterTagID.
        const QStringList IDs = m_filter.filterTagID.split(QLatin1Char(','));
        for (const QString &ID : IDs) {
            if (const auto tag = Store::shared().getTagFromID(ID))
                tags.append(tag);
        }
        // A stored tag filter counts even when none of its tags exists any more.
        active = true;
    }
    showTags(tags);

    // The identifiers follow what could be matched; the tag filter stays as stored.
    m_filter.filterLocationID = identifierOf(m_locationRow);
    m_filter.filterRoomID = identifierOf(m_roomRow);
    m_filter.filterCollectionID = identifierOf(m_collectionRow);
    // The defaults are not written here, so a stored identifier that matched no record stays there
    // until the next storeFilters.
    return active;
}

// Replaces the tokens but leaves filterTagID alone. The tags must not be null, as their names are
// read unchecked. Without tags, tokenFieldArray() returns the placeholder text as its one entry,
// so an empty list is not the sign of no tags.
void ItemFilterBoxController::showTags(const QList<std::shared_ptr<Tag>> &tags)
{
    m_tokenFieldArray.clear();
    for (const auto &tag : tags)
        m_tokenFieldArray.append(tag->name.toString());
    // The placeholder token carries no tag, so it is drawn without a tag colour.
    if (m_tokenFieldArray.isEmpty())
        m_tokenFieldArray.append(tr("Click To Select Tags"));
    TokenField *field = m_box->filterTokenField();
    field->setObjectValue(m_tokenFieldArray);
    field->setCategoryTags(tags);
}

// Writes the four identifiers and the tag relationship; showArchived is not among the values
// written.
void ItemFilterBoxController::storeFilters() const
{
    UserDefaults &defaults = UserDefaults::standard();
    storeIdentifier(defaults, "filterLocationID", m_filter.filterLocationID);
    storeIdentifier(defaults, "filterRoomID", m_filter.filterRoomID);
    storeIdentifier(defaults, "filterCollectionID", m_filter.filterCollectionID);
    storeIdentifier(defaults, "filterTagID", m_filter.filterTagID);
    defaults.setObject(QStringLiteral("isTagRelationship_AND"), m_filter.isTagRelationship_AND);
}

// The three records overwrite their identifiers, whereas the tag filter is used as it already
// stands in the list filter.
bool ItemFilterBoxController::applyChosenRecords()
{
    m_filter.filterRoomID = identifierOf(m_roomRow);
    m_filter.filterCollectionID = identifierOf(m_collectionRow);
    m_filter.filterLocationID = identifierOf(m_locationRow);
    storeFilters();
    // The archived and only-missing switches do not count as filters to clear.
    return m_filter.filterLocationID.isNull() && m_filter.filterRoomID.isNull() &&
           m_filter.filterCollectionID.isNull() && m_filter.filterTagID.isNull();
}

// Null identifiers make storeFilters remove the four keys. The chosen records and the tokens are
// not touched here.
void ItemFilterBoxController::clearFilters()
{
    m_filter.filterLocationID = QString();
    m_filter.filterRoomID = QString();
    m_filter.filterCollectionID = QString();
    m_filter.filterTagID = QString();
    m_filter.isTagRelationship_AND = true;
    m_box->tagRelationshipCtl()->setSelectedSegment(0);
    storeFilters();
}

// Takes effect in the list filter at the next applyChosenRecords. Entry 0 or one outside the menu
// gives a null record and so no location filter.
void ItemFilterBoxController::chooseLocation(int entry)
{
    m_locationRow = m_locationMenu.recordAt(entry);
}

void ItemFilterBoxController::chooseRoom(int entry)
{
    m_roomRow = m_roomMenu.recordAt(entry);
}

void ItemFilterBoxController::chooseCollection(int entry)
{
    m_collectionRow = m_collectionMenu.recordAt(entry);
}

// ---------------------------------------------------------------------------------------------
// The slide

void ItemFilterBoxController::stopAnimations()
{
    // A slot is null before its first run and again once its finished animation has been deleted,
    // hence the check.
    for (QPointer<QVariantAnimation> *running :
         {&m_listTopAnimation, &m_boxHeightAnimation, &m_fadeAnimation}) {
        if (*running)
            (*running)->stop();
    }
}

// Running animations are stopped first, or their next step would overwrite the final values. The
// signal comes last, so that listeners find the distances, the opacity and isOpen() already
// settled.
void ItemFilterBoxController::standOpen()
{
    stopAnimations();
    m_listTop = ListTopOpen;
    m_boxHeight = BoxHeight;
    m_box->setAlphaValue(1.0);
    m_open = true;
    emit geometryChanged();
}

// Starts from the current value, so a slide reversed halfway goes on from where it stands: closing
// at a list top of 100 runs from 100 to 30. The animation keeps the pointer, so value must point
// to something that lives as long as the controller, as its members do.
void ItemFilterBoxController::animate(QPointer<QVariantAnimation> &slot, double *value, double to,
                                      bool bounce)
{
    // A new move of the same distance replaces one still running.
    if (slot)
        slot->stop();
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(*value);
    animation->setEndValue(to);
    animation->setDuration(bounce ? 420 : 300);
    QEasingCurve curve(bounce ? QEasingCurve::OutBack : QEasingCurve::OutCubic);
    // With this overshoot the curve runs about 3 per cent past its end before settling. Over the
    // 126 from 30 to 156, the list top reaches nearly 160 on opening and about 26 on closing.
    if (bounce)
        curve.setOvershoot(0.9);
    animation->setEasingCurve(curve);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, value](const QVariant &v) {
        *value = v.toDouble();
        emit geometryChanged();
    });
    slot = animation;
    // The animation deletes itself once stopped, which clears the QPointer in the slot; no other
    // cleanup is needed.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// isOpen() changes at once and so tells where the box is heading, not whether it has arrived. The
// fade takes 250 ms, the height 300 and the list top 420, so the list is the last to settle.
void ItemFilterBoxController::slide(bool open)
{
    m_open = open;
    if (m_fadeAnimation)
        m_fadeAnimation->stop();
    auto *fade = new QVariantAnimation(this);
    fade->setStartValue(open ? 0.0 : 1.0);
    fade->setEndValue(open ? 1.0 : 0.0);
    fade->setDuration(250);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_box->setAlphaValue(v.toDouble()); });
    m_fadeAnimation = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);

    animate(m_listTopAnimation, &m_listTop, open ? ListTopOpen : ListTopClosed, true);
    // The height moves without the bounce, since an overshoot on closing would take it below 0.
    animate(m_boxHeightAnimation, &m_boxHeight, open ? BoxHeight : 0.0, false);
}
