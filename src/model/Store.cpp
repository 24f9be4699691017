#include "model/Store.h"

#include "model/DateUtilities.h"
#include "model/ImportModel.h"
#include "model/RecordMapper.h"
#include "model/SaveErrorText.h"
#include "model/SaveHold.h"
#include "model/SaveQueue.h"
#include "model/StagedDataFile.h"
#include "model/ValueOwnerIndex.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/LocaleProvider.h"
#include "platform/MadeFiles.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTimeZone>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <sys/stat.h>

namespace {

struct TagColorEntry
{
    const char *key;
    TagColor color;
};

// Each colour has a fill, a "_LINE" border at two thirds of the fill and a "_TEXT" colour.
constexpr TagColorEntry tagColorTable[] = {
    {"BLUE", {0.29f, 0.75f, 0.97f}},
    {"BLUE_LINE", {0.19333333f, 0.5f, 0.64666667f}},
    {"BLUE_TEXT", {1, 1, 1}},
    {"RED", {0.99f, 0.38f, 0.36f}},
    {"RED_LINE", {0.66f, 0.25333333f, 0.24f}},
    {"RED_TEXT", {1, 1, 1}},
    {"YELLOW", {1.0f, 0.83f, 0.32f}},
    {"YELLOW_LINE", {0.6666667f, 0.55333333f, 0.21333333f}},
    {"YELLOW_TEXT", {0.3f, 0.3f, 0.3f}},
    {"ORANGE", {1.0f, 0.66f, 0.29f}},
    {"ORANGE_LINE", {0.6666667f, 0.44f, 0.19333333f}},
    {"ORANGE_TEXT", {1, 1, 1}},
    {"GREEN", {0.53f, 0.87f, 0.41f}},
    {"GREEN_LINE", {0.35333333f, 0.58f, 0.27333333f}},
    {"GREEN_TEXT", {0.3f, 0.3f, 0.3f}},
    {"PINK", {0.83f, 0.57f, 0.9f}},
    {"PINK_LINE", {0.55333333f, 0.38f, 0.6f}},
    {"PINK_TEXT", {0, 0, 0}},
    {"GRAY", {0.64f, 0.64f, 0.65f}},
    {"GRAY_LINE", {0.42666667f, 0.42666667f, 0.43333333f}},
    {"GRAY_TEXT", {1, 1, 1}},
    {"WHITE", {0.9f, 0.9f, 0.9f}},
    {"WHITE_LINE", {0.6f, 0.6f, 0.6f}},
    {"WHITE_TEXT", {0.56f, 0.56f, 0.57f}},
};

const char *const csvTargetColumns[] = {
    "DV_Name",
    "Description",
    "Serial number",
    "Quantity",
    "Year built",
    "Make",
    "Model",
    "Condition",
    "Warranty issuer",
    "Warranty contract",
    "Warranty term",
    "Purchased from",
    "Purchase date",
    "Price",
    "Replacement cost",
    "Property address",
    "Property manager",
    "Floor area",
    "Lot area",
    "Notes",
    "Location",
    "Room",
    "Collection",
    "Heir",
    "Tag1",
    "Tag2",
    "Tag3",
    "Tag4",
    "Tag5",
    "Tag6",
    "Tag7",
    "Tag8",
    "Tag9",
    "Tag10",
    "Image name",
};

const QString filterKey = QStringLiteral("KSFilterIDArrayKey");

// Months as one running number, so that a month outside 1 to 12 rolls into its neighbours;
// 64 bits, as a year read from a file may lie anywhere in the range of int.
qint64 monthKey(const MonthlyValues &log)
{
    return qint64(intValue(log.year)) * 12 + (qint64(intValue(log.month)) - 1);
}

} // namespace

Store &Store::shared()
{
    // A function-local static is created exactly once, even when threads race.
    static Store store;
    return store;
}

