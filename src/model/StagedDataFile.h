#pragma once

#include "model/DataFileIdentity.h"
#include "model/Record.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A new data file, written under a temporary name beside the one it replaces and renamed over
// it only once it is whole and on the disk: a kill at any moment leaves the old file or the
// new one, whole. Writing and putting in place may happen on different threads.
//
// A target that is a symbolic link stays one: the file it points to is replaced.
//
// Only serialises and makes system calls (no Qt file engine, no logging, no locks but its
// own), so that a forked child may use it as well.
class StagedDataFile
{
public:
    // How writing and putting in place ended.
    struct Outcome
    {
        // NotTheOneRead: another file than the one expected is at the target, and is left.
        enum class Kind { Written, Failed, Lost, NotTheOneRead };
        Kind kind = Kind::Lost;
        // Once renamed into place (Written, or Failed after that): the new file; for
        // NotTheOneRead: the one found there.
        DataFileIdentity identity;
        qint64 bytes = 0;
        // For Failed: errno of the step that failed.
        int error = 0;
        // For Failed: the system's reason in words.
        [[nodiscard]] QString reason() const;
    };
    // Hears the size of each part handed to the file.
    using Progress = std::function<void(qint64 bytes)>;
    static constexpr qint64 NoLimit = -1;

    // Serialises `root` into a new file beside `target`. Past `limit` bytes it stops and
    // removes what it wrote, and tooLarge() tells so.
    static std::unique_ptr<StagedDataFile> write(const Record &root, const QByteArray &target,
                                                 qint64 limit = NoLimit,
                                                 const Progress &progress = {});
    // Removes the file again unless it was put in place.
    ~StagedDataFile();
    StagedDataFile(const StagedDataFile &) = delete;
    StagedDataFile &operator=(const StagedDataFile &) = delete;

    bool tooLarge() const { return m_tooLarge; }
    // True when the file at `target` (links followed) exists and its owner may not write it.
    static bool isReadOnly(const QByteArray &target);
    // Hears the new file's identity once it is closed, before it is renamed into place.
    using BeforeRename = std::function<void(const DataFileIdentity &staged)>;
    // Checks the size on disk, syncs and renames the file over the target, then syncs the
    // folder so that the rename outlasts a power cut; once only. With `expected`, a file at
    // the target that it does not admit is left as it is.
    [[nodiscard]] Outcome putInPlace(const std::optional<DataFileIdentity> &expected = {},
                                     const BeforeRename &beforeRename = {});
    // Makes a rename or a new name in the folder holding `path` durable: the errno when the
    // disk fails to, else 0. A file system that cannot sync a folder is no failure.
    static int syncFolderOf(const QByteArray &path);

private:
    explicit StagedDataFile(const QByteArray &target);
    void discard();

    const QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    qint64 m_bytes = 0;
    // errno of the first step that failed, else 0.
    int m_error = 0;
    bool m_tooLarge = false;
};
