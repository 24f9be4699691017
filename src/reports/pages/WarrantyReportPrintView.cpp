/*
 * Lists items by the state of their warranty. The constructor selects items, works out each expiry
 * date, keeps either the valid or the expired ones, sorts them, adds up the total and only then
 * lays out the table. Drawing reads the finished rows by index and computes no dates or values of
 * its own.
 */
#include "reports/pages/WarrantyReportPrintView.h"

#include "model/DateUtilities.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QString trWarranty(const char *text)
{
    return QCoreApplication::translate("WarrantyReportPrintView", text);
}

const WarrantyOptions &optionsOf(const ReportRequest &request)
{
    // The request must carry warranty options; std::get throws if it holds another kind.
    return std::get<WarrantyOptions>(request.options);
}

ColumnTableReport::Columns columnsOf(const WarrantyOptions &o)
{
    // The order is positional: location, room, serial number, value.
    return {o.includeLocation, o.includeRoom, o.includeSN, o.includeValue};
}

} // namespace

// The base class is built before m_options, so its arguments read the options from the request and
// not from the member.
WarrantyReportPrintView::WarrantyReportPrintView(const ReportRequest &request, const Store &store)
    : ColumnTableReport(request,
                        (optionsOf(request).includeExpired ? trWarranty("%1 - expired warranty")
                                                           : trWarranty("%1 - valid warranty"))
                            .arg(request.subTitle),
                        columnsOf(optionsOf(request)),
                        {trWarranty("Item name, warranty information"),
                         trWarranty("Location, Room, SN"), trWarranty("Expire date")},
                        standardFrame(request)),
      m_options(optionsOf(request))
{
    const StoreRoot noData;
    const ReportValueIndex values(store.appData ? *store.appData : noData);
    std::vector<std::pair<Row, double>> listed;
    for (const SelectedItem &entry : ReportItemSelection::select(store, request.filters)) {
        const InventoryItem &item = *entry.item;
        const int term = intValue(item.warrantyTerm);
        // Items without a warranty term of at least 1 appear in neither the valid nor the expired
        // list.
        if (term < 1)
            continue;
        // Without a purchase date the expiry stays invalid, and the item therefore counts as
        // expired.
        const QDateTime expiry = item.purchaseTS.isValid()
                                     ? DateUtilities::nextMonth(item.purchaseTS, term)
                                     : QDateTime();
        const bool valid = expiry.isValid() && DateUtilities::isInFuture(expiry);
        // Skips the half that was not asked for. With includeExpired set, a valid item gives true
        // == true and is left out, while an expired one gives false == true and stays. The two
        // kinds are never mixed.
        if (valid == m_options.includeExpired)
            continue;
        Row row{item.Name.toString(),
                intValue(item.quantity),
                QStringLiteral("%1-%2").arg(ReportText::isolated(item.warrantyIssuer.toString()),
                                            ReportText::isolated(item.warrantyContract.toString())),
                entry.LocationName,
                entry.RoomName,
                item.serialNumber.isNull() ? std::nullopt
                                           : std::optional<QString>(item.serialNumber),
                expiry,
                !valid};
        // The value travels beside its row, so the sort cannot separate the two.
        listed.emplace_back(std::move(row), values.reportValue(item));
    }
    // Returns a reference, so comparing does not copy strings. Any sort setting other than 1 or 2
    // sorts by name.
    const auto key = [this](const Row &row) -> const QString & {
        switch (m_options.firstSortBy) {
        case 1:
            return row.LocationName;
        case 2:
            return row.RoomName;
        default:
            return row.Name;
        }
    };
    std::stable_sort(listed.begin(), listed.end(), [&](const auto &a, const auto &b) {
        const int order = key(a.first).compare(key(b.first), Qt::CaseInsensitive);
        // Descending order swaps the comparison instead of negating it. Equal keys such as "Ann"
        // and "ann" then compare as equal both ways and keep the order of the selection.
        return m_options.isAscending ? order < 0 : order > 0;
    });
    m_rows.reserve(listed.size());
    for (auto &[row, value] : listed) {
        m_rows.push_back(std::move(row));
        // Values up to 0.5 are left out of the sum: 120 and 0.5 give 120. Without the value column
        // the total stays 0.
        if (m_options.includeValue && value > 0.5)
            m_total += value;
    }
    // Comes last because it needs the final number of rows.
    layOut(int(m_rows.size()), 3, m_options.includeValue ? std::optional<double>(2) : std::nullopt);
}

void WarrantyReportPrintView::drawRow(QPainter &painter, int index, double y) const
{
    const Row &row = m_rows[std::size_t(index)];
    const double rowH = tableRowHeight();
    // The name is cut before the quantity is added, so a long name does not push out the "(x3)".
    QString name = cut(row.Name, 70);
    if (row.quantity >= 2)
        name = QStringLiteral("%1 (x%2)").arg(ReportText::isolated(name)).arg(row.quantity);
    ReportText::drawClipped(painter, QRectF(nameX(), y - 12, ColumnW_NAME(), 2 * rowH), name,
                            m_logRowAttrWrap, 0);
    ReportText::drawClipped(painter, QRectF(nameX(), y + 2 * rowH - 15, 2 * ColumnW_NAME(), rowH),
                            cut(row.details, 140), m_logRowAttrWrap, 0);
    if (row.hasDetailsRule()) {
        // Saved and restored so that the thin grey pen does not carry over to later drawing.
        painter.save();
        painter.setPen(QPen(QColor::fromRgbF(0.6, 0.6, 0.6, 1.0), 0.1));
        const double yh = std::trunc(y + rowH + 2);
        painter.drawLine(QPointF(nameX(), yh), QPointF(2 * ColumnW_NAME(), yh));
        painter.restore();
    }
    drawLocationCell(painter, y, row.LocationName, row.RoomName, row.serialNumber);
    // The expiry date stands in the value column, so it is printed only when that column is
    // included; an invalid date leaves the cell blank.
    if (columns().includeValue && row.expireTS.isValid())
        ReportText::drawLine(
            painter, QPointF(valueX(), y), ColumnW_VALUE,
            LocaleDates::mediumDate(LocaleProvider::current().locale(), row.expireTS.date()),
            m_logRowAttrR);
}

void WarrantyReportPrintView::drawTotal(QPainter &painter, double y) const
{
    ReportText::drawLine(painter, QPointF(totalLabelX(), y), ColumnW_LOCATION,
                         trWarranty("Total value:"), m_totalRowAttr);
    ReportText::drawLine(painter, QPointF(valueX(), y), ColumnW_VALUE,
                         ReportNumbers::currency(m_total), m_totalRowAttr);
}