Store::Store()
{
    // An empty root record until the launch load, so that no caller ever meets a null one.
    appData = std::make_shared<StoreRoot>();
    startDate = DateUtilities::startOf(QDate(1900, 1, 1));
    buildTagColors();
    buildSupportedCurrencies();
    for (const char *column : csvTargetColumns)
        dvColumns.append(QString::fromLatin1(column));
    reloadStartupTables();
}

Store::~Store() = default;

std::unique_ptr<const Store> Store::readingCopy() const
{
    std::unique_ptr<Store> copy(new Store);
    // Each list is copied by sharing its buffer: a change here detaches this store's list.
    if (appData)
        copy->appData = std::make_shared<StoreRoot>(*appData);
    copy->startDate = startDate;
    // The rates as they stand here, refreshed ones included.
    copy->supportedCurrencies = supportedCurrencies;
    copy->localCurrencyCode = localCurrencyCode;
    copy->localCurrency = localCurrency;
    copy->exchangeRates = exchangeRates;
    copy->supportsForeignCurrencies = supportsForeignCurrencies;
    copy->exchangeRateIsUpToDate = exchangeRateIsUpToDate;
    return copy;
}

void Store::reloadStartupTables()
{
    const UserDefaults &defaults = UserDefaults::standard();
    selectedTagIDs =
        defaults.hasObjectForKey(filterKey) ? defaults.stringArrayForKey(filterKey) : QStringList();
    setUpCurrencies(LocaleProvider::current().currencyCode());
    exchangeRateIsUpToDate = false;
}

void Store::buildTagColors()
{
    for (const TagColorEntry &entry : tagColorTable)
        tagColors.insert(QString::fromLatin1(entry.key), entry.color);
}

QString Store::GetUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString Store::dataFilePath()
{
    return QDir(DataFolder::documentsPath()).filePath(dataFileName());
}

void Store::getApplicationData()
{
    adoptApplicationData(readApplicationData());
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
}

LoadedData Store::readApplicationData(const RecordMapper::ReadProgress &progress) const
{
    LoadedData loaded;
    const QString path = dataFilePath();
    struct stat info;
    loaded.fileExists = ::stat(QFile::encodeName(path).constData(), &info) == 0;
    loaded.notRegularFile = loaded.fileExists && !S_ISREG(info.st_mode);
    loaded.identity = DataFileIdentity::of(QFile::encodeName(path));
    if (loaded.fileExists) {
        ImportModel importer;
        loaded.model = importer.read(path, loaded.error, loaded.openLog, progress);
        loaded.issues = importer.readIssues();
    }
    return loaded;
}

void Store::prepareLookups(LoadedData &loaded)
{
    if (!loaded.model)
        return;
    StoreRoot &model = *loaded.model;
    RecordIndex &items = loaded.indexes[&model.items];
    RecordIndex &documents = loaded.indexes[&model.documents];
    // Side by side: each mostly waits on memory for its records, and the start waits for both.
    QFuture<void> documentsDone =
        QtConcurrent::run([&documents, &model] { documents.prepare(model.documents, 0); });
    items.prepare(model.items, 0);
    documentsDone.waitForFinished();
}

void Store::adoptApplicationData(LoadedData loaded)
{
    // Each launch load decides anew whether the file on disk may be saved over.
    m_dataFileProtected = false;
    {
        QMutexLocker lock(&m_writeMutex);
        m_dataFileIdentity = loaded.identity;
        // What memory holds now is what the disk holds.
        m_writtenGeneration = m_saveGeneration;
    }
    if (loaded.fileExists) {
        lastOpenLog = std::move(loaded.openLog);
        if (loaded.notRegularFile)
            refuseIrregularDataFile(dataFilePath(), loaded.error);
        else if (!loaded.model)
            keepUnreadableDataFile(dataFilePath(), loaded.error);
        else if (loaded.issues.any())
            keepPartlyReadDataFile(dataFilePath(), loaded.issues);
    }
    const bool read = bool(loaded.model);
    appData = read ? std::move(loaded.model) : std::make_shared<StoreRoot>();
    if (read && !loaded.indexes.empty()) {
        // Made on these very records, which nothing could change since.
        for (auto &[list, index] : loaded.indexes)
            index.restamp(m_recordStamp);
        m_indexes = std::move(loaded.indexes);
        m_indexedRoot = appData.get();
        m_indexedRootLife = appData;
    }
    sortMonthlyValues(appData->monthlyValues);
    checkForInitialTypeInsert();
}

