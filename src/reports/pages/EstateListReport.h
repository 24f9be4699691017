#pragma once

#include "reports/pages/GroupedListReport.h"

#include <vector>

class Store;

// The estate report as an item list: the filtered items (only those left to an heir, unless
// all are asked for) grouped by location and room in the store's order, each with the name of
// its heir.
class EstateListReport : public GroupedListReport
{
public:
    EstateListReport(const ReportRequest &request, const Store &store);

    struct Row
    {
        QString name;
        QString heir;
    };
    const std::vector<Row> &rows() const { return m_rows; }

protected:
    QString locationHeading(const QString &key, const SummaryLocationInfo &info) const override;
    QString roomText(const QString &key, const SummaryRoomInfo &info) const override;
    std::optional<QString> locationTotal(const SummaryLocationInfo &info) const override;
    void drawItemRow(QPainter &painter, int row, double y) const override;
    QString totalsTitle() const override;
    std::optional<QString> totalValueString() const override;

private:
    bool m_includeTotalValue = false;
    std::vector<Row> m_rows;
};
