#pragma once

#include "model/StoredText.h"
#include "reports/pages/GroupedListReport.h"

#include <vector>

class InventoryItem;
class Store;
class ReportValueIndex;

// The item list: the filtered items grouped by location and room, a row per item with its
// name, optionally its quantity, and a third column with the serial number, the value or a
// custom field; totals per location and for the whole list.
class ListReport : public GroupedListReport
{
public:
    ListReport(const ReportRequest &request, const Store &store);

    struct Row
    {
        StoredText name; // the item's own, shared
        QString quantity;
        QString thirdColumn;
    };
    const std::vector<Row> &rows() const { return m_rows; }
    double totalValue() const { return groups().totalValue(); }
    // The amount an item adds to the sums, and the one its row shows.
    static double reportAmount(const InventoryItem &item, const ItemListOptions &options,
                               const ReportValueIndex &values);
    static double replacementValue(const InventoryItem &item);

protected:
    QString locationHeading(const QString &key, const SummaryLocationInfo &info) const override;
    QString roomText(const QString &key, const SummaryRoomInfo &info) const override;
    std::optional<QString> locationTotal(const SummaryLocationInfo &info) const override;
    void drawItemRow(QPainter &painter, int row, double y) const override;
    void drawColumnHeadings(QPainter &painter, int page) const override;
    QString totalsTitle() const override;
    std::optional<QString> totalValueString() const override;

private:
    bool customIsNumber() const;
    bool usesReplacement() const;
    bool hasThirdColumn() const;
    double nameColumnWidth() const;
    QString formatAmount(double amount) const;
    QString thirdColumnText(const InventoryItem &item, double amount) const;
    QString customLabel(int field) const;

    ItemListOptions m_options;
    QString m_customLabels[4];
    std::vector<Row> m_rows;
    ReportTextStyle m_columnNameAttr, m_columnNameAttrRight;
};
