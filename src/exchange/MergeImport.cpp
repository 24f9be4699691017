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

// Appends the records of `from` that `known` does not find. The store's list is made first
// when it is missing, so that nothing merged is dropped.
template <typename T, typename Known>
void appendUnknown(const RecordList<T> &from, RecordList<T> &to, Known known)
{
    for (const auto &record : listOrEmpty(from)) {
        if (!known(record->ID))
            ensureList(to).append(record);
    }
}

} // namespace

MergeImport::MergeImport(KSData &store, QString workFolder, QString documentsFolder)
    : m_store(store), m_workFolder(std::move(workFolder)),
      m_documentsFolder(std::move(documentsFolder))
{
}

void MergeImport::merge(const KSP_Model &imported)
{
    if (!m_store.appData)
        m_store.appData = std::make_shared<KSP_Model>();
    KSP_Model &model = *m_store.appData;
    m_policies = byOwner(imported.insurance);
    m_claims = byOwner(imported.claims);
    m_locationDocumentIDs.clear();
    for (const auto &document : listOrEmpty(model.locdocs))
        m_locationDocumentIDs.insert(document->ID);

    KSData &s = m_store;
    appendUnknown(imported.tags, model.tags,
                  [&s](const QString &id) { return s.getTagFromID(id); });
    appendUnknown(imported.collections, model.collections,
                  [&s](const QString &id) { return s.getCollectionFromID(id); });
    appendUnknown(imported.rooms, model.rooms,
                  [&s](const QString &id) { return s.getRoomFromID(id); });
    appendUnknown(imported.contacts, model.contacts,
                  [&s](const QString &id) { return s.getContactFromID(id); });
    appendUnknown(imported.packing, model.packing,
                  [&s](const QString &id) { return s.getPackingListInfo(id); });

    const ByOwner<KSP_InventoryDocument> locationDocuments = byOwner(imported.locdocs);
    for (const auto &location : listOrEmpty(imported.locationsArray)) {
        if (m_store.getLocationFromID(location->ID))
            continue;
        ensureList(model.locationsArray).append(location);
        for (const auto &document : locationDocuments.value(location->ID)) {
            if (m_locationDocumentIDs.contains(document->ID))
                continue;
            ensureList(model.locdocs).append(document);
            m_locationDocumentIDs.insert(document->ID);
            moveFiles(*document);
        }
        mergeChildren(location->ID, false, {});
    }

    const ByOwner<KSP_InventoryDocument> itemDocuments = byOwner(imported.documents);
    for (const auto &item : listOrEmpty(imported.assetscat)) {
        if (m_store.getInventoryFromID(item->ID))
            continue;
        ensureList(model.assetscat).append(item);
        mergeChildren(item->ID, true, itemDocuments);
    }
}

void MergeImport::mergeChildren(const QString &ownerID, bool withDocuments,
                                const ByOwner<KSP_InventoryDocument> &documents)
{
    KSP_Model &model = *m_store.appData;
    if (withDocuments) {
        for (const auto &document : documents.value(ownerID)) {
            if (m_store.getDocumentfromID(document->ID))
                continue;
            ensureList(model.documents).append(document);
            moveFiles(*document);
        }
    }
    for (const auto &policy : m_policies.value(ownerID)) {
        if (!m_store.getInsuranceFromID(policy->ID))
            ensureList(model.insurance).append(policy);
    }
    for (const auto &claim : m_claims.value(ownerID)) {
        if (!m_store.getClaimFromID(claim->ID))
            ensureList(model.claims).append(claim);
    }
}

void MergeImport::moveFiles(const KSP_InventoryDocument &document) const
{
    // The working folder goes away afterwards, so its files are moved rather than copied.
    // A file already in the documents folder is kept; the move then fails and is ignored.
    for (const QString &target : {document.thumbnail, document.path}) {
        if (target.isEmpty() || QFileInfo(target).absolutePath() != m_documentsFolder)
            continue;
        const QString source = QDir(m_workFolder).filePath(QFileInfo(target).fileName());
        const QFileInfo sourceInfo(source);
        if (sourceInfo.isFile() && sourceInfo.isReadable())
            QFile::rename(source, target);
    }
}
