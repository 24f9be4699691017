/*
 * Builds a table of items with optional place, serial number and value columns, and a total below.
 * The constructor sets up the column headings and frame through the base class, turns the selected
 * items into rows while adding up the values, and lays out the table once the number of rows is
 * known. Drawing then works from the stored rows and total alone.
 */
#include "reports/pages/GenericListReport.h"

#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

GenericListReport::GenericListReport(const ReportRequest &request,
                                     const GenericListOptions &options, const Store &store)
    : ColumnTableReport(
          request, request.subTitle,
          {options.includeLocation, options.includeRoom, options.includeSN, options.includeValue},
          {QCoreApplication::translate("GenericListReport", "Item name"),
           QCoreApplication::translate("GenericListReport", "Location, Room, SN"),
           QCoreApplication::translate("GenericListReport", "Value")},
          genericFrame(request)),
      m_options(options)
{
    ReportFilters filters = request.filters;
    filters.collectionID.clear();
    // Used when the store has no data, so that values can be built either way. It is declared
    // first and so outlives values.
    const StoreRoot noData;
    const ReportValueIndex values(store.appData ? *store.appData : noData);
    for (const SelectedItem &entry : ReportItemSelection::select(store, filters)) {
        const InventoryItem &item = *entry.item;
        // Only a null serial number counts as missing; an empty one that is not null is kept as an
        // empty text.
        Row row{item.Name.toString(), entry.LocationName, entry.RoomName,
                item.serialNumber.isNull() ? std::nullopt
                                           : std::optional<QString>(item.serialNumber),
                std::nullopt};
        const std::optional<double> monthly = values.monthlyValue(item.ID);
        // A monthly value wins even when it is zero: with 0 monthly and a purchase price of 300,
        // the row shows no value, because 0 fails the test below and the price is not tried.
        const std::optional<double> value =
            monthly ? monthly : std::optional<double>(item.purchasePrice);
        // Exactly 0.5 is left out, 0.51 is shown. The row keeps its value even without a value
        // column, but the total then stays 0.
        if (value && *value > 0.5) {
            row.value = value;
            if (m_options.includeValue)
                m_total += *value;
        }
        m_rows.push_back(std::move(row));
    }
    layOut(int(m_rows.size()), 2, m_options.includeValue ? std::optional<double>(2) : std::nullopt);
    m_rTable = makeTableDefinition();
}

// Runs while the base class is being constructed, before m_options and the other members exist. It
// is static and must stay independent of them.
ColumnTableReport::Frame GenericListReport::genericFrame(const ReportRequest &)
{
    Frame frame;
    frame.customTitleY = 17;
    frame.customTitleStyle = ReportText::style(ReportFace::Regular, 12.5,
                                               QColor::fromRgbF(0.25, 0.25, 0.25), Qt::AlignRight);
    // Formatted once when the report is made, so drawing it later does not change the time shown.
    frame.footerLeft =
        LocaleProvider::current().locale().toString(Clock::current().now(), QLocale::ShortFormat);
    return frame;
}

std::shared_ptr<PDFReportTableDefinition> GenericListReport::makeTableDefinition()
{
    auto table = std::make_shared<PDFReportTableDefinition>();
    table->RowSeparatorLineThickness = 0.1;
    // Columns is empty until this call and must exist before columns are pushed into it.
    table->Columns.emplace();
    // These names are not translated, unlike the headings given to the base class.
    for (const char *name : {"Item name", "Location, Room, SN", "Value"}) {
        PDFReportColumnDefinition column;
        column.Name = QLatin1String(name);
        column.ColumnType = 1;
        column.NumberOfLines = 1;
        column.FontName = QLatin1String("");
        column.FgColor = QColor(Qt::red);
        table->Columns->push_back(std::move(column));
    }
    return table;
}

void GenericListReport::drawRow(QPainter &painter, int index, double y) const
{
    const Row &row = m_rows[std::size_t(index)];
    // The name's box begins 12 above the row's y and is two table rows high, which gives a long
    // name room to wrap.
    ReportText::drawClipped(painter, QRectF(nameX(), y - 12, ColumnW_NAME(), 2 * tableRowHeight()),
                            row.Name, m_logRowAttrWrap, 0);
    drawLocationCell(painter, y, row.LocationName, row.RoomName, row.serialNumber);
    // Both tests are needed: a row can hold a value while the column is off, and lack one while it
    // is on.
    if (m_options.includeValue && row.value)
        ReportText::drawLine(painter, QPointF(valueX(), y), ColumnW_VALUE,
                             ReportNumbers::currency(*row.value), m_logRowAttrR);
}

void GenericListReport::drawTotal(QPainter &painter, double y) const
{
    ReportText::drawLine(painter, QPointF(totalLabelX(), y), ColumnW_LOCATION,
                         QCoreApplication::translate("GenericListReport", "Total value:"),
                         m_totalRowAttr);
    ReportText::drawLine(painter, QPointF(valueX(), y), ColumnW_VALUE,
                         ReportNumbers::currency(m_total), m_totalRowAttr);
}
