/*
 * Shows the last report of the chosen kind, or a blank page, and keeps the button bar in step with
 * it. A report arrives by one of two ways: setDefaultPDFViewForReportType() reads the kind's file
 * from disk, and showReport() takes a document already parsed. Both end in reportLoaded() or
 * showEmpty(), which set m_showsReport. That flag guards printing, saving and mailing, which work
 * on the file that belongs to m_kind and not on the document in the view.
 */
#include "reports/ReportViewerPane.h"

#include "platform/gui/FileDialogs.h"
#include "platform/gui/MailService.h"
#include "platform/gui/PrintService.h"
#include "reports/ReportFileCopy.h"
#include "reports/ReportPdfView.h"
#include "reports/ReportViewerBar.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

ReportViewerPane::ReportViewerPane(QWidget *parent)
    : QWidget(parent), m_pdfView(new ReportPdfView(this)), m_bar(new ReportViewerBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_pdfView, 1);

    connect(m_bar->pageDnButton, &QToolButton::clicked, this, &ReportViewerPane::pdfPageDown);
    connect(m_bar->pageUpButton, &QToolButton::clicked, this, &ReportViewerPane::pdfPageUp);
    connect(m_bar->zoomInBtn, &QToolButton::clicked, this, &ReportViewerPane::zoomInClick);
    connect(m_bar->zoomOutBtn, &QToolButton::clicked, this, &ReportViewerPane::zoomOutClick);
    connect(m_bar->zoomOneBtn, &QToolButton::clicked, this, &ReportViewerPane::zoomOneClick);
    connect(m_bar->singlePageViewBtn, &QToolButton::clicked, this,
            &ReportViewerPane::singlePageClick);
    connect(m_bar->doublePageViewBtn, &QToolButton::clicked, this,
            &ReportViewerPane::doublePageClick);
    connect(m_bar->printButton, &QToolButton::clicked, this, &ReportViewerPane::printReport);
    connect(m_bar->savePdfToFile, &QToolButton::clicked, this,
            &ReportViewerPane::savePdfToFileClick);
    connect(m_bar->emailReport, &QToolButton::clicked, this, &ReportViewerPane::emailreportClick);
    connect(m_pdfView, &ReportPdfView::pageChanged, this, &ReportViewerPane::pdfPageChanged);
    connect(m_pdfView, &ReportPdfView::displayModeChanged, this,
            &ReportViewerPane::pdfDisplayModeChanged);
    // showEmpty() leaves this button alone. The pane starts in single page mode, so the button for
    // it starts off.
    m_bar->singlePageViewBtn->setEnabled(false);
    showEmpty();
}

void ReportViewerPane::setDefaultPDFViewForReportType(int index)
{
    // Turns the zero-based index into a tag: index 0 is tag 1. An index without a kind falls back
    // to the item list.
    m_kind = ReportKinds::fromTag(index + 1).value_or(ReportKind::ItemList);
    // The last kind's report must not stand for this one while its file is read.
    showEmpty();
    // Without a file for this kind the blank page set above simply stays.
    const QString path = ReportKinds::tempFilePath(m_kind);
    if (!QFileInfo::exists(path))
        return;
    // A file that cannot be read as a PDF shows as no report.
    m_pdfView->openFile(path, [this](bool shown) {
        if (shown)
            reportLoaded();
        else
            showEmpty();
    });
}

void ReportViewerPane::showReport(ReportKind kind, std::shared_ptr<QPdfDocument> parsed)
{
    // Set before anything is shown, since the print, save and mail handlers find their file
    // through it.
    m_kind = kind;
    if (m_pdfView->show(std::move(parsed)))
        reportLoaded();
    else
        showEmpty();
    // Sent for the blank page as well, so a listener must ask showsReport() to tell the two apart.
    emit reportShown(kind);
}

void ReportViewerPane::reportLoaded()
{
    // Set before the view is touched: a mode or page change signalled by the calls below lands in
    // handlers that read this flag.
    m_showsReport = true;
    m_pdfView->setDisplayMode(PdfDisplayMode::SinglePageContinuous);
    m_pdfView->goToFirstPage();
    // Undoes the auto scaling that showEmpty() turned on; a report starts at the fixed scale of
    // 1.0.
    m_pdfView->setAutoScales(false);
    m_pdfView->setScaleFactor(1.0);
    m_bar->pageNumberLabel->setText(m_pdfView->currentPageLabel());
    for (QToolButton *control : {m_bar->printButton, m_bar->savePdfToFile, m_bar->emailReport,
                                 m_bar->zoomInBtn, m_bar->zoomOutBtn, m_bar->doublePageViewBtn})
        control->setEnabled(true);
    m_bar->pageNumberLabel->show();
    m_bar->pageLabel->show();
    if (m_pdfView->canGoToPreviousPage())
        m_bar->pageUpButton->setEnabled(true);
    if (m_pdfView->canGoToNextPage())
        m_bar->pageDnButton->setEnabled(true);
}

