#pragma once

#include "model/Currency.h"
#include "model/DocumentFileRemovals.h"
#include "model/ExchangeRate.h"
#include "model/ForkedSave.h"
#include "model/RecordIndex.h"
#include "model/RecordMapper.h"
#include "model/StoreItemValues.h"
#include "model/StoreRoot.h"
#include "model/ValuePoint.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class ValueOwnerIndex;

// A colour of the tag colour table; the widgets turn it into a QColor.
struct TagColor
{
    float red = 0, green = 0, blue = 0;
};

// One save, begun on the main thread: either a copy of the records, which the write reads
// while the live records go on changing, or a child process already writing from its own
// image of them. `generation` orders saves so that an older one never overwrites a newer one.
struct PendingSave
{
    std::shared_ptr<const Record> snapshot;
    std::optional<ForkedSave::Child> child;
    // A small store's new file, written where the save was prepared.
    std::shared_ptr<StagedDataFile> staged;
    quint64 generation = 0;
    // Document files of deleted records, removed once this save is on disk.
    QStringList filesToRemove;
    // Files of deleted records still to be checked against the records the child writes:
    // the child tells which of them no record names.
    QStringList filesToCheck;
    // Why nothing may be written: the save then only reports it.
    std::optional<QString> refused;
};

// The data file as read at launch, not yet part of the store.
struct LoadedData
{
    // Null when there was no file or it could not be read.
    std::shared_ptr<StoreRoot> model;
    bool fileExists = false;
    // It exists but is a FIFO, a device, a socket or a folder: it was not read.
    bool notRegularFile = false;
    // The file read, so that no save replaces another one found there later.
    DataFileIdentity identity;
    QString error;
    RecordMapper::ReadIssues issues;
    QStringList openLog;
    // The lookups by identifier of the largest lists, made before the data is adopted
    // (Store::prepareLookups), by the address of their list in `model`.
    std::unordered_map<const void *, RecordIndex> indexes;
};

class SaveHold;
class SaveQueue;

// What the user must be told about the data file: its original was kept aside, whole or in
// part, or could not be moved aside. It stays, across starts, until the user dismisses it.
struct DataFileNotice
{
    QString message;  // plain words: what was not read and where the original is
    QString keptPath; // the kept original; empty when it could not be moved aside
};

