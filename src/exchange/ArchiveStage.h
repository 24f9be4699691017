#pragma once

#include "model/RecordMapper.h"
#include "model/StoreRoot.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class FileReplacement;

// What a worker thread makes of a backup archive before the store is touched: the data set
// as a detached root record and the other entries extracted into a folder. Nothing is
// extracted when the files the archive claims to hold would not fit on the disk.
struct ArchiveStage
{
    std::shared_ptr<StoreRoot> model;
    // What the data entry held that the model does not, and then the entry's bytes, which the
    // commit keeps beside the data file.
    RecordMapper::ReadIssues issues;
    QByteArray partlyReadData;
    // Where the entries were extracted, and each extracted name once, in archive order.
    QString folder;
    QStringList fileNames;
    // Entries left out because they are named like the program's own working files.
    QStringList workingFileNames;
    // A returned error text; nothing was extracted when it is set.
    std::optional<QString> error;
    // The restore's own staging folder, removed with the stage.
    std::shared_ptr<QTemporaryDir> staging;
    // A restore's files moved into place and the records it replaced, kept until its save
    // has succeeded, so that a failure puts everything back.
    std::shared_ptr<QTemporaryDir> aside;
    std::shared_ptr<FileReplacement> replacement;
    std::shared_ptr<StoreRoot> previousModel;
};

class ArchiveStager
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveStager)
public:
    // Checks every name and reads the data entry before anything is written; then extracts
    // the entries to be written into `folder`. `log`, when given, receives the restore log's
    // lines naming `logFolder` as each file's destination. Raises ZipFailure.
    [[nodiscard]] static ArchiveStage stage(const QString &archivePath, const QString &folder,
                                            const QString &logFolder, QStringList *log);
    // The error of an archive whose files do not fit on the disk, with the sizes.
    [[nodiscard]] static QString diskFullText(quint64 needed, quint64 available);
};
