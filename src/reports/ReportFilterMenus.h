#pragma once

#include "reports/ReportRequestBuilder.h"

#include <QList>
#include <QString>

// One entry of a filter popup: a record, or the "all" entry with a null identifier.
struct FilterEntry
{
    QString title;
    QString ID;
};

struct FilterMenu
{
    QList<FilterEntry> entries;
    int selected = -1; // the entry shown; -1 only for an empty menu
};

// The filter popups' contents, rebuilt from the store every time the screen appears.
namespace ReportFilterMenus {

// The "all" entry, then every record in order; the entry whose record is `remembered` is
// selected, else the "all" entry (a vanished record reads as "all").
FilterMenu build(const QString &allTitle, const QList<ReportRecordRef> &records,
                 const QString &remembered);
// Packing lists have no "all" entry: the remembered list, else the first one.
FilterMenu buildPacking(const QList<ReportRecordRef> &lists, const QString &remembered);
// The badge shown beside the tag popup for a tag's colour key; "whiteBtnN" for no tag.
QString tagBadgeImage(const QString &hexColorString);

} // namespace ReportFilterMenus
