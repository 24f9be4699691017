#pragma once

#include "reports/TitlePageReport.h"
#include "reports/pages/ReportGroups.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Store;
class QSvgRenderer;

// The items of one packing list as a check-list: one or two empty boxes, the name and, as
// chosen, the weight or the value; under location headings or in the list's own order, with
// a total per location (or for the list) and a grand total when a value column is shown. The
// lines are placed once, when the report is made.
class PackingReport : public TitlePageReport
{
public:
    PackingReport(const ReportRequest &request, const Store &store);
    ~PackingReport() override;

    struct Row
    {
        QString name;
        std::optional<double> weight;
        double value = 0;
    };
    enum class LineKind { LocationHeading, Item, Total, GrandTotal };
    struct PlacedLine
    {
        int page;
        double y; // page-relative baseline
        LineKind kind;
        int index; // heading, row or total
    };

    const std::vector<Row> &rows() const { return m_rows; }
    const std::vector<PlacedLine> &placedLines() const { return m_lines; }
    const QString &unit() const { return m_unit; }
    double grandTotal() const { return m_grandTotal; }
    bool hasValueColumn() const { return m_options.includeWeight || m_options.includeValue; }

    static constexpr double locationNameH = 20, locationInfoH = 30, roomTableOffset = 5, itemH = 20,
                            itemSpacing = 3;

protected:
    bool hasContent() const override { return !m_rows.empty(); }
    void drawReport(QPainter &painter, int page) const override;

private:
    void layOut(const std::vector<std::pair<QString, QList<int>>> &sections);
    QString formatTotal(double total) const;
    void drawLine(QPainter &painter, const PlacedLine &line) const;
    void drawRow(QPainter &painter, const Row &row, double y) const;

    PackingOptions m_options;
    QString m_unit;
    std::vector<Row> m_rows;
    std::vector<PlacedLine> m_lines;
    QStringList m_headings, m_totals;
    double m_grandTotal = 0;
    mutable std::unique_ptr<QSvgRenderer> m_box;
    ReportTextStyle m_locationNameAttr, m_itemAttr, m_snAttr, m_locationValueInfoAttr;
};
