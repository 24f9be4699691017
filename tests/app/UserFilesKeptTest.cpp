// A user's own folders and files in the data folder, of names the program uses or once used,
// are theirs: a real start of the program, a merge and a restore keep every one with its
// bytes and its mode, and a backup holds them.
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ArchiveTestSupport.h"
#include "exchange/ZipReader.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <vector>

using namespace ArchiveTest;

namespace {

struct Own
{
    QByteArray name;
    mode_t mode;
    bool folder = false;
};

// Folders first, so that their files can be made in them.
std::vector<Own> ownEntries()
{
    std::vector<Own> entries{
        {"temp", 0750, true},
        {"temp/tax-2025.txt", 0640},
        {"temp/F0001.jpg", 0604},
        {"reports", 0755, true},
        {"reports/ItemListReport.pdf", 0644},
        {"reports/ComprehensiveReport.pdf", 0600},
        {"reports/WarrantyReport.pdf", 0444},
        {"Stowbook.json.saving-toolong", 0644},
        {"Stowbook.json.backup", 0640},
        {"Temp/receipt.pdf", 0644},
        {"photos/appdata.json", 0644},
        {"photos/.Stowbook.lock", 0644},
    };
    // Each working folder's name with one character fewer and two more than the program's.
    for (const QString &prefix : DataFolder::workingFolderPrefixes()) {
        for (const char *tail : {"short", "toolong7"}) {
            const QByteArray folder = QFile::encodeName(prefix) + tail;
            entries.push_back({folder, 0755, true});
            entries.push_back({folder + "/notes.txt", 0600});
        }
    }
    return entries;
}
const std::vector<Own> own = ownEntries();

mode_t modeOf(const QString &path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(-1);
}

class UserFilesKept : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        fillHousehold(store());
        ASSERT_FALSE(store().saveData(false));
        for (const Own &entry : own) {
            const QString path = inDocuments(QFile::decodeName(entry.name));
            ASSERT_TRUE(QDir().mkpath(entry.folder ? path : QFileInfo(path).path()));
            if (!entry.folder)
                writeFile(path, QByteArray("the user's own ") + entry.name);
        }
        // Modes last: a read-only file or folder is made before it is closed to writing.
        for (const Own &entry : own)
            ASSERT_EQ(
                ::chmod(QFile::encodeName(inDocuments(QFile::decodeName(entry.name))).constData(),
                        entry.mode),
                0);
    }

    void expectAllKept(const char *after)
    {
        for (const Own &entry : own) {
            const QString path = inDocuments(QFile::decodeName(entry.name));
            EXPECT_EQ(modeOf(path), entry.mode) << after << ": " << entry.name.constData();
            if (!entry.folder) {
                EXPECT_EQ(readFile(path), QByteArray("the user's own ") + entry.name)
                    << after << ": " << entry.name.constData();
            }
        }
    }

    // The program as a user starts it, on this documents folder, until it has launched.
    static void startAndQuit()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(STOWBOOK_BINARY), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        const QString lock = inDocuments(DataFolder::lockFileName());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 20000));
        // A termination waits for the launch to finish, then ends the program as Quit does.
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(20000)) << program.readAll().constData();
    }
};

} // namespace

TEST_F(UserFilesKept, AStartAMergeAndARestoreKeepThemAndABackupHoldsThem)
{
    startAndQuit();
    expectAllKept("start");

    // The backup holds every file of the user's under its place in the folder.
    QTemporaryDir out;
    const QString backup = out.filePath(QStringLiteral("backup.zip"));
    ArchiveExchange(store()).backupToFilePath(backup);
    QStringList names;
    ZipReader reader(backup);
    for (bool more = reader.first(); more; more = reader.next())
        names << reader.current().name;
    for (const Own &entry : own) {
        if (!entry.folder) {
            EXPECT_TRUE(names.contains(QFile::decodeName(entry.name))) << entry.name.constData();
        }
    }

    // A merge of a household whose new document names two of the user's files: they stay.
    const QString merged = out.filePath(QStringLiteral("other.zip"));
    {
        StoreRoot other;
        auto item = std::make_shared<InventoryItem>();
        item->ID = Store::GetUUID();
        ensureList(other.items).append(item);
        auto document = std::make_shared<ItemDocument>();
        document->ID = Store::GetUUID();
        document->itemID = item->ID;
        document->path = QStringLiteral("/elsewhere/temp/tax-2025.txt");
        document->thumbnail = QStringLiteral("/elsewhere/reports/ItemListReport.pdf");
        ensureList(other.documents).append(document);
        writeArchive(merged, {{QStringLiteral("appdata.json"), jsonOf(other)},
                              {QStringLiteral("temp/tax-2025.txt"), "the archive's"},
                              {QStringLiteral("reports/ItemListReport.pdf"), "the archive's"}});
    }
    ASSERT_EQ(ArchiveExchange(store()).importFromFilePath(merged), std::nullopt);
    expectAllKept("merge");

    // A restore of the backup puts the same bytes back under the modes they had.
    ASSERT_EQ(ArchiveExchange(store()).restoreFromFilePath(backup), std::nullopt);
    expectAllKept("restore");
}