namespace {
const QString noticeMessageKey = QStringLiteral("DataFileNoticeMessage");
const QString noticePathKey = QStringLiteral("DataFileNoticePath");
} // namespace

std::optional<DataFileNotice> Store::dataFileNotice() const
{
    const UserDefaults &defaults = UserDefaults::standard();
    const QString message = defaults.stringForKey(noticeMessageKey);
    if (message.isEmpty())
        return std::nullopt;
    return DataFileNotice{message, defaults.stringForKey(noticePathKey)};
}

void Store::setDataFileNotice(const DataFileNotice &notice)
{
    ++m_dataFileNoticesSet;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(noticeMessageKey, notice.message);
    defaults.setObject(noticePathKey, notice.keptPath);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

void Store::dismissDataFileNotice()
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.removeObjectForKey(noticeMessageKey);
    defaults.removeObjectForKey(noticePathKey);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

void Store::sortMonthlyValues(const RecordList<MonthlyValues> &logs)
{
    QList<std::shared_ptr<MonthlyValues>> newestFirst = listOrEmpty(logs);
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const auto &a, const auto &b) { return monthKey(*a) > monthKey(*b); });
    QList<std::shared_ptr<MonthlyValues>> oldestFirst = newestFirst;
    std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
                     [](const auto &a, const auto &b) { return monthKey(*a) < monthKey(*b); });
    if (appData)
        appData->monthlyValues = std::move(newestFirst);
    chartKsLogArray = std::move(oldestFirst);
}

void Store::checkCreateDates()
{
    if (!appData)
        return;
    for (const auto &item : listOrEmpty(appData->items)) {
        if (!item->createTS.isValid())
            item->createTS = item->purchaseTS;
        if (!item->createTS.isValid())
            item->createTS = Clock::current().now();
        if (!item->updateTS.isValid())
            item->updateTS = Clock::current().now();
    }
}

PendingSave Store::prepareSave()
{
    PendingSave save;
    save.generation = ++m_saveGeneration;
    if (appData) {
        save.snapshot = appData->clone();
        save.filesToRemove = m_fileRemovals.takeUnreferenced(*appData);
    }
    return save;
}

std::optional<QString> Store::mayWriteDataFolder()
{
    if (std::optional<QString> refused = m_folderCheck ? m_folderCheck() : std::nullopt)
        return refused;
    // Looked at under the write lock: a save putting its file in place meanwhile would leave
    // the file seen before it against the identity noted after it.
    QMutexLocker lock(&m_writeMutex);
    const DataFileIdentity found = DataFileIdentity::of(QFile::encodeName(dataFilePath()));
    if (m_dataFileIdentity && !m_dataFileIdentity->admits(found))
        return notTheOneReadText(found);
    return std::nullopt;
}

QString Store::notTheOneReadText(const DataFileIdentity &found)
{
    const QDateTime changed =
        QDateTime::fromMSecsSinceEpoch(found.modifiedNs / 1000000, QTimeZone::systemTimeZone());
    return QObject::tr("Nothing was saved: the data file %1 is not the one Stowbook read. "
                       "Another program or another copy of Stowbook put a different file there "
                       "(%2 bytes, changed %3), and it was left as it is. Your changes are kept "
                       "while Stowbook runs: put the data folder Stowbook read back in its "
                       "place, then save again.")
        .arg(QDir::toNativeSeparators(dataFilePath()))
        .arg(found.size)
        .arg(QLocale().toString(changed, QLocale::ShortFormat));
}

