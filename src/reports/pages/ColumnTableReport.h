#pragma once

#include "reports/ReportOptions.h"
#include "reports/ReportPageView.h"
#include "reports/ReportText.h"

#include <optional>
#include <vector>

// The frame of the table reports without a title page: a compact title block on page 0, a
// heading row on every page and numbered row blocks of a fixed number of lines under four
// columns (number, name, location, value). The name column widens over an omitted column.
// Rows and the total line are placed once, when the report is made.
class ColumnTableReport : public ReportPageView
{
public:
    struct Columns
    {
        bool includeLocation = false, includeRoom = false, includeSN = false;
        bool includeValue = false;
    };
    struct Headings
    {
        QString name, location, value;
    };
    struct Frame
    {
        std::optional<QString> filterLine; // nothing: the report has no filter line
        double customTitleY = 12;
        ReportTextStyle customTitleStyle;
        QString footerLeft;
    };

    // The filter line, the thin right-aligned custom title and today's date in the footer.
    static Frame standardFrame(const ReportRequest &request);

    ColumnTableReport(const ReportRequest &request, const QString &subTitle, const Columns &columns,
                      const Headings &headings, Frame frame);

    static constexpr double headerStartX = 15, columnSpacing = 5, ColumnW_ROWNUM = 25,
                            ColumnW_LOCATION = 210, ColumnW_VALUE = 90, rowSpacing = 0;

    double ColumnW_NAME() const { return m_nameWidth; }
    bool hasLocationColumn() const;
    double nameX() const { return headerStartX + ColumnW_ROWNUM + columnSpacing; }
    double locationX() const { return nameX() + m_nameWidth + columnSpacing; }
    double valueX() const;
    double totalLabelX() const;
    double tableRowHeight() const { return m_tableRowHeight; }
    double tableHeaderHeight() const { return m_tableHeaderHeight; }
    // The subtitle as drawn: cut with "...)" when wider than the page.
    const QString &shownSubtitle() const { return m_shownSubtitle; }

    struct Placed
    {
        int page;
        double y; // page-relative
    };
    const std::vector<Placed> &placedRows() const { return m_rows; }
    const std::optional<Placed> &placedTotal() const { return m_total; }

    // `text` cut to its first `length` characters followed by " ..." when it is longer; a
    // surrogate pair is never split.
    static QString cut(const QString &text, int length);

protected:
    // Places the rows and the total line and counts the pages; a member calls it last in its
    // constructor.
    void layOut(int rowCount, int linesPerRow, std::optional<double> totalOffsetInRows);

    // Draws row `index`, numbered `index` + 1, at absolute baseline y `y`.
    virtual void drawRow(QPainter &painter, int index, double y) const = 0;
    // Draws the total line with its top at absolute y `y`.
    virtual void drawTotal(QPainter &, double) const {}

    void drawReport(QPainter &painter, int page) const override;

    const Columns &columns() const { return m_columns; }
    void drawLocationCell(QPainter &painter, double y, const QString &locationName,
                          const QString &roomName, const std::optional<QString> &serial) const;

    QColor m_titleColor;
    ReportTextStyle m_logRowAttrL, m_logRowAttrWrap, m_logRowAttrR, m_totalRowAttr;

private:
    void drawPageDetails(QPainter &painter, int page) const;

    ReportRequest m_request;
    Columns m_columns;
    Headings m_headings;
    Frame m_frame;
    double m_nameWidth = 200;
    QString m_shownSubtitle;
    ReportTextStyle m_titleStyle, m_subtitleStyle, m_filterStyle, m_headStyle, m_headStyleR,
        m_footerStyle;
    double m_titleHeight = 0, m_subtitleHeight = 0, m_filterHeight = 0, m_tableHeaderHeight = 0,
           m_tableRowHeight = 0;
    double m_firstRowY0 = 0, m_firstRowY = 0;
    int m_linesPerRow = 3;
    std::vector<Placed> m_rows;
    std::optional<Placed> m_total;
};