// The one store of the process: owns the record graph and loads and saves the data file.
class Store
{
public:
    static Store &shared();
    static QString BACKUP_JSON_FILE_NAME() { return QStringLiteral("appdata.json"); }
    static QString dataFileName() { return QStringLiteral("Stowbook.json"); }
    // A new record identifier: 36 upper-case characters in the canonical UUID form.
    static QString GetUUID();

    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // --- persistence (Store.cpp) ---
    static QString dataFilePath();
    // True when the data file's owner made it read-only: saves then refuse to write over it
    // and say so with readOnlyDataFileText().
    static bool dataFileIsReadOnly();
    static QString readOnlyDataFileText();
    // The launch load: reads the data file, sorts the monthly records, posts "dataReFetched".
    void getApplicationData();
    // Its two halves: the first reads the data file into a detached root record and touches
    // nothing of the store, so it may run on a worker (`progress` hears the bytes read); the
    // second, on the main thread, puts the result in place as getApplicationData does but
    // posts nothing, so that the caller can make its screens before they are told.
    [[nodiscard]] LoadedData
    readApplicationData(const RecordMapper::ReadProgress &progress = {}) const;
    // Makes the lookups by identifier of the items and documents of data not yet adopted, on
    // any thread: the first selection in a large household need not wait for them.
    static void prepareLookups(LoadedData &loaded);
    void adoptApplicationData(LoadedData loaded);
    // Writes the whole data set; returns the error text, or nothing on success.
    // Serialises on the calling thread, which must be the one that changes the records.
    [[nodiscard]] std::optional<QString> saveData(bool flag = false);
    // The two halves of a save, for writing in the background: the first runs where the
    // records live, the second may run on any thread, writes one save at a time and skips
    // content already superseded. `logLine` receives the line for the save log.
    PendingSave prepareSave();
    // Asked where the records live before a save writes anything: nothing, or why it must
    // not (the data folder went while the program ran and could not be taken again).
    using FolderCheck = std::function<std::optional<QString>()>;
    void setFolderCheck(FolderCheck check) { m_folderCheck = std::move(check); }
    // The door to the data folder, asked before anything is written there (a save, a restore,
    // a merge): the folder check, then whether the data file is still the one this copy last
    // read or wrote. Nothing when it may write; else why not, in words. Sound only while no
    // save is under way (a child's file lands before this copy notes it): a restore or a
    // merge asks once it holds the saves.
    [[nodiscard]] std::optional<QString> mayWriteDataFolder();
    // Why a save left `found` at the data file's place.
    static QString notTheOneReadText(const DataFileIdentity &found);
    // Counts the saves begun, refused ones too; every change of the records is followed by one.
    quint64 saveGeneration() const { return m_saveGeneration; }
    // Whether memory holds changes no save reached: a save begun since the newest one written
    // failed or was refused. Ask once the saves under way have finished (finishSaves()).
    bool hasUnsavedChanges();
    // The error of the latest save that failed or was refused, as it was shown.
    QString lastSaveError();
    // A write of this copy other than a save (a restore's roll-back) put a data file at
    // `path`: when that is the data file's path, the next save may replace what is there now.
    void noteDataFilePut(const QString &path);
    [[nodiscard]] std::optional<QString> commitSave(const PendingSave &save,
                                                    QString *logLine = nullptr);
    // Like prepareSave, but without a copy of the records: a small store is written at once
    // and only put in place by commitSave; a larger one is written by a child process from an
    // image of the records taken in an instant. The copy serves only where no child can be
    // started.
    PendingSave prepareBackgroundSave();
    // Up to this size a store is written where the save is prepared: its serialising takes
    // about a frame, less than a child process takes to start and to end.
    static constexpr qint64 InPlaceSaveBytes = qint64(8) << 20;
    using SaveCompletion = std::function<void(const std::optional<QString> &error)>;
    // Saves on a worker thread; call on the main thread. A save asked for while one runs is
    // made once that one has ended, from the records as they are then, and every request
    // made meanwhile shares it. The completion runs on the main thread with the error text of
    // the save that holds the caller's changes, or nothing on success.
    void saveInBackground(SaveCompletion completion = {});
    // Memory a save's child process never reads (the windows' paint buffers), asked for as
    // each child starts.
    void setLeftOutOfSaves(ForkedSave::RegionsToLeaveOut regions)
    {
        m_leftOutOfSaves = std::move(regions);
    }
    // Whether a background save runs or waits.
    bool isSaving() const;
    // For a restore or a merge, before its journal names the data file: no other save may
    // write the data file until the hold is released once the journal is gone. `held`
    // receives the hold once a save under way has ended (at once when none is); saves asked for
    // meanwhile start after the release, and saveData() then refuses, asking for one.
    void holdSaves(std::function<void(std::shared_ptr<SaveHold>)> held);
    // The same, waiting here for a save under way to end.
    [[nodiscard]] std::shared_ptr<SaveHold> holdSavesNow();
    bool savesAreHeld() const;
    // Blocks until every background save asked for has been written (at quit).
    void finishSaves();
    void sortMonthlyValues(const RecordList<MonthlyValues> &logs);
    void checkForInitialTypeInsert() {}
    void checkCreateDates();
    // Where a data file that could not be read was kept, or a null string.
    QString keptUnreadableDataFile() const { return m_keptUnreadableFile; }
    // Where the original of a data file that was read only in part was kept, or a null string.
    QString keptPartlyReadDataFile() const { return m_keptPartlyReadFile; }
    // The one notice about the data file, kept in the user defaults until dismissed.
    std::optional<DataFileNotice> dataFileNotice() const;
    void setDataFileNotice(const DataFileNotice &notice);
    // Keeps the data of a backup that was restored or merged only in part beside the data
    // file and tells the user; returns where, or an empty string when it could not be written.
    [[nodiscard]] QString keepPartlyReadBackupData(const QByteArray &data,
                                                   const RecordMapper::ReadIssues &issues);
    // How many notices this process has set: a load that changed it has news for the user.
    quint64 dataFileNoticesSet() const { return m_dataFileNoticesSet; }
    void dismissDataFileNotice();
    void clearOpenLog() { lastOpenLog.clear(); }
    void appendOpenLog(const QString &line) { lastOpenLog.append(line); }
    void clearBackupLog() { backupLogArray.clear(); }
    void appendBackupLog(const QString &line) { backupLogArray.append(line); }
    void clearRestoreLog() { restoreLogArray.clear(); }
    void appendRestoreLog(const QString &line) { restoreLogArray.append(line); }
    // Re-reads the start-up tables that come from the user defaults and the locale.
    void reloadStartupTables();

