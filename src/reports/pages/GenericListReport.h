#pragma once

#include "reports/PDFReportTableDefinition.h"
#include "reports/pages/ColumnTableReport.h"

#include <memory>
#include <vector>

class Store;

struct GenericListOptions
{
    int firstSortBy = 0; // kept; the rows keep the store's order
    bool includeLocation = false, includeRoom = false, includeSN = false, includeValue = false;
};

// A plain item table in the store's order: name, location, room and serial number, and the
// value, closed by a total line. No screen makes it; its table definition names its columns.
class GenericListReport : public ColumnTableReport
{
public:
    // Reads the location, room and tag filters of the request; a collection filter is ignored.
    GenericListReport(const ReportRequest &request, const GenericListOptions &options,
                      const Store &store);

    struct Row
    {
        QString Name, LocationName, RoomName;
        std::optional<QString> serialNumber;
        std::optional<double> value; // shown and totalled when above 0.5
    };
    const std::vector<Row> &rows() const { return m_rows; }
    double totalValue() const { return m_total; }
    std::shared_ptr<PDFReportTableDefinition> rTable() const { return m_rTable; }
    void setRTable(std::shared_ptr<PDFReportTableDefinition> table) { m_rTable = std::move(table); }

protected:
    void drawRow(QPainter &painter, int index, double y) const override;
    void drawTotal(QPainter &painter, double y) const override;

private:
    static Frame genericFrame(const ReportRequest &request);
    static std::shared_ptr<PDFReportTableDefinition> makeTableDefinition();

    GenericListOptions m_options;
    std::vector<Row> m_rows;
    double m_total = 0;
    std::shared_ptr<PDFReportTableDefinition> m_rTable;
};
