#include "model/ForkedSave.h"
#include "model/RecordMapper.h"
#include "model/SaveHold.h"
#include "platform/DataFolder.h"
#include "support/FileSizeLimit.h"
#include "support/StoreFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool savingFileExists()
{
    return !QDir(DataFolder::documentsPath())
                .entryList({QStringLiteral("*.saving-*")}, QDir::Files)
                .isEmpty();
}

class StoreBackgroundSave : public StoreFixture
{
protected:
    void TearDown() override { store().finishSaves(); }

    static void addItems(int count, const QString &prefix)
    {
        for (int i = 0; i < count; ++i) {
            const auto item = store().insertNewItem(QStringLiteral("%1 %2").arg(prefix).arg(i),
                                                    QStringLiteral("A description"));
            item->make = QStringLiteral("Make %1").arg(i % 7);
        }
    }
    // Grows the store past what is written in place, with few records.
    static void addLargeItems()
    {
        const QString description(64 * 1024, QLatin1Char('d'));
        for (qint64 added = 0; added <= Store::InPlaceSaveBytes; added += description.size())
            store().insertNewItem(QStringLiteral("Large"), description);
    }
    static QByteArray currentBytes() { return RecordMapper::toJson(model()); }
    static qsizetype savesMade()
    {
        qsizetype count = 0;
        for (const QString &line : std::as_const(store().lastSaveLog))
            count += line.startsWith(QLatin1String("Saved ")) ? 1 : 0;
        return count;
    }
};

// A small store is written as the save starts, a larger one by a child from an image of the
// records: either way the file holds them as they were when the save started.
TEST_F(StoreBackgroundSave, WritesTheRecordsAsTheyWereWhenTheSaveStarted)
{
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large store" : "small store");
        addItems(2000, QStringLiteral("Lamp"));
        if (large)
            addLargeItems();
        std::optional<std::optional<QString>> result;
        store().saveInBackground([&](const std::optional<QString> &error) { result = error; });
        // The save starts in the next turn: what the asking turn still changes is part of it.
        addItems(1, QStringLiteral("Stool"));
        const QByteArray atStart = currentBytes();
        QCoreApplication::sendPostedEvents();
        // Changed, added and removed while the worker writes.
        for (const auto &item : *model().items)
            item->Name = QStringLiteral("Renamed");
        addItems(100, QStringLiteral("Chair"));
        model().items->removeFirst();
        QTRY_VERIFY(result.has_value());
        EXPECT_EQ(*result, std::nullopt);
        EXPECT_EQ(readFile(store().dataFilePath()), atStart);
        // It holds the household's whole inventory: for its owner's eyes only.
        const auto others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        EXPECT_EQ(QFileInfo(store().dataFilePath()).permissions() & others, 0);

        result.reset();
        store().saveInBackground([&](const std::optional<QString> &error) { result = error; });
        QTRY_VERIFY(result.has_value());
        EXPECT_EQ(readFile(store().dataFilePath()), currentBytes());
        model().items->clear();
    }
}

TEST_F(StoreBackgroundSave, ManyQuickEditsGiveAtMostTwoSavesAndEveryCallerHearsBack)
{
    addItems(2000, QStringLiteral("Lamp"));
    int completions = 0;
    for (int i = 0; i < 50; ++i) {
        model().items->at(i)->Name = QStringLiteral("Edit %1").arg(i);
        store().saveInBackground([&](const std::optional<QString> &error) {
            EXPECT_EQ(error, std::nullopt);
            ++completions;
        });
    }
    EXPECT_TRUE(store().isSaving());
    QTRY_COMPARE(completions, 50);
    EXPECT_FALSE(store().isSaving());
    EXPECT_LE(savesMade(), 2);
    EXPECT_EQ(readFile(store().dataFilePath()), currentBytes());
}

TEST_F(StoreBackgroundSave, FinishingWritesTheWaitingSaveAtOnce)
{
    addItems(2000, QStringLiteral("Lamp"));
    store().saveInBackground();
    model().items->first()->Name = QStringLiteral("Last change");
    store().saveInBackground();
    store().finishSaves();
    EXPECT_FALSE(store().isSaving());
    EXPECT_EQ(readFile(store().dataFilePath()), currentBytes());
}