PendingSave Store::prepareBackgroundSave()
{
    if (std::optional<QString> refused = mayWriteDataFolder()) {
        // The changes it would have written are in memory only: it counts as begun.
        PendingSave save;
        save.generation = ++m_saveGeneration;
        save.refused = std::move(refused);
        return save;
    }
    // A protected file is refused by commitSave before anything is written.
    if (m_dataFileProtected || !appData)
        return prepareSave();
    PendingSave save;
    const StoreRoot &model = *appData;
    const QStringList waiting = m_fileRemovals.takeWaiting();
    const QString path = dataFilePath();
    // The file on disk tells the store's size; one grown past it since is found out by the
    // limit, for the price of the limit's bytes.
    if (QFileInfo(path).size() <= InPlaceSaveBytes) {
        std::shared_ptr<StagedDataFile> staged =
            StagedDataFile::write(model, QFile::encodeName(path), InPlaceSaveBytes);
        if (!staged->tooLarge())
            save.staged = std::move(staged);
    }
    if (!save.staged) {
        // Whether a record still names a waiting file is asked of the child, whose image of
        // the records is what its file names: here it is a walk of every document on the
        // main thread.
        // Saves run one at a time, so no other write changes the file before the child's.
        const std::optional<DataFileIdentity> expected = [this] {
            QMutexLocker lock(&m_writeMutex);
            return m_dataFileIdentity;
        }();
        save.child = ForkedSave::start(
            model, path, m_leftOutOfSaves,
            [&model, &waiting] { return DocumentFileRemovals::unnamedMarks(model, waiting); },
            expected);
        if (save.child)
            save.filesToCheck = waiting;
    }
    if (!save.staged && !save.child) {
        PendingSave copy = prepareSave();
        copy.filesToRemove += DocumentFileRemovals::marked(
            waiting, DocumentFileRemovals::unnamedMarks(model, waiting));
        return copy;
    }
    if (save.staged) {
        save.filesToRemove = DocumentFileRemovals::marked(
            waiting, DocumentFileRemovals::unnamedMarks(model, waiting));
    }
    save.generation = ++m_saveGeneration;
    return save;
}

namespace {

// The failure in plain words; the new file needs about as much room as the one on disk.
[[nodiscard]] QString saveFailure(const QString &path, const QString &reason, qint64 bytesWritten)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    const qint64 needed = std::max<qint64>({1, bytesWritten, QFileInfo(path).size()});
    return SaveErrorText::describe(path, reason, disk.isValid() ? disk.bytesAvailable() : -1,
                                   needed);
}

} // namespace

std::optional<QString> Store::commitSave(const PendingSave &save, QString *logLine)
{
    const std::optional<QString> error = commitSaveUnnoted(save, logLine);
    QMutexLocker lock(&m_writeMutex);
    noteSaveError(error, save.generation);
    return error;
}

void Store::noteSaveError(const std::optional<QString> &error, quint64 generation)
{
    if (!error || generation < m_lastErrorGeneration)
        return;
    m_lastSaveError = *error;
    m_lastErrorGeneration = generation;
}

bool Store::hasUnsavedChanges()
{
    QMutexLocker lock(&m_writeMutex);
    return m_saveGeneration > m_writtenGeneration;
}

QString Store::lastSaveError()
{
    QMutexLocker lock(&m_writeMutex);
    return m_lastSaveError;
}

void Store::noteDataFilePut(const QString &path)
{
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(dataFilePath()).absoluteFilePath())
        return;
    QMutexLocker lock(&m_writeMutex);
    m_dataFileIdentity = DataFileIdentity::of(QFile::encodeName(path));
}

