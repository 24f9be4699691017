// One running copy per documents folder, shown with real processes on one folder.
#include "platform/InstanceLock.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "StowbookTestPaths.h"
#include <functional>
#include <memory>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the instance probe as separate processes on one temporary folder, so that locks meet
// between real PIDs. A test follows a probe by what it prints: "acquired" or "failed ..." for its
// own start, "handed" when another copy took its arguments, and "activated ..." when it received
// some. GoogleTest builds a fresh fixture for each test, so no lock file carries over from one to
// the next.
class InstanceLockTest : public ::testing::Test
{
protected:
    // Starts the probe on the folder and waits for its first line.
    std::unique_ptr<QProcess> start(const QStringList &arguments)
    {
        // Returns once the process runs, which is before it is known to hold the lock. A test
        // reads "acquired" through firstLine() before it starts a rival; otherwise either of the
        // two could win.
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(STOWBOOK_INSTANCE_PROBE),
                       QStringList{folder.path()} + arguments);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has one to
        // return.
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    static QString firstLine(QProcess &process)
    {
        // The wait runs the event loop, so output arrives meanwhile. After ten seconds the
        // placeholder is returned, which matches no expected line: a silent probe fails the
        // comparison and does not hang the test. Each call takes one line off the output, so a
        // second call on the same process gives its next message.
        if (!QTest::qWaitFor([&] { return process.canReadLine(); }, 10000))
            return QStringLiteral("(no line)");
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    static void stop(QProcess &process)
    {
        // On Unix this is SIGKILL, which the probe cannot handle, so it runs no cleanup of its
        // own. Waiting afterwards reaps the child, so its PID no longer names a process when a
        // later start reads the lock.
        process.kill();
        process.waitForFinished(5000);
    }

    QTemporaryDir folder;
};

TEST_F(InstanceLockTest, SecondStartHandsItsArgumentsToTheFirstAndEnds)
{
    const auto first = start({});
    ASSERT_EQ(firstLine(*first), "acquired");

    const auto second = start({"--jump", "two words"});
    ASSERT_TRUE(second->waitForFinished(10000));
    // Handing over counts as a normal end, so the exit code is that of success.
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second->readAll()).trimmed(), "handed");
    EXPECT_EQ(firstLine(*first), "activated --jump two words");
    // Receiving arguments must not end the copy that holds the lock.
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

TEST_F(InstanceLockTest, LockOfAKilledCopyIsTakenOver)
{
    const auto first = start({});
    ASSERT_EQ(firstLine(*first), "acquired");
    const QString lockPath = QDir(folder.path()).filePath(DataFolder::lockFileName());
    // Shows that the probe really locks at this path, so that the takeover below is one of a lock
    // file left there.
    ASSERT_TRUE(QFile::exists(lockPath));
    stop(*first); // SIGKILL: the lock file and the socket stay behind

    const auto second = start({});
    EXPECT_EQ(firstLine(*second), "acquired");
    // The new owner answers a third start.
    const auto third = start({"again"});
    // The handover also shows that the socket left by the killed copy does not keep the new owner
    // from listening under the same name.
    ASSERT_TRUE(third->waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(third->readAll()).trimmed(), "handed");
    EXPECT_EQ(firstLine(*second), "activated again");
    stop(*second);
}