void ReportViewerPane::showEmpty()
{
    // Cleared first, so that page changes signalled while the blank page goes in do not replace
    // the "-" in the label with a page number.
    m_showsReport = false;
    // the built-in empty page; showing nothing is the same to the user
    (void)m_pdfView->loadData(ReportFileCopy::emptyDocument());
    m_pdfView->setDisplayMode(PdfDisplayMode::SinglePageContinuous);
    m_pdfView->goToFirstPage();
    m_pdfView->setAutoScales(true);
    m_pdfView->setScaleFactor(1.0);
    m_bar->pageNumberLabel->setText(QStringLiteral("-"));
    m_bar->pageNumberLabel->show();
    m_bar->pageLabel->show();
    // Nothing here can act on a blank page. reportLoaded() turns the buttons on again, the two
    // page buttons only where there is a page to go to.
    for (QToolButton *control :
         {m_bar->printButton, m_bar->savePdfToFile, m_bar->emailReport, m_bar->zoomInBtn,
          m_bar->zoomOutBtn, m_bar->pageUpButton, m_bar->pageDnButton, m_bar->doublePageViewBtn})
        control->setEnabled(false);
}

void ReportViewerPane::pdfPageChanged()
{
    // The blank page is a page to the view too; without this check it would get a page label and
    // perhaps live page buttons.
    if (!m_showsReport)
        return;
    m_bar->pageNumberLabel->setText(m_pdfView->currentPageLabel());
    m_bar->pageUpButton->setEnabled(m_pdfView->canGoToPreviousPage());
    m_bar->pageDnButton->setEnabled(m_pdfView->canGoToNextPage());
}

void ReportViewerPane::pdfDisplayModeChanged()
{
    const bool single = m_pdfView->displayMode() == PdfDisplayMode::SinglePageContinuous;
    m_bar->singlePageViewBtn->setEnabled(!single);
    // Two pages side by side are offered only for a report; with the blank page the button stays
    // off even in single page mode.
    m_bar->doublePageViewBtn->setEnabled(single && m_showsReport);
    if (m_pdfView->canGoToFirstPage())
        m_pdfView->goToFirstPage();
    // Called directly, so that the label and page buttons are right even when the view was on its
    // first page already and has no page change to signal.
    pdfPageChanged();
}

void ReportViewerPane::pdfPageDown()
{
    m_pdfView->goToNextPage();
}

void ReportViewerPane::pdfPageUp()
{
    m_pdfView->goToPreviousPage();
}

void ReportViewerPane::zoomInClick()
{
    m_pdfView->zoomIn();
}

void ReportViewerPane::zoomOutClick()
{
    m_pdfView->zoomOut();
}

void ReportViewerPane::zoomOneClick()
{
    // Auto scaling goes off first, so that the factor set next is the one that counts.
    m_pdfView->setAutoScales(false);
    m_pdfView->setScaleFactor(1.0);
}

void ReportViewerPane::singlePageClick()
{
    m_pdfView->setDisplayMode(PdfDisplayMode::SinglePageContinuous);
}

void ReportViewerPane::doublePageClick()
{
    m_pdfView->setDisplayMode(PdfDisplayMode::TwoUpContinuous);
}

void ReportViewerPane::printReport()
{
    if (!m_showsReport)
        return;
    // Prints the kind's file on disk under the kind's own job title. The pane may be gone when the
    // answer comes, hence the QPointer.
    PrintService::current().printPdf(
        ReportKinds::tempFilePath(m_kind), QLatin1String(ReportKinds::info(m_kind).jobTitle),
        window(), [pane = QPointer<ReportViewerPane>(this)](const std::optional<QString> &failure) {
            if (failure && pane)
                pane->showMessage(*failure);
        });
}

void ReportViewerPane::savePdfToFileClick()
{
    if (!m_showsReport)
        return;
    // Proposes the kind's file name in the user's home folder; the name of the temporary file is
    // not shown.
    const QString proposed =
        QDir::home().filePath(QLatin1String(ReportKinds::info(m_kind).saveName));
    const QString destination = FileDialogs::current().getSaveFileName(
        window(), tr("Save the report as a PDF file"), proposed, tr("PDF files (*.pdf)"));
    // Empty when the user cancelled the dialog.
    if (destination.isEmpty())
        return;
    if (const auto error = ReportFileCopy::save(ReportKinds::tempFilePath(m_kind), destination))
        showMessage(*error);
}

void ReportViewerPane::emailreportClick()
{
    if (!m_showsReport)
        return;
    // A returned text is the message for the user; no text means there is nothing to report.
    if (const auto message = MailService::current().composeWithAttachment(
            ReportKinds::mailSubject(m_kind), ReportKinds::tempFilePath(m_kind)))
        showMessage(*message);
}

// Public because ReportsScreen also reports through it when a report could not be made.
void ReportViewerPane::showMessage(const QString &message)
{
    if (m_messageSink) {
        m_messageSink(message);
        return;
    }
    auto *box =
        new QMessageBox(QMessageBox::Warning, tr("Reports"), message, QMessageBox::Ok, window());
    // The box is not waited for, so it has to free itself once closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
