/*
 * Shows the tags with check boxes under a switch that turns tag filtering on. The ticks live in
 * the Store's selectedTagIDs; the model holds a copy that is refreshed after a change. A click on
 * a row's box goes through ChartTagSelection and then back into the model, while a click on the
 * switch is stored and announced at once.
 */
#include "dashboard/TagFilterPopover.h"

#include "dashboard/ChartTagSelection.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/TagSelectionDelegate.h"
#include "widgets/TagSelectionModel.h"

#include <QCheckBox>
#include <QListView>
#include <QVBoxLayout>

namespace {
const QString TagFilterOnKey = QStringLiteral("TagFilterOnKey");

QSet<QString> chosenTags()
{
    const QStringList &IDs = Store::shared().selectedTagIDs;
    return QSet<QString>(IDs.cbegin(), IDs.cend());
}
} // namespace

TagFilterPopover::TagFilterPopover(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    m_filterAllCtl = new QCheckBox(tr("Filter by tags"), this);
    // Connected to clicked, which setChecked() does not emit. Setting the switch off at the end of
    // the constructor therefore neither writes the setting nor posts a notification, and
    // updateRowSelection() has to be called there directly.
    connect(m_filterAllCtl, &QCheckBox::clicked, this, &TagFilterPopover::filterAllChanged);
    layout->addWidget(m_filterAllCtl);

    m_model = new TagSelectionModel(this);
    const auto &root = Store::shared().appData;
    // Without loaded data the model gets no tags and the list stays empty.
    if (root)
        m_model->setTags(listOrEmpty(root->tags));
    m_model->setChosenIDs(chosenTags());
    m_tableView = new QListView(this);
    m_tableView->setAccessibleName(tr("Tags"));
    auto *cell = new TagSelectionDelegate(RowView::Member::TagRowView, m_tableView);
    m_tableView->setItemDelegate(cell);
    m_tableView->setModel(m_model);
    m_tableView->setUniformItemSizes(true);
    connect(cell, &TagSelectionDelegate::checkBoxClicked, this,
            &TagFilterPopover::tagRowCheckHandler);
    layout->addWidget(m_tableView);
    setMinimumSize(260, 320);

    // Every opening starts with the switch off, whatever was stored. The check boxes stay
    // usable; rows are selectable only while the switch is on.
    m_filterAllCtl->setChecked(false);
    updateRowSelection();
}

void TagFilterPopover::updateRowSelection()
{
    const bool on = m_filterAllCtl->isChecked();
    m_tableView->setSelectionMode(on ? QAbstractItemView::SingleSelection
                                     : QAbstractItemView::NoSelection);
    if (!on)
        m_tableView->clearSelection();
}

void TagFilterPopover::tagRowCheckHandler(int row)
{
    const auto tag = m_model->tagAt(row);
    if (!tag)
        return;
    // The new state is the opposite of what the Store holds, not of what the row shows. If
    // tagRowCheck() returns false, the model is left as it was and nothing is posted.
    const bool on = !Store::shared().selectedTagIDs.contains(tag->ID);
    if (!ChartTagSelection::tagRowCheck(row, on))
        return;
    m_model->setChosenIDs(chosenTags());
    if (m_filterAllCtl->isChecked())
        NotificationCenter::defaultCenter().post(Notifications::TagFilterChanged);
}

void TagFilterPopover::filterAllChanged()
{
    // Stored before the post, so an observer that reads the setting finds the new state.
    UserDefaults::standard().setObject(TagFilterOnKey, m_filterAllCtl->isChecked());
    updateRowSelection();
    NotificationCenter::defaultCenter().post(Notifications::TagFilterChanged);
}
