#pragma once

#include <QByteArray>
#include <QtGlobal>

// Which file a data file's name stood for when this copy last read or wrote it. Within one
// run none of this changes unless someone else writes there: a file found different is
// another household's, or another copy's, and is not to be saved over.
//
// Makes system calls only, so that a forked save's child may use it.
struct DataFileIdentity
{
    bool present = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    // The file at `path`, links followed; not present when no regular file is there. A name
    // that cannot be looked at counts as nothing there: writing fails on its own then.
    static DataFileIdentity of(const QByteArray &path);

    // Whether a save may put a new file where `found` is: nothing is there, or the very file
    // this identity names.
    [[nodiscard]] bool admits(const DataFileIdentity &found) const
    {
        return !found.present || found == *this;
    }
    bool operator==(const DataFileIdentity &) const = default;
};
