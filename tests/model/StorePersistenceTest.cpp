/*
 * Checks how the store's data file is opened, saved and protected, along with the sorting of
 * monthly records and the tables set up at start. The tests write a file, load it with
 * getApplicationData, change the model, save, and compare the bytes on disk. A failed save must
 * leave the old file as it was, and a file that could not be read in full must be set aside before
 * a later save can replace it. Saving reports failure through an optional text, where no value
 * means success.
 */
#include "StowbookVersion.h"
#include "model/ImportModel.h"
#include "model/RecordMapper.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "support/FileSizeLimit.h"
#include "support/StoreFixture.h"

#include <QRegularExpression>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts "dataReFetched" while alive.
class RefetchCounter
{
public:
    RefetchCounter()
    {
        // The callback captures this, so the counter must stay where it was built; the QObject
        // member already rules out copying.
        NotificationCenter::defaultCenter().addObserver(&m_owner, Notifications::dataReFetched,
                                                        [this](const Notification &) { ++count; });
    }
    int count = 0;

private:
    QObject m_owner;
};

std::shared_ptr<MonthlyValues> monthlyLog(int year, int month)
{
    auto log = std::make_shared<MonthlyValues>();
    log->year = year;
    log->month = month;
    return log;
}

// Out-of-range numbers are clamped by intValue, so an extreme year shows up as the nearest int
// limit.
QStringList periods(const RecordList<MonthlyValues> &logs)
{
    QStringList result;
    for (const auto &log : listOrEmpty(logs))
        result << QStringLiteral("%1/%2").arg(intValue(log->year)).arg(intValue(log->month));
    return result;
}

} // namespace

using StorePersistence = StoreFixture;

TEST_F(StorePersistence, FirstLaunchWithoutDataFileStartsEmpty)
{
    // Must exist before the load, because the notification is sent during getApplicationData.
    RefetchCounter refetched;
    store().getApplicationData();
    EXPECT_EQ(refetched.count, 1);
    // Without a file the lists stay unset rather than empty. The monthly list and the chart array
    // are the exceptions, since sorting creates both even from nothing.
    EXPECT_FALSE(model().items);
    EXPECT_FALSE(model().tags);
    EXPECT_TRUE(model().monthlyValues && model().monthlyValues->isEmpty());
    EXPECT_TRUE(store().chartKsLogArray && store().chartKsLogArray->isEmpty());

    const auto tag =
        store().insertNewTag(QStringLiteral("Blue"), QString(), QStringLiteral("BLUE"));
    // The insert had to create the missing tag list itself.
    ASSERT_TRUE(model().tags);
    EXPECT_EQ(model().tags->size(), 1);
    EXPECT_EQ(store().getTagFromID(tag->ID), tag);
    store().insertNewLoan(QStringLiteral("ignored"), QStringLiteral("note"), QDateTime(),
                          QStringLiteral("I"), 5.0);
    ASSERT_TRUE(model().loans);
    // Of the values passed in, the note reaches the record, while name stays null and
    // numItemsLoaned stays unset.
    EXPECT_TRUE(model().loans->first()->name.isNull());
    EXPECT_EQ(model().loans->first()->note, QStringLiteral("note"));
    EXPECT_FALSE(model().loans->first()->numItemsLoaned);
}

TEST_F(StorePersistence, OlderFileGetsVersionAndFifteenLists)
{
    // The file has neither a version nor any list, so whatever the model has afterwards was added
    // by the load.
    writeFile(store().dataFilePath(), R"({"unit_price": 0})");
    store().getApplicationData();
    EXPECT_EQ(model().version, QStringLiteral(STOWBOOK_VERSION));
    // Two lists here and thirteen below make the fifteen.
    for (const auto *list : {&model().items, &model().liabilityCategories})
        EXPECT_TRUE(*list && (*list)->isEmpty());
    EXPECT_TRUE(model().monthlyValues && model().tags && model().rooms && model().collections &&
                model().locations && model().listedDocuments && model().journal &&
                model().insurance && model().claims && model().events && model().documents &&
                model().locationDocuments && model().contacts);
    // These three are not filled in, so code that uses them must cope with an unset list even
    // after a load.
    EXPECT_FALSE(model().loans);
    EXPECT_FALSE(model().packing);
    EXPECT_FALSE(model().trips);
    // A load without trouble logs just these two entries.
    EXPECT_EQ(store().lastOpenLog,
              (QStringList{QStringLiteral("Open start\n\n"),
                           QStringLiteral("archivePath: %1\n").arg(store().dataFilePath())}));

    // A version found in the file is kept; only a missing one is filled with the current version.
    writeFile(store().dataFilePath(), R"({"version": "0.9"})");
    store().getApplicationData();
    EXPECT_EQ(model().version, QStringLiteral("0.9"));
}

