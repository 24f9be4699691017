// Running copies (the household probe, which starts, reads and saves as the program does) on
// folders and settings files a user may not write or read: what one copy saved is never lost
// to another's save, and a settings file that could not be read is never written.
#include "StowbookTestPaths.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

// Folder permissions do not bind the superuser: the copies then run as nobody.
constexpr uid_t Nobody = 65534;

class HouseholdProbeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(documents()));
        if (geteuid() == 0) {
            for (const QString &path : {home.path(), documents()})
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
        }
    }

    QString documents() const { return home.filePath(QStringLiteral("Documents")); }

    // A copy of the household probe on the folder; its first line says how the lock went.
    std::unique_ptr<QProcess> start(bool fullDisk = false,
                                    const QProcessEnvironment &extra = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("STOWBOOK_DOCUMENTS"), documents());
        environment.insert(QStringLiteral("STOWBOOK_CONFIG"), home.filePath("config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        if (fullDisk)
            environment.insert(QStringLiteral("HOUSEHOLD_PROBE_FULL"), QStringLiteral("1"));
        environment.insert(extra);
        process->setProcessEnvironment(environment);
        if (geteuid() == 0)
            process->start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=%1").arg(Nobody),
                                                       QStringLiteral("--regid=%1").arg(Nobody),
                                                       QStringLiteral("--clear-groups"),
                                                       QStringLiteral(STOWBOOK_HOUSEHOLD_PROBE)});
        else
            process->start(QStringLiteral(STOWBOOK_HOUSEHOLD_PROBE), {});
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    static QString line(QProcess &process)
    {
        if (!QTest::qWaitFor([&] { return process.canReadLine(); }, 20000))
            return QStringLiteral("(no line) ") + QString::fromUtf8(process.readAllStandardError());
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    static QString ask(QProcess &process, const QString &command)
    {
        process.write((command + QLatin1Char('\n')).toUtf8());
        return line(process);
    }

    static void end(QProcess &process)
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }

    // What a fresh start finds saved.
    QString savedNames()
    {
        const auto reader = start();
        EXPECT_EQ(line(*reader), QStringLiteral("acquired"));
        const QString names = ask(*reader, QStringLiteral("names"));
        end(*reader);
        return names;
    }

    void setWritable(bool writable)
    {
        const auto permissions =
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser |
            (writable ? QFile::WriteOwner | QFile::WriteUser : QFileDevice::Permissions());
        ASSERT_TRUE(QFile::setPermissions(documents(), permissions));
    }

    QTemporaryDir home;
};

} // namespace

TEST_F(HouseholdProbeTest, TwoCopiesOnAnUnlockableFolderNeverSaveOverEachOther)
{
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "read-only folder");
        QDir(documents()).removeRecursively();
        SetUp();
        {
            const auto seed = start();
            ASSERT_EQ(line(*seed), QStringLiteral("acquired"));
            ASSERT_EQ(ask(*seed, QStringLiteral("add Base")), QStringLiteral("added"));
            ASSERT_EQ(ask(*seed, QStringLiteral("save")), QStringLiteral("saved"));
            end(*seed);
        }
        if (!fullDisk)
            setWritable(false);
        const auto first = start(fullDisk);
        const auto second = start(fullDisk);
        // Both open the household; there is no lock to hand over through.
        ASSERT_EQ(line(*first), QStringLiteral("unlockable"));
        ASSERT_EQ(line(*second), QStringLiteral("unlockable"));
        for (const char *name : {"RO-1", "RO-2"})
            ASSERT_EQ(ask(*first, QStringLiteral("add ") + QLatin1String(name)), "added");
        ASSERT_EQ(ask(*second, QStringLiteral("add RO-3")), "added");
        for (QProcess *copy : {first.get(), second.get()}) {
            const QString refused = ask(*copy, QStringLiteral("save"));
            EXPECT_TRUE(refused.startsWith(QLatin1String("refused ")) &&
                        refused.contains(QLatin1String("Nothing was saved")) &&
                        refused.contains(QLatin1String("changes are kept")))
                << refused.toStdString();
        }

        // The folder takes writes again: the first copy to save takes the lock.
        if (fullDisk) {
            ASSERT_EQ(ask(*first, QStringLiteral("roomy")), "roomy");
            ASSERT_EQ(ask(*second, QStringLiteral("roomy")), "roomy");
        } else {
            setWritable(true);
        }
        EXPECT_EQ(ask(*first, QStringLiteral("save")), QStringLiteral("saved"));
        const QString whileHeld = ask(*second, QStringLiteral("save"));
        EXPECT_TRUE(whileHeld.contains(QLatin1String("Another copy of Stowbook")))
            << whileHeld.toStdString();
        // Once the first has ended, the file is not the one the second read.
        end(*first);
        const QString afterwards = ask(*second, QStringLiteral("save"));
        EXPECT_TRUE(afterwards.contains(QLatin1String("is not the one Stowbook read")))
            << afterwards.toStdString();
        // The refused copy keeps its changes in memory.
        EXPECT_EQ(ask(*second, QStringLiteral("names")), QStringLiteral("names Base,RO-3"));
        end(*second);
        EXPECT_EQ(savedNames(), QStringLiteral("names Base,RO-1,RO-2"));
    }
}

