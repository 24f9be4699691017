/*
 * Shows one PDF file under a row of buttons and prints, saves or mails it. The constructor ties
 * the buttons to handlers; those for pages, zoom and display mode only pass the click to the page
 * view, whose signals then come back to update the label and the buttons. loadPDF() has to come
 * first: it keeps the path that printing, saving and mailing work from, and these three do nothing
 * while that path is empty. What goes wrong in them ends in showMessage().
 */
#include "reports/ReportViewerDialog.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MailService.h"
#include "platform/gui/PrintService.h"
#include "reports/PaperSource.h"
#include "reports/ReportFileCopy.h"
#include "reports/ReportPdfView.h"
#include "reports/ReportViewerBar.h"
#include "widgets/ColorCatalog.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

// Without a paper source the system's own is used, so m_paperSource is never null and
// isLetterPaper() need not check it.
ReportViewerDialog::ReportViewerDialog(QWidget *parent, std::unique_ptr<PaperSource> paperSource)
    : QWidget(parent),
      m_paperSource(paperSource ? std::move(paperSource) : std::make_unique<SystemPaperSource>()),
      m_pdfView(new ReportPdfView(this)), m_bar(new ReportViewerBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    // The stretch of 1 gives the page view all the height the bar does not need.
    layout->addWidget(m_pdfView, 1);
    const auto wire = [this](QToolButton *button, void (ReportViewerDialog::*handler)()) {
        connect(button, &QToolButton::clicked, this, handler);
    };
    wire(m_bar->pageUpButton, &ReportViewerDialog::prevPageHandler);
    wire(m_bar->pageDnButton, &ReportViewerDialog::nextPageHandler);
    wire(m_bar->zoomInBtn, &ReportViewerDialog::zoomInHandler);
    wire(m_bar->zoomOneBtn, &ReportViewerDialog::zoomAllHandler);
    wire(m_bar->zoomOutBtn, &ReportViewerDialog::zoomOutHandler);
    wire(m_bar->singlePageViewBtn, &ReportViewerDialog::singlePageHandler);
    wire(m_bar->doublePageViewBtn, &ReportViewerDialog::twoPageHandler);
    wire(m_bar->printButton, &ReportViewerDialog::printHandler);
    wire(m_bar->savePdfToFile, &ReportViewerDialog::saveHandler);
    wire(m_bar->emailReport, &ReportViewerDialog::emailHandler);
    // The bar follows the view, not the clicks: its state is set from what the view reports.
    connect(m_pdfView, &ReportPdfView::pageChanged, this,
            &ReportViewerDialog::pdfPageChangedWithNotfication);
    connect(m_pdfView, &ReportPdfView::displayModeChanged, this,
            &ReportViewerDialog::pdfDisplayModeChangedWithNotfication);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    for (const NotificationName name : {Notifications::AppleInterfaceThemeChangedNotification,
                                        Notifications::CustmAppearanceChanged})
        center.addObserver(this, name,
                           [this](const Notification &) { darkModeChangedWithNotfication(); });
    // The observers only hear of later changes, so the look in force now is applied once by hand.
    applyAppearance();
}

bool ReportViewerDialog::isDarkModeActive() const
{
    return ColorCatalog::shared().isDark();
}

void ReportViewerDialog::applyAppearance()
{
    // The pages keep their own colours; only the space around them follows the look.
    const QColor around = isDarkModeActive() ? QColor(0x26, 0x26, 0x26) : QColor(0xd8, 0xd8, 0xd8);
    // Starts from the view's own palette, so that the roles not listed below keep their colours.
    QPalette palette = m_pdfView->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Dark})
        palette.setColor(role, around);
    m_pdfView->setPalette(palette);
}

ReportViewerDialog::~ReportViewerDialog() = default;

void ReportViewerDialog::loadPDF(const QString &path)
{
    // PDFURL() names the new file from here on, while the view gets it only when the worker is
    // done; loaded() tells when.
    m_pdfUrl = path;
    m_pdfView->openFile(path, [this](bool) {
        // Whatever the user had set for the file before, a new one starts at its first page, in
        // single pages and at a fixed scale of 1.0.
        m_pdfView->setDisplayMode(PdfDisplayMode::SinglePageContinuous);
        m_pdfView->goToFirstPage();
        m_pdfView->setAutoScales(false);
        m_pdfView->setScaleFactor(1.0);
        m_bar->pageNumberLabel->setText(m_pdfView->currentPageLabel());
        m_bar->pageLabel->show();
        m_bar->pageNumberLabel->show();
        for (QToolButton *control : {m_bar->printButton, m_bar->savePdfToFile, m_bar->emailReport,
                                     m_bar->zoomInBtn, m_bar->zoomOutBtn})
            control->setEnabled(true);
        // Set directly, without waiting for a page change: a file of one page leaves both buttons
        // off.
        m_bar->pageUpButton->setEnabled(m_pdfView->canGoToPreviousPage());
        m_bar->pageDnButton->setEnabled(m_pdfView->canGoToNextPage());
        emit loaded();
    });
}

