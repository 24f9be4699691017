#pragma once

#include <QByteArray>
#include <QtGlobal>

// Which file a data file's name stood for when this copy last read or wrote it. Within one
// run its device, size and modification time do not change unless someone else writes there:
// a file found different is another household's, or another copy's, and is not to be saved
// over. The inode is kept for the log only: a FUSE mount hands out a new one once the kernel
// has forgotten the file, and a copy put back where no hard link can be made has its own.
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

    // Whether a save may put a new file where `found` is: nothing is there, or the file this
    // identity names. Another file of the same device, size and time to the nanosecond is
    // taken for it: only a file made by hand to match gets there, and the folder's lock still
    // keeps another copy out.
    [[nodiscard]] bool admits(const DataFileIdentity &found) const
    {
        return !found.present || (present && found.device == device && found.size == size &&
                                  found.modifiedNs == modifiedNs);
    }
    bool operator==(const DataFileIdentity &) const = default;
};
