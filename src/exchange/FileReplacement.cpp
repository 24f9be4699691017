#include "exchange/FileReplacement.h"

#include "model/Store.h"
#include "platform/AtomicFile.h"
#include "platform/FileLinks.h"
#include "platform/FileNameBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names go by their bytes (FileNameBytes) throughout: Qt would take one that is not UTF-8
// for another file.

// std::rename replaces in one step and leaves a failure's errno.
[[nodiscard]] std::optional<QString> move(const QString &source, const QString &target)
{
    if (std::rename(FileNameBytes::encode(source).constData(),
                    FileNameBytes::encode(target).constData()) == 0)
        return std::nullopt;
    return AtomicFile::reasonOf(errno);
}

using FileNameBytes::existsOrLinks;

// A folder, or a link to one.
bool isDirOrLinkToOne(const QString &path)
{
    struct stat status
    {
    };
    return ::stat(FileNameBytes::encode(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A file that comes back over one of the same name keeps the permissions its owner gave that
// one: a restore changes what a file holds, not who may read or change it.
void keepModeOf(const QString &old, const QString &replacement)
{
    struct stat status
    {
    };
    if (::lstat(FileNameBytes::encode(old).constData(), &status) == 0 && S_ISREG(status.st_mode))
        ::chmod(FileNameBytes::encode(replacement).constData(), status.st_mode & 07777);
}

} // namespace

FileReplacement::FileReplacement(QString stagingFolder, QString asideFolder, QString targetFolder)
    : m_staging(std::move(stagingFolder)), m_aside(std::move(asideFolder)),
      m_target(std::move(targetFolder)), m_journal(m_target, m_aside)
{
    m_journal.setStagingFolder(m_staging);
}

std::optional<QString> FileReplacement::writeJournal(const QStringList &relativeNames)
{
    const QDir target(m_target);
    QSet<QString> folders;
    for (const QString &name : relativeNames) {
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0;
             slash = name.indexOf(QLatin1Char('/'), slash + 1)) {
            const QString folder = name.left(slash);
            if (!folders.contains(folder) && !isDirOrLinkToOne(target.filePath(folder)))
                m_journal.addMadeFolder(FileNameBytes::encode(folder));
            folders.insert(folder);
        }
        const bool replaces = existsOrLinks(target.filePath(name));
        m_journal.addFile({FileNameBytes::encode(name), replaces,
                           FileIdentity::of(QDir(m_staging).filePath(name)),
                           replaces ? FileIdentity::of(target.filePath(name)) : std::nullopt});
    }
    if (auto error = m_journal.write())
        return error;
    m_journalWritten = true;
    return std::nullopt;
}

std::optional<QString> FileReplacement::expectDataFile(const QByteArray &digest) const
{
    return m_journalWritten ? m_journal.expectDataFile(digest) : std::nullopt;
}

std::optional<QString> FileReplacement::noteDecision(Way way)
{
    if (!m_journalWritten || std::exchange(m_decided, true))
        return std::nullopt;
    std::optional<QString> error = m_journal.noteDecision(way);
    if (!error)
        m_noted = way;
    return error;
}

bool FileReplacement::startSettlesAlone() const
{
    return m_noted && (*m_noted == Way::Undo || m_copiedDataFile.isEmpty() ||
                       !QFileInfo::exists(m_copiedDataFile));
}

bool FileReplacement::forgetJournal() const
{
    return !m_journalWritten || m_journal.remove();
}

std::optional<QString> FileReplacement::inTheWay(const QStringList &relativeNames) const
{
    const QDir target(m_target);
    QSet<QString> checkedFolders;
    for (const QString &name : relativeNames) {
        if (FileNameBytes::isFolder(target.filePath(name)))
            return tr("A folder named '%1' is in the way of a file of the backup.")
                .arg(FileNameBytes::readable(name));
        // Each folder above the file must be a real folder here, or not yet exist.
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0;
             slash = name.indexOf(QLatin1Char('/'), slash + 1)) {
            const QString folder = name.left(slash);
            if (checkedFolders.contains(folder))
                continue;
            checkedFolders.insert(folder);
            const QString path = target.filePath(folder);
            if (existsOrLinks(path) && !FileNameBytes::isFolder(path))
                return tr("A file named '%1' is in the way of a folder of the backup.")
                    .arg(FileNameBytes::readable(folder));
        }
    }
    return std::nullopt;
}

std::optional<QString> FileReplacement::makeFoldersFor(const QString &relativeName)
{
    const QDir target(m_target);
    for (qsizetype slash = relativeName.indexOf(QLatin1Char('/')); slash > 0;
         slash = relativeName.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString folder = target.filePath(relativeName.left(slash));
        if (isDirOrLinkToOne(folder))
            continue;
        if (::mkdir(FileNameBytes::encode(folder).constData(), 0777) != 0)
            return tr("The folder '%1' could not be made")
                .arg(FileNameBytes::readable(relativeName.left(slash)));
        m_madeFolders.append(folder);
    }
    return std::nullopt;
}

