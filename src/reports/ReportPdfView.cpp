#include "reports/ReportPdfView.h"

#include "platform/gui/ProgressOverlay.h"
#include "reports/TwoPageView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QStackedLayout>
#include <QThreadPool>
#include <QTimer>

namespace {

// Closing a long report takes the better part of a hundred milliseconds: a document nobody
// else holds is closed on a worker, once this turn of the event loop, which measures the
// document shown in its place, is over.
void closeElsewhere(std::shared_ptr<QPdfDocument> document)
{
    if (!document || !QCoreApplication::instance())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [document = std::move(document)]() mutable {
        if (document.use_count() > 1)
            return;
        // Bound to no thread, the document may go on any.
        document->moveToThread(nullptr);
        QThreadPool::globalInstance()->start([document = std::move(document)]() mutable {
            document.reset();
        });
    });
}

} // namespace

ReportPdfView::ReportPdfView(QWidget *parent)
    : QWidget(parent), m_document(std::make_shared<QPdfDocument>()),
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

void ReportPdfView::openFile(const QString &path, std::function<void(bool shown)> opened)
{
    const quint64 ticket = ++m_shown;
    // A long report takes the better part of a second to parse.
    ProgressOverlay::run(
        this, tr("Opening report ..."),
        [path, gui = thread()] { return parseFile(path, gui); },
        [self = QPointer(this), ticket, opened = std::move(opened)](
            std::optional<std::shared_ptr<QPdfDocument>> parsed, const std::optional<QString> &) {
            std::shared_ptr<QPdfDocument> document = parsed ? std::move(*parsed) : nullptr;
            if (!self || self->m_shown != ticket) {
                closeElsewhere(std::move(document));
                return;
            }
            const bool shown = self->show(std::move(document));
            if (opened)
                opened(shown);
        });
}

bool ReportPdfView::loadData(const QByteArray &bytes)
{
    return show(parse(bytes, thread()));
}

std::shared_ptr<QPdfDocument> ReportPdfView::parseFile(const QString &path, QThread *thread)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return parse(file.readAll(), thread);
}

std::shared_ptr<QPdfDocument> ReportPdfView::parse(const QByteArray &bytes, QThread *thread)
{
    auto document = std::make_shared<QPdfDocument>();
    // The document reads its pages from the buffer as they are shown: the buffer goes with it.
    auto *buffer = new QBuffer(document.get());
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
    if (document->status() != QPdfDocument::Status::Ready || document->pageCount() == 0)
        return nullptr;
    // The first reading of a page's size parses the page: done here, so that the views that
    // measure every page do not wait for it on the GUI thread.
    for (int page = 0; page < document->pageCount(); ++page)
        document->pagePointSize(page);
    document->moveToThread(thread);
    return document;
}

bool ReportPdfView::show(std::shared_ptr<QPdfDocument> document)
{
    if (!document) {
        clear();
        return false;
    }
    setDocument(std::move(document));
    m_currentPage = 0;
    emit pageChanged(0);
    return true;
}

void ReportPdfView::setDocument(std::shared_ptr<QPdfDocument> document)
{
    ++m_shown;
    // The views let go of the old document before it goes.
    m_singleView->setDocument(document.get());
    m_twoPageView->setDocument(document.get());
    closeElsewhere(std::exchange(m_document, std::move(document)));
}

void ReportPdfView::clear()
{
    setDocument(std::make_shared<QPdfDocument>());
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
    // QPdfDocument::pageLabel reads the document outside the PDF library's lock, racing any
    // document parsed, rendered or closed on another thread. The reports written here carry no
    // page labels of their own, so a page's label is its number.
    return QString::number(m_currentPage + 1);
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
