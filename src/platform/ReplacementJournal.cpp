#include "platform/ReplacementJournal.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray journalHeader = "stowbook replacement journal 1";

QByteArray encoded(const QByteArray &name)
{
    return name.toPercentEncoding();
}

// Names go by their bytes throughout: Qt would take one that is not UTF-8 for another file,
// and its folder removal leaves such a file behind.
QByteArray bytesOf(const QString &path)
{
    return FileNameBytes::encode(path);
}

QByteArray joined(const QString &folder, const QByteArray &name)
{
    return bytesOf(folder) + '/' + name;
}

bool existsOrLinks(const QByteArray &path)
{
    struct stat status
    {
    };
    return ::lstat(path.constData(), &status) == 0;
}

// The identity of a file: its inode, and when it was last written, so that an inode the
// system hands out again after the old file went is not taken for the old file.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    static std::optional<Identity> of(const QByteArray &path)
    {
        struct stat status
        {
        };
        if (::stat(path.constData(), &status) != 0)
            return std::nullopt;
        return Identity{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                        qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec)};
    }
    QByteArray text() const
    {
        return QByteArray::number(device) + ' ' + QByteArray::number(inode) + ' ' +
               QByteArray::number(size) + ' ' + QByteArray::number(modifiedSeconds) + ' ' +
               QByteArray::number(modifiedNanoseconds);
    }
};

bool sameBytes(const QByteArray &one, const QByteArray &other)
{
    QFile first(FileNameBytes::decode(one));
    QFile second(FileNameBytes::decode(other));
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    constexpr qint64 Chunk = 1 << 16;
    while (!first.atEnd()) {
        const QByteArray bytes = first.read(Chunk);
        if (bytes.isEmpty() || bytes != second.read(Chunk))
            return false;
    }
    return second.atEnd();
}

// Removes the folders under `path` that hold nothing, deepest first; true when `path` itself
// went.
bool removeEmptyFolders(const QByteArray &path)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(::opendir(path.constData()), &::closedir);
    if (!listing)
        return false;
    QList<QByteArray> folders;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat status
        {
        };
        const QByteArray inner = path + '/' + name;
        if (::lstat(inner.constData(), &status) == 0 && S_ISDIR(status.st_mode))
            folders << inner;
    }
    for (const QByteArray &folder : folders)
        removeEmptyFolders(folder);
    return ::rmdir(path.constData()) == 0;
}

// Removes a file or a whole folder (a merge moves a folder document in as one) that the
// replacement made; true when it is gone.
bool removeMade(const QByteArray &path)
{
    struct stat status
    {
    };
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode))
        return FileNameBytes::removeTree(FileNameBytes::decode(path));
    return ::unlink(path.constData()) == 0;
}

} // namespace

ReplacementJournal::ReplacementJournal(const QString &documentsFolder, const QString &asideFolder)
    : m_documents(documentsFolder), m_aside(asideFolder)
{
}

QString ReplacementJournal::path() const
{
    return m_aside + suffix();
}

void ReplacementJournal::keepDataFile(const QString &path)
{
    m_dataFile = QFileInfo(path).absoluteFilePath();
    const std::optional<Identity> identity = Identity::of(bytesOf(m_dataFile));
    m_dataExisted = identity.has_value();
    m_dataIdentity = identity ? identity->text() : QByteArray();
}

std::optional<QString> ReplacementJournal::write() const
{
    QByteArray text = journalHeader + '\n';
    text += "aside " + encoded(bytesOf(QFileInfo(m_aside).fileName())) + '\n';
    text += "operation " + encoded(m_operation) + '\n';
    if (!m_staging.isEmpty())
        text += "staging " + encoded(bytesOf(QFileInfo(m_staging).fileName())) + '\n';
    if (!m_dataFile.isEmpty())
        text += "data " + encoded(bytesOf(m_dataFile)) + ' ' +
                (m_dataExisted ? m_dataIdentity : QByteArray("-")) + '\n';
    for (const QByteArray &folder : m_madeFolders)
        text += "folder " + encoded(folder) + '\n';
    for (const File &file : m_files)
        text += (file.replaces ? "replaces " : "new ") + encoded(file.name) + '\n';
    text += "end\n";
    return AtomicFile::writeDurably(path(), text);
}

bool ReplacementJournal::remove() const
{
    if (::unlink(bytesOf(path()).constData()) != 0 && errno != ENOENT)
        return false;
    return !AtomicFile::syncFolder(m_documents);
}

bool ReplacementJournal::isJournalName(const QString &name)
{
    return name.endsWith(suffix()) &&
           DataFolder::isMadeFromTemplate(name.chopped(suffix().size()),
                                          DataFolder::restoreKeptPrefix());
}

