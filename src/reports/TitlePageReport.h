#pragma once

#include "reports/ReportOptions.h"
#include "reports/ReportPageView.h"
#include "reports/ReportText.h"

#include <optional>

class PageWalker;

// The frame of the reports that open with a title page: titles, the filter line, the content
// pages after it and a footer on every page. A member lays out its rows in walkContent(), which
// serves both for counting pages and for drawing; with no content the report is the title
// page alone.
class TitlePageReport : public ReportPageView
{
public:
    TitlePageReport(const ReportRequest &request, PageHeightRule rule);

    // "(Home, Art, Red)": location, room, collection, tag, skipping missing names; nothing
    // when no name is given.
    static std::optional<QString> makeFilterStrings(const QString &locationName,
                                                    const QString &roomName, const QString &tagName,
                                                    const QString &collectionName);

    const std::optional<QString> &filterNames() const { return m_filterNames; }
    double titleHeight() const { return m_titleHeight; }
    double subtitleHeight() const { return m_subtitleHeight; }
    double customTitleHeight() const { return m_customTitleHeight; }
    double filterHeight() const { return m_filterHeight; }
    static constexpr double headerStartX = 15.0;
    static constexpr double columnSpacing = 5.0;

protected:
    // Counts the pages; a member calls it at the end of its constructor, once its rows are
    // ready.
    void computeEntriesFromTableRecords();

    // Lays out the content rows from page 1 on. `painter` is null while counting; rows that do
    // not fall on `page` need not be drawn.
    virtual void walkContent(PageWalker &walker, QPainter *painter, int page) const;
    virtual bool hasContent() const { return false; }
    // The totals wording and amount on the title page, when the member shows totals.
    virtual QString totalsTitle() const { return {}; }
    virtual std::optional<QString> totalValueString() const { return std::nullopt; }
    // The column headings of a content page.
    virtual void drawColumnHeadings(QPainter &painter, int page) const;

    void drawReport(QPainter &painter, int page) const override;
    void drawPageDetails(QPainter &painter, int page) const;

    // Shows `line` where the filter line stands, without the "Applied filters" title above it.
    void setFilterLineWithoutTitle(const QString &line);

    const ReportRequest &request() const { return m_request; }
    double contentWidth() const { return pageWidth() - 2 * headerStartX - 5; }

private:
    void initPageObjects();
    void initTitlePageObjects();
    void drawTitlePage(QPainter &painter) const;
    void drawFooter(QPainter &painter, int page) const;

    ReportRequest m_request;
    std::optional<QString> m_filterNames;
    QString m_footerDate;

    ReportTextStyle m_titleStyle, m_subtitleStyle, m_customTitleStyle, m_filterStyle, m_footerStyle;
    double m_titleHeight = 0, m_subtitleHeight = 0, m_customTitleHeight = 0, m_filterHeight = 0,
           m_totalsHeight = 0;
    QString m_filterTitle;
};
