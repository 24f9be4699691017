// The filter box, the tag picker and the search of the item screen.
#include "items/InventoryViewController.h"

#include "items/TagSelectionRecords.h"

#include "widgets/ImageCatalog.h"
#include "widgets/TitleBarButton.h"
#include "items/InventoryListModel.h"
#include "items/ItemBulkCommands.h"
#include "items/ItemFilterBox.h"
#include "model/KSData.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/GenericSelectionVC.h"
#include "widgets/SegmentedControl.h"
#include "widgets/VYLTokenField.h"
#include "widgets/ZPWPopover.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEasingCurve>
#include <QLineEdit>
#include <QToolButton>
#include <QVariantAnimation>

namespace {

// Tells observers that a filter changed. The actions of the box change the filter or the chosen
// row first and post afterwards, so that an observer reads the new values.
void postFilterChange()
{
    NotificationCenter::defaultCenter().post(Notifications::ItemFilterChangeEvent);
}

// Stores an identifier; none removes the key.
void storeIdentifier(UserDefaults &defaults, const char *key, const QString &value)
{
    if (value.isNull())
        defaults.removeObjectForKey(QLatin1String(key));
    else
        defaults.setObject(QLatin1String(key), value);
}

// Rebuilds a filter menu and shows it in its pop-up; returns the entry of `selectedID`, or 0.
template <typename R>
int fillPopup(QComboBox *popup, const QString &firstTitle,
              const QList<std::shared_ptr<R>> &records, const QString &selectedID,
              ItemFilterMenu<R> *menu)
{
    // The rebuild comes first because both the titles and the stored index are read from the menu.
    // Pop-up rows and menu entries then share one numbering, which the change actions rely on when
    // they pass currentIndex() to recordAt().
    menu->rebuild(firstTitle, records, selectedID);
    ItemFilterBox::fillPopup(popup, menu->titles(), menu->storedIndex());
    return menu->storedIndex();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Menus and tokens

void InventoryViewController::setFilteringMenus()
{
    // Brings filter, menus, tokens and box in line with the stored settings. Whatever is in the
    // filter for these keys is overwritten, so changes must be stored before this is called, as
    // filterClearHandler does.
    const UserDefaults &defaults = UserDefaults::standard();
    ItemListFilter &filter = m_listModel->filter();
    filter.filterLocationID = defaults.stringForKey(QStringLiteral("filterLocationID"));
    filter.filterRoomID = defaults.stringForKey(QStringLiteral("filterRoomID"));
    filter.filterCollectionID = defaults.stringForKey(QStringLiteral("filterCollectionID"));
    filter.filterTagID = defaults.stringForKey(QStringLiteral("filterTagID"));
    // An empty tag filter would hide every item while the box shows no tag at all.
    if (filter.filterTagID.isEmpty())
        filter.filterTagID = QString();
    filter.isTagRelationship_AND = defaults.boolForKey(QStringLiteral("isTagRelationship_AND"));
    filter.showArchived = defaults.boolForKey(QStringLiteral("showArchived"));

    m_filterBox->filterShowArchived()->setChecked(filter.showArchived);
    // Segment 0 means that the tags are joined by AND, segment 1 that they are not;
    // tagsRelationshipChanged reads it back the same way.
    m_filterBox->tagRelationshipCtl()->setSelectedSegment(filter.isTagRelationship_AND ? 0 : 1);

    const auto &appData = KSData::shared().appData;
    // Stands in when no data is loaded, so the pop-ups still get their first entry. It must live
    // as long as the reference that may be bound to it.
    const KSP_Model empty;
    const KSP_Model &model = appData ? *appData : empty;
    bool active = false;

    const int location =
        fillPopup(m_filterBox->locNamesPopup(), tr(" - All Locations -"),
                  listOrEmpty(model.locationsArray), filter.filterLocationID, &m_locListMenu);
    // Keeps the record behind the chosen row, since filterChangeHandler later takes the identifier
    // from the record and not from the pop-up.
    m_filterLocationRow = m_locListMenu.recordAt(location);
    const int room = fillPopup(m_filterBox->roomNamesPopup(), tr(" - All Rooms -"),
                               listOrEmpty(model.rooms), filter.filterRoomID, &m_roomListMenu);
    m_filterRoomRow = m_roomListMenu.recordAt(room);
    const int collection =
        fillPopup(m_filterBox->collectionNamesPopup(), tr(" - All Collections -"),
                  listOrEmpty(model.collections), filter.filterCollectionID,
                  &m_collectionListMenu);
    m_filterCollectionRow = m_collectionListMenu.recordAt(collection);
    // Entry 0 is the title for all records, so only a higher index counts as a filter. A stored
    // identifier without a match falls back to 0 and does not open the box.
    active = location > 0 || room > 0 || collection > 0;

    QList<std::shared_ptr<KSP_Tags>> tags;
    if (!filter.filterTagID.isEmpty()) {
        const QStringList IDs = filter.filterTagID.split(QLatin1Char(','));
        for (const QString &ID : IDs) {
            // Tags that can't be found are left out of the tokens only. With \"a,b\" stored and b
            // gone, one token is shown while the filter remains \"a,b\".
            if (const auto tag = KSData::shared().getTagFromID(ID))
                tags.append(tag);
        }
        // A stored tag filter counts even when none of its tags exists any more.
        active = true;
    }
    rebuildTokens(tags);

    // The identifiers follow what could be matched; the tag filter stays as stored.
    filter.filterLocationID = m_filterLocationRow ? m_filterLocationRow->ID : QString();
    filter.filterRoomID = m_filterRoomRow ? m_filterRoomRow->ID : QString();
    filter.filterCollectionID = m_filterCollectionRow ? m_filterCollectionRow->ID : QString();

    if (active && m_collapsedMode) {
        // The narrow column has no room for the box: it opens with the next expand.
        m_isStoredFilterBoxOn = true;
        // The next expand passes this to setHidden(), so false brings the clear button back along
        // with the box.
        m_isStoredFilterClearButtonHiden = false;
    } else if (active) {
        m_filterClearBtn->show();
        // A move still running would write its own values over the ones set directly below, so all
        // three are stopped first.
        for (QPointer<QVariantAnimation> *running :
             {&m_tableTopAnimation, &m_boxHeightAnimation, &m_fadeAnimation}) {
            if (*running)
                (*running)->stop();
        }
        // These are the end values that showFilterBox(true) animates to, set at once here. They
        // must stay the same in both places, or the box would look different depending on how it
        // was opened.
        m_itemsTableTop = itemTableTop_1;
        m_filterHeight = FILTER_BOX_HEIGHT;
        m_filterBox->setAlphaValue(1.0);
        m_isFilterBoxOn = true;
        m_isStoredFilterClearButtonHiden = false;
        const QIcon open = ImageCatalog::icon(QStringLiteral("FilterN"));
        m_filterOnOffbtn->setImage(open);
        m_filterOnOffbtn->setActiveImage(open);
        m_filterOnOffbtn->setRolloverImage(open);
        m_filterOnOffbtn->setPressedImage(open);
        m_filterOnOffbtn->setActiveNotKeyImage(open);
    } else {
        // Without a filter only the clear button goes; a box that is open stays open.
        m_filterClearBtn->hide();
        m_isStoredFilterClearButtonHiden = true;
    }
    layoutListPane();
}

// The two lists match index by index as long as there is at least one tag. With none, the names
// hold just the placeholder and the tag list is empty, so don't index one by the other without a
// check.
void InventoryViewController::rebuildTokens(const QList<std::shared_ptr<KSP_Tags>> &tags)
{
    m_tokenFieldArray.clear();
    m_tokenObjectArray.clear();
    for (const auto &tag : tags) {
        m_tokenObjectArray.append(tag);
        m_tokenFieldArray.append(tag->name);
    }
    // The placeholder token carries no tag, so it is drawn without a tag colour.
    if (m_tokenFieldArray.isEmpty())
        m_tokenFieldArray.append(tr("Click To Select Tags"));
    VYLTokenField *field = m_filterBox->filterTokenField();
    field->setObjectValue(m_tokenFieldArray);
    field->setCategoryTags(m_tokenObjectArray);
}

// ---------------------------------------------------------------------------------------------
// Storing and clearing

void InventoryViewController::storeFilters()
{
    // Null identifiers remove their keys, so a cleared filter leaves nothing behind for the next
    // setFilteringMenus. The archived switch is not written here; filterArchivedChanged stores it
    // itself.
    const ItemListFilter &filter = m_listModel->filter();
    UserDefaults &defaults = UserDefaults::standard();
    storeIdentifier(defaults, "filterLocationID", filter.filterLocationID);
    storeIdentifier(defaults, "filterRoomID", filter.filterRoomID);
    storeIdentifier(defaults, "filterCollectionID", filter.filterCollectionID);
    storeIdentifier(defaults, "filterTagID", filter.filterTagID);
    defaults.setObject(QStringLiteral("isTagRelationship_AND"), filter.isTagRelationship_AND);
}

// Copies the chosen rows into the filter, then stores, updates the clear button and reloads. The
// tag filter has no row: genericSelect_Selected has already written it into the filter.
void InventoryViewController::filterChangeHandler()
{
    ItemListFilter &filter = m_listModel->filter();
    filter.filterRoomID = m_filterRoomRow ? m_filterRoomRow->ID : QString();
    filter.filterCollectionID = m_filterCollectionRow ? m_filterCollectionRow->ID : QString();
    filter.filterLocationID = m_filterLocationRow ? m_filterLocationRow->ID : QString();
    storeFilters();
    // The archived and only-missing switches do not count as filters to clear.
    const bool hidden = filter.filterLocationID.isNull() && filter.filterRoomID.isNull() &&
                        filter.filterCollectionID.isNull() && filter.filterTagID.isNull();
    // The collapsed list shows no clear button; the expand shows what was kept here.
    if (!m_collapsedMode)
        m_filterClearBtn->setHidden(hidden);
    // Kept in both modes, so that a filter changed while the list is collapsed still decides
    // whether the clear button appears on expanding.
    m_isStoredFilterClearButtonHiden = hidden;
    UserDefaults::standard().synchronize();
    reloadData();
}

void InventoryViewController::filterClearAllAction()
{
    filterClearHandler();
}

// Resets places, collection and tags and sets the tag relation back to AND. The archived and
// only-missing switches and the search text are left as they are.
void InventoryViewController::filterClearHandler()
{
    ItemListFilter &filter = m_listModel->filter();
    filter.filterLocationID = QString();
    filter.filterRoomID = QString();
    filter.filterCollectionID = QString();
    filter.filterTagID = QString();
    filter.isTagRelationship_AND = true;
    m_filterBox->tagRelationshipCtl()->setSelectedSegment(0);
    // Must come before setFilteringMenus, which reads the stored values again and would otherwise
    // bring the old filters back.
    storeFilters();
    UserDefaults::standard().synchronize();
    setFilteringMenus();
    reloadData();
}

// ---------------------------------------------------------------------------------------------
// Actions of the box

void InventoryViewController::locationChangeAction()
{
    // Only the row is recorded here; the filter's own identifier changes when filterChangeHandler
    // runs. The room and collection actions work the same way.
    m_filterLocationRow = m_locListMenu.recordAt(m_filterBox->locNamesPopup()->currentIndex());
    postFilterChange();
}

void InventoryViewController::roomChangeAction()
{
    m_filterRoomRow = m_roomListMenu.recordAt(m_filterBox->roomNamesPopup()->currentIndex());
    postFilterChange();
}

void InventoryViewController::collectionChangeAction()
{
    m_filterCollectionRow =
        m_collectionListMenu.recordAt(m_filterBox->collectionNamesPopup()->currentIndex());
    postFilterChange();
}

void InventoryViewController::filterArchivedChanged()
{
    ItemListFilter &filter = m_listModel->filter();
    filter.showArchived = m_filterBox->filterShowArchived()->isChecked();
    // Stored on the spot because storeFilters leaves this setting out.
    UserDefaults::standard().setObject(QStringLiteral("showArchived"), filter.showArchived);
    postFilterChange();
}

// Takes over the segment along with the checkbox, so the filter holds the shown choice even if the
// segment was never touched. The segment can be used only while the box is ticked. Neither value
// is written to the settings here.
void InventoryViewController::onlyShowMissingChanged()
{
    ItemListFilter &filter = m_listModel->filter();
    filter.onlyShowMissingOption = m_filterBox->onlyShowMissing()->isChecked();
    filter.onlyShowMissingSelection = m_filterBox->listMissingSeg()->selectedSegment();
    m_filterBox->listMissingSeg()->setEnabled(filter.onlyShowMissingOption);
    postFilterChange();
}

void InventoryViewController::listMissingChanged()
{
    m_listModel->filter().onlyShowMissingSelection =
        m_filterBox->listMissingSeg()->selectedSegment();
    postFilterChange();
}

void InventoryViewController::tagsRelationshipChanged()
{
    ItemListFilter &filter = m_listModel->filter();
    filter.isTagRelationship_AND = m_filterBox->tagRelationshipCtl()->selectedSegment() == 0;
    UserDefaults::standard().setObject(QStringLiteral("isTagRelationship_AND"),
                                       filter.isTagRelationship_AND);
    postFilterChange();
}

void InventoryViewController::searchAction()
{
    // The search text goes straight to the filter and the list is reloaded directly, without a
    // notification and without being stored.
    m_listModel->filter().incSearchText = m_itemListSearchCtl->text();
    reloadData();
}

// ---------------------------------------------------------------------------------------------
// Opening and closing the box

void InventoryViewController::showFilterBoxClick()
{
    m_isFilterBoxOn = !m_isFilterBoxOn;
    showFilterBox(m_isFilterBoxOn);
}

// Moves a layout value step by step and lays out the pane at each step. The pointer is kept by the
// animation, so it must point to something that lives as long as this controller, such as a
// member, never a local.
void InventoryViewController::animateConstraint(QPointer<QVariantAnimation> &slot, double *constant,
                                                double to, bool bounce)
{
    // A new move of the same constraint replaces one still running.
    if (slot)
        slot->stop();
    auto *animation = new QVariantAnimation(this);
    // Starts from the present value, so a reversal halfway goes on without a jump: a height
    // stopped at 40 while opening closes from 40 to 0.
    animation->setStartValue(*constant);
    animation->setEndValue(to);
    animation->setDuration(bounce ? 420 : 300);
    // OutBack runs past the target and returns, so the value is briefly beyond its end value. The
    // table top uses it; the box height does not, and therefore never drops below 0 on closing.
    QEasingCurve curve(bounce ? QEasingCurve::OutBack : QEasingCurve::OutCubic);
    if (bounce)
        curve.setOvershoot(0.9);
    animation->setEasingCurve(curve);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, constant](const QVariant &v) {
        *constant = v.toDouble();
        layoutListPane();
    });
    // The animation deletes itself when it stops. The slot is a QPointer and becomes null then,
    // which makes the check at the top valid for a finished move.
    slot = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Sets the flag itself, so it can be called directly as well as from the click. Three animations
// run side by side: the fade for 250 ms, the box height for 300 and the table top for 420.
void InventoryViewController::showFilterBox(bool on)
{
    m_isFilterBoxOn = on;
    const QIcon buttonImage =
        ImageCatalog::icon(on ? QStringLiteral("FilterN") : QStringLiteral("FilterS"));
    m_filterOnOffbtn->setImage(buttonImage);
    m_filterOnOffbtn->setActiveImage(buttonImage);
    m_filterOnOffbtn->setRolloverImage(buttonImage);
    m_filterOnOffbtn->setPressedImage(buttonImage);
    m_filterOnOffbtn->setActiveNotKeyImage(buttonImage);

    if (m_fadeAnimation)
        m_fadeAnimation->stop();
    auto *fade = new QVariantAnimation(this);
    // Unlike the two moves, the fade begins at a fixed end, 0 or 1, whatever the current alpha is.
    fade->setStartValue(on ? 0.0 : 1.0);
    fade->setEndValue(on ? 1.0 : 0.0);
    fade->setDuration(250);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_filterBox->setAlphaValue(v.toDouble()); });
    m_fadeAnimation = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);

    animateConstraint(m_tableTopAnimation, &m_itemsTableTop, on ? itemTableTop_1 : itemTableTop_2,
                      true);
    animateConstraint(m_boxHeightAnimation, &m_filterHeight, on ? FILTER_BOX_HEIGHT : 0.0, false);
}

