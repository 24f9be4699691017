/*
 * Lets the user narrow the pie chart by location, room, collection and tag through four combo
 * boxes. The constructor builds the widgets, then fills each box from the shared store and
 * preselects the stored filter. A user's pick runs through a change handler that first turns the
 * box's index into a record and then posts one notification, after which observers read the chosen
 * records back from the popover. Each box and its record list must stay in step: entry 0 means
 * "all" and entry n stands for record n - 1.
 */
#include "dashboard/PieChartFilterPopover.h"

#include "dashboard/PieChartSettings.h"
#include "items/ItemFilterChoices.h"
#include "model/Collection.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Store.h"
#include "model/Tag.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/ImageCatalog.h"
#include "widgets/Popover.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int badgeSize = 16;

// Reads one list of the store's root, named by a pointer to member, so one function serves all
// four record types. Without loaded data it gives an empty list, and a box then holds just its
// "all" entry.
template <typename T> QList<std::shared_ptr<T>> storeList(RecordList<T> StoreRoot::*member)
{
    const auto &root = Store::shared().appData;
    return root ? listOrEmpty((*root).*member) : QList<std::shared_ptr<T>>();
}
} // namespace

// buildView() must come first, as viewDidLoad() fills the combo boxes and sets the badge that it
// creates.
PieChartFilterPopover::PieChartFilterPopover(QWidget *parent) : QWidget(parent)
{
    buildView();
    viewDidLoad();
}

