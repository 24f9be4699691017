#include "platform/ReplacementJournal.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileLinks.h"
#include "platform/FileNameBytes.h"
#include "platform/LeftoverRemoval.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// No line a journal is written with comes near it.
constexpr qsizetype LongestLine = 16384;

const QByteArray journalHeader = "stowbook replacement journal 2";
// Written by earlier versions: read, never carried out.
const QByteArray earlierHeader = "stowbook replacement journal 1";
// No journal of ours comes near it; a larger one is not read.
constexpr qint64 MaximumJournalBytes = 64 << 20;

QByteArray journalBytesOf(const QString &path)
{
    return FileNameBytes::encode(path);
}

// The data file as a save replaces it: the file its name links to, where it is a link.
std::optional<FileIdentity> dataIdentityOf(const QString &path)
{
    return FileIdentity::of(
        FileNameBytes::decode(FileLinks::resolved(FileNameBytes::encode(path))));
}

QByteArray encodedName(const QByteArray &name)
{
    return name.toPercentEncoding();
}

QByteArray identityText(const std::optional<FileIdentity> &identity)
{
    return identity ? identity->text() : QByteArray();
}

// Two names for one file, or two files of the same bytes.
bool sameFileOrBytes(const QString &one, const QString &other)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    if (::lstat(journalBytesOf(one).constData(), &first) != 0 ||
        ::stat(journalBytesOf(other).constData(), &second) != 0 || !S_ISREG(first.st_mode))
        return false;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return true;
    const QByteArray digest = ReplacementJournal::digestOf(one);
    return !digest.isEmpty() && digest == ReplacementJournal::digestOf(other);
}