    // --- lookups (StoreLookups.cpp) ---
    // The record with `ID` in `list`, one of the root record's lists, found through an index
    // that follows inserts, deletes and a new root record without a walk of the list. Main
    // thread only. A list that is not the root record's own is walked.
    template <typename T>
    std::shared_ptr<T> recordWithID(const RecordList<T> &list, const QString &ID) const;
    // The position of the record with `ID` in `list` found the same way, or -1.
    template <typename T>
    qsizetype positionWithID(const RecordList<T> &list, const QString &ID) const;
    // The positions of the records with `IDs` in `list`, each as positionWithID() gives it,
    // found side by side.
    template <typename T>
    std::vector<qsizetype> positionsWithIDs(const RecordList<T> &list,
                                            const std::vector<const QString *> &IDs) const;
    // Whether the lookups of `list` are made for it as it is now, so that the next lookup
    // walks nothing.
    template <typename T> bool lookupIsCurrent(const RecordList<T> &list) const
    {
        const RecordIndex *index = indexFor(&list);
        return index && index->isCurrent(list, m_recordStamp);
    }
    // Tells the index about a change it cannot see: a record's identifier rewritten in place.
    void noteRecordsChanged() { ++m_recordStamp; }
    // Changes whenever a documents table may list other rows or in another order without a
    // document put in or taken out: a document given to another owner, renamed or dated anew
    // in place, or a record removed from any list. Whoever edits those fields in place calls
    // noteDocumentsEdited().
    quint64 documentEdits() const { return m_documentEdits + m_recordStamp; }
    void noteDocumentsEdited() { ++m_documentEdits; }
    // Runs `putInOrder`, which puts `list` in another order and answers the former position of
    // the record at each place (none: the order stayed); the list's index follows it instead
    // of being built again at the next lookup.
    template <typename T, typename PutInOrder>
    void reorder(RecordList<T> &list, PutInOrder putInOrder);
    // Runs `takeOut(wanted)`, which takes records out of `list` and answers nothing when none
    // went, else, when `wanted`, for each former position the new one or -1. The list's index
    // follows, and the indexes of other lists stay as they were.
    template <typename T, typename TakeOut> void removeFrom(RecordList<T> &list, TakeOut takeOut);

    // A store over this one's records for reading on another thread while this one goes on
    // being used on the main thread: its lists are copies, so records put in or taken out here
    // do not show there, and its lookups keep indexes of their own. The records themselves
    // are shared: whoever hands the copy to a worker keeps them from being changed meanwhile.
    // Made on the main thread.
    std::unique_ptr<const Store> readingCopy() const;

    std::shared_ptr<InventoryItem> getInventoryFromID(const QString &ID) const;
    std::shared_ptr<Contact> getHeirFromID(const QString &ID) const;
    std::shared_ptr<Contact> getContactFromID(const QString &ID) const;
    std::shared_ptr<Contact> getHeirFromName(const QString &name) const;
    std::shared_ptr<ItemDocument> getDocumentfromID(const QString &ID) const;
    std::shared_ptr<InsurancePolicy> getInsuranceFromID(const QString &ID) const;
    std::shared_ptr<Claim> getClaimFromID(const QString &ID) const;
    std::shared_ptr<Room> getRoomFromID(const QString &ID) const;
    std::shared_ptr<Room> getRoomFromName(const QString &name) const;
    std::shared_ptr<Collection> getCollectionFromID(const QString &ID) const;
    std::shared_ptr<Collection> getCollectionFromName(const QString &name) const;
    std::shared_ptr<Location> getLocationFromID(const QString &ID) const;
    std::shared_ptr<Location> getLocationFromName(const QString &name) const;
    std::shared_ptr<Tag> getTagFromID(const QString &ID) const;
    std::shared_ptr<Tag> getTagFromName(const QString &name) const;
    std::shared_ptr<PackingList> getPackingListInfo(const QString &ID) const;
    std::shared_ptr<InsurancePolicy> findInsurance(const QString &policyNo) const;
    QString getItemIdFromName(const QString &name) const;
    QString getInventoryItemNameFromID(const QString &ID) const;
    QString getLiabilityCategoryIdFromCategoryName(const QString &name) const;
    QString getLiabilityCategoryNameFromCategoryId(const QString &ID) const;

