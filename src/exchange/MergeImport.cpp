#include "exchange/MergeImport.h"

#include "model/KSData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// Appends `record` unless its identifier is known; the store's list is made first when it is
// missing, so that nothing merged is dropped.
template <typename T>
bool appendIfUnknown(const std::shared_ptr<T> &record, RecordList<T> &to, QSet<QString> &known)
{
    if (known.contains(record->ID))
        return false;
    known.insert(record->ID);
    ensureList(to).append(record);
    return true;
}

template <typename T>
void appendUnknown(const RecordList<T> &from, RecordList<T> &to, QSet<QString> &known)
{
    for (const auto &record : listOrEmpty(from))
        appendIfUnknown(record, to, known);
}

} // namespace

MergeImport::MergeImport(KSData &store, QString workFolder, QString documentsFolder)
    : m_store(store), m_workFolder(std::move(workFolder)),
      m_documentsFolder(std::move(documentsFolder))
{
}

void MergeImport::learnKnown(const KSP_Model &imported)
{
    // All lookups come before the first append: the store's index of a list then serves every
    // question about it without being rebuilt after each record added.
    const KSData &s = m_store;
    m_tags = knownAmong(imported.tags, [&s](const QString &id) { return s.getTagFromID(id); });
    m_collections = knownAmong(imported.collections,
                               [&s](const QString &id) { return s.getCollectionFromID(id); });
    m_rooms = knownAmong(imported.rooms, [&s](const QString &id) { return s.getRoomFromID(id); });
    m_contacts =
        knownAmong(imported.contacts, [&s](const QString &id) { return s.getContactFromID(id); });
    m_packing =
        knownAmong(imported.packing, [&s](const QString &id) { return s.getPackingListInfo(id); });
    m_locations = knownAmong(imported.locationsArray,
                             [&s](const QString &id) { return s.getLocationFromID(id); });
    m_items = knownAmong(imported.assetscat,
                         [&s](const QString &id) { return s.getInventoryFromID(id); });
    m_documents =
        knownAmong(imported.documents, [&s](const QString &id) { return s.getDocumentfromID(id); });
    m_policyIDs = knownAmong(imported.insurance,
                             [&s](const QString &id) { return s.getInsuranceFromID(id); });
    m_claimIDs =
        knownAmong(imported.claims, [&s](const QString &id) { return s.getClaimFromID(id); });
    // The store has no lookup of location documents.
    m_locationDocuments.clear();
    for (const auto &document : listOrEmpty(s.appData->locdocs))
        m_locationDocuments.insert(document->ID);
}

void MergeImport::merge(const KSP_Model &imported)
{
    if (!m_store.appData)
        m_store.appData = std::make_shared<KSP_Model>();
    learnKnown(imported);
    m_policies = byOwner(imported.insurance);
    m_claims = byOwner(imported.claims);
    KSP_Model &model = *m_store.appData;

    appendUnknown(imported.tags, model.tags, m_tags);
    appendUnknown(imported.collections, model.collections, m_collections);
    appendUnknown(imported.rooms, model.rooms, m_rooms);
    appendUnknown(imported.contacts, model.contacts, m_contacts);
    appendUnknown(imported.packing, model.packing, m_packing);

    const ByOwner<KSP_InventoryDocument> locationDocuments = byOwner(imported.locdocs);
    for (const auto &location : listOrEmpty(imported.locationsArray)) {
        if (appendIfUnknown(location, model.locationsArray, m_locations))
            mergeChildren(location->ID, locationDocuments, model.locdocs, m_locationDocuments);
    }
    const ByOwner<KSP_InventoryDocument> itemDocuments = byOwner(imported.documents);
    for (const auto &item : listOrEmpty(imported.assetscat)) {
        if (appendIfUnknown(item, model.assetscat, m_items))
            mergeChildren(item->ID, itemDocuments, model.documents, m_documents);
    }
}

void MergeImport::mergeChildren(const QString &ownerID,
                                const ByOwner<KSP_InventoryDocument> &documents,
                                RecordList<KSP_InventoryDocument> &into,
                                QSet<QString> &knownDocuments)
{
    KSP_Model &model = *m_store.appData;
    for (const auto &document : documents.value(ownerID)) {
        if (appendIfUnknown(document, into, knownDocuments))
            moveFiles(*document);
    }
    for (const auto &policy : m_policies.value(ownerID))
        appendIfUnknown(policy, model.insurance, m_policyIDs);
    for (const auto &claim : m_claims.value(ownerID))
        appendIfUnknown(claim, model.claims, m_claimIDs);
}

void MergeImport::moveFiles(const KSP_InventoryDocument &document) const
{
    // The working folder goes away afterwards, so its files are moved rather than copied.
    // A file already in the documents folder is kept; the move then fails and is ignored.
    for (const QString &target : {document.thumbnail.toString(), document.path.toString()}) {
        if (target.isEmpty() || QFileInfo(target).absolutePath() != m_documentsFolder)
            continue;
        const QString source = QDir(m_workFolder).filePath(QFileInfo(target).fileName());
        const QFileInfo sourceInfo(source);
        if (sourceInfo.isFile() && sourceInfo.isReadable())
            QFile::rename(source, target);
    }
}