std::optional<QString> FileReplacement::replaceOne(const QString &relativeName)
{
    if (auto error = makeFoldersFor(relativeName))
        return error;
    const QString target = QDir(m_target).filePath(relativeName);
    Replaced replaced{target, QString()};
    // The old file is moved aside rather than renamed over, so that it can come back.
    if (existsOrLinks(target)) {
        keepModeOf(target, QDir(m_staging).filePath(relativeName));
        replaced.aside = QDir(m_aside).filePath(relativeName);
        const QString asideFolder =
            replaced.aside.left(replaced.aside.lastIndexOf(QLatin1Char('/')));
        if (!FileNameBytes::makePath(asideFolder))
            return tr("The folder '%1' could not be made")
                .arg(FileNameBytes::readable(asideFolder));
        if (auto error = move(target, replaced.aside))
            return error;
    }
    if (auto error = move(QDir(m_staging).filePath(relativeName), target)) {
        if (!replaced.aside.isEmpty() && move(replaced.aside, target))
            m_replaced.push_back({target, replaced.aside}); // stays aside; rollBack says so
        return error;
    }
    m_replaced.push_back(std::move(replaced));
    return std::nullopt;
}

void FileReplacement::keepDataFile(const QString &path)
{
    m_dataFile = path;
    m_journal.keepDataFile(path);
}

std::optional<QString> FileReplacement::linkDataFile()
{
    if (m_dataFile.isEmpty())
        return std::nullopt;
    const QFileInfo info(m_dataFile);
    if (!info.exists()) {
        // Whatever is made there goes again: where the name is a link, at the file it names,
        // and the link stays.
        m_replaced.push_back({FileNameBytes::decode(FileLinks::resolved(
                                  FileNameBytes::encode(info.absoluteFilePath()))),
                              QString(), true});
        return std::nullopt;
    }
    // A second name in the aside folder, where no document goes under that name; the save
    // then renames its new file over the first.
    const QString real = info.canonicalFilePath();
    const QString aside = QDir(m_aside).filePath(info.fileName());
    if (::link(QFile::encodeName(real).constData(), QFile::encodeName(aside).constData()) != 0) {
        if (!QFile::copy(real, aside))
            return AtomicFile::reasonOf(errno);
        m_copiedDataFile = aside;
    }
    m_replaced.push_back({real, aside, true});
    return std::nullopt;
}

std::optional<QString> FileReplacement::replace(const QStringList &relativeNames)
{
    if (auto error = inTheWay(relativeNames))
        return error;
    // The journal comes first: after it, a kill at any step is settled by the next start.
    std::optional<QString> error = writeJournal(relativeNames);
    if (error) {
        // Renamed into place before the folder's sync failed, it may be there.
        (void)m_journal.remove();
        return nothingChanged(*error);
    }
    if ((error = linkDataFile())) {
        (void)rollBack();
        (void)forgetJournal();
        return nothingChanged(*error);
    }
    for (const QString &name : relativeNames) {
        if ((error = replaceOne(name)))
            break;
    }
    if (!error)
        error = AtomicFile::syncFileSystemOf(m_target);
    if (!error)
        return std::nullopt;
    const bool rolledBack = rollBack();
    return afterRollBack(*error, rolledBack);
}

bool FileReplacement::rollBack()
{
    bool whole = true;
    for (auto it = m_replaced.rbegin(); it != m_replaced.rend(); ++it) {
        // A data file another program or copy put there meanwhile is left as it is, and the
        // old one stays aside: the save that would follow must not take it for this copy's.
        if (it->dataFile && Store::shared().mayWriteDataFolder().has_value()) {
            whole = false;
            continue;
        }
        bool back = true;
        if (!it->aside.isEmpty()) {
            if (!existsOrLinks(it->aside))
                continue; // put back already, when its replacement failed
            back = !move(it->aside, it->target);
        } else if (::unlink(FileNameBytes::encode(it->target).constData()) != 0 &&
                   existsOrLinks(it->target)) {
            back = false;
        }
        whole = back && whole;
        // The file put back is this copy's, though a copy kept where no hard link could be
        // made has an inode and a time of its own, and the save before may have noted its
        // own file. Not put back, what is there is not noted: it may be another program's.
        if (it->dataFile && back)
            Store::shared().noteDataFilePut(m_dataFile);
    }
    m_replaced.clear();
    for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it)
        ::rmdir(FileNameBytes::encode(*it).constData());
    m_madeFolders.clear();
    m_keepsAside = AtomicFile::syncFileSystemOf(m_target).has_value() || !whole;
    // Not noted, the journal leaves a start after a later save unable to tell which way it
    // went; one left with files aside stays undecided, as it was.
    if (!m_keepsAside)
        (void)noteDecision(Way::Undo);
    return !m_keepsAside;
}

QString FileReplacement::afterRollBack(const QString &error, bool rolledBack) const
{
    if (rolledBack)
        return nothingChanged(error);
    const QString sentence = error.endsWith(QLatin1Char('.')) ? error : error + QLatin1Char('.');
    return tr("%1 Some of the replaced files could not be put back; they are kept in %2.")
        .arg(sentence, QDir::toNativeSeparators(m_aside));
}

QString FileReplacement::nothingChanged(const QString &error)
{
    const QString sentence = error.endsWith(QLatin1Char('.')) ? error : error + QLatin1Char('.');
    return tr("%1 Nothing was changed.").arg(sentence);
}
