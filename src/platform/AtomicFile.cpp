#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace AtomicFile {

std::optional<QString> write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A write cut short (a full disk, a size limit) still reports success when some bytes
    // went out, so the size on disk is checked before the old file is replaced.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
    if (!written) {
        QString reason = file.errorString();
        file.cancelWriting();
        if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
            reason =
                QCoreApplication::translate("AtomicFile", "the file was not written completely");
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace AtomicFile
