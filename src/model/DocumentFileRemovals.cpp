#include "model/DocumentFileRemovals.h"

#include "model/DocumentFiles.h"
#include "model/KSP_Model.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <utility>

namespace {

QString normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

template <typename T> void collectPaths(const RecordList<T> &list, QSet<QString> &paths)
{
    for (const auto &document : listOrEmpty(list)) {
        for (const StoredText *path : {&document->path, &document->thumbnail}) {
            if (!path->isEmpty())
                paths.insert(normalised(path->toString()));
        }
    }
}

} // namespace

void DocumentFileRemovals::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QMutexLocker lock(&m_mutex);
    m_waiting.append(path);
}

QStringList DocumentFileRemovals::takeUnreferenced(const KSP_Model &model)
{
    QStringList waiting;
    {
        const QMutexLocker lock(&m_mutex);
        waiting.swap(m_waiting);
    }
    if (waiting.isEmpty())
        return {};
    QSet<QString> named;
    collectPaths(model.documents, named);
    collectPaths(model.locdocs, named);
    collectPaths(model.documentsArray, named);
    QStringList files;
    QSet<QString> seen;
    for (const QString &path : std::as_const(waiting)) {
        const QString key = normalised(path);
        if (named.contains(key) || seen.contains(key))
            continue;
        seen.insert(key);
        files.append(path);
    }
    return files;
}

void DocumentFileRemovals::finish(const QStringList &files, bool written)
{
    if (files.isEmpty())
        return;
    if (!written) {
        const QMutexLocker lock(&m_mutex);
        m_waiting.append(files);
        return;
    }
    QStringList failed;
    for (const QString &path : files) {
        // A file outside the documents folder, or already gone, is nothing to report.
        if (!DocumentFiles::isDocumentFile(path) || !QFileInfo::exists(path))
            continue;
        if (!DocumentFiles::remove(path))
            failed.append(path);
    }
    if (!failed.isEmpty()) {
        const QMutexLocker lock(&m_mutex);
        m_notRemoved.append(failed);
    }
}

QStringList DocumentFileRemovals::takeNotRemoved()
{
    const QMutexLocker lock(&m_mutex);
    return std::exchange(m_notRemoved, {});
}
