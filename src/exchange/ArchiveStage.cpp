#include "exchange/ArchiveStage.h"

#include "exchange/ArchiveEntryNames.h"
#include "exchange/BackupArchive.h"
#include "exchange/ZipReader.h"
#include "model/ImportModel.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <optional>

namespace {

void append(QStringList *log, const QString &line)
{
    if (log)
        log->append(line);
}

struct Listing
{
    std::optional<ZipReader::Position> dataEntry;
    QString refusedName;
    bool hasRefusedName = false;
};

// Reads only the headers: where the data entry lies (of several, the last) and whether any
// name could escape the folder.
Listing list(ZipReader &reader)
{
    Listing listing;
    for (bool more = reader.first(); more; more = reader.next()) {
        const QString &name = reader.current().name;
        if (ArchiveEntryNames::isDataEntry(name))
            listing.dataEntry = reader.position();
        else if (!listing.hasRefusedName && !ArchiveEntryNames::isSkipped(name) &&
                 !ArchiveEntryNames::isPlainFileName(name)) {
            listing.refusedName = name;
            listing.hasRefusedName = true;
        }
    }
    return listing;
}

// Streams the current entry into `path`; the file system's error text on failure.
std::optional<QString> extract(ZipReader &reader, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    const bool complete = reader.read(
        [&file](const char *data, qint64 size) { return file.write(data, size) == size; });
    if (!complete || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        file.remove();
        return error;
    }
    file.close();
    return std::nullopt;
}

} // namespace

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
    if (stage.error) {
        append(log, QStringLiteral("Error: %1\n").arg(*stage.error));
        return stage;
    }

    reader.goTo(*listing.dataEntry);
    {
        const QByteArray data = reader.readAll(BackupArchive::MaxEntrySize);
        QString error;
        stage.model = ImportModel().openFromData(data, error);
        if (!stage.model) {
            append(log, QStringLiteral("JSON start\n"));
            append(log, QStringLiteral("Error: %1\n").arg(error));
            stage.error = error;
            return stage;
        }
    }

    QSet<QString> extracted;
    for (bool more = reader.first(); more; more = reader.next()) {
        const ZipReader::Entry &entry = reader.current();
        append(log, QStringLiteral("File: %1").arg(entry.name));
        append(log, QStringLiteral(" Locate done."));
        append(log, QStringLiteral(" Length: %1").arg(entry.size));
        if (ArchiveEntryNames::isDataEntry(entry.name) ||
            ArchiveEntryNames::isSkipped(entry.name)) {
            append(log, QStringLiteral(" Read done.\n"));
            continue;
        }
        const std::optional<QString> error = extract(reader, QDir(folder).filePath(entry.name));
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
        if (!extracted.contains(entry.name)) {
            extracted.insert(entry.name);
            stage.fileNames.append(entry.name);
        }
    }
    append(log, QStringLiteral("ZIP handling DONE\n"));
    append(log, QStringLiteral("JSON start\n"));
    return stage;
}
