/*
 * Checks an archive and unpacks it into a work folder, handing the caller a stage that holds the
 * parsed data, the names of the files written and any error text. A first pass over the headers
 * finds the data entry and adds up the sizes; missing data, a refused name or too little space
 * ends the work there. The data entry is then parsed, and only after that are the other entries
 * streamed to disk one by one. The file system is synced once at the end, and a failure while
 * writing or syncing drops the parsed model again.
 */
#include "exchange/ArchiveStage.h"

#include "exchange/ArchiveEntryNames.h"
#include "exchange/BackupArchive.h"
#include "exchange/FileReplacement.h"
#include "exchange/ZipReader.h"
#include "model/ImportModel.h"
#include "platform/AtomicFile.h"
#include "platform/FileNameBytes.h"
#include "platform/LocaleProvider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <cerrno>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Adds no line break of its own, so several calls can build one line of the log.
void append(QStringList *log, const QString &line)
{
    if (log)
        log->append(line);
}

struct Listing
{
    // Stays empty when the archive has no data entry, which stage() reports before anything else.
    std::optional<ZipReader::Position> dataEntry;
    QString refusedName;
    // Tells whether a name was refused, so the test does not depend on the name's text.
    bool hasRefusedName = false;
    // What the entries to be written claim, together.
    quint64 bytesToWrite = 0;
};

quint64 saturatingSum(quint64 a, quint64 b)
{
    // Compares before adding, since the unsigned sum would wrap to a small number and pass the
    // space check. With b = 10, an a of max - 5 gives max, while max - 10 still adds up exactly.
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max()
                                                       : a + b;
}

// Reads only the headers: where the data entry lies (of several, the last) and whether any
// name could escape the folder.
Listing list(ZipReader &reader)
{
    Listing listing;
    for (bool more = reader.first(); more; more = reader.next()) {
        const QString &name = reader.current().name;
        if (ArchiveEntryNames::isDataEntry(name)) {
            listing.dataEntry = reader.position();
        } else if (!ArchiveEntryNames::isSkipped(name) &&
                   !ArchiveEntryNames::isWorkingFileName(name)) {
            // Data, skipped and working-file entries are not counted because stage() never writes
            // them; a name used twice counts twice.
            listing.bytesToWrite = saturatingSum(listing.bytesToWrite, reader.current().size);
            if (!listing.hasRefusedName && !ArchiveEntryNames::isRelativePath(name)) {
                listing.refusedName = name;
                listing.hasRefusedName = true;
            }
        }
    }
    return listing;
}

// Streams the current entry into `relative` inside `folder`, making the folders above it
// there; the file system's error text on failure.
[[nodiscard]] std::optional<QString> extract(ZipReader &reader, const QString &folder,
                                             const QString &relative)
{
    // By the name's bytes throughout: Qt would write one that is not UTF-8 as another name.
    const QString path = QDir(folder).filePath(relative);
    const QString readable = FileNameBytes::readable(relative);
    // `path` has a slash from the folder in any case, so `relative` decides: 'a/b.txt' makes 'a',
    // while 'b.txt' needs nothing made.
    if (const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        relative.contains(QLatin1Char('/')) && !FileNameBytes::makePath(path.left(slash)))
        return ArchiveStager::tr("The folder of '%1' could not be made.").arg(readable);
    // Documents are their owner's only; a restored file that replaces one keeps that one's.
    const QByteArray bytes = FileNameBytes::encode(path);
    // O_TRUNC lets a later entry of the same name replace the earlier one's content.
    const int descriptor =
        ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return AtomicFile::reasonOf(errno);
    QFile file;
    // QFile owns the descriptor only once open() succeeds, so the failure branch closes it by
    // hand.
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        ::unlink(bytes.constData());
        return file.errorString();
    }
    // A short write returns false to the reader and counts as a failure, and the flush is then
    // skipped.
    const bool complete = reader.read(
        [&file](const char *data, qint64 size) { return file.write(data, size) == size; });
    const bool flushed = complete && file.flush();
    // Taken before close(), whose second try at the flush may succeed and clear the error.
    QString error = AtomicFile::reasonOfWrite(file);
    // A failed close can be the first sign of a full disk.
    file.close();
    if (error.isEmpty())
        error = AtomicFile::reasonOfWrite(file);
    // A partial file is removed, and a failure that left no error text gets a message of its own.
    if (!flushed || !error.isEmpty()) {
        ::unlink(bytes.constData());
        return error.isEmpty() ? ArchiveStager::tr("'%1' was not written completely.").arg(readable)
                               : error;
    }
    return std::nullopt;
}

quint64 freeBytes(const QString &folder)
{
    // Where the free space cannot be told, the largest number is returned, so the space checks do
    // not stop the work.
    const QStorageInfo storage(folder);
    return storage.isValid() ? quint64(std::max<qint64>(storage.bytesAvailable(), 0))
                             : std::numeric_limits<quint64>::max();
}

} // namespace