// A settings file the user cannot read (a run with the superuser's rights left it so): the run
// holds the defaults, says so once, takes a password as possibly set, and leaves the file
// byte-identical through setting changes and its end.
TEST_F(HouseholdProbeTest, ASettingsFileTheUserCannotReadIsLeftByteIdenticalAndToldOnce)
{
    const QString config = home.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    const QString file = QDir(config).filePath(QStringLiteral("Stowbook.conf"));
    const QByteArray earlier = "[General]\nAppearance=dark\nLanguage=de\nLockPasswordSet=true\n";
    {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(earlier);
    }
    // Readable by no one but its owner, the superuser here; not even by its owner otherwise.
    ASSERT_TRUE(QFile::setPermissions(file, geteuid() == 0 ? QFile::ReadOwner | QFile::WriteOwner
                                                           : QFileDevice::Permissions()));
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(config).constData(), Nobody, Nobody), 0);
    }
    const auto copy = start();
    ASSERT_EQ(line(*copy), QStringLiteral("acquired"));
    const QString told = line(*copy);
    EXPECT_TRUE(told.startsWith(QLatin1String("told ")) &&
                told.contains(QDir::toNativeSeparators(file)))
        << told.toStdString();
    EXPECT_EQ(ask(*copy, QStringLiteral("password")), QStringLiteral("password yes"));
    for (const char *change : {"set Language en", "set Appearance light"}) {
        const QString answer = ask(*copy, QLatin1String(change));
        EXPECT_TRUE(answer.startsWith(QLatin1String("unsaved "))) << answer.toStdString();
    }
    ASSERT_EQ(ask(*copy, QStringLiteral("add Lamp")), QStringLiteral("added"));
    EXPECT_EQ(ask(*copy, QStringLiteral("save")), QStringLiteral("saved"));
    end(*copy);
    // Told once, at the start: nothing more was said.
    EXPECT_EQ(copy->readAllStandardOutput(), QByteArray());
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), earlier);
    EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden), QStringList{"Stowbook.conf"});
}

// A save whose own file reached its place and whose step after that failed (the sync of the
// folder on a failing disk) left this copy's file there: the next save replaces it, and is not
// told that another program put it there.
TEST_F(HouseholdProbeTest, AFailedSaveThatPutItsFileInPlaceLeavesTheNextSaveFree)
{
    // The save's syncs: of its new file, then of the folder after the rename.
    for (const char *at : {"1", "2"}) {
        SCOPED_TRACE(at);
        QDir(documents()).removeRecursively();
        SetUp();
        QProcessEnvironment failing;
        failing.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(STOWBOOK_FAILING_IO));
        failing.insert(QStringLiteral("FAILING_IO_KIND"), QStringLiteral("sync"));
        failing.insert(QStringLiteral("FAILING_IO_AT"), QLatin1String(at));
        failing.insert(QStringLiteral("FAILING_IO_ERRNO"), QString::number(EIO));
        const auto copy = start(false, failing);
        ASSERT_EQ(line(*copy), QStringLiteral("acquired"));
        ASSERT_EQ(ask(*copy, QStringLiteral("add Before")), QStringLiteral("added"));
        ASSERT_EQ(ask(*copy, QStringLiteral("save")), QStringLiteral("saved"));
        ASSERT_EQ(ask(*copy, QStringLiteral("arm")), QStringLiteral("armed"));
        ASSERT_EQ(ask(*copy, QStringLiteral("add Failed")), QStringLiteral("added"));
        const QString failed = ask(*copy, QStringLiteral("save"));
        EXPECT_TRUE(failed.contains(QLatin1String("could not be saved"))) << failed.toStdString();
        ASSERT_EQ(ask(*copy, QStringLiteral("add After")), QStringLiteral("added"));
        EXPECT_EQ(ask(*copy, QStringLiteral("save")), QStringLiteral("saved"));
        end(*copy);
        EXPECT_EQ(savedNames(), QStringLiteral("names After,Before,Failed"));
    }
}
