// The data file at its edges: damaged member names, members this version does not know, links,
// pipes, devices, folders, a byte-order mark and what killed saves leave behind. Whatever the
// file holds stays on disk somewhere the user is told of, and nothing blocks the start.
#include "model/ForkedSave.h"
#include "model/RecordMapper.h"
#include "model/StagedDataFile.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"
#include "support/StoreFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace {

constexpr auto Everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool isRegularFile(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

class DataFileEdges : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        store().dismissDataFileNotice();
    }

    static QStringList itemIDs()
    {
        QStringList ids;
        for (const auto &item : listOrEmpty(model().items))
            ids << item->ID;
        return ids;
    }

    static QStringList namesIn(const QString &folder, const QString &pattern)
    {
        return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    static QString message()
    {
        const std::optional<DataFileNotice> notice = store().dataFileNotice();
        return notice ? notice->message : QString();
    }

    // The file was read as far as it is sound, its original kept aside byte for byte and
    // readable by its owner only, the notice tells `told`, and a save changes nothing of it.
    static void expectKeptAsideAndTold(const QByteArray &original, const QString &told,
                                       const char *name)
    {
        const QString kept = store().keptPartlyReadDataFile();
        ASSERT_FALSE(kept.isEmpty()) << name;
        EXPECT_EQ(readFile(kept), original) << name;
        EXPECT_EQ(QFileInfo(kept).permissions() & Everyone, QFile::ReadOwner | QFile::WriteOwner)
            << name;
        EXPECT_TRUE(message().contains(told)) << name << ": " << message().toStdString();
        EXPECT_TRUE(message().contains(QDir::toNativeSeparators(kept))) << name;
        store().insertNewItem(QStringLiteral("New"), QString());
        ASSERT_EQ(store().saveData(false), std::nullopt) << name;
        EXPECT_EQ(readFile(kept), original) << name;
    }
};

// A member name with a damaged byte matched no key and its value was dropped by the next save
// without a word.
TEST_F(DataFileEdges, DamagedMemberNamesAtAnyDepthAreKeptAsideAndTold)
{
    struct Case
    {
        const char *name;
        QByteArray json;
    };
    const QByteArray item = R"({"ID": "A", "name": "Lamp"})";
    const Case cases[] = {
        {"root", "{\"ver\xffsion\": \"2\", \"a_cat\": [" + item + "]}"},
        {"item", "{\"a_cat\": [{\"ID\": \"A\", \"na\xc3me\": \"Lamp\"}]}"},
        {"item, an overlong form", "{\"a_cat\": [{\"ID\": \"A\", \"\xc0\xaf\": 1}]}"},
        {"item, an encoded surrogate", "{\"a_cat\": [{\"ID\": \"A\", \"\xed\xa0\x80\": 1}]}"},
        {"document",
         "{\"a_cat\": [" + item + "], \"documentsarray\": [{\"ID\": \"D\", \"pa\xfeth\": \"x\"}]}"},
        {"nested record",
         "{\"a_cat\": [" + item +
             "], \"ks_logs\": [{\"year\": 2020, \"a_logs\": [{\"cat\": \"A\", \"val\x80\": 3}]}]}"},
        {"behind an escape", "{\"a_cat\": [{\"ID\": \"A\", \"n\\u00e4\xe4me\": 1}]}"},
    };
    for (const Case &c : cases) {
        SetUp();
        writeFile(store().dataFilePath(), c.json);
        store().getApplicationData();
        EXPECT_EQ(itemIDs(), QStringList{QStringLiteral("A")}) << c.name;
        EXPECT_FALSE(message().contains(QStringLiteral("does not know"))) << c.name;
        expectKeptAsideAndTold(c.json, QStringLiteral("one entry name held damaged characters"),
                               c.name);
    }
}