std::optional<QString> Store::commitSaveUnnoted(const PendingSave &save, QString *logLine)
{
    bool written = false;
    QStringList files = save.filesToRemove;
    // Whatever the outcome, the deleted documents' files go only when a data file that no
    // longer names them is on disk, and made files stop being listed only when one that names
    // them is: the list is read here, off the main thread, against the file written.
    const auto removeFiles = qScopeGuard([&] {
        m_fileRemovals.finish(files, written);
        if (written)
            MadeFiles::dropNamedBy(DataFolder::documentsPath(), dataFilePath());
    });
    if (save.refused)
        return save.refused;
    if (save.child || save.staged)
        return commitWrittenSave(save, logLine, &written, &files);
    if (!save.snapshot)
        return QObject::tr("There is no data to save.");
    if (m_dataFileProtected) {
        return QObject::tr("The data file could not be read at start-up and could not be moved "
                           "aside, so it is not overwritten. Move %1 away and restart Stowbook.")
            .arg(dataFilePath());
    }
    // One write at a time; content older than what is already on disk is dropped.
    QMutexLocker lock(&m_writeMutex);
    // A newer save is on disk already; its snapshot decides about these files again.
    if (save.generation < m_writtenGeneration)
        return std::nullopt;
    const StagedDataFile::Outcome outcome =
        StagedDataFile::write(*save.snapshot, QFile::encodeName(dataFilePath()))
            ->putInPlace(m_dataFileIdentity);
    return tellOutcome(outcome, save.generation, logLine, &written);
}

std::optional<QString> Store::commitWrittenSave(const PendingSave &save, QString *logLine,
                                                bool *written, QStringList *filesToRemove)
{
    QMutexLocker lock(&m_writeMutex);
    std::optional<QByteArray> marks;
    const StagedDataFile::Outcome outcome =
        save.child ? ForkedSave::finish(*save.child, ForkedSave::DefaultSilenceLimitMs, &marks)
                   : save.staged->putInPlace(m_dataFileIdentity);
    const qsizetype waiting = save.filesToCheck.size();
    const bool answered = marks && marks->size() == waiting;
    if (outcome.kind == StagedDataFile::Outcome::Kind::Written && answered)
        *filesToRemove += DocumentFileRemovals::marked(save.filesToCheck, *marks);
    else // they wait for the next save to ask again
        m_fileRemovals.finish(save.filesToCheck, false);
    return tellOutcome(outcome, save.generation, logLine, written);
}

std::optional<QString> Store::tellOutcome(const StagedDataFile::Outcome &outcome,
                                          quint64 generation, QString *logLine, bool *written)
{
    const QString path = dataFilePath();
    if (outcome.kind == StagedDataFile::Outcome::Kind::Written) {
        m_writtenGeneration = std::max(m_writtenGeneration, generation);
        m_dataFileIdentity = outcome.identity;
        *written = true;
        if (logLine)
            *logLine = QStringLiteral("Saved %1 bytes to %2\n").arg(outcome.bytes).arg(path);
        return std::nullopt;
    }
    // Failed after its rename (the folder's sync): the file at the path is this save's own,
    // and the next save may replace it.
    if (outcome.kind == StagedDataFile::Outcome::Kind::Failed && outcome.identity.present)
        m_dataFileIdentity = outcome.identity;
    if (outcome.kind == StagedDataFile::Outcome::Kind::NotTheOneRead) {
        if (logLine) {
            const DataFileIdentity &found = outcome.identity;
            const DataFileIdentity read = m_dataFileIdentity.value_or(DataFileIdentity());
            *logLine = QStringLiteral("Save refused: %1 is not the data file read (found device "
                                      "%2 inode %3, %4 bytes, time %5 ns; read device %6 inode "
                                      "%7, %8 bytes, time %9 ns)\n")
                           .arg(path)
                           .arg(found.device)
                           .arg(found.inode)
                           .arg(found.size)
                           .arg(found.modifiedNs)
                           .arg(read.device)
                           .arg(read.inode)
                           .arg(read.size)
                           .arg(read.modifiedNs);
        }
        return notTheOneReadText(outcome.identity);
    }
    // Put in place, then ended without a word from the disk (a child killed after its rename).
    if (outcome.kind == StagedDataFile::Outcome::Kind::Failed && outcome.identity.present &&
        outcome.error == 0) {
        if (logLine)
            *logLine = QStringLiteral("Save failed after its rename: the writer ended before "
                                      "the folder's sync\n");
        return QObject::tr("The new data file %1 is in place, but the save ended before the disk "
                           "confirmed it, so your last change may not outlast a power cut. It "
                           "is saved again with your next change.")
            .arg(QDir::toNativeSeparators(path));
    }
    if (StagedDataFile::isReadOnly(QFile::encodeName(path))) {
        if (logLine)
            *logLine = QStringLiteral("Save refused: the data file is read-only\n");
        return readOnlyDataFileText();
    }
    const QString reason = outcome.reason();
    if (logLine)
        *logLine = QStringLiteral("Save failed: %1\n")
                       .arg(reason.isEmpty() ? QStringLiteral("incomplete write") : reason);
    return saveFailure(path, reason, std::max<qint64>(0, outcome.bytes));
}