// ---------------------------------------------------------------------------------------------
// The tag picker

void InventoryViewController::closeTagPickerIfShown()
{
    ZPWPopover *picker = m_ZPWSelectionTagsPopover;
    // The member is cleared before the popover closes, so if closing leads back into this class,
    // the picker is already gone and is not closed twice.
    m_ZPWSelectionTagsPopover = nullptr;
    if (picker)
        picker->closeAndDeleteLater();
}

// A click on the tokens toggles the picker: if it is showing it is closed, otherwise a new one is
// built.
void InventoryViewController::didClickOnToken(VYLTokenField *field)
{
    Q_UNUSED(field)
    if (m_ZPWSelectionTagsPopover && m_ZPWSelectionTagsPopover->isShown()) {
        closeTagPickerIfShown();
        return;
    }
    // Drops a picker that is still held but no longer shown, before the member is given a new one.
    closeTagPickerIfShown();

    auto *list = new GenericSelectionVC;
    list->setRadius(3.0f);
    auto *picker = new ZPWPopover(list, this);
    picker->setCanBecomeKey(true);
    picker->setFillColor(Qt::white);
    picker->setBehavior(ZPWClosesWhenTold);

    // Every picker is new and ticks the tags of the filter as it stands now.
    const QStringList chosen = filter().filterTagID.isEmpty()
                                   ? QStringList()
                                   : filter().filterTagID.split(QLatin1Char(','));
    GenericSelectionVC::RecordList records;
    const auto appData = KSData::shared().appData;
    const QList<std::shared_ptr<KSP_Tags>> allTags =
        appData ? listOrEmpty(appData->tags) : QList<std::shared_ptr<KSP_Tags>>();
    for (const auto &tag : allTags) {
        if (!tag)
            continue;
        records.append(tagSelectionRecord(tag, chosen.contains(tag->ID)));
    }
    // The block holds its own copy of the records, so it doesn't depend on the local list after
    // this method returns.
    picker->setWillShowBlock([records](ZPWPopover *popover) {
        auto *content = qobject_cast<GenericSelectionVC *>(popover->contentViewController());
        if (!content)
            return;
        content->setSelectionRecords(records);
        content->setMultiSelect(true);
        content->setRadius(0.0f);
        content->setBorderWidth(0.0f);
        content->setViewTitle(tr("Select tags"));
        content->reloadData();
    });
    m_ZPWSelectionTagsPopover = picker;
    VYLTokenField *tokens = m_filterBox->filterTokenField();
    picker->showRelativeToRect(tokens->rect(), tokens, ZPWRightEdge);
}