// Every member name of a file with records at each depth, damaged in each of several ways:
// the file is read as far as it is sound, kept aside byte for byte, and the user is told.
TEST_F(DataFileEdges, MutatedMemberNamesAllKeptAsideAndTold)
{
    StoreRoot source;
    const auto item = ensureList(source.items).emplace_back(std::make_shared<InventoryItem>());
    item->ID = QStringLiteral("A");
    item->Name = QStringLiteral("Lamp");
    ensureList(source.documents).append(std::make_shared<ItemDocument>());
    const auto log =
        ensureList(source.monthlyValues).emplace_back(std::make_shared<MonthlyValues>());
    ensureList(log->assetLogs).append(std::make_shared<ItemMonthValue>());
    const QByteArray clean = RecordMapper::toJson(source);
    const QByteArray damages[] = {"\x80", "\xc3", "\xff", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    int mutants = 0;
    for (qsizetype colon = clean.indexOf("\":"); colon >= 0;
         colon = clean.indexOf("\":", colon + 1)) {
        const qsizetype keyStart = clean.lastIndexOf('"', colon - 1) + 1;
        for (const QByteArray &damage : damages) {
            QByteArray mutant = clean;
            mutant.insert(keyStart + 1, damage);
            const QByteArray name = "after byte " + QByteArray::number(keyStart) + ": \\x" +
                                    damage.toHex() + " in \"" +
                                    clean.mid(keyStart, colon - keyStart) + "\"";
            SetUp();
            writeFile(store().dataFilePath(), mutant);
            store().getApplicationData();
            ASSERT_NO_FATAL_FAILURE(expectKeptAsideAndTold(
                mutant, QStringLiteral("one entry name held damaged characters"),
                name.constData()));
            ++mutants;
        }
    }
    EXPECT_GT(mutants, 5 * 80);
}

// Members the program does not know, from a hand edit or a newer version, went with the next
// save without a note.
TEST_F(DataFileEdges, UnknownMembersAtEveryLevelAreKeptAsideAndNamed)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        QString told;
    };
    const QByteArray item = R"({"ID": "A", "name": "Lamp"})";
    const Case cases[] = {
        {"root", R"({"theme": "dark", "a_cat": [)" + item + "]}",
         QStringLiteral("one entry this version does not know was left out (theme)")},
        {"item", R"({"a_cat": [{"ID": "A", "colour": "red"}, {"ID": "B", "colour": "blue"}]})",
         QStringLiteral("2 entries this version does not know were left out (a_cat.colour)")},
        {"document",
         R"({"a_cat": [)" + item + R"(], "documentsarray": [{"ID": "D", "checksum": "ab"}]})",
         QStringLiteral("(documentsarray.checksum)")},
        {"nested record",
         R"({"a_cat": [)" + item +
             R"(], "ks_logs": [{"year": 2020, "a_logs": [{"cat": "A", "note": {"x": [1]}}]}]})",
         QStringLiteral("(ks_logs.a_logs.note)")},
        {"several places",
         R"({"a_cat": [{"ID": "A", "colour": 1}], "z": null, "tags": [{"w": 2}]})",
         QStringLiteral("3 entries this version does not know were left out "
                        "(a_cat.colour, z, tags.w)")},
    };
    for (const Case &c : cases) {
        SetUp();
        writeFile(store().dataFilePath(), c.json);
        store().getApplicationData();
        EXPECT_TRUE(itemIDs().contains(QStringLiteral("A"))) << c.name;
        expectKeptAsideAndTold(c.json, c.told, c.name);
    }

    // Many different names: the first ones are named, the rest are counted.
    SetUp();
    QByteArray many = R"({"a_cat": [{"ID": "A")";
    for (int i = 0; i < 30; ++i)
        many += QStringLiteral(", \"extra%1\": %1").arg(i).toUtf8();
    many += "}]}";
    writeFile(store().dataFilePath(), many);
    store().getApplicationData();
    expectKeptAsideAndTold(many, QStringLiteral("30 entries this version does not know"),
                           "many names");
    EXPECT_TRUE(message().contains(QStringLiteral("a_cat.extra19, …)")));
    EXPECT_FALSE(message().contains(QStringLiteral("extra20")));
}

// Starting again on the same file, not saved since, keeps no second copy of it.
TEST_F(DataFileEdges, TheSameUnsavedFileIsKeptAsideOnce)
{
    const QByteArray json = R"({"a_cat": [{"ID": "A", "colour": "red"}]})";
    writeFile(store().dataFilePath(), json);
    store().getApplicationData();
    const QString kept = store().keptPartlyReadDataFile();
    store().dismissDataFileNotice();
    store().getApplicationData();
    EXPECT_EQ(store().keptPartlyReadDataFile(), kept);
    EXPECT_EQ(namesIn(DataFolder::documentsPath(), QStringLiteral("*.partly-read-*")).size(), 1);
    // Still told: the next save loses what only the copy holds.
    EXPECT_TRUE(message().contains(QDir::toNativeSeparators(kept)));

    // A file written since is another file.
    writeFile(store().dataFilePath(), R"({"a_cat": [{"ID": "A", "colour": "blue"}]})");
    store().getApplicationData();
    EXPECT_NE(store().keptPartlyReadDataFile(), kept);
    EXPECT_EQ(namesIn(DataFolder::documentsPath(), QStringLiteral("*.partly-read-*")).size(), 2);
}