TEST_F(StorePersistence, ReadingBytesMakesNoRepairs)
{
    // Starts with text in it to show that a successful read clears the error.
    QString error = QStringLiteral("stale");
    const auto model = ImportModel().openFromData(R"({"tags": []})", error);
    ASSERT_TRUE(model);
    EXPECT_TRUE(error.isEmpty());
    // Filling in the version and the missing lists is the work of getApplicationData. The bare
    // reader returns what the bytes say, so a null version and an unset list still mean "not in
    // the file".
    EXPECT_TRUE(model->version.isNull());
    EXPECT_FALSE(model->items);
    EXPECT_TRUE(model->tags);

    // Empty input is an error with a null model, not an empty model.
    EXPECT_FALSE(ImportModel().openFromData("", error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(StorePersistence, SaveWritesCompactJsonAndSavingTwiceGivesTheSameBytes)
{
    const auto item = store().insertNewItem(QStringLiteral("Lamp"), QStringLiteral(""));
    item->purchaseTS = QDateTime(QDate(2020, 3, 15), QTime(10, 0));
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray first = readFile(store().dataFilePath());
    // Pins the format on disk: no spaces, the version first even when it is null, items under
    // "a_cat" and ID as an item's first key.
    EXPECT_TRUE(first.startsWith("{\"version\":null,\"a_cat\":[{\"ID\":\""));
    ASSERT_EQ(store().saveData(false), std::nullopt);
    // Identical bytes mean that a save writes nothing that varies from one save to the next.
    EXPECT_EQ(readFile(store().dataFilePath()), first);
    EXPECT_EQ(store().lastSaveLog.size(), 2);

    store().getApplicationData();
    ASSERT_EQ(model().items->size(), 1);
    // Compares the whole item after the round trip, including the purchase time and the empty, not
    // null, second text.
    EXPECT_TRUE(model().items->first()->isEqual(*item));
}

TEST_F(StorePersistence, FailedSaveReportsAndKeepsTheOldFile)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray before = readFile(store().dataFilePath());

    store().insertNewItem(QStringLiteral("Chair"), QString());
    std::optional<QString> error;
    {
        // The limit holds only inside this block, so the checks after it can use files normally.
        FileSizeLimit full;
        error = store().saveData(false);
    }
    ASSERT_TRUE(error.has_value());
    // The message names the file, so the user can tell which one was not saved.
    EXPECT_TRUE(error->contains(store().dataFilePath()));
    EXPECT_EQ(readFile(store().dataFilePath()), before);
    EXPECT_EQ(model().items->size(), 2); // memory unchanged
    // Only the data file remains; a failed save leaves no half-written companion behind.
    EXPECT_EQ(QDir(DataFolder::documentsPath()).entryList(QDir::Files).size(), 1);
}

TEST_F(StorePersistence, SaveIntoAFolderThatCannotBeWrittenKeepsTheOldFile)
{
    // The superuser may write regardless of folder permissions, so the save would succeed and the
    // test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray before = readFile(store().dataFilePath());
    const QString folder = DataFolder::documentsPath();
    // Read and search rights remain, so the old file can still be opened, but nothing can be
    // created or renamed in the folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    store().insertNewItem(QStringLiteral("Chair"), QString());
    const std::optional<QString> error = store().saveData(false);
    // Given back before the first assertion, because a failing ASSERT returns at once and would
    // leave the folder locked.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(readFile(store().dataFilePath()), before);
}

TEST_F(StorePersistence, OlderSaveNeverOverwritesANewerOne)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    // The save is split in two: prepareSave fixes what is to be written and commitSave writes it.
    // Commits may therefore arrive in another order than the snapshots were taken.
    const PendingSave older = store().prepareSave();
    store().insertNewItem(QStringLiteral("Chair"), QString());
    const PendingSave newer = store().prepareSave();
    ASSERT_EQ(store().commitSave(newer), std::nullopt);
    // The overtaken save reports success although it leaves the file alone, since what is on disk
    // is already newer.
    ASSERT_EQ(store().commitSave(older), std::nullopt);
    // The file must match the second snapshot, with both lamp and chair.
    EXPECT_EQ(readFile(store().dataFilePath()), RecordMapper::toJson(*newer.snapshot));
}

TEST_F(StorePersistence, UnreadableDataFileIsKeptAsideNeverReplaced)
{
    // Cut off after the first item, so neither the array nor the object is closed.
    const QByteArray damaged = R"({"a_cat": [{"ID": "A", "name": "Lamp"}, )";
    writeFile(store().dataFilePath(), damaged);
    RefetchCounter refetched;
    store().getApplicationData();
    // Listeners are told even when reading failed, because the model has been replaced by an empty
    // one.
    EXPECT_EQ(refetched.count, 1);
    EXPECT_FALSE(model().items);

    const QString kept = store().keptUnreadableDataFile();
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(QFileInfo(kept).fileName().startsWith(QStringLiteral("Stowbook.json.unreadable-")));
    EXPECT_EQ(readFile(kept), damaged);
    // The file was moved, not copied, which leaves its old path free for the next save.
    EXPECT_FALSE(QFile::exists(store().dataFilePath()));
    EXPECT_TRUE(store().lastOpenLog.join(QString()).contains(kept));
    EXPECT_TRUE(store().lastOpenLog.join(QString()).contains(QLatin1String("Error: ")));

    store().insertNewItem(QStringLiteral("New"), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    // The new save creates a fresh data file and does not touch the one set aside.
    EXPECT_EQ(readFile(kept), damaged);
}

// A file read only in part used to be overwritten, the unread part with it, by the next save.
TEST_F(StorePersistence, FileReadInPartIsKeptAsideAndTheUserIsTold)
{
    // toldPart is a piece of the message the user must see, and itemIDs lists the items that
    // should have been read all the same.
    struct Case
    {
        const char *name;
        QByteArray json;
        const char *toldPart;
        QStringList itemIDs;
    };
    // In the first case the object under "a_cat" is skipped, which leaves no items. In the second
    // the later "a_cat" wins, so B and C are read and A would be lost without the kept file.
    const Case cases[] = {
        {"items as an object",
         R"({"a_cat": {"ID": "A"}, "tags": [{"ID": "T"}]})",
         "one entry of a kind that does not belong there was left out",
         {}},
        {"items twice",
         R"({"a_cat": [{"ID": "A"}], "a_cat": [{"ID": "B"}, {"ID": "C"}]})",
         "one entry stood twice and only the later one was read",
         {"B", "C"}},
    };
    for (const Case &c : cases) {
        // Called by hand so that each case starts like a test of its own. The notice is dismissed
        // separately, so one left from before cannot pass for this case's.
        SetUp();
        store().dismissDataFileNotice();
        writeFile(store().dataFilePath(), c.json);
        store().getApplicationData();
        QStringList ids;
        for (const auto &item : listOrEmpty(model().items))
            ids << item->ID;
        EXPECT_EQ(ids, c.itemIDs) << c.name;

        const QString kept = store().keptPartlyReadDataFile();
        ASSERT_FALSE(kept.isEmpty()) << c.name;
        EXPECT_TRUE(
            QFileInfo(kept).fileName().startsWith(QStringLiteral("Stowbook.json.partly-read-")))
            << c.name;
        // The kept file holds the original bytes, including the part that was not read.
        EXPECT_EQ(readFile(kept), c.json) << c.name;
        const std::optional<DataFileNotice> notice = store().dataFileNotice();
        ASSERT_TRUE(notice) << c.name;
        EXPECT_EQ(notice->keptPath, kept) << c.name;
        EXPECT_TRUE(notice->message.contains(QLatin1String(c.toldPart)))
            << c.name << ": " << notice->message.toStdString();
        // The path is shown in the platform's own spelling, so the comparison must convert it too.
        EXPECT_TRUE(notice->message.contains(QDir::toNativeSeparators(kept))) << c.name;

        // Saves the incomplete model over the data file, the very step that would destroy the
        // unread part if nothing had been kept.
        store().insertNewItem(QStringLiteral("New"), QString());
        ASSERT_EQ(store().saveData(false), std::nullopt) << c.name;
        EXPECT_EQ(readFile(kept), c.json) << c.name;
        store().dismissDataFileNotice();
    }

    // A file read in whole leaves nothing aside and says nothing.
    SetUp();
    writeFile(store().dataFilePath(), R"({"a_cat": [{"ID": "A"}]})");
    store().getApplicationData();
    EXPECT_FALSE(store().dataFileNotice());
    // The single file is the data file itself.
    EXPECT_EQ(QDir(DataFolder::documentsPath()).entryList(QDir::Files).size(), 1);
}

TEST_F(StorePersistence, TheStartMakesAPrivateFolderAndTheFirstSaveAPrivateFile)
{
    // Under this mask new folders would normally be 0755 and new files 0644, so the private
    // permissions checked below must come from the code.
    const mode_t previous = umask(022);
    QDir(DataFolder::documentsPath()).removeRecursively();
    const QString folder = DataFolder::documentsPath();
    // Asking for the path makes nothing; the start makes the folder.
    EXPECT_FALSE(QFileInfo::exists(folder));
    ASSERT_TRUE(DataFolder::makeDocumentsFolder());
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    const std::optional<QString> error = store().saveData(false);
    // The mask belongs to the whole process, so it is restored before any check on the save can
    // end the test. That is why the error is held in a variable first.
    umask(previous);
    ASSERT_EQ(error, std::nullopt);
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    // QFileInfo also reports the rights of the current user as separate flags; the mask drops them
    // so that exactly the nine owner, group and other bits are compared.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The folder comes to 0700, as the owner needs the execute bit to enter it, and the file to
    // 0600.
    EXPECT_EQ(QFileInfo(folder).permissions() & everyone, owner | QFile::ExeOwner);
    EXPECT_EQ(QFileInfo(store().dataFilePath()).permissions() & everyone, owner);
}

TEST_F(StorePersistence, MonthlyRecordsAreOrderedBothWays)
{
    struct Case
    {
        QList<QPair<int, int>> input;
        QStringList newestFirst;
    };
    // Ordering works as if by year * 12 + month: 2019/13 gives 24241, between 2020/0 with 24240
    // and 2020/2 with 24242. The stored numbers are not normalised, so the record still reads
    // 2019/13.
    const Case cases[] = {
        {{}, {}},
        {{{2019, 12}, {2020, 1}, {2019, 3}}, {"2020/1", "2019/12", "2019/3"}},
        // A month outside 1 to 12 rolls into the neighbouring year.
        {{{2019, 13}, {2020, 2}, {2020, 0}}, {"2020/2", "2019/13", "2020/0"}},
        {{{1900, 1}, {2100, 12}, {1999, 6}}, {"2100/12", "1999/6", "1900/1"}},
    };
    for (const Case &c : cases) {
        RecordList<MonthlyValues> logs{QList<std::shared_ptr<MonthlyValues>>()};
        for (const auto &[year, month] : c.input)
            logs->append(monthlyLog(year, month));
        // Besides sorting, this sets both results in the store: the model's list newest first and
        // the chart array oldest first.
        store().sortMonthlyValues(logs);
        EXPECT_EQ(periods(model().monthlyValues), c.newestFirst);
        QStringList oldestFirst = c.newestFirst;
        std::reverse(oldestFirst.begin(), oldestFirst.end());
        EXPECT_EQ(periods(store().chartKsLogArray), oldestFirst);
        EXPECT_NE(&*model().monthlyValues, &*logs); // new arrays, not the one given
    }
    // An unset list is treated as having no records and gives an empty list, so callers need not
    // check first.
    store().sortMonthlyValues(std::nullopt);
    EXPECT_TRUE(model().monthlyValues && model().monthlyValues->isEmpty());

    // Years and months far outside the range of int sort without overflow.
    RecordList<MonthlyValues> extreme{QList<std::shared_ptr<MonthlyValues>>()};
    // Year and month are stored as doubles, so a file can hold any of these. The last pair fits
    // into int, but twelve times its year does not.
    for (const auto &[year, month] : {std::pair{1e300, 1e300}, std::pair{-1e300, -1e300},
                                      std::pair{2020.0, 5.0}, std::pair{2147483647.0, 12.0}}) {
        auto log = std::make_shared<MonthlyValues>();
        log->year = year;
        log->month = month;
        extreme->append(log);
    }
    store().sortMonthlyValues(extreme);
    // The limits in the expected text come from clamping: 1e300 reads as 2147483647 and -1e300 as
    // -2147483648.
    EXPECT_EQ(periods(model().monthlyValues), (QStringList{"2147483647/2147483647", "2147483647/12",
                                                           "2020/5", "-2147483648/-2147483648"}));

    // Two records of one month are both kept.
    RecordList<MonthlyValues> twins{{monthlyLog(2020, 5), monthlyLog(2020, 5)}};
    store().sortMonthlyValues(twins);
    EXPECT_EQ(model().monthlyValues->size(), 2);
}

TEST_F(StorePersistence, StartupTables)
{
    EXPECT_EQ(store().tagColors.size(), 24);
    const TagColor yellowLine = store().tagColors.value(QStringLiteral("YELLOW_LINE"));
    // Colour parts are floats, so they are compared with a small tolerance.
    EXPECT_FLOAT_EQ(yellowLine.red, 0.6666667f);
    EXPECT_FLOAT_EQ(store().tagColors.value(QStringLiteral("PINK_TEXT")).red, 0.f);
    EXPECT_EQ(store().dvColumns.size(), 35);
    // First and last entries pin both ends of the column order.
    EXPECT_EQ(store().dvColumns.first(), QStringLiteral("DV_Name"));
    EXPECT_EQ(store().dvColumns.last(), QStringLiteral("Image name"));
    // Local midnight on the day that dayNumberOfMonth counts as 0.
    EXPECT_EQ(store().startDate, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(Store::BACKUP_JSON_FILE_NAME(), QStringLiteral("appdata.json"));
}

TEST_F(StorePersistence, StoredChartTagFilterIsRestoredOnTheNextStart)
{
    // Stored settings outlive a test, so the key is cleared first to get a known start.
    UserDefaults::standard().removeObjectForKey(QStringLiteral("KSFilterIDArrayKey"));
    // Stands in for a new start of the application by reading the stored settings again.
    store().reloadStartupTables();
    EXPECT_TRUE(store().selectedTagIDs.isEmpty());
    UserDefaults::standard().setObject(QStringLiteral("KSFilterIDArrayKey"),
                                       QStringList{QStringLiteral("T1"), QStringLiteral("T2")});
    store().reloadStartupTables();
    EXPECT_EQ(store().selectedTagIDs, (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
    // Cleared again, or a later reload would bring back T1 and T2.
    UserDefaults::standard().removeObjectForKey(QStringLiteral("KSFilterIDArrayKey"));
}

TEST_F(StorePersistence, IdentifiersAreCanonicalUpperCaseUuids)
{
    // The anchors refuse surrounding braces, and the character class refuses lower case.
    const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString a = Store::GetUUID();
    const QString b = Store::GetUUID();
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST_F(StorePersistence, AReadOnlyDataFileIsNotWrittenOverAndEachSaveSaysSo)
{
    const QByteArray original = R"({"a_cat": [{"ID": "A", "name": "Lamp"}]})";
    // Written while still writable; the permission is taken away only afterwards.
    writeFile(store().dataFilePath(), original);
    ASSERT_TRUE(QFile::setPermissions(store().dataFilePath(),
                                      QFileDevice::ReadOwner | QFileDevice::ReadUser));
    store().getApplicationData();
    EXPECT_TRUE(Store::dataFileIsReadOnly());
    store().insertNewItem(QStringLiteral("Chair"), QString());

    // Replacing a file by renaming needs rights on the folder only, and the folder is still
    // writable here. The file's own read-only state therefore has to be respected separately.
    const std::optional<QString> error = store().saveData();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("read-only"))) << error->toStdString();

    // The outer optional tells whether the callback has run, the inner one whether the save
    // failed. A single optional could not tell "not finished" from "succeeded".
    std::optional<std::optional<QString>> background;
    store().saveInBackground([&](const std::optional<QString> &e) { background = e; });
    // Waits while running the event loop, so a callback delivered through it can arrive; 30
    // seconds is only the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return background.has_value(); }, 30000));
    ASSERT_TRUE(background->has_value());
    EXPECT_TRUE((*background)->contains(QStringLiteral("read-only")));
    EXPECT_EQ(readFile(store().dataFilePath()), original);

    // Writable again, the next save goes through.
    ASSERT_TRUE(QFile::setPermissions(store().dataFilePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The state of the file is looked at anew for each save, so no reload is needed after the
    // permission changes.
    EXPECT_EQ(store().saveData(), std::nullopt);
    EXPECT_NE(readFile(store().dataFilePath()), original);
}
