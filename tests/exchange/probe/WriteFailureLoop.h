#pragma once

// Fails each kind of file call of a backup and of a restore in turn (the first, the last and a
// spread of each, with a full disk and with an I/O error), each run in an archive_probe
// process of its own with the FailingIO library loaded, and sorts what each run left. The
// exchange tests run it on a small household, the write-failure benchmark on a generated one.

#include "ProgramStart.h"

#include "exchange/ZipReader.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WriteFailureLoop {

inline const char *const kinds[] = {"write", "sync", "rename", "close"};
// Every kind the library counts: the steps of an edit of a few files, each few.
inline const char *const allKinds[] = {"write", "sync", "rename", "close", "unlink", "link"};
constexpr int KindCount = 4;
inline const int errors[] = {ENOSPC, EIO};

struct Probe
{
    QString program; // archive_probe
    QString library; // FailingIO, loaded with LD_PRELOAD
    QString documents;
    // The program itself, which the kill loop starts after a few of its kills; none when empty.
    QString application = {};
    // More of the probe's environment, such as FAILING_IO_HOLD_RENAME.
    QMap<QString, QString> environment = {};
};

struct Run
{
    QString output;
    QString log; // what it wrote to stderr
    QMap<QString, long> counts;
};

// `at` names the call to fail, or several separated by commas; with `kill` that call is made
// and the process then killed.
inline Run run(const Probe &probe, const QString &operation, const QString &archive,
               const char *kind = "", const QString &at = QString(), int error = 0,
               bool kill = false)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("STOWBOOK_DOCUMENTS"), probe.documents);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), probe.library);
    environment.insert(QStringLiteral("FAILING_IO_KIND"), QString::fromLatin1(kind));
    environment.insert(QStringLiteral("FAILING_IO_AT"), at);
    if (kill)
        environment.insert(QStringLiteral("FAILING_IO_KILL"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAILING_IO_ERRNO"), QString::number(error));
    for (auto it = probe.environment.cbegin(); it != probe.environment.cend(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.start(probe.program, {operation, archive});
    Run result;
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("did not finish");
        return result;
    }
    result.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    static const QRegularExpression count(QStringLiteral("(\\w+)=(\\d+)"));
    const QString counts = QString::fromUtf8(process.readAllStandardError());
    result.log = counts;
    for (auto match = count.globalMatch(counts); match.hasNext();) {
        const auto m = match.next();
        result.counts.insert(m.captured(1), m.captured(2).toLong());
    }
    return result;
}

// The first, the last and a spread between.
inline std::set<long> positions(long total)
{
    std::set<long> at;
    for (int i = 0; i < 6 && total > 0; ++i)
        at.insert(1 + (total - 1) * i / 5);
    return at;
}

using Digests = QMap<QString, QByteArray>;

inline QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Every entry by name with a digest of its bytes; empty when the archive does not read back
// whole.
inline Digests archiveDigests(const QString &path)
{
    Digests digests;
    try {
        ZipReader reader(path);
        for (bool more = reader.first(); more; more = reader.next())
            digests.insert(reader.current().name, digestOf(reader.readAll(quint64(1) << 32)));
    } catch (...) {
        return {};
    }
    return digests;
}

// Every file under `folder` by its relative path, with a digest of its bytes; names are
// taken as the bytes they are, UTF-8 or not.
inline Digests folderDigests(const QString &folder)
{
    Digests digests;
    (void)FileNameBytes::walk(
        folder,
        [&digests](const QString &path, const QString &relative, unsigned mode) {
            if (S_ISDIR(mode))
                return true;
            QCryptographicHash hash(QCryptographicHash::Sha256);
            QFile file;
            const int fd = ::open(FileNameBytes::encode(path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                hash.addData(&file);
            else if (fd >= 0)
                ::close(fd);
            digests.insert(relative, hash.result());
            return false;
        },
        [](const QString &, int) {});
    return digests;
}

// The program's start on the documents folder, then every file it holds but the start's lock;
// nothing when the start failed.
inline Digests afterStart(const Probe &probe)
{
    if (run(probe, QStringLiteral("start"), QString()).output != QLatin1String("done"))
        return {};
    Digests digests = folderDigests(probe.documents);
    digests.remove(DataFolder::lockFileName());
    return digests;
}

// Makes `to` a copy of `from`, files and folders, whatever the bytes of their names.
inline bool copyFolder(const QString &from, const QString &to)
{
    (void)FileNameBytes::removeTree(to);
    if (!FileNameBytes::makePath(to))
        return false;
    bool whole = true;
    const bool listed = FileNameBytes::walk(
        from,
        [&](const QString &path, const QString &relative, unsigned mode) {
            const QByteArray target = FileNameBytes::encode(to + QLatin1Char('/') + relative);
            if (S_ISDIR(mode)) {
                whole = ::mkdir(target.constData(), 0700) == 0 && whole;
                return true;
            }
            QFile source;
            QFile copy;
            const int in = ::open(FileNameBytes::encode(path).constData(), O_RDONLY | O_CLOEXEC);
            const int out =
                ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
            const bool opened =
                in >= 0 && out >= 0 &&
                source.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) &&
                copy.open(out, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            if (!opened) {
                if (in >= 0 && !source.isOpen())
                    ::close(in);
                if (out >= 0 && !copy.isOpen())
                    ::close(out);
                whole = false;
                return false;
            }
            const QByteArray bytes = source.readAll();
            whole = copy.write(bytes) == bytes.size() && whole;
            return false;
        },
        [&whole](const QString &, int) { whole = false; });
    return listed && whole;
}

inline bool namesCause(const QString &failure, int error)
{
    return failure.contains(error == ENOSPC ? QStringLiteral("the disk is full")
                                            : QString::fromLocal8Bit(std::strerror(error)));
}

// What a run left.
enum class Outcome {
    Done,      // success reported, the new result whole
    FailedOld, // failure reported, the old result whole
    FailedNew, // failure reported after the new result took the old one's place, whole
    Wrong,     // anything else: a damaged result, success over one, a cause not named
};
inline const char *const outcomeNames[] = {"done, new whole", "failed, old whole",
                                           "failed, new whole", "WRONG"};

struct Tally
{
    QMap<QString, long> steps; // of each kind, in one run that fails nothing
    int injected = 0;
    int outcomes[4] = {};
    QStringList wrong; // a line for each wrong outcome
};

// `reset` puts the old result back, `look` reads the result: the old one, the one a run
// without failures leaves, or else (nothing read) damaged. A restore's failure must say that
// nothing was changed and be so.
inline Tally loop(const Probe &probe, const QString &operation, const QString &archive,
                  const std::function<void()> &reset, const std::function<Digests()> &look,
                  bool failureSaysNothingChanged)
{
    Tally tally;
    reset();
    const Digests old = look();
    const Run counted = run(probe, operation, archive);
    const Digests complete = look();
    tally.steps = counted.counts;
    if (counted.output != QLatin1String("done") || complete.isEmpty() || complete == old) {
        tally.wrong << QStringLiteral("a run without failures: %1").arg(counted.output);
        return tally;
    }
    for (const char *kind : kinds) {
        for (const long at : positions(counted.counts.value(QString::fromLatin1(kind)))) {
            for (const int error : errors) {
                reset();
                const Run result = run(probe, operation, archive, kind, QString::number(at), error);
                const Digests after = look();
                ++tally.injected;
                Outcome outcome = Outcome::Wrong;
                if (result.output == QLatin1String("done")) {
                    if (after == complete)
                        outcome = Outcome::Done;
                } else if (result.output.startsWith(QStringLiteral("failed ")) &&
                           namesCause(result.output, error) &&
                           (!failureSaysNothingChanged ||
                            result.output.endsWith(QStringLiteral("Nothing was changed.")))) {
                    if (after == old)
                        outcome = Outcome::FailedOld;
                    else if (after == complete && !failureSaysNothingChanged)
                        outcome = Outcome::FailedNew;
                }
                ++tally.outcomes[int(outcome)];
                if (outcome == Outcome::Wrong)
                    tally.wrong << QStringLiteral("%1 %2 at %3 (%4): %5")
                                       .arg(operation, QString::fromLatin1(kind))
                                       .arg(at)
                                       .arg(QString::fromLocal8Bit(std::strerror(error)),
                                            result.output);
            }
        }
    }
    return tally;
}

// The first, the last and `between` more spread evenly.
inline std::set<long> spread(long total, int between)
{
    std::set<long> at{1, total};
    for (int i = 1; i <= between; ++i)
        at.insert(1 + (total - 1) * i / (between + 1));
    return at;
}

struct KillStep
{
    const char *kind;
    int between; // calls of that kind spread between its first and last
};

struct KillTally
{
    int sawOld = 0;      // runs that left the old result
    int sawComplete = 0; // runs that left the one a run without a kill leaves
    int programStarts = 0;
    QStringList wrong;
    Digests old, completed; // what the loop took for either
};

// Every file and folder under `folder` but the start's lock, a folder with an empty digest.
inline Digests entriesOf(const QString &folder)
{
    Digests entries = folderDigests(folder);
    (void)FileNameBytes::walk(
        folder,
        [&entries](const QString &, const QString &relative, unsigned mode) {
            if (S_ISDIR(mode))
                entries.insert(relative + QLatin1Char('/'), {});
            return S_ISDIR(mode);
        },
        [](const QString &, int) {});
    entries.remove(DataFolder::lockFileName());
    return entries;
}

// The program itself started on what a kill left, and what is wrong with its start: it reads
// its data and ends normally, settles all itself (the next start finds nothing to do), logs
// each change it makes to the folder and none it does not, and says it undid an interrupted
// operation only where the old result is left, and finished it only where the new one is.
struct ProgramCheck
{
    QStringList wrong;
    QString log;
    std::optional<bool> undid; // what its log says it did to an interrupted operation
    Digests left;              // what it left in the folder

    void start(const Probe &probe)
    {
        const Digests before = entriesOf(probe.documents);
        const ProgramStart::Ended ended = ProgramStart::run(probe.application, probe.documents);
        left = entriesOf(probe.documents);
        const bool changed = left != before;
        const auto logged = [&](const char *words) {
            return ended.log.contains(QLatin1String(words));
        };
        if (!ended.failure.isEmpty())
            wrong << ended.failure;
        if (logged("could not") || logged("not a journal"))
            wrong << QStringLiteral("it could not settle all");
        const bool settledAny = logged(": undid an interrupted ") ||
                                logged(": finished an interrupted ") ||
                                logged("Removed what an ended copy left:") ||
                                logged(", which the program made and no saved record names") ||
                                logged(", a list of made files ");
        if (changed != settledAny)
        {
            QStringList differ;
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (left.value(it.key(), QByteArray("-")) != it.value())
                    differ << it.key();
            }
            for (auto it = left.cbegin(); it != left.cend(); ++it) {
                if (!before.contains(it.key()))
                    differ << it.key();
            }
            wrong << (changed ? QStringLiteral("it changed the folder without a word (%1)")
                                    .arg(differ.join(QStringLiteral(", ")))
                              : QStringLiteral("it logged a change it did not make"));
        }
        if (logged(": undid an interrupted ") != logged(": finished an interrupted "))
            undid = logged(": undid an interrupted ");
        log = ended.log;
    }
};

// Kills `operation` (SIGKILL) right after each of a spread of its calls of each kind, counted
// in a run that kills nothing, so that a step the code adds joins by itself. `look` reads
// what is left, after running the next start where there is one; with an application in
// `probe`, that program itself starts first after three of the kills.
inline KillTally killLoop(const Probe &probe, const QString &operation, const QString &archive,
                          const QList<KillStep> &steps, const std::function<void()> &reset,
                          const std::function<Digests()> &look)
{
    KillTally tally;
    reset();
    const Digests old = tally.old = look();
    reset();
    const Run counted = run(probe, operation, archive);
    const Digests complete = tally.completed = look();
    if (!counted.output.startsWith(QLatin1String("done")) || complete.isEmpty() ||
        complete == old) {
        tally.wrong << QStringLiteral("a run without a kill: %1").arg(counted.output);
        return tally;
    }
    for (const KillStep &step : steps) {
        const long total = counted.counts.value(QString::fromLatin1(step.kind));
        if (total <= 0) {
            tally.wrong << QStringLiteral("%1 makes no %2 call").arg(operation, step.kind);
            continue;
        }
        const std::set<long> kills = spread(total, step.between);
        // The program itself starts after the first, a middle and the last of the first kind.
        std::set<long> programAt;
        if (!probe.application.isEmpty() && &step == &steps.first())
            programAt = {*kills.begin(), *std::next(kills.begin(), qsizetype(kills.size()) / 2),
                         *kills.rbegin()};
        for (const long at : kills) {
            reset();
            const Run killed =
                run(probe, operation, archive, step.kind, QString::number(at), 0, true);
            ProgramCheck program;
            if (programAt.count(at)) {
                program.start(probe);
                ++tally.programStarts;
            }
            const Digests after = look();
            const QString where =
                QStringLiteral("%1 killed at %2 %3").arg(operation, step.kind).arg(at);
            if (!killed.output.isEmpty())
                tally.wrong << QStringLiteral("%1: not killed: %2").arg(where, killed.output);
            else if (after == old)
                ++tally.sawOld;
            else if (after == complete)
                ++tally.sawComplete;
            else
                tally.wrong << QStringLiteral("%1: neither all old nor all new").arg(where);
            if (programAt.count(at) && entriesOf(probe.documents) != program.left)
                program.wrong << QStringLiteral("it left work for the next start");
            if (program.undid && *program.undid != (after == old))
                program.wrong << QStringLiteral("its log says it %1")
                                     .arg(*program.undid ? QStringLiteral("undid it")
                                                         : QStringLiteral("finished it"));
            if (!program.wrong.isEmpty())
                tally.wrong << QStringLiteral("%1, then the program: %2; its log:\n%3")
                                   .arg(where, program.wrong.join(QStringLiteral("; ")),
                                        program.log);
        }
    }
    return tally;
}

// A backup over an older archive at `archive`, which `oldArchive` holds a copy of.
inline Tally backupLoop(const Probe &probe, const QString &archive, const QString &oldArchive)
{
    const QString folder = QFileInfo(archive).absolutePath();
    return loop(
        probe, QStringLiteral("backup"), archive,
        [&] {
            QFile::remove(archive);
            QFile::copy(oldArchive, archive);
        },
        [&] {
            // Nothing but the archive stays in its folder: no unfinished file is left.
            const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            return left == QStringList{QFileInfo(archive).fileName()} ? archiveDigests(archive)
                                                                      : Digests();
        },
        false);
}

// A restore of `archive` into the documents folder, which `before` holds a copy of.
inline Tally restoreLoop(const Probe &probe, const QString &archive, const QString &before)
{
    return loop(
        probe, QStringLiteral("restore"), archive, [&] { copyFolder(before, probe.documents); },
        [&] { return folderDigests(probe.documents); }, true);
}

} // namespace WriteFailureLoop
