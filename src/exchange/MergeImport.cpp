#include "exchange/MergeImport.h"

#include "exchange/ArchiveEntryNames.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/ReplacementJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

template <typename T> QHash<QString, QList<std::shared_ptr<T>>> byOwner(const RecordList<T> &list)
{
    QHash<QString, QList<std::shared_ptr<T>>> owned;
    for (const auto &record : listOrEmpty(list))
        owned[record->itemID].append(record);
    return owned;
}

// The identifiers among `imported` that the store's lookup finds.
template <typename T, typename Lookup>
QSet<QString> knownAmong(const RecordList<T> &imported, Lookup lookup)
{
    QSet<QString> known;
    for (const auto &record : listOrEmpty(imported)) {
        if (lookup(record->ID))
            known.insert(record->ID);
    }
    return known;
}

} // namespace

MergeImport::MergeImport(Store &store, QString workFolder, QString documentsFolder,
                         QString dataFile)
    : m_store(store), m_workFolder(std::move(workFolder)),
      m_documentsFolder(std::move(documentsFolder)), m_dataFile(std::move(dataFile))
{
}

template <typename T>
bool MergeImport::gather(const std::shared_ptr<T> &record, RecordList<T> &to, QSet<QString> &known)
{
    if (known.contains(record->ID))
        return false;
    known.insert(record->ID);
    // The store's list is made first when it is missing, so that nothing merged is dropped.
    m_gathered.push_back({[&to, record] { ensureList(to).append(record); }, {}, false});
    return true;
}

template <typename T>
void MergeImport::gatherUnknown(const RecordList<T> &from, RecordList<T> &to, QSet<QString> &known,
                                MergeSummary::Kind kind)
{
    for (const auto &record : listOrEmpty(from)) {
        if (gather(record, to, known))
            m_summary.addMerged(kind);
        else
            m_summary.addKnown(kind);
    }
}

void MergeImport::learnKnown(const StoreRoot &imported)
{
    // All lookups come before the first append: the store's index of a list then serves every
    // question about it without being rebuilt after each record added.
    const Store &s = m_store;
    m_tags = knownAmong(imported.tags, [&s](const QString &id) { return s.getTagFromID(id); });
    m_collections = knownAmong(imported.collections,
                               [&s](const QString &id) { return s.getCollectionFromID(id); });
    m_rooms = knownAmong(imported.rooms, [&s](const QString &id) { return s.getRoomFromID(id); });
    m_contacts =
        knownAmong(imported.contacts, [&s](const QString &id) { return s.getContactFromID(id); });
    m_packing =
        knownAmong(imported.packing, [&s](const QString &id) { return s.getPackingListInfo(id); });
    m_locations =
        knownAmong(imported.locations, [&s](const QString &id) { return s.getLocationFromID(id); });
    m_items =
        knownAmong(imported.items, [&s](const QString &id) { return s.getInventoryFromID(id); });
    m_documents =
        knownAmong(imported.documents, [&s](const QString &id) { return s.getDocumentfromID(id); });
    m_policyIDs = knownAmong(imported.insurance,
                             [&s](const QString &id) { return s.getInsuranceFromID(id); });
    m_claimIDs =
        knownAmong(imported.claims, [&s](const QString &id) { return s.getClaimFromID(id); });
    // The store has no lookup of location documents.
    m_locationDocuments.clear();
    for (const auto &document : listOrEmpty(s.appData->locationDocuments))
        m_locationDocuments.insert(document->ID);
}

