#pragma once

#include "model/Store.h"
#include "platform/DataFolder.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

// The documents folder of a household saved once and loaded afresh by each run of a test, so
// that what one run leaves can be compared with what another leaves.
namespace SavedDocumentsFolder {

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A file named `name` in the documents folder, holding its own name; answers its path.
inline QString addFile(const QString &name)
{
    const QString path = QDir(DataFolder::documentsPath()).filePath(name);
    writeBytes(path, name.toUtf8());
    return path;
}

// Every file of the documents folder but the data file, with its bytes, by its path there.
inline QMap<QString, QByteArray> files()
{
    QMap<QString, QByteArray> files;
    const QDir docs(DataFolder::documentsPath());
    QDirIterator it(docs.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != Store::dataFilePath())
            files.insert(docs.relativeFilePath(path), readBytes(path));
    }
    return files;
}

// The folder as it was saved: just `files` and the data file, which the store then loads.
inline void restore(const QMap<QString, QByteArray> &files, const QByteArray &dataFile)
{
    QDir(DataFolder::documentsPath()).removeRecursively();
    QDir().mkpath(DataFolder::documentsPath());
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        writeBytes(QDir(DataFolder::documentsPath()).filePath(file.key()), file.value());
    writeBytes(Store::dataFilePath(), dataFile);
    Store::shared().adoptApplicationData(Store::shared().readApplicationData());
}

} // namespace SavedDocumentsFolder
