#include "model/DocumentFileRemovals.h"

#include "model/DocumentFiles.h"
#include "model/StoreRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <utility>

namespace {

QString normalised(const QString &path)
{
    // An absolute path needs no file system object, which a large delete would make by the
    // hundred thousand.
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The units of a text's file name (after its last '/') hashed alike for Latin-1 and UTF-16.
template <typename View> size_t unitsHash(View path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    size_t hash = 14695981039346656037ULL;
    for (qsizetype i = slash + 1; i < path.size(); ++i) {
        hash ^= size_t(QChar(path.at(i)).unicode());
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool isPlainName(QStringView name)
{
    return !name.isEmpty() && name != u"." && name != u"..";
}

// A path's file name, hashed: as written where that tells it, else after normalising. Only a
// path with a waiting file's name can name that file, and normalising every path of a large
// household costs far more than the save it precedes.
size_t nameKey(const QString &path)
{
    const QStringView name = QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (isPlainName(name))
        return unitsHash(QStringView(path));
    return unitsHash(QStringView(QFileInfo(normalised(path)).fileName()));
}

// The same read from the record's text, which is made a string only where the name ends in
// "." or is empty: a household's few hundred thousand paths are looked at without a copy.
size_t nameKey(const StoredText &stored)
{
    const auto plain = stored.visit([](auto path) {
        const auto name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        return !name.isEmpty() && !name.endsWith(QLatin1Char('.'));
    });
    if (!plain)
        return nameKey(stored.toString());
    return stored.visit([](auto path) { return unitsHash(path); });
}

// The normalised paths the records name, of those files whose name key is among `names`.
template <typename T>
void collectPaths(const RecordList<T> &list, const QSet<size_t> &names, QSet<QString> &paths)
{
    for (const auto &document : listOrEmpty(list)) {
        for (const StoredText *stored : {&document->path, &document->thumbnail}) {
            if (stored->isEmpty())
                continue;
            if (names.contains(nameKey(*stored)))
                paths.insert(normalised(stored->toString()));
        }
    }
}

} // namespace

QSet<QString> DocumentFileRemovals::namedPaths(const StoreRoot &model)
{
    QSet<QString> named;
    const auto collect = [&named](const auto &list) {
        for (const auto &document : listOrEmpty(list)) {
            for (const StoredText *stored : {&document->path, &document->thumbnail}) {
                if (!stored->isEmpty())
                    named.insert(normalised(stored->toString()));
            }
        }
    };
    collect(model.documents);
    collect(model.locationDocuments);
    collect(model.listedDocuments);
    return named;
}

bool DocumentFileRemovals::namedBy(const QSet<QString> &named, const QString &path)
{
    return !named.isEmpty() && named.contains(normalised(path));
}

void DocumentFileRemovals::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QMutexLocker lock(&m_mutex);
    m_waiting.append(path);
}

void DocumentFileRemovals::add(QStringList paths)
{
    paths.removeAll(QString());
    const QMutexLocker lock(&m_mutex);
    if (m_waiting.isEmpty())
        m_waiting = std::move(paths);
    else
        m_waiting.append(paths);
}

QStringList DocumentFileRemovals::takeUnreferenced(const StoreRoot &model)
{
    const QStringList waiting = takeWaiting();
    return marked(waiting, unnamedMarks(model, waiting));
}

QStringList DocumentFileRemovals::takeWaiting()
{
    const QMutexLocker lock(&m_mutex);
    return std::exchange(m_waiting, {});
}

QByteArray DocumentFileRemovals::unnamedMarks(const StoreRoot &model, const QStringList &waiting)
{
    QByteArray marks(waiting.size(), '\0');
    if (waiting.isEmpty())
        return marks;
    QSet<size_t> names;
    names.reserve(waiting.size());
    for (const QString &path : waiting)
        names.insert(nameKey(path));
    QSet<QString> named;
    collectPaths(model.documents, names, named);
    collectPaths(model.locationDocuments, names, named);
    collectPaths(model.listedDocuments, names, named);
    QSet<QString> seen;
    seen.reserve(waiting.size());
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        const QString &path = waiting.at(i);
        // A file twice is removed once anyway: the second finds it gone.
        if (seen.contains(path))
            continue;
        seen.insert(path);
        if (!namedBy(named, path))
            marks[i] = 1;
    }
    return marks;
}

QStringList DocumentFileRemovals::marked(const QStringList &waiting, const QByteArray &marks)
{
    QStringList files;
    if (marks.size() != waiting.size())
        return files;
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        if (marks.at(i))
            files.append(waiting.at(i));
    }
    return files;
}

QStringList DocumentFileRemovals::namedAmong(const StoreRoot &model, const QStringList &paths)
{
    return unmarked(paths, unnamedMarks(model, paths));
}

QStringList DocumentFileRemovals::unmarked(const QStringList &paths, const QByteArray &marks)
{
    QStringList files;
    if (marks.size() != paths.size())
        return files;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!marks.at(i))
            files.append(paths.at(i));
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
    // A file outside the documents folder, or already gone, is nothing to report.
    const QStringList failed = DocumentFiles::removeExisting(files);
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
