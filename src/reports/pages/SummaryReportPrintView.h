#pragma once

#include "reports/pages/GroupedListReport.h"

#include <QStringList>

class Store;

// The summary: the filtered items counted and valued per location and room, without item
// rows, with the grand total on the title page.
class SummaryReportPrintView : public GroupedListReport
{
public:
    SummaryReportPrintView(const ReportRequest &request, const Store &store);

    double totalValue() const { return groups().totalValue(); }

protected:
    QString locationHeading(const QString &key, const SummaryLocationInfo &info) const override;
    QString roomText(const QString &key, const SummaryRoomInfo &info) const override;
    std::optional<QString> locationTotal(const SummaryLocationInfo &info) const override;
    void drawItemRow(QPainter &, int, double) const override {}
    void drawRoomLine(QPainter &painter, int index, const QString &text, double y) const override;
    void drawLocationTotal(QPainter &painter, const QString &text, double y) const override;
    QString totalsTitle() const override;
    std::optional<QString> totalValueString() const override;

private:
    double amountX() const;

    QStringList m_roomAmounts; // in layout order
    ReportTextStyle m_roomValueInfoAttr;
};
