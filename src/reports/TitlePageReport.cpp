/*
 * Paints a title page and, after it, content pages whose rows come from virtual hooks. The
 * constructor measures the title page texts and starts with a count of one page;
 * computeEntriesFromTableRecords() then walks the content without a painter to set the real count.
 * Drawing repeats that walk with a painter for the requested page. An override of walkContent()
 * must therefore advance the walker identically with and without a painter, or the drawn pages
 * stop matching the count in the footer.
 */
#include "reports/TitlePageReport.h"

#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"
#include "reports/PageWalker.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

QString trFrame(const char *text)
{
    return QCoreApplication::translate("TitlePageReport", text);
}

QColor grey(double g)
{
    return QColor::fromRgbF(g, g, g, 1.0);
}

void strokeRule(QPainter &painter, const QPointF &from, const QPointF &to, const QColor &color,
                double width)
{
    // The saved state keeps this pen from leaking into the texts and rules drawn afterwards.
    painter.save();
    painter.setPen(QPen(color, width));
    painter.drawLine(from, to);
    painter.restore();
}

} // namespace

// The order matters: the filter names and the styles must be set before initTitlePageObjects()
// measures texts with them. The virtual hooks are not called from here, because a derived class's
// overrides are not yet in force while its base is being constructed.
TitlePageReport::TitlePageReport(const ReportRequest &request, PageHeightRule rule)
    : ReportPageView(request.printSettings, rule), m_request(request)
{
    m_filterNames = makeFilterStrings(request.filters.locationName, request.filters.roomName,
                                      request.filters.tagName, request.filters.collectionName);
    m_footerDate = LocaleDates::longDate(LocaleProvider::current().locale(), request.today);
    initPageObjects();
    initTitlePageObjects();
    setPageCount(1);
}

std::optional<QString> TitlePageReport::makeFilterStrings(const QString &locationName,
                                                          const QString &roomName,
                                                          const QString &tagName,
                                                          const QString &collectionName)
{
    QStringList kept;
    // The collection is listed before the tag although the parameters come the other way round.
    // With location "Home", no room, tag "Red" and collection "Art" the result is "(Home, Art,
    // Red)".
    for (const QString *name : {&locationName, &roomName, &collectionName, &tagName}) {
        if (!name->isEmpty())
            kept.append(*name);
    }
    if (kept.isEmpty())
        return std::nullopt;
    return QStringLiteral("(%1)").arg(kept.join(QStringLiteral(", ")));
}

void TitlePageReport::initPageObjects()
{
    m_titleStyle = ReportText::style(ReportFace::Bold, 40, m_request.titleColor, Qt::AlignHCenter);
    m_subtitleStyle =
        ReportText::style(ReportFace::Regular, 30, m_request.subTitleColor, Qt::AlignHCenter);
    m_customTitleStyle = ReportText::style(ReportFace::Regular, 12, grey(0.25), Qt::AlignHCenter);
    m_filterStyle = ReportText::style(ReportFace::Thin, 11, grey(0.25), Qt::AlignHCenter);
    m_footerStyle = ReportText::style(ReportFace::Thin, 8);
}

void TitlePageReport::initTitlePageObjects()
{
    // Long titles are measured at the width they are drawn in, so that they wrap whole and
    // push the texts below them down instead of running into them.
    const double titleWidth = pageWidth() - 16;
    m_titleHeight = ReportText::wrappedHeight(m_request.mainTitle, m_titleStyle, titleWidth);
    m_subtitleHeight = ReportText::wrappedHeight(m_request.subTitle, m_subtitleStyle, titleWidth);
    // At least two title heights are reserved for the custom title, and only the excess moves the
    // block below. With a title height of 50, a custom title of 60 is stored as 100 and moves
    // nothing; one of 130 is stored as 130 and moves the block by 30.
    m_customTitleHeight =
        qMax(2 * m_titleHeight,
             ReportText::wrappedHeight(m_request.customTitle, m_customTitleStyle, titleWidth));
    if (m_filterNames)
        m_filterTitle = trFrame("Applied filters");
    m_filterHeight =
        ReportText::wrappedHeight(m_filterNames.value_or(QString()), m_filterStyle, pageWidth());
    m_totalsHeight = 0;
}

// The height must be measured again because the old one belonged to the previous line;
// drawTitlePage() also uses it for the total amount.
void TitlePageReport::setFilterLineWithoutTitle(const QString &line)
{
    m_filterNames = line;
    m_filterTitle.clear();
    m_filterHeight = ReportText::wrappedHeight(line, m_filterStyle, pageWidth());
}

