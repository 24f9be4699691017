/*
 * Rewrites the absolute paths in document records so that they lie below a given folder.
 * heldPaths() turns a list of file names into a set of files and their folders, and rebased()
 * consults such a set to decide how much of an old path's tail to keep. rebaseDocuments() applies
 * this to three lists of the store, changing the records in place.
 */
#include "exchange/DocumentRebase.h"

#include "exchange/ArchiveEntryNames.h"

#include <QDir>

namespace DocumentRebase {

namespace {

template <typename T>
void rebaseList(const RecordList<T> &list, const QString &folder, const QSet<QString> &held)
{
    for (const auto &document : listOrEmpty(list)) {
        document->path = rebased(document->path.toString(), folder, held);
        document->thumbnail = rebased(document->thumbnail.toString(), folder, held);
    }
}

} // namespace

QString rebased(const QString &path, const QString &folder, const QSet<QString> &held)
{
    if (path.isEmpty())
        return path;
    qsizetype start = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QString name = path.mid(start);
    if (!ArchiveEntryNames::isPlainFileName(name))
        return path;
    // A document kept in a subfolder of the old documents folder comes back in the same one.
    QString relative = name;
    // Lengthens the tail by one folder per turn while it is held. With "a" and "a/b.pdf" held,
    // "/old/docs/a/b.pdf" grows from "b.pdf" to "a/b.pdf" and stops at "docs/a/b.pdf". The search
    // starts at start - 2 to skip the slash just before the tail; with start at 1 that would be
    // -1, which Qt takes as the last character, hence the loop's bound.
    while (start > 1) {
        const qsizetype previous = path.lastIndexOf(QLatin1Char('/'), start - 2) + 1;
        const QString longer = path.mid(previous);
        if (!ArchiveEntryNames::isRelativePath(longer) || !held.contains(longer))
            break;
        relative = longer;
        start = previous;
    }
    return QDir(folder).filePath(relative);
}

QSet<QString> heldPaths(const QStringList &fileNames)
{
    QSet<QString> held;
    for (const QString &name : fileNames) {
        // "a/b/c.jpg" gives "a" and "a/b" here, then the whole name below.
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0;
             slash = name.indexOf(QLatin1Char('/'), slash + 1))
            held.insert(name.left(slash));
        held.insert(name);
    }
    return held;
}

void rebaseDocuments(StoreRoot &model, const QString &folder, const QSet<QString> &held)
{
    rebaseList(model.documents, folder, held);
    rebaseList(model.locationDocuments, folder, held);
    rebaseList(model.listedDocuments, folder, held);
}

} // namespace DocumentRebase
