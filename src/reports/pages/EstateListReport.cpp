/*
 * Lists the selected items with their heirs, grouped by location and room. The constructor does
 * all the gathering: it stores one row of texts per item and files the row's index and the item's
 * value under its location and room, then lays the groups out. The overrides supply headings,
 * totals and the drawing of a single row from what was stored, so the store is not read again when
 * drawing.
 */
#include "reports/pages/EstateListReport.h"

#include "model/Contact.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>

namespace {

QString trEstateList(const char *text)
{
    return QCoreApplication::translate("EstateListReport", text);
}

} // namespace

EstateListReport::EstateListReport(const ReportRequest &request, const Store &store)
    : GroupedListReport(request, PageHeightRule::TruncatedPrintable)
{
    const auto &options = std::get<EstateOptions>(request.options);
    m_includeTotalValue = options.includeTotalValue;
    const QList<SelectedItem> selected = ReportItemSelection::select(store, request.filters);
    if (store.appData) {
        const ReportValueIndex values(*store.appData);
        for (const SelectedItem &entry : selected) {
            const InventoryItem &item = *entry.item;
            if (!options.includeAll && item.heirID.isEmpty())
                continue;
            QString heir;
            if (!item.heirID.isEmpty()) {
                // An heir ID that matches no contact leaves the name empty, but the item is still
                // listed.
                if (const auto contact = store.getHeirFromID(item.heirID))
                    heir = contact->name.toString();
            }
            // Taken before the push, so it is the index of the row about to be added. The groups
            // hold this number, so rows must not be reordered or removed afterwards.
            const int row = int(m_rows.size());
            m_rows.push_back({item.Name.toString(), heir});
            mutableGroups().add(entry.LocationName, entry.RoomName, row, values.reportValue(item));
        }
    }
    // Needs the complete groups, so it comes after the loop; it also runs when the store has no
    // data.
    layOutGroups();
}

QString EstateListReport::locationHeading(const QString &key, const SummaryLocationInfo &info) const
{
    return key == ReportGroups::undefinedKey() ? trEstateList("(items with unspecified location)")
                                               : info.locationName;
}

QString EstateListReport::roomText(const QString &key, const SummaryRoomInfo &info) const
{
    return key == ReportGroups::undefinedKey() ? trEstateList("(room not specified)") : info.roomName;
}

// Gives no value at all, not a zero, when totals were not asked for.
std::optional<QString> EstateListReport::locationTotal(const SummaryLocationInfo &info) const
{
    if (!m_includeTotalValue)
        return std::nullopt;
    return ReportNumbers::currency(info.totalValue);
}

void EstateListReport::drawItemRow(QPainter &painter, int index, double y) const
{
    const Row &row = m_rows[std::size_t(index)];
    // With a content width of 500, b is 335: counted from headerStartX, the name runs from 15 to
    // 350 and the heir from 355 to 505.
    const double b = contentWidth() - 165;
    ReportText::drawLine(painter, QPointF(headerStartX + 15, y), b, row.name, m_itemAttr);
    ReportText::drawLine(painter, QPointF(headerStartX + b + 20, y), 150, row.heir, m_snAttr);
}

QString EstateListReport::totalsTitle() const
{
    return m_includeTotalValue ? trEstateList("Total value of listed items: ") : QString();
}

std::optional<QString> EstateListReport::totalValueString() const
{
    if (!m_includeTotalValue)
        return std::nullopt;
    return ReportNumbers::currency(groups().totalValue());
}