    bool haveTagWithName(const QString &name) const;
    bool haveLocationWithName(const QString &name) const;
    bool haveRoomWithName(const QString &name) const;
    bool haveContactWithName(const QString &name) const;
    bool haveCollectionWithName(const QString &name) const;
    bool havePackingListWithName(const QString &name) const;
    bool haveItemWithName(const QString &name) const;
    bool haveLiabilityCategoryWithName(const QString &name) const;
    bool haveJournalEntryWithName(const QString &name, const QString &inventoryID) const;
    bool haveLoanWithUser(const QString &user, const QString &inventoryID) const;

    std::shared_ptr<ItemDocument> getAnyOrMainDocumentForItemID(const QString &itemID,
                                                                const QString &mainDocID) const;
    QString loanedTo(const QString &itemID) const;
    // Open loans (or only the overdue ones); nothing when there is no loan list.
    std::optional<QList<std::shared_ptr<Loan>>> getAllLoanedItems(bool overdueOnly) const;
    bool isItemTagged(const QString &itemID, const QStringList &selectedTagIDs) const;
    QString getTagNames(const QStringList &tagIDs) const;
    QList<std::shared_ptr<InventoryItem>> itemsInPackingList(const QString &ID) const;

    // --- inserts (StoreInserts.cpp) ---
    std::shared_ptr<InventoryItem> insertNewItem(const QString &name, const QString &desc);
    std::shared_ptr<InventoryItem> insertNewLiabilityCategory(const QString &name,
                                                              const QString &desc);
    std::shared_ptr<Tag> insertNewTag(const QString &name, const QString &desc,
                                      const QString &colorName);
    std::shared_ptr<Location> insertNewLocation(const QString &name, const QString &desc,
                                                const QString &address);
    std::shared_ptr<Room> insertNewRoom(const QString &name, const QString &desc);
    std::shared_ptr<Collection> insertNewCollection(const QString &name, const QString &desc);
    std::shared_ptr<Contact> insertNewContact(const QString &name, const QString &desc);
    std::shared_ptr<ItemEvent> insertNewEvent(const QString &name, const QString &desc,
                                              const QDateTime &date, const QString &inventoryID);
    std::shared_ptr<JournalEntry> insertNewJournalEntry(const QString &name, const QString &desc,
                                                        const QDateTime &date,
                                                        const QString &inventoryID,
                                                        const Number &amount);
    std::shared_ptr<Loan> insertNewLoan(const QString &name, const QString &desc,
                                        const QDateTime &date, const QString &inventoryID,
                                        const Number &amount);
    std::shared_ptr<InsurancePolicy> insertNewInsurance(const QString &itemID);
    std::shared_ptr<Claim> insertNewClaim(const QString &itemID);
    std::shared_ptr<PackingList> insertNewPackingList(const QString &name, const QString &desc);
    std::shared_ptr<ItemDocument>
    insertNewInventoryDocument(const QString &name, const QString &desc, const QString &path,
                               const QString &thumbnail, const QDateTime &dateAdded);
    std::shared_ptr<ItemDocument>
    insertNewLocationDocument(const QString &name, const QString &desc, const QString &path,
                              const QString &thumbnail, const QDateTime &dateAdded);

