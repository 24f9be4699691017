/*
 * Paints a table over as many pages as its rows need, with titles on the first page and column
 * headings and a footer on every page. The constructor fixes column widths, styles and the first
 * row's position; layOut() then assigns each row, and the total if there is one, a page and a
 * height within it. Drawing only reads those positions and adds the page's offset. layOut() must
 * therefore run again whenever the number of rows changes, before anything is drawn.
 */
#include "reports/pages/ColumnTableReport.h"

#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"
#include "reports/TitlePageReport.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor columnGrey(double g)
{
    return QColor::fromRgbF(g, g, g, 1.0);
}

void strokeRule(QPainter &painter, double y, double fromX, double toX, const QColor &color,
                double width)
{
    painter.save();
    painter.setPen(QPen(color, width));
    painter.drawLine(QPointF(fromX, y), QPointF(toX, y));
    painter.restore();
}

// Keeps the first `length` UTF-16 units, one fewer when that would split a surrogate pair.
QString leftWhole(const QString &text, qsizetype length)
{
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    // Negative lengths are raised to 0 because QString::left() would return the whole text for
    // them.
    return text.left(qMax<qsizetype>(length, 0));
}

// A width large enough that measured texts do not wrap, so the heights are those of unwrapped
// text.
constexpr double unbounded = 1e6;

} // namespace

ColumnTableReport::ColumnTableReport(const ReportRequest &request, const QString &subTitle,
                                     const Columns &columns, const Headings &headings, Frame frame)
    : ReportPageView(request.printSettings, PageHeightRule::TruncatedPrintable), m_request(request),
      m_columns(columns), m_headings(headings), m_frame(std::move(frame))
{
    // The name column takes over the width of each column that is left out.
    if (!hasLocationColumn())
        m_nameWidth += ColumnW_LOCATION;
    if (!m_columns.includeValue)
        m_nameWidth += ColumnW_VALUE;

    m_titleColor = request.titleColor;
    m_titleStyle = ReportText::style(ReportFace::Bold, 22, request.titleColor);
    m_subtitleStyle = ReportText::style(ReportFace::Light, 16, request.subTitleColor);
    m_filterStyle = ReportText::style(ReportFace::Thin, 12.5, columnGrey(0.25));
    m_headStyle = ReportText::style(ReportFace::Regular, 12.5, columnGrey(0.35));
    m_headStyleR = ReportText::style(ReportFace::Regular, 12.5, columnGrey(0.35), Qt::AlignRight);
    m_footerStyle = ReportText::style(ReportFace::Thin, 8);
    m_logRowAttrL = ReportText::style(ReportFace::Regular, 11, columnGrey(0.5));
    m_logRowAttrWrap = m_logRowAttrL;
    m_logRowAttrR = ReportText::style(ReportFace::Regular, 11, columnGrey(0.5), Qt::AlignRight);
    m_totalRowAttr = ReportText::style(ReportFace::Regular, 12.5, Qt::black, Qt::AlignRight);

    m_titleHeight = ReportText::wrappedHeight(request.mainTitle, m_titleStyle, unbounded);
    m_subtitleHeight = ReportText::wrappedHeight(subTitle, m_subtitleStyle, unbounded);
    m_filterHeight =
        ReportText::wrappedHeight(m_frame.filterLine.value_or(QString()), m_filterStyle, unbounded);
    m_shownSubtitle = subTitle;
    const double subtitleWidth = ReportText::width(subTitle, m_subtitleStyle);
    if (subtitleWidth > pageWidth() - 10) {
        // Estimates the cut from the average character width. On a page 510 wide, a subtitle of 80
        // characters measuring 1000 keeps 500 / 1000 * 80 = 40 of them before the dots.
        const auto n = qsizetype((pageWidth() - 10) / subtitleWidth * double(subTitle.size()));
        m_shownSubtitle = leftWhole(subTitle, n) + QStringLiteral("...)");
    }
    m_tableHeaderHeight = ReportText::wrappedHeight(QStringLiteral("#"), m_headStyle, unbounded);
    m_tableRowHeight = ReportText::wrappedHeight(
        QStringLiteral("#"), ReportText::style(ReportFace::Thin, 12.5, columnGrey(0.25)),
        unbounded);

    // These sums mirror the ones in drawPageDetails() and must change together with them, or rows
    // run into the headings. With heights of 27 for the title, 20 for the subtitle and 15 for the
    // headings, s is 36, b is 56 and the first row stands at 159. Later pages have no titles, so
    // their first row stands at 64.
    const double s = std::trunc(1 + m_titleHeight + 8);
    const double b = std::trunc(s + m_subtitleHeight);
    m_firstRowY0 = std::trunc(m_tableHeaderHeight + 16 + b + 48) + 24;
    m_firstRowY = std::trunc(9 + m_tableHeaderHeight + 16) + 24;
}

