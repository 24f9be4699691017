#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace AtomicFile {

namespace {

QString incompleteWrite()
{
    return QCoreApplication::translate("AtomicFile", "the file was not written completely");
}

// A write cut short (a full disk, a size limit) still reports success when some bytes went
// out, so the size on disk is checked before the old file is replaced.
bool writtenWhole(QFileDevice &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
}

QString reasonOf(const QFileDevice &file)
{
    const QString reason = file.errorString();
    return reason.isEmpty() || reason == QLatin1String("Unknown error") ? incompleteWrite()
                                                                        : reason;
}

} // namespace

std::optional<QString> write(const QString &path, const QByteArray &bytes)
{
    return writeStreamed(path, [&bytes](QFileDevice &file) { return writtenWhole(file, bytes); });
}

std::optional<QString> writeStreamed(const QString &path,
                                     const std::function<bool(QFileDevice &)> &fill)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!fill(file) || !file.flush()) {
        const QString reason = reasonOf(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> writeUnsynced(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    // In the target's folder, so that the rename never crosses file systems.
    QTemporaryFile file(target.absolutePath() + QLatin1String("/.") + target.fileName() +
                        QLatin1String(".XXXXXX"));
    if (!file.open())
        return file.errorString();
    if (!writtenWhole(file, bytes))
        return reasonOf(file);
    file.close();
    // std::rename replaces an existing file in one step; QFile::rename would not.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    file.setAutoRemove(false);
    return std::nullopt;
}

} // namespace AtomicFile
