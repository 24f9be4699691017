#include "platform/FileEditJournal.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileEditSteps.h"
#include "platform/FileNameBytes.h"
#include "platform/MadeFiles.h"
#include "platform/RecoveryGate.h"
#include "platform/ReplacementJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileEditJournal::FileEditJournal(QString documentsFolder)
    : m_documents(QDir::cleanPath(QFileInfo(documentsFolder).absoluteFilePath()))
{
}

std::optional<QString> FileEditJournal::open()
{
    using namespace FileEditSteps;
    // An edit given up takes no more steps.
    if (m_givenUp)
        return AtomicFile::reasonOf(EINVAL);
    if (isOpen())
        return std::nullopt;
    QByteArray pattern =
        bytesOf(QDir(m_documents).filePath(DataFolder::fileEditPrefix())) + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return AtomicFile::reasonOf(errno);
    const QByteArray journal = in(pattern, journalName);
    const int fd = ::open(journal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : AtomicFile::writeWhole(fd, header);
    if (fd >= 0 && error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    std::optional<QString> reason =
        error ? std::optional(AtomicFile::reasonOf(error)) : std::nullopt;
    const QString folder = FileNameBytes::decode(pattern);
    if (!reason)
        reason = AtomicFile::syncFolder(folder);
    if (!reason)
        reason = AtomicFile::syncFolder(m_documents);
    if (reason) {
        ::unlink(journal.constData());
        ::rmdir(pattern.constData());
        return reason;
    }
    m_folder = folder;
    return std::nullopt;
}

std::optional<QString> FileEditJournal::append(const QByteArray &line)
{
    using namespace FileEditSteps;
    const QByteArray journal = in(bytesOf(m_folder), journalName);
    // Never a pipe put in its place, which would hold the edit for ever, nor a file linked
    // elsewhere too.
    const int fd =
        ::open(journal.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return AtomicFile::reasonOf(errno);
    struct stat status
    {
    };
    int error = ::fstat(fd, &status) == 0 ? 0 : errno;
    if (error == 0 && (!S_ISREG(status.st_mode) || status.st_nlink != 1)) {
        ::close(fd);
        return AtomicFile::reasonOf(EINVAL);
    }
    if (error == 0)
        error = AtomicFile::writeWhole(fd, line + '\n');
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (error != 0)
        (void)::ftruncate(fd, status.st_size); // best effort: a cut line is never read
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error ? std::optional(AtomicFile::reasonOf(error)) : std::nullopt;
}

bool FileEditJournal::holds(const QString &name) const
{
    const QByteArray bytes = FileEditSteps::relativeName(m_documents, name);
    return !bytes.isEmpty() &&
           std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&bytes](const Entry &entry) { return entry.name == bytes; });
}

FileEditJournal::Entry *FileEditJournal::entryOf(const QByteArray &name)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&name](const Entry &entry) { return entry.name == name; });
    return found == m_entries.end() ? nullptr : &*found;
}

std::optional<QString> FileEditJournal::keepCopy(const QByteArray &path, const QByteArray &keptPath,
                                                 Entry &entry)
{
    using namespace FileEditSteps;
    // Made under the kept name's companion and recorded once whole; only then does it take the
    // kept name. A kill before leaves the companion, which the start removes, or puts under the
    // kept name once recorded. A companion a failed keep left is written over.
    const QByteArray partPath = companionOf(keptPath);
    QFile source(FileNameBytes::decode(path));
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QFile copy(FileNameBytes::decode(partPath));
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return copy.errorString();
    std::optional<QString> error;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 read; !error && (read = source.read(chunk.data(), chunk.size())) != 0;) {
        if (read < 0)
            error = source.errorString();
        else if (copy.write(chunk.constData(), read) != read)
            error = AtomicFile::reasonOfWrite(copy);
    }
    if (!error)
        error = AtomicFile::sync(copy);
    copy.close();
    if (!error && copy.error() != QFileDevice::NoError)
        error = AtomicFile::reasonOfWrite(copy);
    const std::optional<Identity> copied = error ? std::nullopt : regularFile(partPath);
    if (!error && !copied)
        error = AtomicFile::reasonOf(errno);
    if (!error)
        error = append("copied " + encodedName(entry.name) + ' ' + identityWords(*copied) + " end");
    if (!error) {
        entry.copy = copied;
        if (std::rename(partPath.constData(), keptPath.constData()) != 0)
            error = AtomicFile::reasonOf(errno);
    }
    if (error)
        (void)::unlink(partPath.constData());
    return error;
}