TEST_F(StoreBackgroundSave, AFailedSaveReachesItsCallers)
{
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large store" : "small store");
        addItems(10, QStringLiteral("Lamp"));
        if (large)
            addLargeItems();
        // A folder where the data file should be makes every write fail.
        ASSERT_TRUE(QDir().mkpath(store().dataFilePath()));
        std::optional<std::optional<QString>> result;
        store().saveInBackground([&](const std::optional<QString> &error) { result = error; });
        QTRY_VERIFY(result.has_value());
        ASSERT_TRUE(result->has_value());
        EXPECT_TRUE((*result)->contains(store().dataFilePath()));
        EXPECT_TRUE(store().lastSaveLog.last().startsWith(QLatin1String("Save failed: ")));
        QDir(store().dataFilePath()).removeRecursively();
        EXPECT_FALSE(savingFileExists());
    }
}

// The writer copies the first megabytes itself and hands the rest to a thread of its own: a
// file on either side of that, and one across it, comes out whole.
TEST_F(StoreBackgroundSave, FilesOfEverySizeAreWrittenWhole)
{
    qsizetype largest = 0;
    // The last store has grown past what is written in place since the save before it.
    for (const int items : {0, 10, 9000, -1}) {
        if (items < 0)
            addLargeItems();
        else
            addItems(items, QStringLiteral("Lamp %1").arg(items));
        const QByteArray expected = currentBytes();
        largest = std::max(largest, expected.size());
        std::optional<std::optional<QString>> result;
        store().saveInBackground([&](const std::optional<QString> &error) { result = error; });
        QTRY_VERIFY(result.has_value());
        EXPECT_EQ(*result, std::nullopt);
        EXPECT_EQ(readFile(store().dataFilePath()), expected) << items << " items";
    }
    EXPECT_GT(largest, Store::InPlaceSaveBytes);
    EXPECT_FALSE(savingFileExists());
}

// A process killed in the middle of a save leaves either the old file or the new one, whole.
TEST_F(StoreBackgroundSave, AKillDuringASaveLeavesAWholeFile)
{
    addItems(5000, QStringLiteral("Lamp"));
    const QByteArray first = currentBytes();
    ASSERT_EQ(store().saveData(false), std::nullopt);
    for (const auto &item : *model().items)
        item->desc = QStringLiteral("A longer description that makes the second state larger");
    const QByteArray second = currentBytes();

    for (int round = 0; round < 3; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two states by turns until it is killed, telling after each save.
            close(pipeEnds[0]);
            for (int i = 0;; ++i) {
                for (const auto &item : *model().items)
                    item->desc = i % 2 ? QStringLiteral("A description")
                                       : QStringLiteral("A longer description that makes the "
                                                        "second state larger");
                (void)store().saveData(false); // the parent checks the file it reads back
                const char done = 's';
                if (write(pipeEnds[1], &done, 1) != 1)
                    _exit(1);
            }
        }
        close(pipeEnds[1]);
        char done = 0;
        for (int i = 0; i < 2 + round; ++i)
            ASSERT_EQ(read(pipeEnds[0], &done, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        const QByteArray left = readFile(store().dataFilePath());
        EXPECT_TRUE(left == first || left == second)
            << "round " << round << ": " << left.size() << " bytes";
    }
}

} // namespace

// The background writer is a child process; killed while it writes, it leaves the old file.
TEST_F(StoreBackgroundSave, AKilledBackgroundWriterLeavesTheOldFileAndReports)
{
    if (!ForkedSave::available())
        GTEST_SKIP() << "saves do not fork in this build";
    addItems(20000, QStringLiteral("Lamp"));
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray before = readFile(store().dataFilePath());
    ASSERT_GT(before.size(), Store::InPlaceSaveBytes);
    model().items->first()->Name = QStringLiteral("Changed");

    const PendingSave save = store().prepareBackgroundSave();
    ASSERT_TRUE(save.child.has_value());
    // Killed as soon as its temporary file shows, or at once should it be quicker than that.
    (void)QTest::qWaitFor([] { return savingFileExists(); }, 2000);
    kill(save.child->pid, SIGKILL);
    QString logLine;
    const std::optional<QString> error = store().commitSave(save, &logLine);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(store().dataFilePath()));
    EXPECT_TRUE(logLine.startsWith(QLatin1String("Save failed: ")));
    EXPECT_EQ(readFile(store().dataFilePath()), before);
}

