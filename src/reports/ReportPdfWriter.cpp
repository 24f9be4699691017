#include "reports/ReportPdfWriter.h"

#include "platform/AtomicFile.h"
#include "platform/gui/ProgressOverlay.h"
#include "reports/ReportPageView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTimer>

#include <atomic>

namespace {

// How often the bar follows the pages written: the worker only counts.
constexpr int ProgressIntervalMs = 100;

struct PageCount
{
    std::atomic<int> written{0};
    std::atomic<int> pages{0};
};

[[nodiscard]] QString failure(const QString &reason)
{
    return QCoreApplication::translate("ReportPdfWriter", "The report could not be written: %1")
        .arg(reason);
}

} // namespace

std::optional<QString> ReportPdfWriter::write(const ReportPageView &document, const QString &path,
                                              const QString &title, const Progress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());

    // A page the writer could not start or the painter could not finish makes a report with
    // pages missing: it is not put in place of the old one.
    int failedPage = -1;
    {
        QPdfWriter writer(&file);
        writer.setResolution(72);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(document.printSettings().pageLayout());
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return failure(
                QCoreApplication::translate("ReportPdfWriter", "the PDF writer could not start"));
        }
        for (int page = 0; page < document.pageCount(); ++page) {
            if (page > 0 && !writer.newPage()) {
                failedPage = page;
                break;
            }
            document.drawPage(painter, page);
            if (!painter.isActive()) {
                failedPage = page;
                break;
            }
            if (progress)
                progress(page + 1, document.pageCount());
        }
        if (painter.isActive() && !painter.end() && failedPage < 0)
            failedPage = document.pageCount() - 1;
    }
    if (failedPage >= 0) {
        // The file's own reason where it has one, such as a full disk.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QCoreApplication::translate(
                                         "ReportPdfWriter", "page %1 of %2 could not be written")
                                         .arg(failedPage + 1)
                                         .arg(document.pageCount());
        file.cancelWriting();
        return failure(reason);
    }
    if (const auto reason = AtomicFile::commit(file))
        return failure(*reason);
    return std::nullopt;
}

ProgressOverlay *ReportPdfWriter::run(QWidget *window, Layout layout, const QString &path,
                                      const QString &title, Completion completion,
                                      Written written)
{
    auto count = std::make_shared<PageCount>();
    ProgressOverlay *overlay = ProgressOverlay::run(
        window, QCoreApplication::translate("ReportsScreen", "Making report ..."),
        [layout = std::move(layout), count, path, title,
         written = std::move(written)]() -> std::optional<QString> {
            const std::unique_ptr<ReportPageView> document = layout();
            count->pages = document->pageCount();
            std::optional<QString> error =
                write(*document, path, title, [&count](int done, int) { count->written = done; });
            if (!error && written)
                written();
            return error;
        },
        [completion = std::move(completion)](std::optional<std::optional<QString>> written,
                                             const std::optional<QString> &workError) {
            // Work that threw wrote nothing: that is a failure too.
            completion(written ? *written : failure(workError.value_or(QString())));
        });
    auto *ticker = new QTimer(overlay);
    QObject::connect(ticker, &QTimer::timeout, overlay, [overlay, count] {
        // The spinner turns while the report is laid out and its pages are not yet known.
        if (const int pages = count->pages; pages > 0)
            overlay->setProgress(count->written, pages);
    });
    ticker->start(ProgressIntervalMs);
    return overlay;
}