std::optional<QString> FileEditJournal::keepEntry(const QByteArray &name, Entry *&entry, bool move,
                                                  bool nameStays)
{
    using namespace FileEditSteps;
    const QByteArray documents = bytesOf(m_documents);
    const QByteArray path = in(documents, name);
    bool exists = false;
    const std::optional<Identity> old =
        move ? fileOrFolder(path, &exists) : regularFile(path, &exists);
    if (!old)
        return AtomicFile::reasonOf(exists ? EISDIR : ENOENT);
    // A keep that failed is taken again under its kept name, over what it may have left there.
    const QByteArray kept = m_failedKeeps.contains(name)
                                ? m_failedKeeps.take(name)
                                : "kept-" + QByteArray::number(++m_keptCount);
    const quint64 order = nextOrder(documents);
    if (auto error = append(orderLine(order) + "keep " + encodedName(name) + ' ' + kept + ' ' +
                            identityWords(*old) + " end"))
        return error;
    // Recorded before it is made: a kill before the link leaves a step not taken.
    m_entries.append({name, kept, *old, std::nullopt, {}, order});
    entry = &m_entries.last();
    // Not kept: the edit holds nothing of the name, and trying again keeps it anew.
    const auto notKept = [this, &entry, &name, &kept](const QString &error) {
        m_entries.removeLast();
        m_failedKeeps.insert(name, kept);
        entry = nullptr;
        return error;
    };
    const QByteArray keptPath = in(bytesOf(m_folder), kept);
    bool moved = move;
    if (!moved && ::link(path.constData(), keptPath.constData()) != 0) {
        const int refused = errno;
        if (!noLinks(refused))
            return notKept(AtomicFile::reasonOf(refused));
        // A file system without links: a name that keeps its file until the save (which may
        // find another record naming it) keeps a copy; one the new file takes at once moves as
        // a folder does, so that its very file comes back, which any edit begun on top of this
        // one still knows as its own.
        if (nameStays) {
            if (auto error = keepCopy(path, keptPath, *entry))
                return notKept(*error);
            return AtomicFile::syncFolder(m_folder);
        }
        moved = true;
    }
    if (moved) {
        // No second link: the entry moves into the edit's folder, and the name is free for the
        // new one; a start before that takes it puts the entry back.
        if (std::rename(path.constData(), keptPath.constData()) != 0)
            return notKept(AtomicFile::reasonOf(errno));
        if (auto error = AtomicFile::syncFolder(m_folder))
            return error;
        return AtomicFile::syncFolder(m_documents);
    }
    return AtomicFile::syncFolder(m_folder);
}

std::optional<QString> FileEditJournal::keep(const QString &name, Folders folders)
{
    using namespace FileEditSteps;
    const QFileInfo info(name);
    const QString failed =
        QCoreApplication::translate("FileEditJournal", "The file \"%1\" could not be replaced: %2");
    const QByteArray bytes = relativeName(m_documents, name);
    if (bytes.isEmpty() || !noLinkOnTheWay(bytesOf(m_documents), bytes))
        return failed.arg(info.fileName(), AtomicFile::reasonOf(EINVAL));
    if (entryOf(bytes))
        return std::nullopt;
    bool folder = false;
    (void)fileOrFolder(in(bytesOf(m_documents), bytes), nullptr, &folder);
    if (folder && folders == Folders::Refused)
        return failed.arg(info.fileName(), AtomicFile::reasonOf(EISDIR));
    if (auto error = open())
        return failed.arg(info.fileName(), *error);
    Entry *entry = nullptr;
    if (auto error = keepEntry(bytes, entry, folder, true))
        return failed.arg(info.fileName(), *error);
    return std::nullopt;
}