void PieChartFilterPopover::buildView()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_locations.popup = new QComboBox(this);
    m_rooms.popup = new QComboBox(this);
    m_collections.popup = new QComboBox(this);
    m_tags.popup = new QComboBox(this);
    m_tagImage = new QLabel(this);
    m_tagImage->setFixedSize(badgeSize, badgeSize);
    auto *tagRow = new QHBoxLayout;
    tagRow->addWidget(m_tags.popup, 1);
    tagRow->addWidget(m_tagImage);
    form->addRow(tr("Location:"), m_locations.popup);
    form->addRow(tr("Room:"), m_rooms.popup);
    form->addRow(tr("Collection:"), m_collections.popup);
    form->addRow(tr("Tag:"), tagRow);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    m_clearButton = new QPushButton(tr("Clear"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setDefault(true);
    buttons->addWidget(m_clearButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    // Gives the badge its neutral picture from the start; viewDidLoad() replaces it just when a
    // stored tag is found.
    setTagImage(ItemFilterChoices::noColorImageName());

    // QComboBox::activated comes from a user's pick and not from setCurrentIndex(). So fill() and
    // clearAction() can move the boxes without running these handlers; with currentIndexChanged,
    // filling the boxes would already post filter changes.
    connect(m_locations.popup, &QComboBox::activated, this,
            &PieChartFilterPopover::locationChangeAction);
    connect(m_rooms.popup, &QComboBox::activated, this, &PieChartFilterPopover::roomChangeAction);
    connect(m_collections.popup, &QComboBox::activated, this,
            &PieChartFilterPopover::collectionChangeAction);
    connect(m_tags.popup, &QComboBox::activated, this, &PieChartFilterPopover::tagChangeAction);
    connect(m_clearButton, &QPushButton::clicked, this, &PieChartFilterPopover::clearAction);
    connect(m_okButton, &QPushButton::clicked, this, &PieChartFilterPopover::okAction);
    connect(m_cancelButton, &QPushButton::clicked, this, &PieChartFilterPopover::cancelAction);
}

// Rebuilds one box and its records together and restores the stored choice. A stored identifier
// that matches no record, such as that of a deleted one, leaves the box on "all" with a null
// selection.
template <typename T>
void PieChartFilterPopover::fill(Choice<T> &choice, const QList<std::shared_ptr<T>> &records,
                                 const QString &allTitle, const QString &storedID)
{
    choice.popup->clear();
    choice.records.clear();
    choice.selected.reset();
    choice.popup->addItem(allTitle);
    int remembered = 0;
    for (const auto &record : records) {
        // A null record is left out of both the list and the box; skipping it in one alone would
        // shift all later entries against their records.
        if (!record)
            continue;
        choice.records.append(record);
        choice.popup->addItem(record->name.toString());
        // The first match wins when an identifier occurs twice, since remembered is no longer 0
        // after it. The size is read after the append, so it equals the box index: a match on the
        // second record gives 2, with 0 being "all".
        if (!storedID.isNull() && record->ID == storedID && remembered == 0) {
            remembered = int(choice.records.size());
            choice.selected = record;
        }
    }
    choice.popup->setCurrentIndex(remembered);
}

// Starts from the saved filters, not from what a chart currently shows, and posts nothing, so
// opening the popover does not by itself report a change.
void PieChartFilterPopover::viewDidLoad()
{
    const PieChartData::Filters stored = PieChartSettings::storedFilters();
    fill(m_locations, storeList(&StoreRoot::locations), tr(" - All Locations -"), stored.location);
    fill(m_rooms, storeList(&StoreRoot::rooms), tr(" - All Rooms -"), stored.room);
    fill(m_collections, storeList(&StoreRoot::collections), tr(" - All Collections -"),
         stored.collection);
    // This first title is shown as it stands, in every language.
    fill(m_tags, storeList(&StoreRoot::tags), QStringLiteral(" - All Tags -"), stored.tag);
    if (m_tags.selected)
        setTagImage(
            ItemFilterChoices::tagColorImageName(m_tags.selected->hexColorString.toString()));
}

// Turns the box's current index into the selected record: index 3 picks records.at(2). Index 0
// ("all") and -1 (nothing current) both leave the selection null, which the accessors pass on as
// "all".
template <typename T> void PieChartFilterPopover::take(Choice<T> &choice)
{
    choice.selected.reset();
    const int index = choice.popup->currentIndex();
    if (index >= 1 && index <= choice.records.size())
        choice.selected = choice.records.at(index - 1);
}

// Keeps the name beside the picture so that tagImageName() tells what the badge shows; set the
// badge through here, or the two drift apart. The pixmap is asked for at the widget's device pixel
// ratio to stay sharp on high-density screens.
void PieChartFilterPopover::setTagImage(const QString &name)
{
    m_tagImageName = name;
    m_tagImage->setPixmap(
        ImageCatalog::icon(name).pixmap(QSize(badgeSize, badgeSize), devicePixelRatioF()));
}

void PieChartFilterPopover::locationChangeAction()
{
    // The selection is updated before the post, so an observer that reads selectedLocationRow() in
    // response finds the new choice. The other change handlers keep the same order.
    take(m_locations);
    NotificationCenter::defaultCenter().post(Notifications::PieChartItemFilterChangeEvent);
}

void PieChartFilterPopover::roomChangeAction()
{
    take(m_rooms);
    NotificationCenter::defaultCenter().post(Notifications::PieChartItemFilterChangeEvent);
}

void PieChartFilterPopover::collectionChangeAction()
{
    take(m_collections);
    NotificationCenter::defaultCenter().post(Notifications::PieChartItemFilterChangeEvent);
}

void PieChartFilterPopover::tagChangeAction()
{
    take(m_tags);
    // " - All Tags -" leaves the badge as it was.
    if (m_tags.selected)
        setTagImage(
            ItemFilterChoices::tagColorImageName(m_tags.selected->hexColorString.toString()));
    NotificationCenter::defaultCenter().post(Notifications::PieChartItemFilterChangeEvent);
}

// Moving the boxes to 0 does not emit activated, so the four selections have to be reset by hand
// here. In return the whole clearing is reported by a single notification instead of four, posted
// once all choices are null.
void PieChartFilterPopover::clearAction()
{
    setTagImage(ItemFilterChoices::noColorImageName());
    for (QComboBox *popup : {m_locations.popup, m_rooms.popup, m_collections.popup, m_tags.popup})
        popup->setCurrentIndex(0);
    m_locations.selected.reset();
    m_rooms.selected.reset();
    m_collections.selected.reset();
    m_tags.selected.reset();
    NotificationCenter::defaultCenter().post(Notifications::PieChartItemFilterChangeEvent);
}

// Has nothing to apply, as each change handler has already reported its choice.
void PieChartFilterPopover::okAction()
{
    Popover::closeWindowContaining(this);
}

void PieChartFilterPopover::cancelAction()
{
    // Every change was reported as it was made; there is nothing to undo.
    Popover::closeWindowContaining(this);
}
