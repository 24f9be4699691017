#pragma once

#include <QByteArray>
#include <QString>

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

    explicit DataSetCache(const QString &folder);
    ~DataSetCache();

    DataSetCache(const DataSetCache &) = delete;
    DataSetCache &operator=(const DataSetCache &) = delete;

    const DataSet &get(int items);

private:
    void release();

    QString m_folder;
    DataSet m_current;
};