std::optional<QString> FileEditJournal::replace(const QString &temporary, const QString &name,
                                                Folders folders)
{
    using namespace FileEditSteps;
    const QFileInfo info(name);
    const QString failed =
        QCoreApplication::translate("FileEditJournal", "The file \"%1\" could not be replaced: %2");
    const QByteArray nameBytes = relativeName(m_documents, name);
    if (nameBytes.isEmpty() || relativeName(m_documents, temporary).isEmpty() ||
        !noLinkOnTheWay(bytesOf(m_documents), nameBytes))
        return failed.arg(info.fileName(), AtomicFile::reasonOf(EINVAL));
    const QByteArray path = bytesOf(info.absoluteFilePath());
    const QByteArray from = bytesOf(QFileInfo(temporary).absoluteFilePath());
    bool exists = false;
    bool standingFolder = false;
    const std::optional<Identity> standing = fileOrFolder(path, &exists, &standingFolder);
    bool newFolder = false;
    const std::optional<Identity> replacement = fileOrFolder(from, nullptr, &newFolder);
    if ((exists && !standing) || (folders == Folders::Refused && standingFolder))
        return failed.arg(info.fileName(), AtomicFile::reasonOf(EISDIR));
    if (!replacement || (folders == Folders::Refused && newFolder))
        return failed.arg(info.fileName(), AtomicFile::reasonOf(ENOENT));
    // Where a folder is the old or the new, no rename can take the name over the other.
    const bool move = standingFolder || newFolder;
    if (auto error = open())
        return failed.arg(info.fileName(), *error);
    Entry *entry = entryOf(nameBytes);
    if (entry && exists && move) {
        // The edit's own earlier file under the name makes way; nothing else does.
        if (!entry->put.contains(*standing))
            return failed.arg(info.fileName(), AtomicFile::reasonOf(EEXIST));
        if (!removeEntry(path))
            return failed.arg(info.fileName(), AtomicFile::reasonOf(errno));
    }
    if (!entry && exists) {
        if (auto error = keepEntry(nameBytes, entry, move, false))
            return failed.arg(info.fileName(), *error);
    } else if (!entry) {
        // A name that had no file: the next start removes it unless a saved record names it.
        if (auto error = MadeFiles::add(m_documents, {info.absoluteFilePath()}))
            return failed.arg(info.fileName(), *error);
        m_entries.append({nameBytes, {}, {}, std::nullopt, {}, nextOrder(bytesOf(m_documents))});
        entry = &m_entries.last();
    }
    // The step that takes a name with no file carries the order it took it in.
    const bool taking = entry->kept.isEmpty() && entry->put.isEmpty();
    if (auto error = append((taking ? orderLine(*entry->order) : QByteArray()) + "put " +
                            encodedName(nameBytes) + ' ' + identityWords(*replacement) + " end"))
        return failed.arg(info.fileName(), *error);
    entry->put.append(*replacement);
    if (std::rename(from.constData(), path.constData()) != 0)
        return failed.arg(info.fileName(), AtomicFile::reasonOf(errno));
    if (auto error = AtomicFile::syncFolder(m_documents))
        return failed.arg(info.fileName(), *error);
    return std::nullopt;
}