    // --- deletes (StoreDeletes.cpp) ---
    // None of them saves or notifies, except deleteAllRecords. The files of deleted documents
    // are removed by the next save that reaches the disk, never before: when it fails, the
    // data file still names them. A file that another document record names stays; so does
    // one outside the documents folder. takeFilesNotRemoved() tells which removals failed.
    void deleteEvent(const std::shared_ptr<ItemEvent> &event);
    void deleteRoom(const std::shared_ptr<Room> &room);
    void deleteCollection(const std::shared_ptr<Collection> &collection);
    void deleteContact(const std::shared_ptr<Contact> &contact);
    void deleteJournalEntry(const std::shared_ptr<JournalEntry> &journal);
    void deleteInsurance(const std::shared_ptr<InsurancePolicy> &insurance);
    void deleteClaim(const std::shared_ptr<Claim> &claim);
    void deleteLoan(const std::shared_ptr<Loan> &loan);
    // Also takes the tag off every item and liability category.
    void deleteTagRecord(const std::shared_ptr<Tag> &tag);
    // Also takes the list off every trip.
    void deletePackingRecord(const std::shared_ptr<PackingList> &packingList);
    void deleteInventoryDocument(const std::shared_ptr<ItemDocument> &document);
    void deleteInventoryDocuments(QList<std::shared_ptr<ItemDocument>> documents);
    void deleteLocationDocument(const std::shared_ptr<ItemDocument> &document);
    void deleteLocationDocuments(QList<std::shared_ptr<ItemDocument>> documents);
    // Clears the location from items and liability categories and deletes its documents;
    // its policies and claims stay.
    void deleteLocationRecord(const std::shared_ptr<Location> &location);
    // Removes the item with its monthly values (lowering the months' totals), events,
    // journal entries, loans, policies, claims and documents.
    void deleteInventoryItem(const std::shared_ptr<InventoryItem> &item);
    void deleteInventoryItems(QList<std::shared_ptr<InventoryItem>> items);
    // Removes the item document records and hands the files of every item, location and
    // library document to the next save; a location or library document's file goes once its
    // record is gone.
    void deleteAllDocumentFiles();
    // Empties every list and the custom labels, saves and posts "dataReFetched"; returns the
    // save's error text, or nothing.
    [[nodiscard]] std::optional<QString> deleteAllRecords();
    // A document file no record names any more (a replaced copy): it goes with the next save
    // that reaches the disk, so a failed save never leaves the data file naming a missing file.
    void removeFileAfterSave(const QString &path) { m_fileRemovals.add(path); }
    void removeFilesAfterSave(QStringList paths) { m_fileRemovals.add(std::move(paths)); }
    // The document files that saves since the last call could not remove.
    QStringList takeFilesNotRemoved() { return m_fileRemovals.takeNotRemoved(); }
    // Copies each document's file into the folder under its own name; answers the paths it
    // could not copy (missing, unreadable, outside the documents folder, a name already
    // taken there).
    QStringList exportDocumentsToFolder(const QList<std::shared_ptr<ItemDocument>> &documents,
                                        const QUrl &path);

    // --- duplication and current value (StoreDuplicate.cpp) ---
    // A copy named "<name> (copy)", appended to the items; with `duplicateDocuments` also
    // copies of the item's documents and their files. Null when `item` is null.
    std::shared_ptr<InventoryItem> copyInventoryItem(const std::shared_ptr<InventoryItem> &item,
                                                     bool duplicateDocuments);
    // A document of an item and its copy for the item's copy: an identifier of its own, its
    // files beside the document's, named after that identifier; not in the store.
    struct DocumentCopy
    {
        std::shared_ptr<const ItemDocument> source;
        std::shared_ptr<ItemDocument> copy;
    };
    // The copies the item's documents would have. Main thread.
    std::vector<DocumentCopy> documentCopiesFor(const InventoryItem &item) const;
    // Copies the document's file and thumbnail to the copy's paths; both or neither stay.
    // Any thread.
    [[nodiscard]] static bool copyDocumentFiles(const DocumentCopy &copy);
    // copyInventoryItem with the copies of documents whose files are copied already.
    std::shared_ptr<InventoryItem>
    copyInventoryItem(const std::shared_ptr<InventoryItem> &item,
                      const std::vector<DocumentCopy> &copiedDocuments);
    // The item's value in the newest monthly record, else its purchase price, else 0.
    double getCurrentItemValue(const InventoryItem &item) const;
    // A new item, not inserted, from a record received from the companion device.
    std::shared_ptr<InventoryItem> newItemFromCompanion(const CompanionItem &r) const;

