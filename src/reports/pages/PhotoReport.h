#pragma once

#include "reports/TitlePageReport.h"
#include "reports/pages/ReportGroups.h"

#include <QStringList>

#include <vector>

class Store;

// The pictures of item documents, grouped by location and then by room or collection, three
// to a row with their captions. The layout is placed once, when the report is made; drawing a
// page decodes only the pictures on that page, at the size they are printed.
class PhotoReport : public TitlePageReport
{
public:
    PhotoReport(const ReportRequest &request, const Store &store);

    struct Row
    {
        QString path;
        QString thumbnail; // printed when the file has no picture
        QString ItemName;
        QString name; // the document's
        int quantity = 0;
    };
    enum class LineKind { LocationHeading, GroupHeading, Picture };
    struct PlacedLine
    {
        int page;
        double y; // page-relative: a heading's baseline, a picture's top
        double x;
        LineKind kind;
        int index; // heading text or row
    };

    const std::vector<Row> &rows() const { return m_rows; }
    const std::vector<PlacedLine> &placedLines() const { return m_lines; }
    double maxImageW() const;
    double photoSizeMultiplier() const { return m_photoSizeMultiplier; }

    static constexpr double imageHSpacing = 10, imageVSpacing = 35, maxImageH = 150;

protected:
    bool hasContent() const override { return !m_rows.empty(); }
    void drawReport(QPainter &painter, int page) const override;

private:
    void collectRows(const Store &store, ReportGroups &groups);
    void layOut(const ReportGroups &groups);
    void drawLine(QPainter &painter, const PlacedLine &line) const;

    PhotoOptions m_options;
    double m_photoSizeMultiplier = 3;
    std::vector<Row> m_rows;
    std::vector<PlacedLine> m_lines;
    QStringList m_headings;
    ReportTextStyle m_locationNameAttr, m_roomInfoAttr, m_photoTitleFontAttr;
};
