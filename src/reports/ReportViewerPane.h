#pragma once

#include "reports/ReportKind.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPdfDocument;
class ReportPdfView;
class ReportViewerBar;

// The report screen's viewer: the chosen kind's last report, or a blank page while the kind
// has none, with its page, zoom, display, print, save and mail buttons.
class ReportViewerPane : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewerPane(QWidget *parent = nullptr);

    ReportPdfView *pdfView() const { return m_pdfView; }
    ReportViewerBar *bar() const { return m_bar; }
    ReportKind kind() const { return m_kind; }
    // Whether a report (not the blank page) is shown.
    bool showsReport() const { return m_showsReport; }

    // Shows kind `index + 1`'s last report, or the blank page: the blank page at once, the
    // report once its file is read and parsed (ReportPdfView::openFile).
    void setDefaultPDFViewForReportType(int index);
    // Shows the report just made of `kind`, parsed where it was made; the blank page for none.
    void showReport(ReportKind kind, std::shared_ptr<QPdfDocument> parsed);

    void pdfPageDown();
    void pdfPageUp();
    void zoomInClick();
    void zoomOutClick();
    void zoomOneClick();
    void singlePageClick();
    void doublePageClick();
    void printReport();
    void savePdfToFileClick();
    void emailreportClick();

    using MessageSink = std::function<void(const QString &)>;
    // Where error messages go; a warning box by default.
    void setMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }
    void showMessage(const QString &message);

signals:
    // A report just made is in the viewer (or, when it could not be read, the blank page).
    void reportShown(ReportKind kind);

private:
    void pdfPageChanged();
    void pdfDisplayModeChanged();
    // Sets the bar up for the report the view now shows.
    void reportLoaded();
    void showEmpty();

    ReportPdfView *m_pdfView;
    ReportViewerBar *m_bar;
    ReportKind m_kind = ReportKind::ItemList;
    bool m_showsReport = false;
    MessageSink m_messageSink;
};
