#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class ReportPageView;

// Writes a report document into a PDF file at 72 dpi, page by page. The file is replaced only
// when the whole report has been written: a failure leaves the old file as it was.
class ReportPdfWriter
{
public:
    // The error text, or nothing when the file was written.
    static std::optional<QString> write(const ReportPageView &document, const QString &path,
                                        const QString &title);

    using Completion = std::function<void(const std::optional<QString> &error)>;
    using Written = std::function<void()>;
    // Writes on a worker thread behind the progress overlay ("Making report ...") over
    // `window`; the completion runs on the main thread with the error text or nothing.
    // `written`, when given, runs on the worker right after the file was written well.
    static void run(QWidget *window, std::shared_ptr<const ReportPageView> document,
                    const QString &path, const QString &title, Completion completion,
                    Written written = {});
};