std::optional<QString> FileEditJournal::commit()
{
    using namespace FileEditSteps;
    if (!isOpen())
        return std::nullopt;
    if (auto error =
            m_givenUp ? std::optional(AtomicFile::reasonOf(EINVAL)) : append(committedLine))
        return QCoreApplication::translate("FileEditJournal",
                                           "The new files could not be recorded as saved: %1")
            .arg(*error);
    // Committed: what is left is only space. A kept file that could not go keeps the journal,
    // whose committed line has the next start remove it.
    QStringList lines;
    bool dropped = true;
    for (const Entry &entry : std::as_const(m_entries)) {
        // A name the save was to remove that still holds the kept bytes: the removal failed,
        // and the next start removes it once no saved record names it.
        if (!entry.kept.isEmpty() && entry.put.isEmpty() &&
            regularFile(in(bytesOf(m_documents), entry.name)) == entry.old) {
            lines << QStringLiteral("%1 is still there; the next start removes it where no "
                                    "saved record names it")
                         .arg(shown(entry.name));
            dropped = false;
            continue;
        }
        dropped = dropKept(bytesOf(m_folder), entry, lines) && dropped;
    }
    endOrLeave(dropped, lines);
    return std::nullopt;
}

std::optional<QString> FileEditJournal::giveUp(QStringList *made, Ending ending, QStringList *taken)
{
    using namespace FileEditSteps;
    if (!isOpen() || m_givenUp)
        return std::nullopt;
    QStringList lines;
    bool settled = true;
    const QByteArray documents = bytesOf(m_documents);
    const Traded traded = ending == Ending::AfterSave ? Traded::Stay : Traded::Go;
    for (auto entry = m_entries.crbegin(); entry != m_entries.crend(); ++entry) {
        bool isMade = false;
        bool isTaken = false;
        settled = putBack(documents, bytesOf(m_folder), *entry, lines, &isMade, traded, &isTaken) &&
                  settled;
        if (isMade && made)
            made->append(FileNameBytes::decode(in(documents, entry->name)));
        if (isTaken && taken)
            taken->append(FileNameBytes::decode(in(documents, entry->name)));
    }
    for (const QString &line : std::as_const(lines))
        qInfo().noquote() << QStringLiteral("%1: %2").arg(m_folder, line);
    std::optional<QString> error = AtomicFile::syncFolder(m_documents);
    m_givenUp = ending == Ending::AfterSave;
    if (!settled) {
        // The journal stays: the next start puts back what is left.
        m_folder.clear();
        m_entries.clear();
        return QCoreApplication::translate(
                   "FileEditJournal",
                   "The old files could not all be put back; the next start puts back what is "
                   "left. %1")
            .arg(lines.join(QLatin1Char(' ')));
    }
    if (!m_givenUp)
        end();
    return error;
}

void FileEditJournal::endOrLeave(bool dropped, const QStringList &lines)
{
    for (const QString &line : lines)
        qWarning().noquote() << QStringLiteral("%1: %2").arg(m_folder, line);
    if (dropped) {
        end();
        return;
    }
    // The journal stays for the next start, which drops what is left.
    m_folder.clear();
    m_entries.clear();
    m_keptCount = 0;
    m_failedKeeps.clear();
}

void FileEditJournal::endGivenUp()
{
    using namespace FileEditSteps;
    if (!isOpen() || !m_givenUp)
        return;
    QStringList lines;
    bool dropped = true;
    for (const Entry &entry : std::as_const(m_entries))
        dropped = dropKept(bytesOf(m_folder), entry, lines) && dropped;
    endOrLeave(dropped, lines);
    m_givenUp = false;
}

void FileEditJournal::end()
{
    using namespace FileEditSteps;
    const QByteArray folder = bytesOf(m_folder);
    // Anything but the journal left in the folder (a copy whose removal failed) is the next
    // start's to settle, by the journal.
    if (const QStringList left = QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot);
        left != QStringList{FileNameBytes::decode(journalName)}) {
        qWarning().noquote() << QStringLiteral("%1 holds %2 still; the next start settles it")
                                    .arg(m_folder, left.join(QStringLiteral(", ")));
        m_folder.clear();
        m_entries.clear();
        m_keptCount = 0;
        m_failedKeeps.clear();
        m_givenUp = false;
        return;
    }
    if (::unlink(in(folder, journalName).constData()) != 0 || ::rmdir(folder.constData()) != 0)
        qWarning().noquote() << QStringLiteral("could not remove %1: %2")
                                    .arg(m_folder, QString::fromLocal8Bit(std::strerror(errno)));
    m_folder.clear();
    m_entries.clear();
    m_keptCount = 0;
    m_failedKeeps.clear();
    m_givenUp = false;
}

