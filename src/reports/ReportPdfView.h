#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QPdfDocument;
class QPdfView;
class QStackedLayout;
class QThread;
class TwoPageView;

// The display modes of a report viewer.
enum class PdfDisplayMode {
    SinglePage = 0,
    SinglePageContinuous = 1,
    TwoUp = 2,
    TwoUpContinuous = 3,
};

// Shows a PDF file one page under the other or two pages side by side, pages through it and
// zooms. It shows an in-memory copy, so the file may be rewritten while it is shown.
class ReportPdfView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPdfView(QWidget *parent = nullptr);
    ~ReportPdfView() override;

    // Reads and parses the file on a worker behind the progress overlay over this view's
    // window, then shows it, or nothing when it cannot be read as a PDF; `opened` then hears on
    // the GUI thread whether it shows. Whatever the view is given meanwhile (another file, a
    // document, a clear) wins: this open then ends without a word.
    void openFile(const QString &path, std::function<void(bool shown)> opened);
    [[nodiscard]] bool loadData(const QByteArray &bytes);
    // Reads and parses a PDF on any thread for a view that lives on `thread`: a long report
    // takes a while to parse, which the GUI thread need not wait for. Null when it cannot be
    // read as a PDF with pages.
    static std::shared_ptr<QPdfDocument> parseFile(const QString &path, QThread *thread);
    static std::shared_ptr<QPdfDocument> parse(const QByteArray &bytes, QThread *thread);
    // Shows a parsed document; false, showing nothing, for none.
    [[nodiscard]] bool show(std::shared_ptr<QPdfDocument> document);
    void clear();
    QPdfDocument *document() const { return m_document.get(); }
    int pageCount() const;

    int currentPage() const { return m_currentPage; }
    QString currentPageLabel() const;
    bool canGoToPreviousPage() const;
    bool canGoToNextPage() const;
    bool canGoToFirstPage() const { return pageCount() > 0; }
    void goToPreviousPage();
    void goToNextPage();
    void goToFirstPage();
    void goToPage(int page);

    double scaleFactor() const { return m_scale; }
    void setScaleFactor(double scale);
    bool autoScales() const { return m_autoScales; }
    void setAutoScales(bool autoScales);
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();

    PdfDisplayMode displayMode() const { return m_mode; }
    void setDisplayMode(PdfDisplayMode mode);

    static constexpr double minimumScale = 0.1;
    static constexpr double maximumScale = 8.0;
    static constexpr double zoomStep = 1.25;

signals:
    void pageChanged(int page);
    void scaleChanged(double scale);
    void displayModeChanged(PdfDisplayMode mode);

private:
    bool twoUp() const;
    int pagesPerStep() const { return twoUp() ? 2 : 1; }
    void applyScale();
    void setCurrentPage(int page);

    void setDocument(std::shared_ptr<QPdfDocument> document);

    std::shared_ptr<QPdfDocument> m_document;
    QStackedLayout *m_stack;
    QPdfView *m_singleView;
    TwoPageView *m_twoPageView;
    PdfDisplayMode m_mode = PdfDisplayMode::SinglePageContinuous;
    double m_scale = 1.0;
    bool m_autoScales = false;
    int m_currentPage = 0;
    // Counts what the view was given, so that an open finishing late knows it was overtaken.
    quint64 m_shown = 0;
};