bool ReportViewerDialog::isLetterPaper() const
{
    const UserDefaults &defaults = UserDefaults::standard();
    const QString key = QStringLiteral("DefaultPaperSz");
    // The setting decides alone when it exists. 1 gives false; 2 gives true, and so does text that
    // is no number, which toInt() reads as 0.
    if (defaults.hasObjectForKey(key))
        return defaults.objectForKey(key).toInt() != 1;
    QString name = m_paperSource->paperName();
    // No name from the paper source counts as Letter: "na-letter" holds no "A4" and gives true.
    if (name.isEmpty())
        name = QStringLiteral("na-letter");
    // Looks for A4 anywhere in the name, so "iso-a4" gives false; a name without it counts as
    // Letter.
    return !name.contains(QLatin1String("A4")) && !name.contains(QLatin1String("a4"));
}

QString ReportViewerDialog::emailSubject(const QString &path)
{
    // Only the last suffix is dropped: "/tmp/Items.v2.pdf" gives "Report - Items.v2".
    return tr("Report - %1").arg(QFileInfo(path).completeBaseName());
}

void ReportViewerDialog::prevPageHandler()
{
    m_pdfView->goToPreviousPage();
}

void ReportViewerDialog::nextPageHandler()
{
    m_pdfView->goToNextPage();
}

void ReportViewerDialog::zoomInHandler()
{
    m_pdfView->zoomIn();
}

void ReportViewerDialog::zoomAllHandler()
{
    // loadPDF() has turned auto scaling off, so setting the factor is enough here.
    m_pdfView->setScaleFactor(1.0);
}

void ReportViewerDialog::zoomOutHandler()
{
    m_pdfView->zoomOut();
}

void ReportViewerDialog::singlePageHandler()
{
    m_pdfView->setDisplayMode(PdfDisplayMode::SinglePageContinuous);
}

void ReportViewerDialog::twoPageHandler()
{
    m_pdfView->setDisplayMode(PdfDisplayMode::TwoUpContinuous);
}

void ReportViewerDialog::printHandler()
{
    if (m_pdfUrl.isEmpty())
        return;
    PrintService::current().printPdf(
        m_pdfUrl, QFileInfo(m_pdfUrl).completeBaseName(), window(),
        [viewer = QPointer<ReportViewerDialog>(this)](const std::optional<QString> &failure) {
            // The answer may come after the viewer was closed, hence the QPointer. No failure text
            // means that printing went well, and nothing is said.
            if (failure && viewer)
                viewer->showMessage(*failure);
        });
}

void ReportViewerDialog::saveHandler()
{
    if (m_pdfUrl.isEmpty())
        return;
    const QString destination = FileDialogs::current().getSaveFileName(
        window(), tr("Save the report as a PDF file"), QFileInfo(m_pdfUrl).fileName(),
        tr("PDF files (*.pdf)"));
    // An empty name means the user cancelled the dialog.
    if (destination.isEmpty())
        return;
    if (const auto error = ReportFileCopy::save(m_pdfUrl, destination))
        showMessage(*error);
}

void ReportViewerDialog::emailHandler()
{
    if (m_pdfUrl.isEmpty())
        return;
    if (const auto message =
            MailService::current().composeWithAttachment(emailSubject(m_pdfUrl), m_pdfUrl))
        showMessage(*message);
}

void ReportViewerDialog::pdfPageChangedWithNotfication()
{
    m_bar->pageNumberLabel->setText(m_pdfView->currentPageLabel());
    m_bar->pageUpButton->setEnabled(m_pdfView->canGoToPreviousPage());
    m_bar->pageDnButton->setEnabled(m_pdfView->canGoToNextPage());
}

void ReportViewerDialog::pdfDisplayModeChangedWithNotfication()
{
    const PdfDisplayMode mode = m_pdfView->displayMode();
    // Both two-page modes count as one, and the button of the mode in force is off:
    // TwoUpContinuous leaves only the single page button on.
    const bool twoUp = mode == PdfDisplayMode::TwoUp || mode == PdfDisplayMode::TwoUpContinuous;
    m_bar->singlePageViewBtn->setEnabled(twoUp);
    m_bar->doublePageViewBtn->setEnabled(!twoUp);
    if (m_pdfView->canGoToFirstPage())
        m_pdfView->goToFirstPage();
}

void ReportViewerDialog::showMessage(const QString &message)
{
    // A sink set from outside takes the message in place of the box.
    if (m_messageSink) {
        m_messageSink(message);
        return;
    }
    auto *box =
        new QMessageBox(QMessageBox::Warning, tr("Reports"), message, QMessageBox::Ok, window());
    // open() returns at once and nothing here keeps the pointer, so the box must delete itself
    // when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