TEST_F(InstanceLockTest, OtherFoldersAreIndependentAndAnUnwritableOneIsReported)
{
    QTemporaryDir other;
    InstanceLock here(folder.path());
    InstanceLock there(other.path());
    EXPECT_EQ(here.acquire({}), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(there.acquire({}), InstanceLock::Outcome::Acquired);
    // The names must differ, or a start on one folder could hand its arguments to the copy that
    // serves the other.
    EXPECT_NE(InstanceLock::serverName(folder.path()), InstanceLock::serverName(other.path()));

    // The folder does not exist, so no lock file can be created in it. That has to be told apart
    // from a lock that another copy holds, and the message names the lock file.
    InstanceLock missing(folder.path() + QStringLiteral("/no/such/folder"));
    EXPECT_EQ(missing.acquire({}, 0), InstanceLock::Outcome::Unlockable);
    EXPECT_TRUE(missing.errorText().contains(DataFolder::lockFileName()));
}

// Every kind of lock file a killed or foreign process leaves, or a copied or synced folder
// brings from another computer: a start takes it over where no running copy holds it and it is
// old enough that no start can still be writing it, tells when it came from another computer,
// and leaves it where a start may still be under way.
TEST_F(InstanceLockTest, LockFilesLeftBehindAreTakenOverAndYoungOnesAreNot)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted(5000));
    // Read while the process is still known to QProcess, since processId() gives 0 once it has
    // finished. The wait that follows then reaps it, and the number is left naming no process.
    const qint64 noProcess = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(5000));
    QProcess foreign;
    // A live process under a program name other than the one written in the lock. It has to
    // outlast the whole table, since its PID must stay alive for each case that uses it.
    foreign.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(foreign.waitForStarted(5000));
    // A copy of another household, running.
    QTemporaryDir otherFolder;
    QProcess otherCopy;
    otherCopy.start(QStringLiteral(STOWBOOK_INSTANCE_PROBE), {otherFolder.path()});
    ASSERT_EQ(firstLine(otherCopy), "acquired");
    QFile otherLock(QDir(otherFolder.path()).filePath(DataFolder::lockFileName()));
    ASSERT_TRUE(otherLock.open(QIODevice::ReadOnly));
    // A genuine lock with a live PID and the right program name; only the folder is another. It is
    // read after "acquired", when the file is complete.
    const QByteArray otherCopysLock = otherLock.readAll();
    otherLock.close();

    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    // The lines of a Qt lock file: PID, program name, host name. This one names this computer, so
    // the PID can be checked here.
    const auto owner = [&here](qint64 pid) {
        return QByteArray::number(pid) + "\ninstance_probe\n" + here + "\n";
    };
    // A PID written on another computer says nothing about processes here. The table therefore
    // pairs this with both a live and an ended local PID and expects the same outcome, decided by
    // age alone.
    const auto elsewhere = [](qint64 pid) {
        return QByteArray::number(pid) + "\ninstance_probe\nthe-other-laptop\n";
    };
    // As Qt 6 writes it: the machine's id and its boot's after the host.
    const QByteArray otherMachine = QByteArray::number(noProcess) + "\ninstance_probe\n" + here +
                                    "\n0123456789abcdef0123456789abcdef\nboot\n";
    // Ages are seconds added to the present, so a negative one lies in the past: -3600 is an hour
    // ago and -86400, 24 times 3600, a day ago.
    const qint64 old = -3600;
    const qint64 day = -86400;
    const qint64 minute = -60;
    const qint64 second = -1;
    const qint64 young = 0;
    // What the started probe must report: a bare "acquired", "acquired" followed by a notice that
    // names the other computer, or "failed" with the lock file left as it was.
    enum class Outcome { Taken, TakenFromElsewhere, UnderWay };
    const struct
    {
        const char *name;
        QByteArray content;
        qint64 ageSeconds;
        Outcome outcome;
        // Read only for TakenFromElsewhere, so the other cases may leave it null. Where it points
        // into `here`, that array outlives the table.
        const char *computer = nullptr;
    } cases[] = {
        {"empty and old", "", old, Outcome::Taken},
        {"empty and young", "", young, Outcome::UnderWay},
        {"cut inside the PID, old", "12", old, Outcome::Taken},
        {"cut inside the PID, young", "12", young, Outcome::UnderWay},
        {"cut after the PID, old", "12345\n", old, Outcome::Taken},
        {"larger than any lock, old", QByteArray(8192, '7'), old, Outcome::Taken},
        {"PID of no process", owner(noProcess), young, Outcome::Taken},
        {"PID of a live process that is not Stowbook", owner(foreign.processId()), young,
         Outcome::Taken},
        {"another computer, a live-looking PID, a day old", elsewhere(foreign.processId()), day,
         Outcome::TakenFromElsewhere, "the-other-laptop"},
        {"another computer, the PID of no process, a day old", elsewhere(noProcess), day,
         Outcome::TakenFromElsewhere, "the-other-laptop"},
        {"this host's name, another machine, a day old", otherMachine, day,
         Outcome::TakenFromElsewhere, here.constData()},
        {"another computer, a live-looking PID, a second old", elsewhere(foreign.processId()),
         second, Outcome::UnderWay},
        {"another computer, the PID of no process, a second old", elsewhere(noProcess), second,
         Outcome::UnderWay},
        {"this host's name, another machine, a second old", otherMachine, second,
         Outcome::UnderWay},
        {"the running copy of another folder, a minute old", otherCopysLock, minute,
         Outcome::Taken},
    };
    const QString lockPath = QDir(folder.path()).filePath(DataFolder::lockFileName());
    // Set in this process because a probe inherits the environment when it starts. The short wait
    // lets the cases that end in "failed" report well within the ten seconds firstLine() allows.
    qputenv("INSTANCE_PROBE_WAIT_MS", "300");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The probe of the previous case was killed or refused, so a lock file may still lie here.
        QFile::remove(lockPath);
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        lock.close();
        // The time is set after the content is written and closed, since writing would move it to
        // now again. ReadWrite keeps the content, where WriteOnly alone would truncate it.
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(c.ageSeconds),
                                     QFileDevice::FileModificationTime));
        lock.close();
        const auto start = this->start({});
        const QString line = firstLine(*start);
        switch (c.outcome) {
        case Outcome::Taken:
            // Compared whole, so a takeover of a lock from this computer that adds a notice fails.
            EXPECT_EQ(line, "acquired");
            break;
        case Outcome::TakenFromElsewhere:
            EXPECT_TRUE(line.startsWith("acquired Stowbook found the data in " +
                                        QDir::toNativeSeparators(folder.path()) +
                                        " marked as in use by Stowbook on the computer " +
                                        QString::fromUtf8(c.computer) + " and took it over."))
                << line.toStdString();
            break;
        case Outcome::UnderWay: {
            EXPECT_TRUE(line.startsWith("failed ") && line.contains("under way") &&
                        line.contains("Wait a few seconds"))
                << line.toStdString();
            // Left as it was, for the start that made it.
            QFile kept(lockPath);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // The bytes are compared, not just the file's presence: a start that removed the lock
            // and wrote its own would leave a file too.
            EXPECT_EQ(kept.readAll(), c.content);
            break;
        }
        }
        // A probe that acquired the lock is still running and would hold the folder against the
        // next case.
        stop(*start);
    }
    // Later probes started from this process would otherwise inherit the short wait.
    qunsetenv("INSTANCE_PROBE_WAIT_MS");
    // The other household's copy still holds its own lock.
    EXPECT_EQ(otherCopy.state(), QProcess::Running);
    ASSERT_TRUE(otherLock.open(QIODevice::ReadOnly));
    // The loop planted a copy of this lock in the test's folder and had it taken over there; the
    // original must come through unchanged.
    EXPECT_EQ(otherLock.readAll(), otherCopysLock);
    stop(otherCopy);
    foreign.kill();
    foreign.waitForFinished(5000);
}

