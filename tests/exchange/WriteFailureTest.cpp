#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ZipReader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <set>

using namespace ArchiveTest;

// Each file call of a backup and of a restore is failed in turn, in a process of its own
// (the first, the last and a spread of each kind), with a full disk and with an I/O error.
// After each run the old archive, or the old data file and documents, are whole, or the new
// ones are; success is never reported over a damaged result; a failure names its cause.

namespace {

struct ProbeRun
{
    QString output;
    QMap<QString, long> counts;
};

const char *const kinds[] = {"write", "sync", "rename", "close"};

ProbeRun runProbe(const QString &operation, const QString &archive, const QString &documents,
                  const char *kind = "", long at = 0, int error = 0)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("STOWBOOK_DOCUMENTS"), documents);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(STOWBOOK_FAILING_IO));
    environment.insert(QStringLiteral("FAILING_IO_KIND"), QString::fromLatin1(kind));
    environment.insert(QStringLiteral("FAILING_IO_AT"), QString::number(at));
    environment.insert(QStringLiteral("FAILING_IO_ERRNO"), QString::number(error));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(STOWBOOK_ARCHIVE_PROBE), {operation, archive});
    EXPECT_TRUE(probe.waitForFinished(120000));
    ProbeRun run;
    run.output = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    const QString counts = QString::fromUtf8(probe.readAllStandardError());
    static const QRegularExpression count(QStringLiteral("(\\w+)=(\\d+)"));
    for (auto match = count.globalMatch(counts); match.hasNext();) {
        const auto m = match.next();
        run.counts.insert(m.captured(1), m.captured(2).toLong());
    }
    return run;
}

// The first, the last and a spread between.
std::set<long> positions(long total)
{
    std::set<long> at;
    for (int i = 0; i < 6 && total > 0; ++i)
        at.insert(1 + (total - 1) * i / 5);
    return at;
}

// Every entry reads back whole: names and bytes.
QMap<QString, QByteArray> archiveContents(const QString &path)
{
    QMap<QString, QByteArray> contents;
    ZipReader reader(path);
    for (bool more = reader.first(); more; more = reader.next())
        contents.insert(reader.current().name, reader.readAll(quint64(1) << 30));
    return contents;
}

void replaceFolder(const QString &folder, const QMap<QString, QByteArray> &contents)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (auto it = contents.begin(); it != contents.end(); ++it) {
        QDir(folder).mkpath(QFileInfo(it.key()).path());
        QFile file(QDir(folder).filePath(it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
}

bool namesCause(const QString &failure, int error)
{
    return failure.contains(error == ENOSPC ? QStringLiteral("the disk is full")
                                            : QString::fromLocal8Bit(std::strerror(error)));
}

class WriteFailure : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        fillHousehold(store());
        QDir(documentsPath()).mkpath(QStringLiteral("scans/sub"));
        writeFile(inDocuments(QStringLiteral("scans/sub/page.txt")), QByteArray(20000, 'p'));
        model().customA = QStringLiteral("before");
        ASSERT_FALSE(store().saveData(false));
    }
    QString folder(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(WriteFailure, ABackupLeavesTheOldArchiveOrACompleteNewOne)
{
    const QString archive = folder(QStringLiteral("out/backup.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    ArchiveExchange(store()).backupToFilePath(archive);
    const QByteArray old = readFile(archive);
    writeFile(inDocuments(QStringLiteral("new.jpg")), photoBytes(99));

    const ProbeRun counted = runProbe(QStringLiteral("backup"), archive, documentsPath());
    ASSERT_EQ(counted.output, QStringLiteral("done"));
    const QMap<QString, QByteArray> complete = archiveContents(archive);
    int failed = 0;
    for (const char *kind : kinds) {
        for (const long at : positions(counted.counts.value(QString::fromLatin1(kind)))) {
            for (const int error : {ENOSPC, EIO}) {
                writeFile(archive, old);
                const ProbeRun run =
                    runProbe(QStringLiteral("backup"), archive, documentsPath(), kind, at, error);
                const std::string label = std::string(kind) + " " + std::to_string(at) + " " +
                                          std::strerror(error) + ": " + run.output.toStdString();
                if (run.output == QLatin1String("done")) {
                    EXPECT_EQ(archiveContents(archive), complete) << label;
                } else {
                    ++failed;
                    EXPECT_TRUE(run.output.startsWith(QStringLiteral("failed "))) << label;
                    // A failure after the new archive took the old one's place (the folder's
                    // sync) leaves the new one, whole.
                    if (readFile(archive) != old)
                        EXPECT_EQ(archiveContents(archive), complete) << label;
                    EXPECT_TRUE(namesCause(run.output, error)) << label;
                }
                EXPECT_EQ(QDir(QFileInfo(archive).path()).entryList(QDir::Files | QDir::Hidden),
                          QStringList{QStringLiteral("backup.zip")})
                    << label;
            }
        }
    }
    EXPECT_GT(failed, 0);
}

TEST_F(WriteFailure, ARestoreChangesEverythingOrNothing)
{
    const QString archive = folder(QStringLiteral("backup.zip"));
    ArchiveExchange(store()).backupToFilePath(archive);
    // What the folder holds when the restore starts: every file changed since the backup.
    for (const QString &name : folderContents(documentsPath()).keys()) {
        if (name != KSData::dataFileName())
            writeFile(inDocuments(name), "changed since: " + name.toUtf8());
    }
    model().customA = QStringLiteral("after");
    ASSERT_FALSE(store().saveData(false));
    const QMap<QString, QByteArray> before = folderContents(documentsPath());

    const ProbeRun counted = runProbe(QStringLiteral("restore"), archive, documentsPath());
    ASSERT_EQ(counted.output, QStringLiteral("done"));
    const QMap<QString, QByteArray> restored = folderContents(documentsPath());
    ASSERT_NE(restored, before);
    int failed = 0;
    for (const char *kind : kinds) {
        for (const long at : positions(counted.counts.value(QString::fromLatin1(kind)))) {
            for (const int error : {ENOSPC, EIO}) {
                replaceFolder(documentsPath(), before);
                const ProbeRun run =
                    runProbe(QStringLiteral("restore"), archive, documentsPath(), kind, at, error);
                const std::string label = std::string(kind) + " " + std::to_string(at) + " " +
                                          std::strerror(error) + ": " + run.output.toStdString();
                const QMap<QString, QByteArray> after = folderContents(documentsPath());
                if (run.output == QLatin1String("done")) {
                    EXPECT_EQ(after, restored) << label;
                } else {
                    ++failed;
                    EXPECT_EQ(after, before) << label;
                    EXPECT_TRUE(namesCause(run.output, error)) << label;
                    EXPECT_TRUE(run.output.endsWith(QStringLiteral("Nothing was changed.")))
                        << label;
                }
            }
        }
    }
    EXPECT_GT(failed, 0);
}