// A data file that cannot be read is moved aside and made private like every kept copy.
TEST_F(DataFileEdges, AnUnreadableFileKeptAsideIsPrivate)
{
    writeFile(store().dataFilePath(), "{\"a_cat\": [");
    QFile::setPermissions(store().dataFilePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ReadGroup | QFile::ReadOther);
    store().getApplicationData();
    const QString kept = store().keptUnreadableDataFile();
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(QFileInfo(kept).permissions() & Everyone, QFile::ReadOwner | QFile::WriteOwner);
}

// Links, pipes, devices, sockets, folders and a byte-order mark where the data file belongs.
TEST_F(DataFileEdges, OddDataFilesInOneTable)
{
    enum class Expect { ReadAndSavedThroughTheLink, Refused, ReadWithoutTheMark };
    struct Case
    {
        const char *name;
        std::function<void(const QString &dataFile, const QString &elsewhere)> make;
        Expect expect;
    };
    const QByteArray json = R"({"a_cat": [{"ID": "A", "name": "Lamp"}]})";
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("synced/inventory.json"));
    QLocalServer socket;
    const Case cases[] = {
        {"a link to a file in another folder",
         [&](const QString &dataFile, const QString &) {
             QDir().mkpath(QFileInfo(target).path());
             writeFile(target, json);
             ASSERT_TRUE(QFile::link(target, dataFile));
         },
         Expect::ReadAndSavedThroughTheLink},
        {"a relative link through a second link",
         [&](const QString &dataFile, const QString &) {
             QDir().mkpath(QFileInfo(target).path());
             writeFile(target, json);
             const QString middle = QFileInfo(dataFile).dir().filePath(QStringLiteral("middle"));
             ASSERT_TRUE(QFile::link(target, middle));
             ASSERT_EQ(::symlink("middle", QFile::encodeName(dataFile).constData()), 0);
         },
         Expect::ReadAndSavedThroughTheLink},
        {"a FIFO",
         [](const QString &dataFile, const QString &) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(dataFile).constData(), 0600), 0);
         },
         Expect::Refused},
        {"a link to a device",
         [](const QString &dataFile, const QString &) {
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dataFile));
         },
         Expect::Refused},
        {"a socket",
         [&](const QString &dataFile, const QString &) {
             ASSERT_TRUE(socket.listen(dataFile)) << socket.errorString().toStdString();
         },
         Expect::Refused},
        {"a folder",
         [](const QString &dataFile, const QString &) {
             ASSERT_TRUE(QDir().mkpath(dataFile + QStringLiteral("/inside")));
         },
         Expect::Refused},
        {"a byte-order mark",
         [&](const QString &dataFile, const QString &) {
             writeFile(dataFile, "\xEF\xBB\xBF" + json);
         },
         Expect::ReadWithoutTheMark},
    };
    for (const Case &c : cases) {
        SetUp();
        QDir(QFileInfo(target).path()).removeRecursively();
        const QString dataFile = store().dataFilePath();
        c.make(dataFile, elsewhere.path());
        const QFileInfo before(dataFile);
        QElapsedTimer clock;
        clock.start();
        store().getApplicationData();
        EXPECT_LT(clock.elapsed(), 5000) << c.name;
        switch (c.expect) {
        case Expect::ReadAndSavedThroughTheLink: {
            EXPECT_EQ(itemIDs(), QStringList{QStringLiteral("A")}) << c.name;
            EXPECT_FALSE(store().dataFileNotice()) << c.name;
            // Each way of saving replaces the file the link leads to and leaves the link.
            model().items->first()->Name = QStringLiteral("Saved at once");
            ASSERT_EQ(store().saveData(false), std::nullopt) << c.name;
            EXPECT_TRUE(QFileInfo(dataFile).isSymLink()) << c.name;
            EXPECT_TRUE(readFile(target).contains("Saved at once")) << c.name;

            model().items->first()->Name = QStringLiteral("Saved in the background");
            bool done = false;
            store().saveInBackground([&](const std::optional<QString> &error) {
                EXPECT_EQ(error, std::nullopt);
                done = true;
            });
            ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000)) << c.name;
            EXPECT_TRUE(QFileInfo(dataFile).isSymLink()) << c.name;
            EXPECT_TRUE(readFile(target).contains("Saved in the background")) << c.name;

            if (ForkedSave::available()) {
                model().items->first()->Name = QStringLiteral("Saved by a child");
                const auto child = ForkedSave::start(model(), dataFile);
                ASSERT_TRUE(child) << c.name;
                EXPECT_EQ(ForkedSave::finish(*child).kind, StagedDataFile::Outcome::Kind::Written)
                    << c.name;
                EXPECT_TRUE(QFileInfo(dataFile).isSymLink()) << c.name;
                EXPECT_TRUE(readFile(target).contains("Saved by a child")) << c.name;
            }
            // No temporary file stays beside either.
            EXPECT_TRUE(namesIn(QFileInfo(target).path(), QStringLiteral("*.saving-*")).isEmpty());
            EXPECT_TRUE(
                namesIn(DataFolder::documentsPath(), QStringLiteral("*.saving-*")).isEmpty());
            break;
        }
        case Expect::Refused: {
            EXPECT_FALSE(model().items) << c.name;
            EXPECT_TRUE(message().contains(QStringLiteral("is not a regular file"))) << c.name;
            EXPECT_TRUE(
                store().lastOpenLog.join(QString()).contains(QStringLiteral("not a regular file")))
                << c.name;
            // Nothing is saved over it, and it is left where and as it was.
            store().insertNewItem(QStringLiteral("New"), QString());
            EXPECT_TRUE(store().saveData(false).has_value()) << c.name;
            const QFileInfo after(dataFile);
            EXPECT_EQ(after.isSymLink(), before.isSymLink()) << c.name;
            EXPECT_EQ(after.isDir(), before.isDir()) << c.name;
            EXPECT_FALSE(isRegularFile(dataFile)) << c.name;
            EXPECT_TRUE(
                namesIn(DataFolder::documentsPath(), QStringLiteral("*.unreadable-*")).isEmpty())
                << c.name;
            break;
        }
        case Expect::ReadWithoutTheMark:
            EXPECT_EQ(itemIDs(), QStringList{QStringLiteral("A")}) << c.name;
            EXPECT_FALSE(store().dataFileNotice()) << c.name;
            ASSERT_EQ(store().saveData(false), std::nullopt) << c.name;
            EXPECT_FALSE(readFile(dataFile).startsWith("\xEF\xBB\xBF")) << c.name;
            EXPECT_TRUE(readFile(dataFile).startsWith("{")) << c.name;
            break;
        }
        socket.close();
        store().dismissDataFileNotice();
    }
}

