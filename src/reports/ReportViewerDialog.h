#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "reports/PaperSource.h"
class ReportPdfView;
class ReportViewerBar;

// A viewer for one report file, with the same buttons as the report screen's viewer. Whoever
// opens it hands it the file through loadPDF().
class ReportViewerDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewerDialog(QWidget *parent = nullptr,
                                std::unique_ptr<PaperSource> paperSource = {});
    ~ReportViewerDialog() override;

    ReportPdfView *reportPDFView() const { return m_pdfView; }
    ReportViewerBar *bar() const { return m_bar; }
    QString PDFURL() const { return m_pdfUrl; }

    // Shows the file once it is read and parsed on a worker (ReportPdfView::openFile); a later
    // call wins over one still reading.
    void loadPDF(const QString &path);
    bool isDarkModeActive() const;
    // Gives the page view the dark or the light look, whichever is in force.
    void applyAppearance();
    void darkModeChangedWithNotfication() { applyAppearance(); }
    // Whether reports print on Letter: the "DefaultPaperSz" setting when there is one (1 is
    // A4), else the current paper's name.
    bool isLetterPaper() const;
    // "Report - name": the e-mail subject for the file at `path`.
    static QString emailSubject(const QString &path);

    void prevPageHandler();
    void nextPageHandler();
    void zoomInHandler();
    void zoomAllHandler();
    void zoomOutHandler();
    void singlePageHandler();
    void twoPageHandler();
    void printHandler();
    void saveHandler();
    void emailHandler();

    using MessageSink = std::function<void(const QString &)>;
    void setMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }

signals:
    // The file given last to loadPDF() is shown, or nothing when it was no PDF.
    void loaded();

private:
    void pdfPageChangedWithNotfication();
    void pdfDisplayModeChangedWithNotfication();
    void showMessage(const QString &message);

    std::unique_ptr<PaperSource> m_paperSource;
    ReportPdfView *m_pdfView;
    ReportViewerBar *m_bar;
    QString m_pdfUrl;
    MessageSink m_messageSink;
};