// A last line that a full disk or a power cut left short, which read() takes for absent, goes
// before another is appended, or the two would make one line no start accepts. 0 or errno.
int dropCutLine(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return errno;
    // Longer than any line of a journal, what is read holds the end of the line before.
    char tail[LongestLine + 2];
    const off_t from = std::max<off_t>(0, status.st_size - off_t(sizeof tail));
    const ssize_t got = ::pread(fd, tail, size_t(status.st_size - from), from);
    if (got != status.st_size - from)
        return got < 0 ? errno : EIO;
    const QByteArrayView text(tail, got);
    if (text.isEmpty() || text.back() == '\n')
        return 0;
    const qsizetype lastEnd = text.lastIndexOf('\n');
    if (lastEnd < 0)
        return EINVAL;
    return ::ftruncate(fd, from + lastEnd + 1) == 0 ? 0 : errno;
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

QByteArray ReplacementJournal::asideName() const
{
    return FileNameBytes::encode(QFileInfo(m_aside).fileName());
}

QByteArray ReplacementJournal::secondName() const
{
    return asideName() + '/' + FileNameBytes::encode(QFileInfo(m_dataFile).fileName());
}

void ReplacementJournal::keepDataFile(const QString &path)
{
    m_dataFile = QFileInfo(path).absoluteFilePath();
    m_dataIdentity = dataIdentityOf(m_dataFile);
    m_dataExisted = m_dataIdentity.has_value();
}

QByteArray ReplacementJournal::digestOf(const QString &path)
{
    // Links followed, as the load follows them; a pipe or a device is never waited on.
    const int fd = ::open(journalBytesOf(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {};
        if (got == 0)
            return hash.result().toHex();
        hash.addData(QByteArrayView(buffer, got));
        at += got;
    }
}

std::optional<QString> ReplacementJournal::write() const
{
    QByteArray text = journalHeader + '\n';
    text += "aside " + encodedName(asideName()) + '\n';
    text += "operation " + encodedName(m_operation) + '\n';
    if (!m_staging.isEmpty())
        text += "staging " + encodedName(FileNameBytes::encode(QFileInfo(m_staging).fileName())) +
                '\n';
    text += "data " + encodedName(FileNameBytes::encode(QFileInfo(m_dataFile).fileName())) + ' ' +
            (m_dataExisted ? identityText(m_dataIdentity) : QByteArray("-")) + '\n';
    for (const QByteArray &folder : m_madeFolders)
        text += "folder " + encodedName(folder) + '\n';
    for (const File &file : m_files) {
        // Without what it was, a file could never be told from another of its name.
        if (!file.incoming || (file.replaces && !file.replaced))
            return tr("%1 could not be looked at before it moved")
                .arg(FileNameBytes::readable(FileNameBytes::decode(file.name)));
        text += file.replaces ? "replaces " + encodedName(file.name) + ' ' +
                                    file.replaced->text() + ' ' + file.incoming->text()
                              : "new " + encodedName(file.name) + ' ' + file.incoming->text();
        text += '\n';
    }
    text += "end\n";
    return AtomicFile::writeDurably(path(), text);
}

std::optional<QString> ReplacementJournal::append(const QByteArray &line) const
{
    // Only the regular file the start read; a pipe put in its place is never waited on.
    const int fd = ::open(journalBytesOf(path()).constData(),
                          O_RDWR | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return AtomicFile::reasonOf(errno);
    int error = dropCutLine(fd);
    if (error == 0)
        error = AtomicFile::writeWhole(fd, line + '\n');
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::nullopt : std::optional<QString>(AtomicFile::reasonOf(error));
}

std::optional<QString> ReplacementJournal::expectDataFile(const QByteArray &digest) const
{
    return append("digest " + digest);
}

std::optional<QString> ReplacementJournal::noteDecision(Way way) const
{
    return append(way == Way::Finish ? "decision finish" : "decision undo");
}

bool ReplacementJournal::remove() const
{
    if (::unlink(journalBytesOf(path()).constData()) != 0 && errno != ENOENT)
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
                                                           const QString &journalPath,
                                                           const QString &dataFile,
                                                           QString &refusal)
{
    // Never through a link, and never waiting on a pipe; its size is told before a byte is
    // read.
    const int fd = ::open(journalBytesOf(journalPath).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        refusal = errno == ELOOP ? tr("it is not a regular file")
                                 : tr("it cannot be read (%1)").arg(AtomicFile::reasonOf(errno));
        return std::nullopt;
    }
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        refusal = tr("it cannot be read (%1)").arg(AtomicFile::reasonOf(errno));
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        refusal = tr("it is not a regular file");
        return std::nullopt;
    }
    if (status.st_size > MaximumJournalBytes) {
        refusal = tr("it is far larger than any journal of the program");
        return std::nullopt;
    }
    errno = EIO;
    const std::optional<QByteArray> text = AtomicFile::readRegular(fd, MaximumJournalBytes);
    if (!text) {
        refusal = tr("it cannot be read (%1)").arg(AtomicFile::reasonOf(errno));
        return std::nullopt;
    }
    QList<QByteArray> lines = text->split('\n');
    if (lines.first() == earlierHeader) {
        refusal = tr("an earlier version wrote it, without what tells its files from others");
        return std::nullopt;
    }
    // Whole up to its end; after it only the lines appended, of which a kill may have cut
    // the last one short.
    const qsizetype end = lines.indexOf("end");
    if (lines.first() != journalHeader || end < 0) {
        refusal = tr("it is not a whole journal of the program");
        return std::nullopt;
    }
    if (!lines.last().isEmpty() && lines.size() - 1 > end)
        lines.removeLast();
    const QFileInfo data(dataFile);
    ReplacementJournal journal(documentsFolder, journalPath.chopped(suffix().size()));
    journal.m_dataFile = data.absoluteFilePath();
    bool sawData = false;
    const auto refuse = [&](qsizetype index, const QString &why) {
        refusal = tr("line %1 %2").arg(index + 1).arg(why);
        return std::nullopt;
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty() && i + 1 == lines.size())
            break;
        if (line.size() > LongestLine)
            return refuse(i, tr("is longer than any line of a journal"));
        const QList<QByteArray> words = line.split(' ');
        const QByteArray &kind = words.first();
        const QByteArray name =
            words.size() > 1 ? QByteArray::fromPercentEncoding(words.at(1)) : QByteArray();
        const bool before = i < end;
        if (i == end)
            continue;
        if (before && kind == "aside" && words.size() == 2) {
            if (name != journal.asideName())
                return refuse(i, tr("names an aside folder that is not its own"));
        } else if (before && kind == "operation" && words.size() == 2 &&
                   (name == "restore" || name == "merge")) {
            journal.m_operation = name;
        } else if (before && kind == "staging" && words.size() == 2) {
            if (!DataFolder::isMadeFromTemplate(FileNameBytes::decode(name),
                                                DataFolder::restoreStagingPrefix()))
                return refuse(i, tr("names a staging folder that is not the program's"));
            journal.m_staging = QDir(documentsFolder).filePath(FileNameBytes::decode(name));
        } else if (before && kind == "data" && (words.size() == 3 || words.size() == 6)) {
            if (name != FileNameBytes::encode(data.fileName()))
                return refuse(i, tr("names a data file other than %1").arg(data.fileName()));
            journal.m_dataExisted = words.size() == 6;
            journal.m_dataIdentity = FileIdentity::parse(words.mid(2));
            if (journal.m_dataExisted != journal.m_dataIdentity.has_value() ||
                (!journal.m_dataExisted && words.at(2) != "-"))
                return refuse(i, tr("does not say what the data file was"));
            sawData = true;
        } else if (before && kind == "folder" && words.size() == 2 && !name.isEmpty()) {
            journal.m_madeFolders << name;
        } else if (before && kind == "new" && words.size() == 6) {
            journal.m_files << File{name, false, FileIdentity::parse(words.mid(2)), std::nullopt};
            if (!journal.m_files.last().incoming)
                return refuse(i, tr("does not say what the file was"));
        } else if (before && kind == "replaces" && words.size() == 10) {
            journal.m_files << File{name, true, FileIdentity::parse(words.mid(6)),
                                    FileIdentity::parse(words.mid(2, 4))};
            if (!journal.m_files.last().incoming || !journal.m_files.last().replaced)
                return refuse(i, tr("does not say what the files were"));
        } else if (!before && kind == "digest" && words.size() == 2 && words.at(1).size() == 64 &&
                   QByteArray::fromHex(words.at(1)).toHex() == words.at(1)) {
            journal.m_digest = words.at(1);
        } else if (!before && kind == "decision" && words.size() == 2 &&
                   (words.at(1) == "finish" || words.at(1) == "undo")) {
            // A start notes one decision and carries it out; a second is no start's.
            if (journal.m_decision)
                return refuse(i, tr("holds a second decision"));
            journal.m_decision = words.at(1) == "finish" ? Way::Finish : Way::Undo;
        } else {
            return refuse(i, tr("is not a line of a journal"));
        }
    }
    if (!sawData) {
        refusal = tr("it does not say what the data file was");
        return std::nullopt;
    }
    return journal;
}

QSet<QByteArray> ReplacementJournal::namesIn(const QString &dataFile)
{
    const QString documentsFolder = QFileInfo(dataFile).absolutePath();
    QSet<QByteArray> names;
    QDir folder(documentsFolder);
    const QStringList found =
        folder.entryList({QStringLiteral("*") + suffix()}, QDir::Files | QDir::Hidden);
    for (const QString &name : found) {
        if (!isJournalName(name))
            continue;
        QString refusal;
        const std::optional<ReplacementJournal> journal =
            read(documentsFolder, folder.filePath(name), dataFile, refusal);
        if (!journal)
            continue;
        for (const QByteArray &made : journal->m_madeFolders)
            names.insert(made);
        for (const File &file : journal->m_files)
            names.insert(file.name);
    }
    return names;
}

std::optional<ReplacementJournal::Way> ReplacementJournal::decide() const
{
    const std::optional<FileIdentity> now = dataIdentityOf(m_dataFile);
    if (m_operation == "merge") {
        // A merge removes nothing when it finishes: only the data file it found, untouched,
        // undoes it.
        const bool untouched = m_dataExisted ? now == m_dataIdentity : !now.has_value();
        return untouched ? Way::Undo : Way::Finish;
    }
    // A save puts a new file under the name: the very file the restore found was never
    // replaced, whatever a digest says.
    if (m_dataExisted && now == m_dataIdentity)
        return Way::Undo;
    if (!m_digest.isEmpty() && now && digestOf(m_dataFile) == m_digest)
        return Way::Finish;
    if (!m_dataExisted)
        return now ? std::nullopt : std::optional<Way>(Way::Undo);
    // The second name the restore kept is the old data file, or a copy of its bytes, until
    // the restore's save put another in its place; before it was made, the data file had to
    // be untouched.
    const QString second = QDir(m_documents).filePath(FileNameBytes::decode(secondName()));
    if (now && (now == m_dataIdentity || sameFileOrBytes(second, m_dataFile)))
        return Way::Undo;
    return std::nullopt;
}

std::optional<QString> ReplacementJournal::contradiction() const
{
    if (!m_decision)
        return std::nullopt;
    const std::optional<FileIdentity> now = dataIdentityOf(m_dataFile);
    const bool untouched = m_dataExisted ? now == m_dataIdentity : !now.has_value();
    // A finish follows the operation's save, which replaced the data file it found.
    if (*m_decision == Way::Finish && untouched)
        return tr("it says to finish, but the data file is still the one the %1 found")
            .arg(m_operation == "merge" ? tr("merge") : tr("restore"));
    // An undo is decided only while the restore's own data file is not on the disk. Once no
    // replaced file waits aside, it puts nothing back: a later restore of the same backup may
    // have saved that very data file.
    const auto waitsAside = [this](const File &file) {
        return file.replaces &&
               FileIdentity::of(QDir(m_documents).filePath(FileNameBytes::decode(
                   asideName() + '/' + file.name))) == file.replaced;
    };
    if (*m_decision == Way::Undo && m_operation == "restore" && !untouched &&
        !m_digest.isEmpty() && now && digestOf(m_dataFile) == m_digest &&
        std::any_of(m_files.cbegin(), m_files.cend(), waitsAside))
        return tr("it says to undo, but the data file is the one the restore saved");
    return std::nullopt;
}

std::optional<QString> ReplacementJournal::check(const RecoveryGate &gate, Way way) const
{
    const QByteArray aside = asideName();
    // A restore's finish moves its aside folder whole and reaches no name one by one: no link
    // inside the folder, nor beside the names it left in place, leads it anywhere. Where the
    // move fails, each removal checks its own way again.
    const bool wholeFolder = way == Way::Finish && m_operation == "restore";
    // Whether a record names a file is asked as each is acted on: the data file may name one
    // an undo would take away, which then stays.
    const auto checked = [&](const QByteArray &name,
                             const QByteArray &own) -> std::optional<QString> {
        if (auto refused = gate.refusal(name, own))
            return QStringLiteral("%1: %2").arg(gate.pathOf(name), *refused);
        if (wholeFolder)
            return std::nullopt;
        if (auto link = gate.linkOnTheWay(name))
            return QStringLiteral("%1: %2").arg(gate.pathOf(name), *link);
        return std::nullopt;
    };
    if (auto link = gate.linkOnTheWay(aside))
        return QStringLiteral("%1: %2").arg(gate.pathOf(aside), *link);
    for (const QByteArray &folder : m_madeFolders) {
        if (auto refused = checked(folder, QByteArray()))
            return refused;
    }
    for (const File &file : m_files) {
        if (auto refused = checked(file.name, QByteArray()))
            return refused;
        if (file.replaces) {
            if (auto refused = checked(aside + '/' + file.name, aside))
                return refused;
        }
    }
    return std::nullopt;
}

bool ReplacementJournal::carryOut(const RecoveryGate &gate, Way way, StartReport &report) const
{
    const QByteArray aside = asideName();
    QStringList &log = report.log;
    bool whole = true;
    QString why;
    const auto note = [&](RecoveryGate::Outcome outcome, const QByteArray &name) {
        if (outcome == RecoveryGate::Outcome::Done || outcome == RecoveryGate::Outcome::Missing)
            return;
        whole = false;
        log << QStringLiteral("left %1: %2").arg(gate.pathOf(name), why);
    };
    // The second name goes last: while anything is left, it tells the next start which data
    // file the restore found. After an undo it is one more name of the data file, or a copy of
    // its bytes; after a finish the old data file the restore found, as the journal recorded it.
    const QString second = QDir(m_documents).filePath(FileNameBytes::decode(secondName()));
    const auto secondNameKnown = [&](const std::optional<FileIdentity> &kept) {
        if (!kept ||
            (way == Way::Undo ? sameFileOrBytes(second, m_dataFile) : kept == m_dataIdentity))
            return true;
        log << QStringLiteral("left %1: not the data file recorded").arg(gate.pathOf(secondName()));
        return false;
    };
    if (way == Way::Undo) {
        for (auto it = m_files.crbegin(); it != m_files.crend(); ++it) {
            if (it->replaces)
                note(gate.move(aside + '/' + it->name, *it->replaced, it->name, it->incoming, why,
                               aside),
                     it->name);
            else if (gate.named(it->name))
                // The data file the undo keeps names it: whole, it serves that record.
                log << QStringLiteral("kept %1: a record of the data file names it")
                           .arg(gate.pathOf(it->name));
            else
                note(gate.remove(it->name, *it->incoming, why), it->name);
        }
        for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it)
            (void)gate.removeEmptyFolder(*it); // one the user has put files in stays
    } else {
        if (!secondNameKnown(FileIdentity::of(second)))
            return false;
        // A restore onto the same household replaced nearly every file: their folder, found
        // whole and reached without a link (check), goes in one move and is emptied once the
        // window shows, as the restore itself removes it whole when it ends.
        if (m_operation == "restore") {
            QList<QByteArray> folder{aside};
            if (const QByteArray removal = LeftoverRemoval::handOver(m_documents, folder, report);
                !removal.isEmpty()) {
                report.removals << removal;
                return true;
            }
        }
        for (const File &file : m_files) {
            if (file.replaces)
                note(gate.remove(aside + '/' + file.name, *file.replaced, why, aside),
                     aside + '/' + file.name);
        }
    }
    if (!whole)
        return false;
    if (const std::optional<FileIdentity> kept = FileIdentity::of(second)) {
        if (!secondNameKnown(kept))
            return false;
        note(gate.remove(secondName(), *kept, why, aside), secondName());
    }
    gate.removeEmptyFolders(aside, aside);
    return whole;
}

