#pragma once

#include "reports/pages/ColumnTableReport.h"

#include <QDateTime>

#include <vector>

class Store;

// The items whose warranty is still valid, or with the expired option has run out: name and
// quantity over issuer and contract, location, room and serial number, the expiry date, and
// the total of the listed values.
class WarrantyReportPrintView : public ColumnTableReport
{
public:
    WarrantyReportPrintView(const ReportRequest &request, const Store &store);

    struct Row
    {
        QString Name;
        int quantity = 0;
        QString details; // issuer-contract
        QString LocationName, RoomName;
        std::optional<QString> serialNumber;
        QDateTime expireTS;
        bool expired = false;
        // A thin rule under the details when the reader sees at least three characters.
        bool hasDetailsRule() const { return ReportText::visibleLength(details) >= 3; }
    };
    const std::vector<Row> &rows() const { return m_rows; }
    double totalValue() const { return m_total; }

protected:
    void drawRow(QPainter &painter, int index, double y) const override;
    void drawTotal(QPainter &painter, double y) const override;

private:
    WarrantyOptions m_options;
    std::vector<Row> m_rows;
    double m_total = 0;
};