void TitlePageReport::computeEntriesFromTableRecords()
{
    if (!hasContent()) {
        setPageCount(1);
        return;
    }
    // Counting starts at page 1 because page 0 is the title page. The page number -1 matches no
    // page, and the null painter marks the walk as a count.
    PageWalker walker(pageHeight(), 1, PageWalker::topOfPage);
    walkContent(walker, nullptr, -1);
    setPageCount(walker.pagesUsed());
}

void TitlePageReport::walkContent(PageWalker &, QPainter *, int) const {}

void TitlePageReport::drawColumnHeadings(QPainter &, int) const {}

void TitlePageReport::drawReport(QPainter &painter, int page) const
{
    if (page == 0) {
        drawPageDetails(painter, 0);
        return;
    }
    if (!hasContent())
        return;
    // The walker begins on page 1, so the headings and footer of that page are drawn here; the
    // callback draws them when the walk starts the requested later page.
    if (page == 1)
        drawPageDetails(painter, 1);
    PageWalker walker(pageHeight(), 1, PageWalker::topOfPage, [&](int started) {
        if (started == page)
            drawPageDetails(painter, started);
    });
    // Walks from the first content row whichever page is wanted, since a row's place depends on
    // the rows before it.
    walkContent(walker, &painter, page);
}

void TitlePageReport::drawPageDetails(QPainter &painter, int page) const
{
    if (page == 0)
        drawTitlePage(painter);
    else
        drawColumnHeadings(painter, page);
    drawFooter(painter, page);
}

void TitlePageReport::drawTitlePage(QPainter &painter) const
{
    const double width = pageWidth() - 16;
    ReportText::drawWrapped(painter, QRectF(0, 48, width, m_titleHeight), m_request.mainTitle,
                            m_titleStyle);
    // Each text starts below the measured height of the one above, cut to a whole unit. A title
    // height of 47.6 gives 103; a subtitle height of 36.2 then puts the custom title at 155 and
    // the rule at 147.
    const double y1 = std::trunc(m_titleHeight + 8 + 48);
    ReportText::drawWrapped(painter, QRectF(0, y1, width, m_subtitleHeight), m_request.subTitle,
                            m_subtitleStyle);
    const double y2 = std::trunc(m_subtitleHeight + 16 + y1);
    ReportText::drawWrapped(painter, QRectF(0, y2, width, m_customTitleHeight),
                            m_request.customTitle, m_customTitleStyle);
    strokeRule(painter, QPointF(0, y2 - 8), QPointF(pageWidth(), y2 - 8), grey(0.6), 1.1);

    // A long custom title pushes the filter block down rather than under it.
    const double below = y2 + qMax(0.0, m_customTitleHeight - 2 * m_titleHeight);
    if (m_filterNames) {
        ReportText::drawWrapped(painter, QRectF(0, below + 120, pageWidth(), m_filterHeight),
                                m_filterTitle, m_filterStyle);
        ReportText::drawWrapped(painter, QRectF(0, below + 136, pageWidth(), m_filterHeight),
                                *m_filterNames, m_filterStyle);
    }
    const QString totalsWording = totalsTitle();
    if (!totalsWording.isEmpty())
        ReportText::drawWrapped(painter, QRectF(0, below + 256, pageWidth(), m_totalsHeight),
                                totalsWording, m_filterStyle);
    // Tested apart from the wording, so either can appear without the other.
    if (const std::optional<QString> total = totalValueString())
        ReportText::drawWrapped(painter, QRectF(0, below + 272, pageWidth(), m_filterHeight),
                                *total, m_filterStyle);
}

void TitlePageReport::drawFooter(QPainter &painter, int page) const
{
    // Pages lie one under the other in a single coordinate space, so the footer moves down by
    // whole page heights. For page 2 at a height of 700.5, f is 1402 and the footer starts at
    // 2082.5.
    const double f = std::trunc(1 + page * pageHeight());
    const QRectF rect(0, f + pageHeight() - 20, pageWidth(), 20);
    ReportText::drawWrapped(painter, rect, m_footerDate, m_footerStyle);
    ReportTextStyle right = m_footerStyle;
    right.alignment = Qt::AlignRight;
    ReportText::drawWrapped(painter, rect, trFrame("Page %1 of %2").arg(page + 1).arg(pageCount()),
                            right);
}
