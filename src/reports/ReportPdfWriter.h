#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ProgressOverlay;
class QWidget;
class ReportPageView;

// Writes a report document into a PDF file at 72 dpi, page by page. The file is replaced only
// when the whole report has been written: a failure leaves the old file as it was.
class ReportPdfWriter
{
public:
    // Hears, on the writing thread, the pages written so far of all the document's pages.
    using Progress = std::function<void(int written, int pages)>;
    // The error text, or nothing when the file was written.
    [[nodiscard]] static std::optional<QString> write(const ReportPageView &document,
                                                      const QString &path, const QString &title,
                                                      const Progress &progress = {});

    // Lays the report out; runs on the worker, from data no other thread touches meanwhile.
    using Layout = std::function<std::unique_ptr<ReportPageView>()>;
    using Completion = std::function<void(const std::optional<QString> &error)>;
    using Written = std::function<void()>;
    // Lays the report out and writes it on a worker thread behind the progress overlay
    // ("Making report ...") over `window`, whose bar shows the pages written of the report's
    // pages once they are known; the document is made and dropped on the worker. The
    // completion runs on the main thread with the error text or nothing. `written`, when
    // given, runs on the worker right after the file was written well.
    static ProgressOverlay *run(QWidget *window, Layout layout, const QString &path,
                                const QString &title, Completion completion,
                                Written written = {});
};