MergeSummary MergeImport::merge(const StoreRoot &imported)
{
    using Kind = MergeSummary::Kind;
    m_summary = MergeSummary();
    m_moves.clear();
    m_plannedTargets.clear();
    m_gathered.clear();
    m_failure.reset();
    m_journal.reset();
    if (!m_store.appData)
        m_store.appData = std::make_shared<StoreRoot>();
    learnKnown(imported);
    m_policies = byOwner(imported.insurance);
    m_claims = byOwner(imported.claims);
    StoreRoot &model = *m_store.appData;

    gatherUnknown(imported.tags, model.tags, m_tags, Kind::Tags);
    gatherUnknown(imported.collections, model.collections, m_collections, Kind::Collections);
    gatherUnknown(imported.rooms, model.rooms, m_rooms, Kind::Rooms);
    gatherUnknown(imported.contacts, model.contacts, m_contacts, Kind::Contacts);
    gatherUnknown(imported.packing, model.packing, m_packing, Kind::PackingLists);

    const ByOwner<ItemDocument> locationDocuments = byOwner(imported.locationDocuments);
    for (const auto &location : listOrEmpty(imported.locations)) {
        if (gather(location, model.locations, m_locations)) {
            m_summary.addMerged(Kind::Locations);
            mergeChildren(location->ID, locationDocuments, model.locationDocuments,
                          m_locationDocuments);
        } else {
            m_summary.addKnown(Kind::Locations);
            skipChildren(location->ID, locationDocuments);
        }
    }
    const ByOwner<ItemDocument> itemDocuments = byOwner(imported.documents);
    for (const auto &item : listOrEmpty(imported.items)) {
        if (gather(item, model.items, m_items)) {
            m_summary.addMerged(Kind::Items);
            mergeChildren(item->ID, itemDocuments, model.documents, m_documents);
        } else {
            m_summary.addKnown(Kind::Items);
            skipChildren(item->ID, itemDocuments);
        }
    }
    if (!moveFiles()) {
        m_gathered.clear();
        m_summary = MergeSummary();
        return m_summary;
    }
    appendGathered();

    m_summary.addNeverMerged(Kind::JournalEntries, listOrEmpty(imported.journal).size());
    m_summary.addNeverMerged(Kind::Events, listOrEmpty(imported.events).size());
    m_summary.addNeverMerged(Kind::Loans, listOrEmpty(imported.loans).size());
    m_summary.addNeverMerged(Kind::Trips, listOrEmpty(imported.trips).size());
    m_summary.addNeverMerged(Kind::MonthlyValues, listOrEmpty(imported.monthlyValues).size());
    m_summary.addNeverMerged(Kind::LibraryDocuments, listOrEmpty(imported.listedDocuments).size());
    m_summary.addNeverMerged(Kind::LiabilityCategories,
                             listOrEmpty(imported.liabilityCategories).size());
    return m_summary;
}

void MergeImport::skipChildren(const QString &ownerID, const ByOwner<ItemDocument> &documents)
{
    using Kind = MergeSummary::Kind;
    m_summary.addKnown(Kind::Documents, documents.value(ownerID).size());
    m_summary.addKnown(Kind::Policies, m_policies.value(ownerID).size());
    m_summary.addKnown(Kind::Claims, m_claims.value(ownerID).size());
}

void MergeImport::mergeChildren(const QString &ownerID, const ByOwner<ItemDocument> &documents,
                                RecordList<ItemDocument> &into, QSet<QString> &knownDocuments)
{
    StoreRoot &model = *m_store.appData;
    using Kind = MergeSummary::Kind;
    for (const auto &document : documents.value(ownerID)) {
        // Counted once appended: one whose files do not all move in is left out.
        if (gather(document, into, knownDocuments)) {
            m_gathered.back().document = true;
            m_gathered.back().moves = planMoves(*document);
        } else {
            m_summary.addKnown(Kind::Documents);
        }
    }
    for (const auto &policy : m_policies.value(ownerID)) {
        if (gather(policy, model.insurance, m_policyIDs))
            m_summary.addMerged(Kind::Policies);
        else
            m_summary.addKnown(Kind::Policies);
    }
    for (const auto &claim : m_claims.value(ownerID)) {
        if (gather(claim, model.claims, m_claimIDs))
            m_summary.addMerged(Kind::Claims);
        else
            m_summary.addKnown(Kind::Claims);
    }
}

QList<qsizetype> MergeImport::planMoves(const ItemDocument &document)
{
    QList<qsizetype> planned;
    // The working folder goes away afterwards, so its files are moved rather than copied, a
    // folder document whole. What the documents folder already holds is kept.
    const QDir documents(m_documentsFolder);
    for (const QString &target : {document.thumbnail.toString(), document.path.toString()}) {
        if (target.isEmpty())
            continue;
        // A file another merged document names too moves once, and both depend on it.
        if (const auto moved = m_plannedTargets.constFind(target);
            moved != m_plannedTargets.cend()) {
            planned.append(*moved);
            continue;
        }
        const QString relative = documents.relativeFilePath(target);
        if (!ArchiveEntryNames::isRelativePath(relative))
            continue;
        const QString source = QDir(m_workFolder).filePath(relative);
        const QFileInfo sourceInfo(source);
        const QFileInfo targetInfo(target);
        if (sourceInfo.isSymLink() || !(sourceInfo.isFile() || sourceInfo.isDir()) ||
            !sourceInfo.isReadable() || targetInfo.exists() || targetInfo.isSymLink())
            continue;
        m_plannedTargets.insert(target, m_moves.size());
        planned.append(m_moves.size());
        m_moves.append({source, target, relative});
    }
    return planned;
}