    // --- monthly values and chart series (StoreMonthly.cpp) ---
    // A new empty monthly record appended to monthlyValues. Whoever inserts or deletes a monthly
    // record or changes its month calls reorderMonthlyValues() before saving.
    std::shared_ptr<MonthlyValues> insertNewMonthlyValues();
    // Puts the monthly records back in order: monthlyValues newest first, chartKsLogArray
    // oldest first.
    void reorderMonthlyValues();
    // The `TS` of a monthly record: calendar days from startDate to day 1 of the month.
    qint64 dayNumberOfMonth(int year, int month) const;
    bool haveMonthlyValuesFor(int year, int month) const;
    // Per monthly record in stored order, the first value of the item (or liability).
    QList<std::shared_ptr<ItemMonthValue>> itemMonthValuesFor(const QString &ID) const;
    QList<std::shared_ptr<ItemMonthValue>> liabilityMonthValuesFor(const QString &ID) const;
    // One point per month that values the item, oldest first ("Sorted": stored order).
    QList<ValuePoint> itemValuePointsFor(const QString &ID) const;
    QList<ValuePoint> sortedItemValuePointsFor(const QString &ID) const;
    QList<ValuePoint> liabilityValuePointsFor(const QString &ID) const;
    QList<ValuePoint> sortedLiabilityValuePointsFor(const QString &ID) const;
    // One point per monthly record, oldest first, summing the values of the group's items.
    // Main thread only, as the lookups: these keep which item each value belongs to.
    QList<ValuePoint> collectionValuePoints(const QString &collectionID) const;
    QList<ValuePoint> locationValuePoints(const QString &locationID) const;
    // Items and liability categories carrying any of selectedTagIDs; ks = assets - liabilities.
    QList<ValuePoint> taggedItemValuePoints() const;
    // The current values of the items of appData->items by position, as getCurrentItemValue
    // gives them, for a pass over all items. Main thread only; valid until a list changes.
    StoreItemValues currentValuesOfItems() const;
    // Recomputes every month's totals from its item values and saves.
    void addTestValues();

    // --- currencies and exchange rates (StoreCurrencies.cpp) ---
    void recalculateRates();
    double getExchangeRateFor(const QString &code) const;
    void setExchangeRateFor(const QString &code, const QString &rateText);
    // Rebuilds the currency tables for a local currency code, as at start-up.
    void setUpCurrencies(const QString &localCode);

    QHash<QString, std::shared_ptr<Currency>> supportedCurrencies;
    QString localCurrencyCode;
    std::shared_ptr<Currency> localCurrency;
    QHash<QString, std::shared_ptr<ExchangeRate>> exchangeRates;
    bool supportsForeignCurrencies = false;
    bool exchangeRateIsUpToDate = false;

    // --- store core ---
    std::shared_ptr<StoreRoot> appData;
    QDateTime startDate;
    RecordList<MonthlyValues> chartKsLogArray;
    QHash<QString, TagColor> tagColors;
    QStringList selectedTagIDs;
    QStringList dvColumns;
    std::optional<QStringList> imageArray;
    QString csvImportPath;
    QStringList lastSaveLog;
    QStringList lastOpenLog;
    QStringList backupLogArray;
    QStringList restoreLogArray;

private:
    friend class SaveHold;
    Store();
    SaveQueue &saveQueue();
    // saveData's write, which a hold's holder makes too.
    [[nodiscard]] std::optional<QString> writeNow();
    void buildSupportedCurrencies();
    void buildTagColors();
    // --- kept originals (StoreKeptFiles.cpp) ---
    void keepUnreadableDataFile(const QString &path, const QString &readError);
    void keepPartlyReadDataFile(const QString &path, const RecordMapper::ReadIssues &issues);
    void refuseIrregularDataFile(const QString &path, const QString &readError);
    [[nodiscard]] std::optional<QString> commitWrittenSave(const PendingSave &save,
                                                           QString *logLine, bool *written,
                                                           QStringList *filesToRemove);
    // The save's result in words, for the log and the caller; called under m_writeMutex.
    [[nodiscard]] std::optional<QString> tellOutcome(const StagedDataFile::Outcome &outcome,
                                                     quint64 generation, QString *logLine,
                                                     bool *written);
    [[nodiscard]] std::optional<QString> commitSaveUnnoted(const PendingSave &save,
                                                           QString *logLine);
    // Keeps `error` as the latest save's error when no newer save has ended; under
    // m_writeMutex.
    void noteSaveError(const std::optional<QString> &error, quint64 generation);

