#include "exchange/BackupArchive.h"

#include "exchange/ArchiveEntryNames.h"
#include "exchange/ZipFailure.h"
#include "exchange/ZipWriter.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/LocaleProvider.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace BackupArchive {

namespace {

bool isSkippedByWalk(const QFileInfo &file, const QString &relative, const ZipWriter &writer,
                     const QString &archive)
{
    // Only at the top: inside a folder document such names are the household's own files.
    return relative == Store::BACKUP_JSON_FILE_NAME() || relative == DataFolder::lockFileName() ||
           writer.isArchiveFile(file.filePath()) ||
           (!archive.isEmpty() && file.canonicalFilePath() == archive);
}

// A file inside a working folder of restore or merge (copies of some archive's entries, which
// a later restore would put back over the real files of the same names) or of the reports.
bool isInWorkingFolder(const QString &relativePath)
{
    const qsizetype slash = relativePath.indexOf(QLatin1Char('/'));
    return slash > 0 && DataFolder::isWorkingFolderName(relativePath.left(slash));
}

// What the files a backup stores take before compression, the data entry's bytes included.
quint64 bytesToStore(const QString &documentsFolder, quint64 dataBytes)
{
    quint64 total = dataBytes;
    QDirIterator walk(documentsFolder, QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    const QDir documents(documentsFolder);
    while (walk.hasNext()) {
        walk.next();
        if (!isInWorkingFolder(documents.relativeFilePath(walk.filePath())))
            total += quint64(std::max<qint64>(walk.fileInfo().size(), 0));
    }
    return total;
}

// Names the space a backup needs and the space there is, when the second is the smaller.
QString spaceTextIfShort(const QString &archivePath, const QString &documentsFolder,
                         quint64 dataBytes)
{
    const QStorageInfo disk(QFileInfo(archivePath).absolutePath());
    if (!disk.isValid())
        return QString();
    const quint64 available = quint64(std::max<qint64>(disk.bytesAvailable(), 0));
    const quint64 needed = bytesToStore(documentsFolder, dataBytes);
    if (available >= needed)
        return QString();
    const QLocale locale = LocaleProvider::current().locale();
    const auto size = [&locale](quint64 bytes) {
        return locale.formattedDataSize(
            qint64(std::min<quint64>(bytes, quint64(std::numeric_limits<qint64>::max()))), 2,
            QLocale::DataSizeTraditionalFormat);
    };
    return QCoreApplication::translate("BackupArchive",
                                       "The backup needs up to %1, but only %2 are free there.")
        .arg(size(needed), size(available));
}

void storeDocuments(ZipWriter &writer, const QString &documentsFolder, const QString &archive,
                    QStringList &log)
{
    QDirIterator walk(documentsFolder,
                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    const QDir documents(documentsFolder);
    const QString root = QFileInfo(documentsFolder).canonicalFilePath() + QLatin1Char('/');
    int counter = 1;
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo file = walk.fileInfo();
        const QString relative = documents.relativeFilePath(file.filePath());
        // Generated reports are made again from the data; they are no document of the
        // household, and neither are the copies in a restore's or a merge's folder.
        if (file.isDir() || isInWorkingFolder(relative))
            continue;
        if (!file.isFile()) {
            // A dangling link, a pipe or a device: nothing a backup can read.
            log.append(QStringLiteral("Error: URL: %1\n")
                           .arg(QUrl::fromLocalFile(file.filePath()).toString()));
            log.append(
                QStringLiteral("Error: %1\n")
                    .arg(QCoreApplication::translate("BackupArchive", "Not a regular file")));
            continue;
        }
        if (isSkippedByWalk(file, relative, writer, archive))
            continue;
        // A link out of the documents folder is no document of the household: its target
        // may be any file of the user's.
        if (file.isSymLink() && !file.canonicalFilePath().startsWith(root)) {
            log.append(QStringLiteral("Skipped a link out of the documents folder: %1\n")
                           .arg(file.filePath()));
            continue;
        }
        // Under its place in the documents folder, so that a folder document comes back whole
        // and two files of one name in different folders stay apart.
        const QString name = relative;
        // A name a restore would refuse makes an archive that cannot be restored.
        if (!ArchiveEntryNames::isRelativePath(name))
            throw ZipFailure(ZipFailure::Reason::UnrestorableName, file.filePath());
        if (quint64(file.size()) > MaxEntrySize)
            throw ZipFailure(ZipFailure::Reason::EntryTooLarge, name);
        log.append(QStringLiteral("%1 File: %2").arg(counter, 4, 10, QLatin1Char('0')).arg(name));
        writer.addFile(name, file.filePath(), Clock::current().now());
        log.append(QStringLiteral(" Stored\n"));
        ++counter;
    }
}

} // namespace

void write(const QString &path, const QByteArray &json, const QString &documentsFolder,
           QStringList &log)
{
    log.append(QStringLiteral("docsDirectoryStr: %1\n").arg(documentsFolder));
    const QString dataName = Store::BACKUP_JSON_FILE_NAME();
    if (json.isEmpty())
        throw ZipFailure(ZipFailure::Reason::NoData, dataName);
    if (quint64(json.size()) > MaxEntrySize)
        throw ZipFailure(ZipFailure::Reason::EntryTooLarge, dataName);

    // The old archive at `path` is about to be replaced: it does not belong in the new one.
    const QString oldArchive = QFileInfo(path).canonicalFilePath();
    try {
        ZipWriter writer(path);
        log.append(QStringLiteral("zipFilePath: %1\n").arg(path));
        writer.startEntry(dataName, Clock::current().now());
        writer.write(json);
        writer.finishEntry();
        log.append(
            QStringLiteral("finished writing JSON data. Length: %1\n\n").arg(utf16Length(json)));

        storeDocuments(writer, documentsFolder, oldArchive, log);
        writer.close();
    } catch (ZipFailure &failure) {
        // The unfinished archive is gone by now, so the free space is what the user has.
        failure.addSentence(spaceTextIfShort(path, documentsFolder, quint64(json.size())));
        throw;
    }

    const QFileInfo archive(path);
    qint64 size = 0;
    if (archive.exists())
        size = archive.size();
    else
        log.append(
            QStringLiteral("Error: %1\n")
                .arg(QCoreApplication::translate("BackupArchive", "The archive does not exist")));
    log.append(
        QStringLiteral("zip file closed - DONE. Size: %1  [%2]\n\n")
            .arg(size)
            .arg(QLocale::c().formattedDataSize(size, 2, QLocale::DataSizeTraditionalFormat)));
}

qint64 utf16Length(const QByteArray &bytes)
{
    qint64 units = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        int length;
        if (lead < 0x80)
            length = 1;
        else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return 0;
        if (end - p < length)
            return 0;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return 0;
        }
        units += length == 4 ? 2 : 1;
        p += length;
    }
    return units;
}

} // namespace BackupArchive