std::optional<QString> MergeImport::writeJournal()
{
    // The journal takes its name from a folder of its own, which holds nothing and goes with
    // it, so that no other journal can have the same.
    QTemporaryDir named(QDir(m_documentsFolder)
                            .filePath(DataFolder::restoreKeptPrefix() + QStringLiteral("XXXXXX")));
    if (!named.isValid())
        return named.errorString();
    auto journal = std::make_shared<ReplacementJournal>(m_documentsFolder, named.path());
    journal->setOperation("merge");
    journal->keepDataFile(m_dataFile);
    const QDir documents(m_documentsFolder);
    QSet<QString> madeFolders;
    for (const Move &move : std::as_const(m_moves)) {
        // Each folder the moves make, outermost first, so that undoing them goes innermost
        // first.
        const QStringList parts = QFileInfo(move.relative).path().split(QLatin1Char('/'));
        QString folder;
        for (const QString &part : parts) {
            if (part == QLatin1String("."))
                break;
            folder = folder.isEmpty() ? part : folder + QLatin1Char('/') + part;
            if (!madeFolders.contains(folder) && !documents.exists(folder)) {
                madeFolders.insert(folder);
                journal->addMadeFolder(QFile::encodeName(folder));
            }
        }
        journal->addFile({QFile::encodeName(move.relative), false, FileIdentity::of(move.source),
                          std::nullopt});
    }
    if (auto error = journal->write()) {
        // It may be in place already, its folder's sync the step that failed: with nothing
        // merged, it has nothing to tell a start.
        (void)journal->remove();
        return error;
    }
    named.setAutoRemove(false);
    m_journal = std::move(journal);
    return std::nullopt;
}

bool MergeImport::moveFiles()
{
    if (m_moves.isEmpty())
        return true;
    // Without the journal a kill could leave files that no saved record names and that no
    // start would know to remove: nothing is merged, records included.
    if (const std::optional<QString> error = writeJournal()) {
        m_failure = QCoreApplication::translate(
                        "MergeImport", "The list of the files to merge could not be written (%1), "
                                       "so nothing was merged.")
                        .arg(*error);
        return false;
    }
    const QDir documents(m_documentsFolder);
    for (Move &move : m_moves) {
        // A rename only: Qt's fallback copy removes the source before the copy is whole.
        move.moved = (!move.relative.contains(QLatin1Char('/')) ||
                      documents.mkpath(QFileInfo(move.relative).path())) &&
                     std::rename(QFile::encodeName(move.source).constData(),
                                 QFile::encodeName(move.target).constData()) == 0;
    }
    return true;
}

void MergeImport::appendGathered()
{
    // A file moved in stays when any document appended names it.
    std::vector<bool> named(std::size_t(m_moves.size()), false);
    for (const Gathered &gathered : m_gathered) {
        const bool whole = std::all_of(gathered.moves.cbegin(), gathered.moves.cend(),
                                       [this](qsizetype at) { return m_moves.at(at).moved; });
        if (!whole) {
            for (const qsizetype at : gathered.moves)
                m_summary.addUnmovedFile(m_moves.at(at).relative);
            m_summary.addUnmovedDocument();
            continue;
        }
        for (const qsizetype at : gathered.moves)
            named[std::size_t(at)] = true;
        gathered.append();
        if (gathered.document)
            m_summary.addMerged(MergeSummary::Kind::Documents);
    }
    // The others go back where they came from: no record names them.
    for (qsizetype at = 0; at < m_moves.size(); ++at) {
        const Move &move = m_moves.at(at);
        if (move.moved && !named[std::size_t(at)])
            (void)std::rename(QFile::encodeName(move.target).constData(),
                              QFile::encodeName(move.source).constData());
    }
    m_gathered.clear();
}