// A running copy of this folder holds its lock however old it is: one that answers gets the
// arguments, and one that does not (stopped) keeps its lock, byte for byte, and is named.
TEST_F(InstanceLockTest, ARunningCopysOldLockIsNeverTaken)
{
    const auto first = start({});
    ASSERT_EQ(firstLine(*first), "acquired");
    const QString lockPath = QDir(folder.path()).filePath(DataFolder::lockFileName());
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // A minute old, the same age at which the table above has another folder's lock taken over.
    // Here the owner serves this very folder, so age must not count.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
    const QByteArray before = lock.readAll();
    lock.close();

    const auto answered = start({"answered"});
    ASSERT_TRUE(answered->waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(answered->readAll()).trimmed(), "handed");
    EXPECT_EQ(firstLine(*first), "activated answered");

    // A stopped process keeps its PID and its socket but runs no code, so it is alive and yet
    // cannot answer.
    ASSERT_EQ(::kill(pid_t(first->processId()), SIGSTOP), 0);
    qputenv("INSTANCE_PROBE_WAIT_MS", "300");
    const auto unanswered = start({"unanswered"});
    const QString line = firstLine(*unanswered);
    qunsetenv("INSTANCE_PROBE_WAIT_MS");
    // The PID in the message lets the user find the copy that does not answer.
    EXPECT_TRUE(line.startsWith("failed ") && line.contains("does not answer") &&
                line.contains(QString::number(first->processId())))
        << line.toStdString();
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readAll(), before);
    lock.close();
    ::kill(pid_t(first->processId()), SIGCONT);
    stop(*unanswered);
    stop(*first);
}