QString ArchiveStager::diskFullText(quint64 needed, quint64 available)
{
    const QLocale locale = LocaleProvider::current().locale();
    // "GB" rather than "GiB": the units people know from their file manager.
    const auto size = [&locale](quint64 bytes) {
        // The function takes a signed size, so larger values are capped rather than turned
        // negative.
        return locale.formattedDataSize(
            qint64(std::min<quint64>(bytes, quint64(std::numeric_limits<qint64>::max()))), 2,
            QLocale::DataSizeTraditionalFormat);
    };
    return tr("There is not enough free space on the disk: the files of the archive need %1, "
              "but only %2 are free.")
        .arg(size(needed), size(available));
}

// Files go into `folder`, while the log shows their paths under `logFolder`. After a failure,
// files already extracted stay in `folder` for the caller to clear away.
ArchiveStage ArchiveStager::stage(const QString &archivePath, const QString &folder,
                                  const QString &logFolder, QStringList *log)
{
    ArchiveStage stage;
    stage.folder = folder;
    ZipReader reader(archivePath);
    append(log, QStringLiteral("Unzip start\n"));

    const Listing listing = list(reader);
    if (!listing.dataEntry)
        stage.error = tr("Unable to restore selected file!");
    else if (listing.hasRefusedName)
        stage.error = tr("The file holds an entry named '%1', which is not a plain file name, "
                         "so nothing was taken from it.")
                          .arg(listing.refusedName);
    else if (const quint64 available = freeBytes(folder); listing.bytesToWrite > available)
        stage.error = diskFullText(listing.bytesToWrite, available);
    if (stage.error) {
        append(log, QStringLiteral("Error: %1\n").arg(*stage.error));
        return stage;
    }

    reader.goTo(*listing.dataEntry);
    {
        // Parsed before any file is written, so unreadable data ends the work with `folder`
        // untouched.
        const QByteArray data = reader.readAll(BackupArchive::MaxEntrySize);
        QString error;
        // Within this block `reader` is the data parser and hides the archive reader of the same
        // name.
        ImportModel reader;
        stage.model = reader.openFromData(data, error);
        stage.issues = reader.readIssues();
        // The raw bytes are kept only when the data could be used but some of it had issues.
        if (stage.model && stage.issues.any())
            stage.partlyReadData = data;
        if (!stage.model) {
            append(log, QStringLiteral("JSON start\n"));
            append(log, QStringLiteral("Error: %1\n").arg(error));
            stage.error = error;
            return stage;
        }
    }

    QSet<QString> extracted;
    quint64 stillToWrite = listing.bytesToWrite;
    // Starts again from the first entry, as reading the data moved the reader.
    for (bool more = reader.first(); more; more = reader.next()) {
        const ZipReader::Entry &entry = reader.current();
        append(log, QStringLiteral("File: %1").arg(entry.name));
        append(log, QStringLiteral(" Locate done."));
        append(log, QStringLiteral(" Length: %1").arg(entry.size));
        // The data entry is tested here too, as in list(), so that it is not reported as left out
        // if its name also looks like a working file's.
        if (ArchiveEntryNames::isWorkingFileName(entry.name) &&
            !ArchiveEntryNames::isDataEntry(entry.name)) {
            append(log, QStringLiteral(" Left out: named like a working file\n"));
            stage.workingFileNames.append(entry.name);
            continue;
        }
        if (ArchiveEntryNames::isDataEntry(entry.name) ||
            ArchiveEntryNames::isSkipped(entry.name)) {
            append(log, QStringLiteral(" Read done.\n"));
            continue;
        }
        std::optional<QString> error = extract(reader, folder, entry.name);
        // The file system's own text for a full disk is often no more than "Unknown error".
        if (error && freeBytes(folder) < stillToWrite)
            error = diskFullText(stillToWrite, freeBytes(folder));
        // Wrapped after the disk-full text may have replaced the error, so both get the same
        // wording.
        if (error)
            error = FileReplacement::nothingChanged(*error);
        // Reduced only after the space check above, which must still count the entry that failed.
        // The minimum stops the unsigned value from wrapping: 5 left and an entry of 8 give 0.
        stillToWrite -= std::min(stillToWrite, entry.size);
        if (!error)
            append(log, QStringLiteral(" Read done.\n"));
        append(log, QStringLiteral("File path: %1\n").arg(QDir(logFolder).filePath(entry.name)));
        if (error) {
            append(log, QStringLiteral("Error: %1\n").arg(*error));
            stage.model.reset();
            stage.error = error;
            return stage;
        }
        append(log, QStringLiteral("File write done\n"));
        // A repeated name was written over the same file, so it is listed once.
        if (!extracted.contains(entry.name)) {
            extracted.insert(entry.name);
            stage.fileNames.append(entry.name);
        }
    }
    // One sync covers all the files; if it fails, the stage is as unusable as after a failed
    // write.
    if (std::optional<QString> error = AtomicFile::syncFileSystemOf(folder)) {
        error = FileReplacement::nothingChanged(*error);
        append(log, QStringLiteral("Error: %1\n").arg(*error));
        stage.model.reset();
        stage.error = error;
        return stage;
    }
    append(log, QStringLiteral("ZIP handling DONE\n"));
    append(log, QStringLiteral("JSON start\n"));
    return stage;
}