bool Store::dataFileIsReadOnly()
{
    return StagedDataFile::isReadOnly(QFile::encodeName(dataFilePath()));
}

QString Store::readOnlyDataFileText()
{
    return QObject::tr("The data file %1 is read-only, so your changes cannot be saved. Make it "
                       "writable again to save; your last change is not saved yet.")
        .arg(QDir::toNativeSeparators(dataFilePath()));
}

std::optional<QString> Store::saveData(bool)
{
    if (savesAreHeld()) {
        // Written once the restore or merge under way has ended, from the records as they are
        // then.
        saveQueue().request({});
        return QObject::tr("A restore or a merge is under way, so nothing was saved now; your "
                           "changes are saved once it has ended.");
    }
    return writeNow();
}

std::optional<QString> Store::writeNow()
{
    // A background save still writing would otherwise land after this one.
    finishSaves();
    // Written here and now, so the live records need no copy. Refused, it counts as begun:
    // the changes it would have written are in memory only.
    PendingSave save;
    save.generation = ++m_saveGeneration;
    save.refused = mayWriteDataFolder();
    save.snapshot = appData;
    if (appData && !save.refused)
        save.filesToRemove = m_fileRemovals.takeUnreferenced(*appData);
    QString logLine;
    const std::optional<QString> error = commitSave(save, &logLine);
    if (save.refused)
        logLine = QStringLiteral("Save refused: %1\n").arg(*save.refused);
    lastSaveLog.append(logLine);
    return error;
}

SaveQueue &Store::saveQueue()
{
    if (!m_saveQueue) {
        m_saveQueue = std::make_unique<SaveQueue>(
            [this] { return prepareBackgroundSave(); },
            [this](const PendingSave &save, QString *logLine) { return commitSave(save, logLine); },
            [this](const QString &line) { lastSaveLog.append(line); });
    }
    return *m_saveQueue;
}

void Store::saveInBackground(SaveCompletion completion)
{
    saveQueue().request(std::move(completion));
}

void Store::holdSaves(std::function<void(std::shared_ptr<SaveHold>)> held)
{
    SaveQueue &queue = saveQueue();
    std::shared_ptr<SaveHold> hold(new SaveHold(*this, queue));
    queue.hold([hold, held = std::move(held)] {
        if (held)
            held(hold);
    });
}

std::shared_ptr<SaveHold> Store::holdSavesNow()
{
    SaveQueue &queue = saveQueue();
    std::shared_ptr<SaveHold> hold(new SaveHold(*this, queue));
    queue.holdNow();
    return hold;
}

bool Store::savesAreHeld() const
{
    return m_saveQueue && m_saveQueue->isHeld();
}

bool Store::isSaving() const
{
    return m_saveQueue && m_saveQueue->isBusy();
}

void Store::finishSaves()
{
    if (m_saveQueue)
        m_saveQueue->finish();
}
