#include "reports/ReportPdfView.h"

#include "reports/TwoPageView.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QStackedLayout>

ReportPdfView::ReportPdfView(QWidget *parent)
    : QWidget(parent), m_document(std::make_unique<QPdfDocument>()),
      m_stack(new QStackedLayout(this)), m_singleView(new QPdfView(this)),
      m_twoPageView(new TwoPageView(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Either view takes the keyboard to scroll the pages.
    m_singleView->setAccessibleName(tr("Report pages"));
    m_twoPageView->setAccessibleName(tr("Report pages"));
    m_stack->addWidget(m_singleView);
    m_stack->addWidget(m_twoPageView);
    m_singleView->setPageMode(QPdfView::PageMode::MultiPage);
    m_singleView->setZoomMode(QPdfView::ZoomMode::Custom);
    m_singleView->setDocument(m_document.get());
    m_twoPageView->setDocument(m_document.get());
    connect(m_singleView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this](int page) {
                if (!twoUp())
                    setCurrentPage(page);
            });
    connect(m_twoPageView, &TwoPageView::topPageChanged, this, [this](int page) {
        if (twoUp())
            setCurrentPage(page);
    });
}

ReportPdfView::~ReportPdfView()
{
    m_singleView->setDocument(nullptr);
    m_twoPageView->setDocument(nullptr);
}

bool ReportPdfView::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }
    return loadData(file.readAll());
}

bool ReportPdfView::loadData(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    m_document->load(buffer.get());
    m_buffer = std::move(buffer);
    m_twoPageView->setDocument(m_document.get());
    m_currentPage = 0;
    if (m_document->status() != QPdfDocument::Status::Ready || m_document->pageCount() == 0) {
        clear();
        return false;
    }
    emit pageChanged(0);
    return true;
}

void ReportPdfView::clear()
{
    m_document->close();
    m_buffer.reset();
    m_twoPageView->setDocument(m_document.get());
    setCurrentPage(0);
}

int ReportPdfView::pageCount() const
{
    return m_document->pageCount();
}

QString ReportPdfView::currentPageLabel() const
{
    if (pageCount() == 0)
        return {};
    const QString label = m_document->pageLabel(m_currentPage);
    return label.isEmpty() ? QString::number(m_currentPage + 1) : label;
}

bool ReportPdfView::twoUp() const
{
    return m_mode == PdfDisplayMode::TwoUp || m_mode == PdfDisplayMode::TwoUpContinuous;
}

bool ReportPdfView::canGoToPreviousPage() const
{
    return pageCount() > 0 && m_currentPage > 0;
}

bool ReportPdfView::canGoToNextPage() const
{
    return m_currentPage + pagesPerStep() < pageCount();
}

void ReportPdfView::goToPreviousPage()
{
    if (canGoToPreviousPage())
        goToPage(qMax(0, m_currentPage - pagesPerStep()));
}

void ReportPdfView::goToNextPage()
{
    if (canGoToNextPage())
        goToPage(m_currentPage + pagesPerStep());
}

void ReportPdfView::goToFirstPage()
{
    goToPage(0);
}

void ReportPdfView::goToPage(int page)
{
    if (pageCount() == 0)
        return;
    page = qBound(0, page, pageCount() - 1);
    if (twoUp()) {
        page -= page % 2;
        m_twoPageView->showPage(page);
    } else {
        m_singleView->pageNavigator()->jump(page, QPointF(), m_singleView->zoomFactor());
    }
    setCurrentPage(page);
}

void ReportPdfView::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit pageChanged(page);
}

void ReportPdfView::setScaleFactor(double scale)
{
    scale = qBound(minimumScale, scale, maximumScale);
    const bool changed = !qFuzzyCompare(scale, m_scale);
    m_scale = scale;
    applyScale();
    if (changed)
        emit scaleChanged(scale);
}

void ReportPdfView::setAutoScales(bool autoScales)
{
    m_autoScales = autoScales;
    applyScale();
}

void ReportPdfView::applyScale()
{
    if (m_autoScales) {
        m_singleView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    } else {
        m_singleView->setZoomMode(QPdfView::ZoomMode::Custom);
        m_singleView->setZoomFactor(m_scale);
    }
    m_twoPageView->setScale(m_scale);
}

bool ReportPdfView::canZoomIn() const
{
    return pageCount() > 0 && m_scale * zoomStep <= maximumScale + 1e-9;
}

bool ReportPdfView::canZoomOut() const
{
    return pageCount() > 0 && m_scale / zoomStep >= minimumScale - 1e-9;
}

void ReportPdfView::zoomIn()
{
    if (canZoomIn()) {
        m_autoScales = false;
        setScaleFactor(m_scale * zoomStep);
    }
}

void ReportPdfView::zoomOut()
{
    if (canZoomOut()) {
        m_autoScales = false;
        setScaleFactor(m_scale / zoomStep);
    }
}

void ReportPdfView::setDisplayMode(PdfDisplayMode mode)
{
    m_mode = mode;
    m_singleView->setPageMode(mode == PdfDisplayMode::SinglePage ? QPdfView::PageMode::SinglePage
                                                                 : QPdfView::PageMode::MultiPage);
    m_stack->setCurrentWidget(twoUp() ? static_cast<QWidget *>(m_twoPageView) : m_singleView);
    emit displayModeChanged(mode);
}