// Anything but a file in the lock's place (or in that of the lock Qt takes to remove one) is
// neither waited on, nor removed: the start goes on without the lock at once, and each try to
// take it later names the entry.
TEST_F(InstanceLockTest, AnEntryThatIsNoFileInTheLocksPlaceIsNamedAndLeft)
{
    const QString lockPath = QDir(folder.path()).filePath(DataFolder::lockFileName());
    const QByteArray lockBytes = QFile::encodeName(lockPath);
    // Qt guards the removal of a stale lock with a second lock, named by adding ".rmlock". That
    // one can be stale as well, which gives the doubled suffix in the last case.
    const QByteArray removalBytes = lockBytes + ".rmlock";
    const struct
    {
        const char *name;
        QByteArray entry;
        // Creates the entry at the given path and tells whether that worked.
        std::function<bool(const QByteArray &)> plant;
    } cases[] = {
        {"a pipe", lockBytes, [](const QByteArray &path) { return ::mkfifo(path.constData(), 0600) == 0; }},
        {"a folder", lockBytes, [](const QByteArray &path) { return ::mkdir(path.constData(), 0700) == 0; }},
        {"a dangling link", lockBytes,
         [](const QByteArray &path) { return ::symlink("no such file", path.constData()) == 0; }},
        {"a pipe as the removal's lock", removalBytes,
         [](const QByteArray &path) { return ::mkfifo(path.constData(), 0600) == 0; }},
        {"a pipe as the lock of the removal of a stale removal's lock", removalBytes + ".rmlock",
         [](const QByteArray &path) { return ::mkfifo(path.constData(), 0600) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.plant(c.entry));
        struct stat planted
        {
        };
        // lstat looks at the entry itself; stat would follow the dangling link and fail.
        ASSERT_EQ(::lstat(c.entry.constData(), &planted), 0);
        // Killed copies' locks down to the entry, which Qt judges stale and removes, each
        // under the next.
        for (QByteArray stale = lockBytes; stale != c.entry; stale += ".rmlock") {
            QFile lock(QFile::decodeName(stale));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write("999999\ninstance_probe\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        QElapsedTimer timer;
        timer.start();
        InstanceLock lock(folder.path());
        // Called in this process rather than through the probe, so that the error text and the
        // state can be read directly.
        EXPECT_EQ(lock.acquire({}, 5000), InstanceLock::Outcome::Unlockable);
        // Well below the 5000 passed to acquire(), so a start that waits out its full time on the
        // entry fails here.
        EXPECT_LT(timer.elapsed(), 3000);
        const QString words = QDir::toNativeSeparators(QFile::decodeName(c.entry)) +
                              " is not a lock file of Stowbook, so Stowbook cannot lock the data "
                              "in " +
                              QDir::toNativeSeparators(folder.path()) +
                              ". Nothing was saved. Remove " +
                              QDir::toNativeSeparators(QFile::decodeName(c.entry)) +
                              ", then save again.";
        EXPECT_EQ(lock.errorText(), words);
        EXPECT_TRUE(lock.isBlockedByEntry());
        // The entry is still in place, so a later try fails too and must give the same words, not
        // a vaguer error.
        EXPECT_FALSE(lock.takeLate());
        EXPECT_EQ(lock.errorText(), words);
        struct stat after
        {
        };
        ASSERT_EQ(::lstat(c.entry.constData(), &after), 0);
        // The same inode and mode show that the entry was neither replaced by another nor turned
        // into a different kind.
        EXPECT_EQ(after.st_ino, planted.st_ino);
        EXPECT_EQ(after.st_mode, planted.st_mode);
        // Removes the planted folder; the unlink after it takes a pipe or a link. Whichever call
        // does not fit the entry changes nothing, so neither result is checked.
        QDir(QFile::decodeName(c.entry)).removeRecursively();
        ::unlink(c.entry.constData());
        // Takes away the stale locks along the same path as they were written, so the next case
        // meets only its own entry.
        for (QByteArray stale = lockBytes; stale != c.entry; stale += ".rmlock")
            QFile::remove(QFile::decodeName(stale));
    }
}

} // namespace
