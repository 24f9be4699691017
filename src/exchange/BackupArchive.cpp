#include "exchange/BackupArchive.h"

#include "exchange/ArchiveEntryNames.h"
#include "exchange/ZipFailure.h"
#include "exchange/ZipWriter.h"
#include "model/Store.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/LeftoverRemoval.h"
#include "platform/LocaleProvider.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace BackupArchive {

namespace {

struct LeftOut
{
    QString name;
    QString reason;
};

// A file inside a working folder of restore or merge (copies of some archive's entries, which
// a later restore would put back over the real files of the same names) or of the reports.
bool isInWorkingFolder(const QString &relativePath)
{
    const qsizetype slash = relativePath.indexOf(QLatin1Char('/'));
    return slash > 0 && DataFolder::isWorkingFolderName(relativePath.left(slash));
}

// The file a link names, links followed all the way; nothing when it leads nowhere.
std::optional<struct stat> targetOf(const QString &path)
{
    struct stat status
    {
    };
    if (::stat(FileNameBytes::encode(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

QByteArray canonicalBytes(const QString &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(FileNameBytes::encode(path).constData(), nullptr), &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

// What a backup stores before compression, the data entry's bytes included.
quint64 bytesToStore(const QString &documentsFolder, quint64 dataBytes)
{
    quint64 total = dataBytes;
    (void)FileNameBytes::walk(
        documentsFolder,
        [&total](const QString &path, const QString &relative, unsigned mode) {
            if (S_ISDIR(mode))
                return !DataFolder::isWorkingFolderName(relative);
            if (const auto target = targetOf(path); target && S_ISREG(target->st_mode))
                total += quint64(std::max<off_t>(target->st_size, 0));
            return false;
        },
        [](const QString &, int) {});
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

QString leftOutReason(const char *text)
{
    return QCoreApplication::translate("BackupArchive", text);
}

void storeDocuments(ZipWriter &writer, const QString &documentsFolder, const QString &archive,
                    QStringList &log, std::vector<LeftOut> &leftOut)
{
    const QByteArray root = canonicalBytes(documentsFolder) + '/';
    const QByteArray archiveBytes = FileNameBytes::encode(archive);
    int counter = 1;
    const auto leave = [&log, &leftOut](const QString &relative, const QString &reason) {
        log.append(
            QStringLiteral("Left out: %1: %2\n").arg(FileNameBytes::readable(relative), reason));
        leftOut.push_back({relative, reason});
    };
    const auto visit = [&](const QString &path, const QString &relative, unsigned mode) {
        // Generated reports are made again from the data; they are no document of the
        // household, and neither are the copies in a restore's or a merge's folder.
        if (S_ISDIR(mode))
            return !DataFolder::isWorkingFolderName(relative);
        if (isInWorkingFolder(relative))
            return false;
        const std::optional<struct stat> target = targetOf(path);
        // A link to a folder is not walked: what it leads to may be anything of the user's, or
        // the documents folder itself.
        if (target && S_ISDIR(target->st_mode)) {
            leave(relative,
                  leftOutReason(QT_TRANSLATE_NOOP("BackupArchive", "a link to a folder")));
            return false;
        }
        if (!target || !S_ISREG(target->st_mode)) {
            // A dangling link, a pipe or a device: nothing a backup can read.
            leave(relative,
                  leftOutReason(QT_TRANSLATE_NOOP("BackupArchive", "Not a regular file")));
            return false;
        }
        // Only at the top: inside a folder document such names are the household's own files.
        if (relative == DataFolder::lockFileName() || MadeFiles::isListName(relative) ||
            ReplacementJournal::isJournalName(relative) || writer.isArchiveFile(path) ||
            (!archiveBytes.isEmpty() && canonicalBytes(path) == archiveBytes))
            return false;
        if (relative == Store::BACKUP_JSON_FILE_NAME()) {
            leave(relative, leftOutReason(QT_TRANSLATE_NOOP(
                                "BackupArchive", "its name is that of the backup's data entry")));
            return false;
        }
        // A link out of the documents folder is no document of the household: its target
        // may be any file of the user's.
        if (S_ISLNK(mode) && !canonicalBytes(path).startsWith(root)) {
            leave(relative, leftOutReason(QT_TRANSLATE_NOOP("BackupArchive",
                                                            "a link out of the documents folder")));
            return false;
        }
        // Under its place in the documents folder, so that a folder document comes back whole
        // and two files of one name in different folders stay apart.
        const QString &name = relative;
        // An entry a restore would refuse or could not read would make the rest of the archive
        // worthless to the restore that stops at it; the size is known before a byte is read.
        if (!ArchiveEntryNames::isRelativePath(name)) {
            leave(relative, leftOutReason(QT_TRANSLATE_NOOP(
                                "BackupArchive", "its name is one a restore could not use")));
            return false;
        }
        if (quint64(target->st_size) > MaxEntrySize) {
            leave(relative, leftOutReason(QT_TRANSLATE_NOOP(
                                "BackupArchive", "4 GiB or larger, more than a restore can read")));
            return false;
        }
        log.append(QStringLiteral("%1 File: %2")
                       .arg(counter, 4, 10, QLatin1Char('0'))
                       .arg(FileNameBytes::readable(name)));
        if (auto unread = writer.addFile(name, path, Clock::current().now())) {
            log.append(QStringLiteral("\n"));
            leave(relative, *unread);
            return false;
        }
        log.append(QStringLiteral(" Stored\n"));
        ++counter;
        return false;
    };
    const auto unlisted = [&leave](const QString &relative, int error) {
        leave(relative + QLatin1Char('/'), AtomicFile::reasonOf(error));
    };
    if (!FileNameBytes::walk(documentsFolder, visit, unlisted) &&
        QFileInfo::exists(documentsFolder))
        throw ZipFailure(ZipFailure::Reason::ReadSourceFile, documentsFolder);
}

QString leftOutText(const std::vector<LeftOut> &leftOut)
{
    QStringList named;
    for (const LeftOut &file : leftOut)
        named.append(QCoreApplication::translate("BackupArchive", "'%1' (%2)")
                         .arg(FileNameBytes::readable(file.name), file.reason));
    return QCoreApplication::translate("BackupArchive",
                                       "The backup was saved, but these files of the documents "
                                       "folder were left out of it: %1.")
        .arg(named.join(QStringLiteral("; ")));
}

} // namespace

QString write(const QString &path, const QByteArray &json, const QString &documentsFolder,
              QStringList &log, QStringList *leftOutNames)
{
    // A file the start handed over, going while the walk passes, would be named as left out.
    LeftoverRemoval::waitUntilDone();
    log.append(QStringLiteral("docsDirectoryStr: %1\n").arg(documentsFolder));
    const QString dataName = Store::BACKUP_JSON_FILE_NAME();
    if (json.isEmpty())
        throw ZipFailure(ZipFailure::Reason::NoData, dataName);
    if (quint64(json.size()) > MaxEntrySize)
        throw ZipFailure(ZipFailure::Reason::EntryTooLarge, dataName);

    // The old archive at `path` is about to be replaced: it does not belong in the new one.
    const QString oldArchive = QFileInfo(path).canonicalFilePath();
    std::vector<LeftOut> leftOut;
    try {
        ZipWriter writer(path);
        log.append(QStringLiteral("zipFilePath: %1\n").arg(path));
        writer.startEntry(dataName, Clock::current().now());
        writer.write(json);
        writer.finishEntry();
        log.append(
            QStringLiteral("finished writing JSON data. Length: %1\n\n").arg(utf16Length(json)));

        storeDocuments(writer, documentsFolder, oldArchive, log, leftOut);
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
    if (leftOutNames) {
        for (const LeftOut &file : leftOut)
            leftOutNames->append(FileNameBytes::readable(file.name));
    }
    return leftOut.empty() ? QString() : leftOutText(leftOut);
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