std::optional<FileEditJournal::Identity> FileEditJournal::identityOf(const QString &path)
{
    return FileEditSteps::fileOrFolder(FileEditSteps::bytesOf(path));
}

bool FileEditJournal::isPutByAnOpenEdit(const QString &documentsFolder, const QString &path,
                                        const Identity &identity)
{
    using namespace FileEditSteps;
    const QString documents = QDir::cleanPath(QFileInfo(documentsFolder).absoluteFilePath());
    const QByteArray name = relativeName(documents, path);
    return !name.isEmpty() && putByAnOpenEdit(bytesOf(documents), {}, name, identity);
}

void FileEditJournal::listMadeAgain(const QString &documentsFolder, const QString &path,
                                    const Identity &made)
{
    MadeFiles::listAgain(documentsFolder, path, FileEditSteps::madeIdentity(made));
}

QSet<QByteArray> FileEditJournal::namesIn(const QString &documentsFolder)
{
    return FileEditSteps::journalNames(FileEditSteps::bytesOf(QDir::cleanPath(documentsFolder)));
}

QStringList FileEditJournal::settleAll(const QString &documentsFolder, const QString &dataFile,
                                       QStringList *notices)
{
    RecoveryGate gate(documentsFolder, dataFile);
    gate.readNamed(namesIn(documentsFolder));
    return settleAll(documentsFolder, dataFile, gate, notices);
}

QStringList FileEditJournal::settleAll(const QString &documentsFolder, const QString &dataFile,
                                       const RecoveryGate &gate, QStringList *notices)
{
    using namespace FileEditSteps;
    QStringList lines;
    const QByteArray documents = bytesOf(QDir::cleanPath(documentsFolder));
    const QByteArray dataFileName = bytesOf(QFileInfo(dataFile).fileName());
    // Edits that took one name are settled the latest first: each pass settles what no pending
    // edit waits on, until a pass settles nothing more. Where a later one cannot be settled, or
    // the orders cross, a pass settles the rest as their files alone tell.
    QList<QByteArray> pending = editFolders(documents);
    QMap<QByteArray, QStringList> unsettled;
    for (bool heedOrder = true; !pending.isEmpty();) {
        bool waited = false;
        bool progress = false;
        for (auto folder = pending.begin(); folder != pending.end();) {
            QStringList said;
            if (const std::optional<QByteArray> later =
                    heedOrder ? laterEditOfTheSameName(documents, *folder, pending)
                              : std::nullopt) {
                unsettled.insert(*folder, {QStringLiteral("%1: waits for the later edit %2")
                                               .arg(shown(in(documents, *folder)), shown(*later))});
                waited = true;
                ++folder;
                continue;
            }
            if (settle(documents, *folder, dataFileName, gate, said)) {
                lines << said;
                unsettled.remove(*folder);
                folder = pending.erase(folder);
                progress = true;
            } else {
                unsettled.insert(*folder, said);
                ++folder;
            }
        }
        if (progress)
            heedOrder = true;
        else if (waited && heedOrder)
            heedOrder = false;
        else
            break;
    }
    for (auto [folder, said] : unsettled.asKeyValueRange()) {
        lines << said;
        if (notices)
            *notices << QCoreApplication::translate(
                            "FileEditJournal",
                            "Stowbook could not fully settle an interrupted change to a "
                            "document's file. Its journal and the old files it kept stay in %1; "
                            "the next start tries again.")
                            .arg(QDir::toNativeSeparators(FileNameBytes::readable(
                                FileNameBytes::decode(in(documents, folder)))));
    }
    return lines;
}