void ReplacementJournal::settle(RecoveryGate &gate, StartReport &report) const
{
    const QString operation = m_operation == "merge" ? tr("merge") : tr("restore");
    const QString logged = QString::fromUtf8(m_operation);
    const QString where = QDir::toNativeSeparators(m_aside);
    const QString prefix = path() + QStringLiteral(": ");
    if (auto contradicted = contradiction()) {
        report.log << prefix + QStringLiteral("left as it is: its decision contradicts the data "
                                              "file");
        report.notices << tr("Stowbook did not carry out the journal %1, because %2. Nothing it "
                             "names was changed; the files it kept are in %3.")
                              .arg(QDir::toNativeSeparators(path()), *contradicted, where);
        return;
    }
    const std::optional<Way> decided = m_decision ? m_decision : decide();
    if (!decided) {
        report.log << prefix + QStringLiteral("could not tell whether the interrupted %1 was "
                                              "saved; nothing was removed")
                                   .arg(logged);
        report.notices << tr("Stowbook found an interrupted %1 but cannot tell from the data file "
                             "whether it was saved, so nothing was removed. The files it "
                             "replaced are kept in %2; its journal is %3.")
                              .arg(operation, where, QDir::toNativeSeparators(path()));
        return;
    }
    if (auto refused = check(gate, *decided)) {
        report.log << prefix + QStringLiteral("left as it is: %1").arg(*refused);
        const QString name = refused->section(QStringLiteral(": "), 0, 0);
        report.notices << tr("Stowbook did not carry out the journal %1: it names %2, which a "
                             "start may not change that way. Nothing it names was changed; the "
                             "files it kept are in %3.")
                              .arg(QDir::toNativeSeparators(path()), name, where);
        return;
    }
    // Decided once, on the disk before anything is done: a later start carries this out
    // whatever it then finds.
    if (!m_decision) {
        if (auto error = noteDecision(*decided)) {
            report.log << prefix + QStringLiteral("could not note its decision (%1); nothing "
                                                  "was done")
                                       .arg(*error);
            report.notices << tr("Stowbook could not settle an interrupted %1 (%2). Nothing was "
                                 "removed; the files it replaced are kept in %3.")
                                  .arg(operation, *error, where);
            return;
        }
    }
    const bool whole = carryOut(gate, *decided, report);
    // What was moved back or removed is on the disk before the journal goes.
    const bool synced = !AtomicFile::syncFileSystemOf(m_documents);
    if (whole && synced && remove()) {
        (void)::rmdir(journalBytesOf(m_aside).constData());
        report.log << prefix + (*decided == Way::Finish
                                    ? QStringLiteral("finished an interrupted %1; the replaced "
                                                     "files went or wait in a removal "
                                                     "folder")
                                    : QStringLiteral("undid an interrupted %1; every file is as "
                                                     "it was before it"))
                                   .arg(logged);
        return;
    }
    report.log << prefix + QStringLiteral("could not %1 an interrupted %2 completely; what is "
                                          "left is in %3; the journal stays for the next start")
                               .arg(*decided == Way::Finish ? QStringLiteral("finish")
                                                            : QStringLiteral("undo"),
                                    logged, m_aside);
    // Every file in its place, only the disk's word missing: nothing is kept anywhere.
    if (whole)
        return;
    report.notices << (*decided == Way::Finish
                           ? tr("Stowbook could not finish an interrupted %1. The files it "
                                "replaced are kept in %2; the next start tries again.")
                           : tr("Stowbook could not undo an interrupted %1. The files it "
                                "replaced are kept in %2; the next start tries again."))
                          .arg(operation, where);
}

void ReplacementJournal::settleAll(const QString &dataFile, RecoveryGate &gate, StartReport &report)
{
    const QString documents = QFileInfo(dataFile).absolutePath();
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(
        ::opendir(journalBytesOf(documents).constData()), &::closedir);
    if (!listing)
        return;
    QStringList journals;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QString name = FileNameBytes::decode(entry->d_name);
        if (isJournalName(name))
            journals << QDir(documents).filePath(name);
    }
    std::sort(journals.begin(), journals.end());
    for (const QString &path : journals) {
        QString refusal;
        const std::optional<ReplacementJournal> journal = read(documents, path, dataFile, refusal);
        if (!journal) {
            report.log << QStringLiteral("%1: not a journal that can be carried out (%2); left as "
                                         "it is")
                              .arg(path, refusal);
            report.notices << tr("Stowbook did not carry out the journal %1, because %2. Nothing "
                                 "it names was changed; the files it kept are in %3.")
                                  .arg(QDir::toNativeSeparators(path), refusal,
                                       QDir::toNativeSeparators(path.chopped(suffix().size())));
            continue;
        }
        journal->settle(gate, report);
    }
}