std::optional<ReplacementJournal> ReplacementJournal::read(const QString &documentsFolder,
                                                           const QString &journalPath)
{
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Written whole or not at all; anything else is no journal of ours.
    if (lines.size() < 3 || lines.first() != journalHeader || !lines.contains("end"))
        return std::nullopt;
    ReplacementJournal journal(documentsFolder, journalPath.chopped(suffix().size()));
    for (const QByteArray &line : lines) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 2)
            continue;
        const QByteArray name = QByteArray::fromPercentEncoding(words.at(1));
        const QByteArray &kind = words.first();
        if (kind == "staging") {
            journal.m_staging = QDir(documentsFolder).filePath(FileNameBytes::decode(name));
        } else if (kind == "data") {
            // The data file of the folder the journal lies in, wherever that folder is now: it
            // may have been moved or copied since.
            journal.m_dataFile =
                QDir(documentsFolder).filePath(QFileInfo(FileNameBytes::decode(name)).fileName());
            journal.m_dataExisted = words.size() > 2 && words.at(2) != "-";
            if (journal.m_dataExisted)
                journal.m_dataIdentity = words.mid(2).join(' ');
        } else if (kind == "operation") {
            journal.m_operation = name;
        } else if (kind == "folder") {
            journal.m_madeFolders << name;
        } else if (kind == "new" || kind == "replaces") {
            journal.m_files << File{name, kind == "replaces"};
        }
    }
    if (journal.m_dataFile.isEmpty())
        return std::nullopt;
    return journal;
}

bool ReplacementJournal::dataFileIsNew() const
{
    const QByteArray data = bytesOf(m_dataFile);
    const std::optional<Identity> now = Identity::of(data);
    if (!m_dataExisted)
        return now.has_value();
    if (!now)
        return true;
    if (now->text() == m_dataIdentity)
        return false;
    // The very same file looks different after a restart that gave its disk another device
    // number, and a copy of the folder has new inodes. The second name the restore kept in the
    // aside folder still tells: it is that same file, or a copy of its bytes, until a save
    // puts the restored data file in its place. Taking an old data file for the new one would
    // remove the only copies of the replaced files.
    const QByteArray kept = joined(m_aside, bytesOf(QFileInfo(m_dataFile).fileName()));
    const std::optional<Identity> keptIdentity = Identity::of(kept);
    if (!keptIdentity)
        return true;
    if (keptIdentity->device == now->device && keptIdentity->inode == now->inode)
        return false;
    return !sameBytes(kept, data);
}

bool ReplacementJournal::rollBack() const
{
    bool whole = true;
    for (auto it = m_files.crbegin(); it != m_files.crend(); ++it) {
        const QByteArray target = joined(m_documents, it->name);
        if (it->replaces) {
            const QByteArray aside = joined(m_aside, it->name);
            // Not there: never moved aside, or put back already.
            if (existsOrLinks(aside) && std::rename(aside.constData(), target.constData()) != 0)
                whole = false;
        } else if (!removeMade(target)) {
            whole = false;
        }
    }
    for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it)
        ::rmdir(joined(m_documents, *it).constData());
    // The second name of the data file goes; a file that could not be put back keeps the
    // folder.
    ::unlink(joined(m_aside, bytesOf(QFileInfo(m_dataFile).fileName())).constData());
    removeEmptyFolders(bytesOf(m_aside));
    return whole;
}

bool ReplacementJournal::settle(QString &line) const
{
    if (!m_staging.isEmpty())
        (void)FileNameBytes::removeTree(m_staging); // the sweep removes what is left
    if (dataFileIsNew()) {
        if (!FileNameBytes::removeTree(m_aside)) {
            line = QStringLiteral("could not remove the replaced files in %1").arg(m_aside);
            return false;
        }
        line = QStringLiteral("finished an interrupted %1; the replaced files went")
                   .arg(QString::fromUtf8(m_operation));
        return true;
    }
    if (!rollBack()) {
        line = QStringLiteral("could not undo an interrupted %1 completely; what is left is in %2")
                   .arg(QString::fromUtf8(m_operation), m_aside);
        return false;
    }
    line = QStringLiteral("undid an interrupted %1; every file is as it was before it")
               .arg(QString::fromUtf8(m_operation));
    return true;
}

QStringList ReplacementJournal::settleAll(const QString &documentsFolder)
{
    QStringList lines;
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(
        ::opendir(bytesOf(documentsFolder).constData()), &::closedir);
    if (!listing)
        return lines;
    QStringList journals;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QString name = FileNameBytes::decode(entry->d_name);
        if (isJournalName(name))
            journals << QDir(documentsFolder).filePath(name);
    }
    std::sort(journals.begin(), journals.end());
    for (const QString &path : journals) {
        const std::optional<ReplacementJournal> journal = read(documentsFolder, path);
        if (!journal) {
            lines << QStringLiteral("%1: not a journal that can be read; left as it is").arg(path);
            continue;
        }
        QString line;
        const bool settled = journal->settle(line);
        // What was moved back or removed is on the disk before the journal goes.
        const bool synced = !AtomicFile::syncFileSystemOf(documentsFolder);
        if (!settled || !synced || !journal->remove())
            line += QStringLiteral("; the journal stays for the next start");
        lines << QStringLiteral("%1: %2").arg(path, line);
    }
    return lines;
}
