// The filter box, the tag picker and the search of the item screen.
#include "items/InventoryScreen.h"

#include "items/TagSelectionRecords.h"

#include "items/InventoryBulkActions.h"
#include "items/InventoryListHeader.h"
#include "items/InventoryListModel.h"
#include "items/ItemFilterBox.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"
#include "widgets/TokenField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The box's menus, switches and tag picker change the filter first and post this last, so a
// listener reads the new conditions. The search does not post; it refreshes the list itself.
void postFilterChange()
{
    NotificationCenter::defaultCenter().post(Notifications::ItemFilterChangeEvent);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Menus, storing and clearing

void InventoryScreen::setFilteringMenus()
{
    // One call both reads the stored filters and tells whether any is active; the three branches
    // below depend on that answer.
    const bool active = m_filters->readStoredFilters();
    if (active && m_collapsedMode) {
        // The narrow column has no room for the box: it opens with the next expand.
        m_isStoredFilterBoxOn = true;
        // collapseItemTable reads both remembered flags when the list expands. With an active
        // filter the closed box then differs from the remembered true, so it slides open, and the
        // clear button appears.
        m_isStoredFilterClearButtonHiden = false;
    } else if (active) {
        filterClearBtn()->show();
        // This opens the box without going through showFilterBox, so the header has to be told
        // separately below.
        m_filters->standOpen();
        m_isStoredFilterClearButtonHiden = false;
        m_header->showFilterBoxOpen(true);
    } else {
        // Only the clear button goes. A box that is open stays open, though no filter is active.
        filterClearBtn()->hide();
        m_isStoredFilterClearButtonHiden = true;
    }
}

void InventoryScreen::filterChangeHandler()
{
    // The result is true when the clear button should be hidden. It is kept below in either mode,
    // so a later expand shows the right state.
    const bool hidden = m_filters->applyChosenRecords();
    // The collapsed list shows no clear button; the expand shows what was kept here.
    if (!m_collapsedMode)
        filterClearBtn()->setHidden(hidden);
    m_isStoredFilterClearButtonHiden = hidden;
    // logged inside; the setting still holds for this session
    (void)UserDefaults::standard().synchronize();
    reloadData();
}

void InventoryScreen::filterClearAllAction()
{
    filterClearHandler();
}

void InventoryScreen::filterClearHandler()
{
    // The list is reloaded whether or not clearing changed anything; callers that want to know use
    // the result of clearFilters.
    clearFilters();
    reloadData();
}

// Clears the filters and returns true only if the conditions that decide the listing differ
// afterwards. It does not reload the list, which is left to the caller.
bool InventoryScreen::clearFilters()
{
    // The tags' AND matters only while a tag filters.
    const auto listing = [this] {
        // This is a copy, so resetting the AND below leaves the real filter alone. With no tag
        // set, a change of AND from true to false compares as equal and does not count as a
        // change.
        ItemListFilter::Conditions conditions = filter().conditions();
        if (conditions.tagID.isNull())
            conditions.tagsAND = false;
        return conditions;
    };
    // The snapshot must be taken before the clearing, which changes the same filter.
    const ItemListFilter::Conditions before = listing();
    m_filters->clearFilters();
    // logged inside; the setting still holds for this session
    (void)UserDefaults::standard().synchronize();
    // The menus read the stored filters again before the comparison, so the result describes what
    // is in force at the end.
    setFilteringMenus();
    return !(listing() == before);
}

// ---------------------------------------------------------------------------------------------
// Actions of the box

void InventoryScreen::locationChangeAction()
{
    // The controller gets only the menu's row number; rooms and collections below take the same
    // path.
    m_filters->chooseLocation(m_filterBox->locNamesPopup()->currentIndex());
    postFilterChange();
}

void InventoryScreen::roomChangeAction()
{
    m_filters->chooseRoom(m_filterBox->roomNamesPopup()->currentIndex());
    postFilterChange();
}

void InventoryScreen::collectionChangeAction()
{
    m_filters->chooseCollection(m_filterBox->collectionNamesPopup()->currentIndex());
    postFilterChange();
}

void InventoryScreen::filterArchivedChanged()
{
    ItemListFilter &filter = m_listModel->filter();
    filter.showArchived = m_filterBox->filterShowArchived()->isChecked();
    // The choice is written to the user defaults at once, unlike the two "missing" settings below,
    // whose handlers only change the filter.
    UserDefaults::standard().setObject(QStringLiteral("showArchived"), filter.showArchived);
    postFilterChange();
}

void InventoryScreen::onlyShowMissingChanged()
{
    ItemListFilter &filter = m_listModel->filter();
    filter.onlyShowMissingOption = m_filterBox->onlyShowMissing()->isChecked();
    // The segment is copied along with the switch, so the filter matches the control as soon as
    // the option is on.
    filter.onlyShowMissingSelection = m_filterBox->listMissingSeg()->selectedSegment();
    // The segments can be used only while the option is on.
    m_filterBox->listMissingSeg()->setEnabled(filter.onlyShowMissingOption);
    postFilterChange();
}

void InventoryScreen::listMissingChanged()
{
    m_listModel->filter().onlyShowMissingSelection =
        m_filterBox->listMissingSeg()->selectedSegment();
    postFilterChange();
}

void InventoryScreen::tagsRelationshipChanged()
{
    ItemListFilter &filter = m_listModel->filter();
    // Segment 0 means that an item needs all the tags; another segment, such as 1, stores false.
    filter.isTagRelationship_AND = m_filterBox->tagRelationshipCtl()->selectedSegment() == 0;
    UserDefaults::standard().setObject(QStringLiteral("isTagRelationship_AND"),
                                       filter.isTagRelationship_AND);
    postFilterChange();
}

void InventoryScreen::searchAction()
{
    // The text goes into the filter only, not into the user defaults.
    m_listModel->filter().incSearchText = itemListSearchCtl()->text();
    // Typing changes which items show, never their order.
    refreshList(InventoryListModel::Order::Keep, false);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing the box

void InventoryScreen::showFilterBoxClick()
{
    showFilterBox(!m_filters->isOpen());
}

void InventoryScreen::showFilterBox(bool on)
{
    // collapseItemTable has to remember isOpen() before it calls this with false, or the expand
    // would find the box remembered as closed.
    m_header->showFilterBoxOpen(on);
    m_filters->slide(on);
}

// ---------------------------------------------------------------------------------------------
// The tag picker

void InventoryScreen::closeTagPickerIfShown()
{
    // The member is emptied before the picker closes. A close notification that arrives meanwhile
    // then finds no picker and does not close it a second time.
    Popover *picker = m_selectionTagsPopover;
    m_selectionTagsPopover = nullptr;
    if (picker)
        picker->closeAndDeleteLater();
}

void InventoryScreen::didClickOnToken(TokenField *field)
{
    Q_UNUSED(field)
    if (m_selectionTagsPopover && m_selectionTagsPopover->isShown()) {
        // A second click on the field closes the open picker instead of opening another.
        closeTagPickerIfShown();
        return;
    }
    // A picker that still exists but is not shown is discarded before a new one is made.
    closeTagPickerIfShown();

    auto *list = new RecordSelectionPopover;
    list->setRadius(3.0f);
    auto *picker = new Popover(list, this);
    picker->setForgottenWhenClosed(true);
    picker->setCanBecomeKey(true);
    picker->setFillColor(Qt::white);
    // Clicking elsewhere does not close it. It goes with another click on the field, with a
    // finished selection or when its list reports that it was closed.
    picker->setBehavior(ClosesWhenTold);

    // Every picker is new and ticks the tags of the filter as it stands now.
    const QStringList chosen = filter().filterTagID.isEmpty()
                                   ? QStringList()
                                   : filter().filterTagID.split(QLatin1Char(','));
    RecordSelectionPopover::RecordList records;
    // Without loaded data the picker still opens, with an empty list.
    const auto appData = Store::shared().appData;
    const QList<std::shared_ptr<Tag>> allTags =
        appData ? listOrEmpty(appData->tags) : QList<std::shared_ptr<Tag>>();
    for (const auto &tag : allTags) {
        if (!tag)
            continue;
        // Whole identifiers are compared. A filter of "a1,b2" becomes the entries a1 and b2, so a
        // tag a1 is ticked and a tag a12 is not.
        records.append(tagSelectionRecord(tag, chosen.contains(tag->ID)));
    }
    // The records are captured by value, since the block outlives this function's locals. The list
    // gets them before its reload, which would otherwise have nothing to show.
    picker->setWillShowBlock([records](Popover *popover) {
        auto *content = qobject_cast<RecordSelectionPopover *>(popover->contentWidget());
        if (!content)
            return;
        content->setSelectionRecords(records);
        content->setMultiSelect(true);
        content->setRadius(0.0f);
        content->setBorderWidth(0.0f);
        content->setViewTitle(tr("Select tags"));
        content->reloadData();
    });
    // The member is set before showing, so the notification handlers below can already recognise
    // this picker.
    m_selectionTagsPopover = picker;
    TokenField *tokens = m_filterBox->filterTokenField();
    picker->showRelativeToRect(tokens->rect(), tokens, RightEdge);
}

void InventoryScreen::genericSelect_Selected(const Notification &notification)
{
    // Only this screen's own lists count: other lists report to their own openers.
    if (m_bulk->takeTagSelection(notification))
        return;
    // The bulk helper has had its turn above. The notification counts here only if it comes from
    // the very list inside the shown picker.
    Popover *picker = m_selectionTagsPopover;
    if (!picker || !picker->isShown() || notification.objectIdentity() != picker->contentWidget())
        return;
    const auto *list = qobject_cast<RecordSelectionPopover *>(picker->contentWidget());
    if (!list)
        return;
    ItemListFilter &filter = m_listModel->filter();
    QList<std::shared_ptr<Tag>> tags;
    if (!list->selectedRecords().isEmpty()) {
        QStringList IDs;
        for (const auto &record : list->selectedRecords()) {
            // The pointer form of any_cast gives null for a record that holds something else,
            // where the reference form would throw. Such records and empty tags are skipped.
            const auto *tag = record ? std::any_cast<std::shared_ptr<Tag>>(&record->obj) : nullptr;
            if (!tag || !*tag)
                continue;
            // Both lists grow together: the identifiers become the filter text, the tags are what
            // the field shows.
            IDs.append((*tag)->ID);
            tags.append(*tag);
        }
        // Records without a tag make no filter rather than one that hides every item.
        filter.filterTagID = IDs.isEmpty() ? QString() : IDs.join(QLatin1Char(','));
    } else {
        // Confirming with nothing ticked removes the tag filter.
        filter.filterTagID = QString();
    }
    m_filters->showTags(tags);
    // The picker closes only after its selection has been read, because the list belongs to it.
    closeTagPickerIfShown();
    postFilterChange();
}

void InventoryScreen::genericSelect_Closed(const Notification &notification)
{
    // Only this screen's own pickers are closed; other lists report to their own openers.
    if (m_bulk->takeTagListClosed(notification))
        return;
    Popover *picker = m_selectionTagsPopover;
    // A late report from an earlier picker's list does not match the current one and leaves it
    // open.
    if (picker && picker->isShown() && notification.objectIdentity() == picker->contentWidget())
        closeTagPickerIfShown();
}