ColumnTableReport::Frame ColumnTableReport::standardFrame(const ReportRequest &request)
{
    ColumnTableReport::Frame frame;
    const ReportFilters &f = request.filters;
    // Having no filters becomes an empty line, so a frame made here has a filter line set in every
    // case.
    frame.filterLine =
        TitlePageReport::makeFilterStrings(f.locationName, f.roomName, f.tagName, f.collectionName)
            .value_or(QString());
    frame.customTitleStyle = ReportText::style(ReportFace::Thin, 11.5,
                                               QColor::fromRgbF(0.25, 0.25, 0.25), Qt::AlignRight);
    frame.footerLeft = LocaleDates::longDate(LocaleProvider::current().locale(), request.today);
    return frame;
}

bool ColumnTableReport::hasLocationColumn() const
{
    // Room and serial number are printed in the location column, so one of the three flags is
    // enough to keep it.
    return m_columns.includeLocation || m_columns.includeRoom || m_columns.includeSN;
}

double ColumnTableReport::valueX() const
{
    return hasLocationColumn() ? locationX() + ColumnW_LOCATION + columnSpacing
                               : nameX() + m_nameWidth + columnSpacing;
}

double ColumnTableReport::totalLabelX() const
{
    // Without a location column the label borrows the same width just left of the value column,
    // over the end of the widened name column.
    return hasLocationColumn() ? locationX() : valueX() - ColumnW_LOCATION;
}

QString ColumnTableReport::cut(const QString &text, int length)
{
    // The limit applies to the text before the ellipsis, which is added on top: "abcdef" cut to 4
    // becomes "abcd ...".
    if (ReportText::visibleLength(text) <= length)
        return text;
    // Direction marks do not count; an isolate left open at the cut is closed before the
    // ellipsis so that it does not take the ellipsis into its direction.
    qsizetype end = 0;
    int open = 0;
    for (int seen = 0; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (ReportText::isDirectionMark(c)) {
            // U+2066 to U+2068 open an isolate and U+2069 closes one. A closing mark with nothing
            // open is not counted, so the number stays at 0 or above.
            open += c.unicode() >= 0x2066 && c.unicode() <= 0x2068 ? 1 : 0;
            open -= c.unicode() == 0x2069 && open > 0 ? 1 : 0;
            continue;
        }
        // Stops at the first counted character beyond the limit rather than right after the last
        // kept one, so that marks following the kept text, such as its closing isolate, are still
        // taken in.
        if (seen == length)
            break;
        ++seen;
    }
    return leftWhole(text, end) + QString(open, QChar(0x2069)) + QStringLiteral(" ...");
}

// Positions are relative to the top of their page, and pages count from 0. With no rows and no
// total the report still has one page.
void ColumnTableReport::layOut(int rowCount, int linesPerRow,
                               std::optional<double> totalOffsetInRows)
{
    m_linesPerRow = linesPerRow;
    m_rows.clear();
    // A negative count is raised to 0 first, as converting it to an unsigned size would ask for an
    // enormous reservation.
    m_rows.reserve(std::size_t(qMax(rowCount, 0)));
    const double limit = pageHeight();
    int page = 0;
    double y = m_firstRowY0;
    for (int row = 0; row < rowCount; ++row) {
        // The 20 units kept free are the height of the footer. On a page 700 high with lines of
        // 15, a row at 665 stays and one at 666 opens the next page.
        if (y + m_tableRowHeight + 20 > limit) {
            ++page;
            y = m_firstRowY;
        }
        m_rows.push_back({page, y});
        y = std::trunc(y + linesPerRow * m_tableRowHeight + rowSpacing);
    }
    // Clears the total of an earlier call, so that a layout without one does not draw it again.
    m_total.reset();
    if (totalOffsetInRows) {
        // The offset is counted in line heights from where the next row would have started. A
        // total that does not fit goes alone to the top of a new page.
        double yt = std::trunc(y + *totalOffsetInRows * m_tableRowHeight + rowSpacing);
        if (yt + m_tableRowHeight + 20 > limit) {
            ++page;
            yt = m_firstRowY;
        }
        m_total = Placed{page, yt};
    }
    setPageCount(page + 1);
}

