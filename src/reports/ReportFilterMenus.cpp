/*
 * Turns lists of records into popup entries with the index to show, and picks the badge for a
 * tag's colour. The builders look for the remembered identifier while they append, so a match is
 * the last entry at that moment, and the first match is kept.
 */
#include "reports/ReportFilterMenus.h"

namespace ReportFilterMenus {

FilterMenu build(const QString &allTitle, const QList<ReportRecordRef> &records,
                 const QString &remembered)
{
    FilterMenu menu;
    menu.entries.reserve(records.size() + 1);
    menu.entries.append({allTitle, QString()});
    menu.selected = 0;
    for (const ReportRecordRef &record : records) {
        menu.entries.append({record.name, record.ID});
        // Qt treats a null string as equal to an empty one, hence the separate null test. If the
        // second record matches, the menu holds three entries by then and the index is 2.
        if (menu.selected == 0 && !remembered.isNull() && record.ID == remembered)
            menu.selected = int(menu.entries.size()) - 1;
    }
    return menu;
}

FilterMenu buildPacking(const QList<ReportRecordRef> &lists, const QString &remembered)
{
    FilterMenu menu;
    for (const ReportRecordRef &list : lists) {
        menu.entries.append({list.name, list.ID});
        if (menu.selected < 0 && !remembered.isNull() && list.ID == remembered)
            menu.selected = int(menu.entries.size()) - 1;
    }
    if (menu.selected < 0 && !menu.entries.isEmpty())
        menu.selected = 0;
    return menu;
}

QString tagBadgeImage(const QString &hexColorString)
{
    static const char *const keys[] = {"BLUE",  "ORANGE", "RED",   "GRAY",
                                       "GREEN", "PINK",   "WHITE", "YELLOW"};
    for (const char *key : keys) {
        // The match is case-sensitive: "BLUE" gives "blueBtnS", while "blue" falls through to the
        // white badge.
        if (hexColorString == QLatin1String(key))
            return hexColorString.toLower() + QStringLiteral("BtnS");
    }
    return QStringLiteral("whiteBtnN");
}

} // namespace ReportFilterMenus