// A link that leads nowhere yet: the first save makes the file where it leads.
TEST_F(DataFileEdges, ALinkToAFileNotYetMadeIsKept)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("inventory.json"));
    ASSERT_TRUE(QFile::link(target, store().dataFilePath()));
    store().getApplicationData();
    EXPECT_FALSE(store().dataFileNotice());
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    EXPECT_TRUE(QFileInfo(store().dataFilePath()).isSymLink());
    EXPECT_TRUE(readFile(target).contains("Lamp"));
}

// Killed saves each left their new file beside the data file for good, hundreds of megabytes
// at a time: the next start, holding the folder's lock, finds none of them.
TEST_F(DataFileEdges, AStartAfterKilledSavesFindsNoSavingFile)
{
    // The children write as a background save's child does; not where saves cannot fork.
    if (!ForkedSave::available())
        GTEST_SKIP() << "saves do not fork in this build";
    for (int i = 0; i < 1000; ++i)
        store().insertNewItem(QStringLiteral("Lamp %1").arg(i), QStringLiteral("desc"));
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray saved = readFile(store().dataFilePath());
    const QString documents = DataFolder::documentsPath();
    for (int round = 0; round < 3; ++round) {
        model().items->first()->Name = QStringLiteral("Changed %1").arg(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Killed with the new file whole and not yet renamed into place.
            const auto staged =
                StagedDataFile::write(model(), QFile::encodeName(store().dataFilePath()));
            ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    ASSERT_EQ(namesIn(documents, QStringLiteral("*.saving-*")).size(), 3);

    // Without the lock nothing is touched: the files may be a running copy's.
    InstanceLock notHeld(documents);
    EXPECT_TRUE(LeftoverSweep::run(notHeld, store().dataFilePath()).isEmpty());
    EXPECT_EQ(namesIn(documents, QStringLiteral("*.saving-*")).size(), 3);

    InstanceLock lock(documents);
    ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(LeftoverSweep::run(lock, store().dataFilePath()).size(), 3);
    EXPECT_TRUE(namesIn(documents, QStringLiteral("*.saving-*")).isEmpty());
    EXPECT_EQ(readFile(store().dataFilePath()), saved);
}

} // namespace