void ColumnTableReport::drawReport(QPainter &painter, int page) const
{
    drawPageDetails(painter, page);
    const double top = page * pageHeight();
    // The binary search relies on layOut() having stored the rows in rising page order.
    auto row = std::lower_bound(m_rows.begin(), m_rows.end(), page,
                                [](const Placed &r, int p) { return r.page < p; });
    for (; row != m_rows.end() && row->page == page; ++row) {
        // The index counts through the whole report, so row numbers continue across pages.
        const int index = int(row - m_rows.begin());
        const double y = top + row->y;
        ReportText::drawLine(painter, QPointF(headerStartX, y), ColumnW_ROWNUM,
                             QString::number(index + 1), m_logRowAttrL);
        drawRow(painter, index, y);
        // Repeats the step used in layOut() to find where the next row would start and places the
        // rule relative to that, so the last row of a page gets one as well.
        const double next = std::trunc(row->y + m_linesPerRow * m_tableRowHeight + rowSpacing);
        strokeRule(painter, std::trunc(top + next + 4 - m_tableRowHeight), 0, pageWidth(),
                   columnGrey(0.6), 0.1);
    }
    if (m_total && m_total->page == page)
        drawTotal(painter, top + m_total->y);
}

void ColumnTableReport::drawPageDetails(QPainter &painter, int page) const
{
    const double top = page * pageHeight();
    double h = top + 9;
    if (page == 0) {
        const double half = pageWidth() * 0.5;
        // The title block is drawn without the page offset, which is 0 on the first page.
        ReportText::drawWrapped(painter, QRectF(0, 9, half - 8, m_titleHeight), m_request.mainTitle,
                                m_titleStyle);
        ReportText::drawClipped(
            painter, QRectF(half + 8, m_frame.customTitleY, half - 16, 3 * m_titleHeight),
            m_request.customTitle, m_frame.customTitleStyle, 0);
        const double s = std::trunc(1 + m_titleHeight + 8);
        ReportText::drawWrapped(painter, QRectF(0, s, pageWidth(), m_subtitleHeight),
                                m_shownSubtitle, m_subtitleStyle);
        const double b = std::trunc(s + m_subtitleHeight);
        if (m_frame.filterLine)
            ReportText::drawWrapped(painter, QRectF(0, b - 5, pageWidth(), m_filterHeight),
                                    *m_frame.filterLine, m_filterStyle);
        strokeRule(painter, b + 16, 0, pageWidth(), columnGrey(0.6), 1.1);
        h = b + 48;
    }
    const double hh = m_tableHeaderHeight;
    ReportText::drawWrapped(painter, QRectF(headerStartX, h, ColumnW_ROWNUM, hh),
                            QStringLiteral("#"), m_headStyle);
    ReportText::drawWrapped(painter, QRectF(nameX(), h, m_nameWidth, hh), m_headings.name,
                            m_headStyle);
    if (hasLocationColumn())
        ReportText::drawWrapped(painter, QRectF(locationX(), h, ColumnW_LOCATION, hh),
                                m_headings.location, m_headStyleR);
    if (m_columns.includeValue)
        ReportText::drawWrapped(painter, QRectF(valueX(), h, ColumnW_VALUE, hh), m_headings.value,
                                m_headStyleR);
    // The first row starts 24 below this height, as computed in the constructor, and the rule lies
    // 8 above it.
    const double g = std::trunc(hh + 16 + h);
    strokeRule(painter, g - 8, 0, pageWidth(), columnGrey(0.7), 0.8);

    // On page 1 with a height of 700 the footer runs from 1381 to 1401.
    const QRectF footer(0, top + 1 + pageHeight() - 20, pageWidth(), 20);
    ReportText::drawWrapped(painter, footer, m_frame.footerLeft, m_footerStyle);
    ReportTextStyle right = m_footerStyle;
    right.alignment = Qt::AlignRight;
    const QString pages = QCoreApplication::translate("ReportPageView", "Page %1 of %2");
    ReportText::drawWrapped(painter, footer, pages.arg(page + 1).arg(pageCount()), right);
}

void ColumnTableReport::drawLocationCell(QPainter &painter, double y, const QString &locationName,
                                         const QString &roomName,
                                         const std::optional<QString> &serial) const
{
    if (!hasLocationColumn())
        return;
    // A name whose column is switched off is treated as empty, so the choice of wording below
    // depends only on which texts remain.
    const QString location = m_columns.includeLocation ? locationName : QString();
    const QString room = m_columns.includeRoom ? roomName : QString();
    QString text = room.isEmpty() ? location : room;
    // With both present the cell reads like "Kitchen @ Home". Each name is isolated so that a
    // right-to-left name does not reorder the other or the sign between them.
    if (!room.isEmpty() && !location.isEmpty())
        text = QStringLiteral("%1 @ %2").arg(ReportText::isolated(room),
                                             ReportText::isolated(location));
    ReportText::drawLine(painter, QPointF(locationX(), y), ColumnW_LOCATION, text, m_logRowAttrR);
    // The serial number has its own line, 5 units closer than a full line height: 10 below the
    // first with lines of 15. It keeps that place even when the line above is empty.
    if (m_columns.includeSN && serial)
        ReportText::drawLine(painter, QPointF(locationX(), y + m_tableRowHeight - 5),
                             ColumnW_LOCATION, *serial, m_logRowAttrR);
}
