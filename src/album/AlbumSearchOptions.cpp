/*
 * Builds a form of four segmented controls, each tied to one key of the user defaults. The
 * constructor adds a row per option through addControl, which selects the stored segment, then
 * writes each later choice back under the same key and posts albumSearchSettingsChanged. Observers
 * get no value with that notification and find the choice in the defaults.
 */
#include "album/AlbumSearchOptions.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/SegmentedControl.h"

#include <QFormLayout>

AlbumSearchOptions::AlbumSearchOptions(QWidget *parent) : QWidget(parent)
{
    auto *form = new QFormLayout(this);
    form->setContentsMargins(14, 14, 14, 14);
    form->setVerticalSpacing(10);
    m_searchSubject = addControl(form, tr("Search"), "albumIncrementalSearchKey",
                                 {tr("Document Names"), tr("Item Names")});
    m_sortCriteria = addControl(form, tr("Sort"), "albumSortingKey",
                                {tr("None"), tr("Document Name"), tr("Item Name")});
    m_sortOrder =
        addControl(form, tr("Order"), "albumSortingOrderKey", {tr("Ascending"), tr("Descending")});
    m_groupBy = addControl(form, tr("Group"), "albumGroupByKey",
                           {tr("None"), tr("Location"), tr("Room"), tr("Collection")});
}

SegmentedControl *AlbumSearchOptions::addControl(QFormLayout *form, const QString &title,
                                                 const char *key, const QStringList &labels)
{
    auto *control = new SegmentedControl(this);
    control->setSegmentCount(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        control->setLabel(labels[i], i);
    const QString name = QLatin1String(key);
    control->setSelectedSegment(int(UserDefaults::standard().integerForKey(name)));
    // What is stored is the segment's position: Room under Group writes 2, so reordering labels
    // changes the meaning of stored numbers. The write precedes the post so that observers read
    // the new value.
    connect(control, &SegmentedControl::activated, this, [name](int segment) {
        UserDefaults::standard().setObject(name, segment);
        NotificationCenter::defaultCenter().post(Notifications::albumSearchSettingsChanged);
    });
    form->addRow(title, control);
    return control;
}
