/*
 * Makes benchmark data sets on demand and holds one at a time. A request for a new size deletes
 * the old set's files, then generates the records, gives them document files if a writer is set,
 * serialises and saves them, and parses the bytes again as a check. A failed step leaves its
 * reason in the set's error text, so callers must look there before using the path or bytes.
 */
#include "DataSetCache.h"

#include "DataGenerator.h"
#include "model/RecordMapper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

DataSetCache::DataSetCache(const QString &folder) : m_folder(folder) {}

QList<int> DataSetCache::sizesFromArguments(int argc, char **argv)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {1000, 10000, 100000};
    return sizes;
}

QString DataSetCache::useScratchStore(const QString &scratch)
{
    const QString store = QDir(scratch).filePath(QStringLiteral("store"));
    QDir().mkpath(store);
    qputenv("STOWBOOK_DOCUMENTS", QFile::encodeName(store));
    qputenv("STOWBOOK_CONFIG", QFile::encodeName(scratch + QStringLiteral("/config")));
    return store;
}

DataSetCache::~DataSetCache()
{
    release();
}

void DataSetCache::release()
{
    if (m_currentHasFiles) {
        // The set's own file names its document files; nothing else in the folder goes.
        if (const auto model = RecordMapper::fromJson<StoreRoot>(m_current.bytes)) {
            const auto removeFiles = [](const auto &documents) {
                for (const auto &document : listOrEmpty(documents)) {
                    QFile::remove(document->path.toString());
                    QFile::remove(document->thumbnail.toString());
                }
            };
            removeFiles(model->documents);
            removeFiles(model->locationDocuments);
            removeFiles(model->listedDocuments);
        }
    }
    if (!m_current.path.isEmpty())
        QFile::remove(m_current.path);
    // Reset last, since the path and bytes are what the deletions above work from.
    m_current = DataSet();
    m_currentHasFiles = false;
}

const DataSetCache::DataSet &DataSetCache::get(int items)
{
    // A failed set keeps its item count too, so asking again returns the same error without
    // another try. The reference is to the one held set, and a later call for another size changes
    // it.
    if (m_current.items == items)
        return m_current;
    release();
    m_current.items = items;
    m_current.path = QDir(m_folder).filePath(QStringLiteral("stowbook-%1.json").arg(items));

    QElapsedTimer timer;
    timer.start();
    {
        const std::shared_ptr<StoreRoot> model = DataGenerator().generate(items);
        // The writer has to run before the records are serialised: the bytes must carry the
        // document paths, as release() finds the files through them.
        if (m_writeFiles) {
            m_currentHasFiles = true;
            if (const std::optional<QString> error = m_writeFiles(*model)) {
                m_current.error = QStringLiteral("cannot write the document files: ") + *error;
                return m_current;
            }
        }
        m_current.bytes = RecordMapper::toJson(*model);
    }
    QSaveFile file(m_current.path);
    const QByteArray &bytes = m_current.bytes;
    // QSaveFile puts the data under the final name only on commit, so a failed or short write
    // leaves no partial file there.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_current.error =
            QStringLiteral("cannot write %1: %2").arg(m_current.path, file.errorString());
        return m_current;
    }

    // A benchmark of a reader that loses data would flatter it: the file must come back
    // byte for byte.
    QString error;
    const auto loaded = RecordMapper::fromJson<StoreRoot>(m_current.bytes, &error);
    if (!loaded)
        m_current.error = QStringLiteral("the mapper cannot read its own file: ") + error;
    else if (RecordMapper::toJson(*loaded) != m_current.bytes)
        m_current.error = QStringLiteral("the mapper does not write back the bytes it read");

    // The time covers generation, document files, saving and the check; 250,000,000 bytes print as
    // 250.0 MB.
    std::fprintf(stderr, "data set of %d items: %.1f MB, made and checked in %.1f s\n", items,
                 double(m_current.bytes.size()) / 1e6, double(timer.elapsed()) / 1000.0);
    return m_current;
}