// Serves two popovers, told apart by the list that sent the notification. The one for assigning
// tags to items is checked first and returns; the other sets the tag filter.
void InventoryViewController::genericSelect_Selected(const Notification &notification)
{
    ZPWPopover *assign = m_ZPWSelectionPopover;
    // Only this screen's own lists count: other lists report to their own openers.
    if (assign && notification.objectIdentity() == assign->contentViewController()) {
        const auto *list = qobject_cast<GenericSelectionVC *>(assign->contentViewController());
        if (list && m_tagsAssignInventoryItems && !list->selectedRecords().isEmpty()) {
            QStringList IDs;
            for (const auto &record : list->selectedRecords()) {
                // The pointer form of any_cast gives null for a record holding another type
                // instead of throwing, so such records are skipped.
                const auto *tag =
                    record ? std::any_cast<std::shared_ptr<KSP_Tags>>(&record->obj) : nullptr;
                if (tag && *tag)
                    IDs.append((*tag)->ID);
            }
            ItemBulkCommands::addTags(*m_tagsAssignInventoryItems, IDs);
        }
        // Runs even when nothing was selected or there are no items to assign to; only adding the
        // tags depends on that.
        saveTagChange();
        return;
    }
    ZPWPopover *picker = m_ZPWSelectionTagsPopover;
    if (!picker || !picker->isShown() ||
        notification.objectIdentity() != picker->contentViewController())
        return;
    const auto *list = qobject_cast<GenericSelectionVC *>(picker->contentViewController());
    if (!list)
        return;
    // Ticking tags a and b gives \"a,b\", the form that setFilteringMenus and didClickOnToken
    // split again. An identifier must therefore not contain a comma.
    ItemListFilter &filter = m_listModel->filter();
    QList<std::shared_ptr<KSP_Tags>> tags;
    if (!list->selectedRecords().isEmpty()) {
        QStringList IDs;
        for (const auto &record : list->selectedRecords()) {
            const auto *tag =
                record ? std::any_cast<std::shared_ptr<KSP_Tags>>(&record->obj) : nullptr;
            if (!tag || !*tag)
                continue;
            IDs.append((*tag)->ID);
            tags.append(*tag);
        }
        // Records without a tag make no filter rather than one that hides every item.
        filter.filterTagID = IDs.isEmpty() ? QString() : IDs.join(QLatin1Char(','));
    } else {
        filter.filterTagID = QString();
    }
    rebuildTokens(tags);
    // The list belongs to the picker's content, so its records are read before closing. The tags
    // collected above are shared pointers and don't depend on it.
    closeTagPickerIfShown();
    postFilterChange();
}

// Closing without a selection leaves the filter and the tokens untouched.
void InventoryViewController::genericSelect_Closed(const Notification &notification)
{
    // Only this screen's own pickers are closed; other lists report to their own openers.
    ZPWPopover *assign = m_ZPWSelectionPopover;
    if (assign && notification.objectIdentity() == assign->contentViewController()) {
        closeTagAssignIfShown();
        return;
    }
    ZPWPopover *picker = m_ZPWSelectionTagsPopover;
    if (picker && picker->isShown() &&
        notification.objectIdentity() == picker->contentViewController())
        closeTagPickerIfShown();
}