// A large store's save asks its child which files of deleted documents no record names any
// more: those go once the file is on disk, a file another record names stays, and a save that
// fails removes none of them, leaving them to the next save that gets through.
TEST_F(StoreBackgroundSave, TheChildTellsWhichFilesOfDeletedDocumentsGo)
{
    if (!ForkedSave::available())
        GTEST_SKIP() << "saves do not fork in this build";
    addLargeItems();
    const auto lamp = store().insertNewItem(QStringLiteral("Lamp"), QString());
    const auto chair = store().insertNewItem(QStringLiteral("Chair"), QString());
    const auto file = [](const char *name) {
        const QString path = QDir(DataFolder::documentsPath()).filePath(QLatin1String(name));
        writeFile(path, name);
        return path;
    };
    const auto attach = [](const auto &item, const QString &path) {
        store()
            .insertNewInventoryDocument(QStringLiteral("doc"), QString(), path, QString(),
                                        QDateTime())
            ->itemID = item->ID;
    };
    const QString own = file("own.jpg");
    const QString shared = file("shared.jpg");
    attach(lamp, own);
    attach(lamp, shared);
    attach(chair, shared);
    ASSERT_EQ(store().saveData(false), std::nullopt);
    store().deleteInventoryItem(lamp);

    const auto saveInBackground = [] {
        std::optional<std::optional<QString>> result;
        store().saveInBackground([&](const std::optional<QString> &error) { result = error; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30000));
        return result.value_or(QStringLiteral("no answer"));
    };
    {
        const FileSizeLimit limit(1 << 20);
        ASSERT_TRUE(limit.isActive());
        EXPECT_TRUE(saveInBackground().has_value());
    }
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(shared));

    EXPECT_EQ(saveInBackground(), std::nullopt);
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(shared));
    EXPECT_TRUE(store().takeFilesNotRemoved().isEmpty());
}

// A small store's new file waits beside the data file until the save is committed; a save
// dropped before that leaves the old file and nothing else.
TEST_F(StoreBackgroundSave, SmallStoresAreWrittenInPlaceAndPutThereOnlyWhenCommitted)
{
    addItems(10, QStringLiteral("Lamp"));
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray before = readFile(store().dataFilePath());
    model().items->first()->Name = QStringLiteral("Changed");
    const QByteArray changed = currentBytes();
    {
        const PendingSave dropped = store().prepareBackgroundSave();
        ASSERT_TRUE(dropped.staged);
        EXPECT_FALSE(dropped.child);
        EXPECT_TRUE(savingFileExists());
    }
    EXPECT_FALSE(savingFileExists());
    EXPECT_EQ(readFile(store().dataFilePath()), before);

    const PendingSave save = store().prepareBackgroundSave();
    model().items->first()->Name = QStringLiteral("Changed again");
    EXPECT_EQ(readFile(store().dataFilePath()), before);
    QString logLine;
    EXPECT_EQ(store().commitSave(save, &logLine), std::nullopt);
    EXPECT_EQ(readFile(store().dataFilePath()), changed);
    EXPECT_TRUE(logLine.startsWith(QStringLiteral("Saved %1 bytes").arg(changed.size())));
    EXPECT_FALSE(savingFileExists());

    // Grown past the limit since: the attempt in place stops there and leaves nothing behind.
    addLargeItems();
    const PendingSave large = store().prepareBackgroundSave();
    EXPECT_FALSE(large.staged);
    EXPECT_EQ(store().commitSave(large), std::nullopt);
    EXPECT_EQ(readFile(store().dataFilePath()), currentBytes());
    EXPECT_FALSE(savingFileExists());
}

namespace {

// The flags of the mapping holding `address`, as /proc/self/smaps lists them.
QByteArray mappingFlags(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const auto at = quintptr(address);
    bool inside = false;
    for (QByteArray line = smaps.readLine(); !line.isEmpty(); line = smaps.readLine()) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.contains(':')) {
            bool ok = false;
            const quintptr from = line.left(dash).toULongLong(&ok, 16);
            const quintptr to = line.mid(dash + 1, space - dash - 1).toULongLong(&ok, 16);
            inside = ok && from <= at && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8).trimmed();
        }
    }
    return {};
}

} // namespace

