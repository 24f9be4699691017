#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

class StoreRoot;

// Document files whose records were deleted wait here until a save without those records has
// reached the disk: a failed save leaves the data file naming them, so they must stay. A file
// that a record still names is never removed.
class DocumentFileRemovals
{
public:
    // Main thread, from the deletes.
    void add(const QString &path);
    void add(QStringList paths);
    // Main thread, when a save is prepared: the waiting files that no document record of
    // `model` names, for that save to remove. The others are let go: their records stay.
    QStringList takeUnreferenced(const StoreRoot &model);
    // The same in two steps, for a save whose records are read elsewhere (a save's child):
    // the waiting files, taken on the main thread; then, wherever `model` may be read, a mark
    // for each of them, set for a file to remove (no record names it; the first of a path
    // given twice); then the files marked, or nothing when the marks do not fit `waiting`.
    QStringList takeWaiting();
    static QByteArray unnamedMarks(const StoreRoot &model, const QStringList &waiting);
    static QStringList marked(const QStringList &waiting, const QByteArray &marks);
    // The others: the files of `paths` that a record of `model` names.
    static QStringList namedAmong(const StoreRoot &model, const QStringList &paths);
    static QStringList unmarked(const QStringList &paths, const QByteArray &marks);
    // Any thread, once the save has ended: removes the files when it was written, otherwise
    // keeps them waiting for the next save.
    void finish(const QStringList &files, bool written);
    // The paths the document records of `model` name, as namedBy() compares them: files that
    // no removal may take. Any thread that may read `model`.
    static QSet<QString> namedPaths(const StoreRoot &model);
    // Whether `path` is among `named`, as namedPaths() gave them.
    static bool namedBy(const QSet<QString> &named, const QString &path);
    // Main thread: the files a finished save could not remove, since the last call.
    QStringList takeNotRemoved();

private:
    mutable QMutex m_mutex;
    QStringList m_waiting;
    QStringList m_notRemoved;
};
