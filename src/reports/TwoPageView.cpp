/*
 * Shows a PDF as rows of two pages inside a scroll area. The view keeps the row positions and the
 * rendered images, while the canvas it scrolls asks it for sizes, positions and images at each
 * paint. Changing the document or the scale drops both images and layout, since both depend on
 * them.
 */
#include "reports/TwoPageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>

namespace {

class TwoPageCanvas : public QWidget
{
public:
    explicit TwoPageCanvas(TwoPageView *view) : QWidget(nullptr), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        // Read through the dynamic property because the view's own pointer is private. Until a
        // document is set this is null and only the background is painted.
        QPdfDocument *document = m_view->property("document").value<QPdfDocument *>();
        if (!document)
            return;
        for (int page = 0; page < document->pageCount(); ++page) {
            const QRect rect = pageRect(page);
            if (!rect.intersects(event->rect()))
                continue;
            painter.fillRect(rect, Qt::white);
            painter.drawImage(rect.topLeft(), m_view->renderedPage(page));
        }
    }

public:
    QRect pageRect(int page) const
    {
        const int row = page / 2;
        const QSize size = m_view->pageSize(page);
        // Both pages keep 6 pixels from the centre line. On a canvas 1000 wide, a left page 400
        // wide starts at 94 and the right page at 506.
        const int left = page % 2 == 0 ? width() / 2 - 6 - size.width() : width() / 2 + 6;
        return QRect(QPoint(left, m_view->rowTop(row)), size);
    }

private:
    TwoPageView *m_view;
};

} // namespace

TwoPageView::TwoPageView(QWidget *parent) : QScrollArea(parent)
{
    // The scroll area takes ownership of the canvas, which is why it is created without a parent.
    // Automatic resizing is off because relayout() sets its size.
    setWidget(new TwoPageCanvas(this));
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { emit topPageChanged(topPage()); });
}

void TwoPageView::setDocument(QPdfDocument *document)
{
    m_document = document;
    setProperty("document", QVariant::fromValue(document));
    m_rendered.clear();
    invalidateLayout();
}

void TwoPageView::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_rendered.clear();
    invalidateLayout();
}

void TwoPageView::invalidateLayout()
{
    m_laidOut = false;
    if (isVisible())
        relayout();
}

void TwoPageView::showEvent(QShowEvent *event)
{
    if (!m_laidOut)
        relayout();
    QScrollArea::showEvent(event);
}

QSize TwoPageView::pageSize(int page) const
{
    if (!m_document)
        return {};
    // PDF sizes are in points, 72 to the inch: 595 points at 96 dpi and scale 1 become 793 pixels.
    const double dots = logicalDpiX() / 72.0 * m_scale;
    return (m_document->pagePointSize(page) * dots).toSize();
}

int TwoPageView::rowTop(int row) const
{
    // A row outside the list, as before the first layout, gives 0.
    return m_rowTops.value(row);
}

QImage TwoPageView::renderedPage(int page)
{
    auto found = m_rendered.find(page);
    // The key is the page alone, so images of another scale must be cleared before this is called.
    if (found == m_rendered.end())
        found = m_rendered.insert(page, m_document->render(page, pageSize(page)));
    return *found;
}

void TwoPageView::relayout()
{
    m_rowTops.clear();
    int y = spacing;
    int widest = 0;
    const int pages = m_document ? m_document->pageCount() : 0;
    for (int first = 0; first < pages; first += 2) {
        m_rowTops.append(y);
        const QSize left = pageSize(first);
        const QSize right = first + 1 < pages ? pageSize(first + 1) : QSize();
        // Twice the wider page, since the pair is aligned on the centre: widths 300 and 500 need
        // 1000, not 800. A missing right page has size -1 and never wins.
        widest = qMax(widest, 2 * qMax(left.width(), right.width()));
        y += qMax(left.height(), right.height()) + spacing;
    }
    widget()->resize(qMax(widest + 3 * spacing, viewport()->width()), y);
    widget()->update();
    m_laidOut = true;
}

void TwoPageView::showPage(int page)
{
    // Row positions are needed even while the view is hidden, so a pending layout is done now.
    if (!m_laidOut)
        relayout();
    verticalScrollBar()->setValue(rowTop(page / 2) - spacing);
}

int TwoPageView::topPage() const
{
    const int top = verticalScrollBar()->value() + spacing;
    int row = 0;
    for (int i = 0; i < m_rowTops.size(); ++i) {
        // The tolerance lets a row count as the top one slightly before it gets there. After
        // showPage() scrolls to 800 for a row at 812, rows up to 824 qualify and that row is
        // found. With no rows the result is 0.
        if (m_rowTops[i] <= top + spacing)
            row = i;
    }
    return row * 2;
}