// Memory left out of the child is asked for at the fork and marked only for it: afterwards
// the parent's later children get those pages again, whatever they hold by then.
TEST_F(StoreBackgroundSave, MemoryLeftOutOfTheChildIsMarkedOnlyForThatFork)
{
    if (!ForkedSave::available())
        GTEST_SKIP() << "saves do not fork in this build";
    const std::size_t size = 64 * std::size_t(::sysconf(_SC_PAGESIZE));
    void *buffer =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(buffer, MAP_FAILED);
    std::memset(buffer, 1, size);
    int asked = 0;
    // Unaligned ends: only the whole pages inside are left out.
    store().setLeftOutOfSaves([&] {
        ++asked;
        return ForkedSave::Regions{{static_cast<char *>(buffer) + 7, size - 7}};
    });
    addItems(20000, QStringLiteral("Lamp"));
    const QByteArray expected = currentBytes();
    const PendingSave save = store().prepareBackgroundSave();
    ASSERT_TRUE(save.child.has_value());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(mappingFlags(static_cast<char *>(buffer) + size / 2).contains(" dc"));
    // Written to while the child writes.
    std::memset(buffer, 2, size);
    EXPECT_EQ(store().commitSave(save), std::nullopt);
    EXPECT_EQ(readFile(store().dataFilePath()), expected);
    store().setLeftOutOfSaves({});
    ::munmap(buffer, size);
}

// While a restore or a merge holds the saves, only its own write the data file: the others,
// background or direct, are written once it lets go, with the records as they are then.
TEST_F(StoreBackgroundSave, DuringAHoldOnlyTheHoldersSavesWriteAndTheOthersFollowItsRelease)
{
    addItems(3, QStringLiteral("Before"));
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const std::shared_ptr<SaveHold> hold = store().holdSavesNow();
    model().customA = QStringLiteral("asked during the hold");
    const std::optional<QString> refused = store().saveData(false);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("under way"))) << refused->toStdString();
    std::optional<std::optional<QString>> heard;
    store().saveInBackground([&](const std::optional<QString> &error) { heard = error; });
    QTest::qWait(100);
    EXPECT_FALSE(heard.has_value());
    EXPECT_FALSE(readFile(Store::dataFilePath()).contains("asked during the hold"));

    model().customB = QStringLiteral("the holder's");
    ASSERT_EQ(hold->save(), std::nullopt);
    EXPECT_TRUE(readFile(Store::dataFilePath()).contains("the holder's"));

    model().customC = QStringLiteral("after the holder's save");
    hold->release();
    QTRY_VERIFY_WITH_TIMEOUT(heard.has_value(), 10000);
    EXPECT_EQ(*heard, std::nullopt);
    EXPECT_TRUE(readFile(Store::dataFilePath()).contains("after the holder's save"));
    EXPECT_FALSE(store().savesAreHeld());
}

// Each save notes the file it wrote, written in place or by the child, through a data file
// that is a link: the next save finds its own file there and replaces it.
TEST_F(StoreBackgroundSave, OwnSavesThroughALinkLeaveTheNextSaveFree)
{
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "written by the child" : "written in place");
        (void)FileNameBytes::removeTree(DataFolder::documentsPath());
        QDir().mkpath(DataFolder::documentsPath());
        store().appData = std::make_shared<StoreRoot>();
        addItems(10, QStringLiteral("Lamp"));
        if (large)
            addLargeItems();
        ASSERT_EQ(store().saveData(false), std::nullopt);
        QTemporaryDir elsewhere;
        const QString real = elsewhere.filePath(QStringLiteral("real.json"));
        ASSERT_TRUE(QFile::rename(store().dataFilePath(), real));
        ASSERT_TRUE(QFile::link(real, store().dataFilePath()));
        store().getApplicationData();
        for (int i = 0; i < 4; ++i) {
            model().items->first()->Name = QStringLiteral("Edit %1").arg(i);
            std::optional<std::optional<QString>> heard;
            store().saveInBackground([&](const std::optional<QString> &e) { heard = e; });
            store().finishSaves();
            QTRY_VERIFY(heard.has_value());
            EXPECT_EQ(*heard, std::nullopt) << i;
            EXPECT_EQ(store().saveData(false), std::nullopt) << i;
        }
        EXPECT_TRUE(QFileInfo(store().dataFilePath()).isSymLink());
        EXPECT_EQ(readFile(real), currentBytes());
        QFile::remove(store().dataFilePath());
    }
}
