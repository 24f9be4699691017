/*
 * Builds the summary by adding the selected items to location and room groups, then throwing the
 * item rows away and keeping counts and sums. The constructor does all the gathering, formats the
 * room amounts and starts the layout; the overrides then supply texts and draw single lines from
 * those stored results.
 */
#include "reports/pages/SummaryReportPrintView.h"

#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace {

QString trSummary(const char *text)
{
    return QCoreApplication::translate("SummaryReportPrintView", text);
}

} // namespace

SummaryReportPrintView::SummaryReportPrintView(const ReportRequest &request, const Store &store)
    : GroupedListReport(request, PageHeightRule::TruncatedPrintable)
{
    m_locationNameAttr = ReportText::style(ReportFace::Bold, 13);
    m_roomInfoAttr = ReportText::style(ReportFace::Light, 12);
    m_roomValueInfoAttr = ReportText::style(ReportFace::Light, 12, Qt::black, Qt::AlignRight);
    m_locationValueInfoAttr = ReportText::style(ReportFace::Bold, 12, Qt::black, Qt::AlignRight);

    const StoreRoot noData;
    // A store without data is valued against an empty root, which leaves each item at its purchase
    // price or 0.
    const ReportValueIndex values(store.appData ? *store.appData : noData);
    int row = 0;
    for (const SelectedItem &entry : ReportItemSelection::select(store, request.filters))
        mutableGroups().add(entry.LocationName, entry.RoomName, row++,
                            values.reportValue(*entry.item));
    // Counts and sums only: the summary lists no item.
    for (auto &[key, location] : mutableGroups().locationDictionary()) {
        // The rows are cleared only after the adding is done, so totals and counts already include
        // them. The amounts are appended in map order, locations first and rooms within them, and
        // drawRoomLine relies on the same order for its index.
        for (auto &[roomKey, room] : location.roomDictionary) {
            room.itemDictionary.clear();
            m_roomAmounts.append(ReportNumbers::currency(room.totalValue));
        }
    }
    // Has to follow the clearing, so that the layout starts from groups without item rows.
    layOutGroups();
}

QString SummaryReportPrintView::locationHeading(const QString &key,
                                                const SummaryLocationInfo &info) const
{
    // The key marks the group without a location; its stored name is not used.
    const QString name = key == ReportGroups::undefinedKey()
                             ? trSummary("(items with unspecified location)")
                             : info.locationName;
    // Adds up the rooms, so rooms with 3 and 2 items give a heading count of 5.
    int count = 0;
    for (const auto &[roomKey, room] : info.roomDictionary)
        count += room.numberOfItems;
    // The count is filled in by translate and the name only afterwards, so a name that contains %n
    // is printed unchanged.
    return QCoreApplication::translate("SummaryReportPrintView", "%1 - %n item(s)", nullptr, count)
        .arg(ReportText::isolated(name));
}

QString SummaryReportPrintView::roomText(const QString &key, const SummaryRoomInfo &info) const
{
    const QString name =
        key == ReportGroups::undefinedKey() ? trSummary("(not specified)") : info.roomName;
    // Both values go in with one call, so a room name containing %2 is not taken for a
    // placeholder.
    return QStringLiteral("%1 - (%2)")
        .arg(ReportText::isolated(name), QString::number(info.numberOfItems));
}

std::optional<QString> SummaryReportPrintView::locationTotal(const SummaryLocationInfo &info) const
{
    return ReportNumbers::currency(info.totalValue);
}

double SummaryReportPrintView::amountX() const
{
    // Room texts take seven tenths of the width less 60. On a page 600 wide that is 378, so
    // amounts start at 423 and have 162 left, ending at 585.
    return 45 + (pageWidth() - 60) * 7 / 10;
}

void SummaryReportPrintView::drawRoomLine(QPainter &painter, int index, const QString &text,
                                          double y) const
{
    const double w = pageWidth() - 60;
    ReportText::drawLine(painter, QPointF(45, y), w * 7 / 10, text, m_roomInfoAttr);
    // The index runs over the rooms of all locations, not within one, and must stay inside
    // m_roomAmounts.
    ReportText::drawLine(painter, QPointF(amountX(), y), w - w * 7 / 10, m_roomAmounts[index],
                         m_roomValueInfoAttr);
}

void SummaryReportPrintView::drawLocationTotal(QPainter &painter, const QString &text,
                                               double y) const
{
    const double right = pageWidth() - headerStartX;
    // The rule lies 20 above the text position, cut to a whole coordinate, and spans just the
    // amount column.
    strokeRule(painter, std::trunc(y - 20), amountX(), right);
    ReportText::drawLine(painter, QPointF(amountX(), y), right - amountX(), text,
                         m_locationValueInfoAttr);
}

QString SummaryReportPrintView::totalsTitle() const
{
    return trSummary("Total value of listed items: ");
}

std::optional<QString> SummaryReportPrintView::totalValueString() const
{
    return ReportNumbers::currency(groups().totalValue());
}