    DocumentFileRemovals m_fileRemovals;
    quint64 m_dataFileNoticesSet = 0;
    QString m_keptUnreadableFile;
    QString m_keptPartlyReadFile;
    // Set when a data file that was not read in whole could not be kept aside: saving would
    // destroy what was not read.
    bool m_dataFileProtected = false;
    quint64 m_saveGeneration = 0;
    FolderCheck m_folderCheck;
    QMutex m_writeMutex;
    // The data file this copy last read or wrote; guarded by m_writeMutex. Unknown before
    // the launch load.
    std::optional<DataFileIdentity> m_dataFileIdentity;
    quint64 m_writtenGeneration = 0;
    // The error of the latest save that did not write, and that save's generation; guarded
    // by m_writeMutex.
    QString m_lastSaveError;
    quint64 m_lastErrorGeneration = 0;
    std::unique_ptr<SaveQueue> m_saveQueue;
    ForkedSave::RegionsToLeaveOut m_leftOutOfSaves;

    // The index of `list` when it lies inside the current root record, or null. A new root
    // record drops the indexes of the old one.
    RecordIndex *indexFor(const void *list) const;
    mutable const StoreRoot *m_indexedRoot = nullptr;
    mutable std::weak_ptr<StoreRoot> m_indexedRootLife;
    mutable std::unordered_map<const void *, RecordIndex> m_indexes;
    quint64 m_recordStamp = 0;
    quint64 m_documentEdits = 0;
    // The owners of the monthly values, for the series of item groups; a new root record
    // starts them anew.
    ValueOwnerIndex &valueOwners() const;
    // The series of the items whose `group` is `groupID`.
    QList<ValuePoint> itemGroupSeries(QString InventoryItem::*group, const QString &groupID,
                                      bool logSums) const;
    mutable std::unique_ptr<ValueOwnerIndex> m_valueOwners;
    mutable std::weak_ptr<StoreRoot> m_valueOwnersRoot;
};

template <typename T>
qsizetype Store::positionWithID(const RecordList<T> &list, const QString &ID) const
{
    if (RecordIndex *index = indexFor(&list))
        return index->findPosition(list, ID, m_recordStamp);
    const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i) && records.at(i)->ID == ID)
            return i;
    }
    return -1;
}

template <typename T>
std::vector<qsizetype> Store::positionsWithIDs(const RecordList<T> &list,
                                               const std::vector<const QString *> &IDs) const
{
    if (RecordIndex *index = indexFor(&list))
        return index->findPositions(list, IDs, m_recordStamp);
    std::vector<qsizetype> found;
    found.reserve(IDs.size());
    for (const QString *ID : IDs)
        found.push_back(positionWithID(list, *ID));
    return found;
}

template <typename T, typename PutInOrder>
void Store::reorder(RecordList<T> &list, PutInOrder putInOrder)
{
    RecordIndex *index = indexFor(&list);
    const bool current = index && index->isCurrent(list, m_recordStamp);
    const auto order = putInOrder();
    if (current && !order.empty())
        index->followOrder(list, order, m_recordStamp);
}

template <typename T, typename TakeOut> void Store::removeFrom(RecordList<T> &list, TakeOut takeOut)
{
    constexpr bool identified = requires(const T &record)
    {
        record.ID;
    };
    RecordIndex *index = nullptr;
    bool current = false;
    if constexpr (identified) {
        index = indexFor(&list);
        current = index && index->isCurrent(list, m_recordStamp);
    }
    const std::optional<std::vector<qint32>> placeOf = takeOut(current);
    if (!placeOf)
        return;
    // A removal followed by an insert can leave a list looking as it did: the stamp moves on,
    // and only this list's index may have to be built anew; the others' stay good, also when
    // this list has none.
    const quint64 before = m_recordStamp;
    noteRecordsChanged();
    for (auto &[other, otherIndex] : m_indexes) {
        if (&otherIndex != index)
            otherIndex.followStamp(before, m_recordStamp);
    }
    if constexpr (identified) {
        if (current)
            index->followRemoval(list, *placeOf, m_recordStamp);
        else if (index)
            index->clear();
    }
}

template <typename T>
std::shared_ptr<T> Store::recordWithID(const RecordList<T> &list, const QString &ID) const
{
    if (RecordIndex *index = indexFor(&list))
        return index->find(list, ID, m_recordStamp);
    for (const auto &record : listOrEmpty(list)) {
        if (record && record->ID == ID)
            return record;
    }
    return nullptr;
}
