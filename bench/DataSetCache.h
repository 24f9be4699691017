#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class StoreRoot;

// Generates the data file of one item count at a time into a scratch folder and keeps its
// bytes, so that every benchmark of that size reads the same file; asking for another size
// deletes the previous file first, because the largest ones take hundreds of megabytes.
class DataSetCache
{
public:
    struct DataSet
    {
        int items = 0;
        QString path;
        QByteArray bytes;
        // Why the set could not be made; empty when it is usable.
        QString error;
    };

    // Gives a set's document records their files before it is written (GeneratedDocumentFiles
    // does, in the documents folder); the error text, or nothing.
    using DocumentFileWriter = std::function<std::optional<QString>(StoreRoot &)>;

    explicit DataSetCache(const QString &folder);
    ~DataSetCache();

    // Sets made from now on have real document files, removed with their set.
    void setDocumentFileWriter(DocumentFileWriter writer) { m_writeFiles = std::move(writer); }

    DataSetCache(const DataSetCache &) = delete;
    DataSetCache &operator=(const DataSetCache &) = delete;

    const DataSet &get(int items);

    // The item counts named on the command line, else 1,000, 10,000 and 100,000.
    static QList<int> sizesFromArguments(int argc, char **argv);
    // Points the data folder ("store") and the settings ("config") into `scratch`, for this
    // process and those it starts; returns the data folder.
    static QString useScratchStore(const QString &scratch);

private:
    void release();

    QString m_folder;
    DocumentFileWriter m_writeFiles;
    DataSet m_current;
    bool m_currentHasFiles = false;
};
