/*
 * Copies a report file to another path in blocks, and makes a one-page blank PDF in memory. A
 * failure comes back as translated text around the device's own reason.
 */
#include "reports/ReportFileCopy.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ReportFileCopy {

std::optional<QString> save(const QString &source, const QString &destination)
{
    const auto failed = [](const QString &reason) {
        return QCoreApplication::translate("ReportsScreen", "The report could not be saved: %1")
            .arg(reason);
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(in.errorString());
    // QSaveFile writes to a temporary file, and an early return destroys it uncommitted, which
    // leaves the destination as it was.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        // An empty block alone proves nothing, so the error state decides whether the read failed.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return failed(in.errorString());
        if (out.write(chunk) != chunk.size())
            return failed(out.errorString());
    }
    if (const auto reason = AtomicFile::commit(out))
        return failed(*reason);
    return std::nullopt;
}

QByteArray emptyDocument()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer before the bytes are returned, as
        // the PDF is completed only when painting ends.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
    }
    return bytes;
}

} // namespace ReportFileCopy
