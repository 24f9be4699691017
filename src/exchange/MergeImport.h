#pragma once

#include "exchange/MergeSummary.h"
#include "model/StoreRoot.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ReplacementJournal;
class Store;

// Adds to the store the records of an imported data set whose identifiers it does not know:
// grouping records, then locations and items, each with its documents, policies and claims.
// A known location or item is skipped with everything that belongs to it. Records are never
// updated, only added. Runs on the main thread, where the records live.
//
// Nothing is added before the files are in: the records are gathered first, the journal of
// the files written, the files moved, and only then are the records appended. A merge whose
// journal cannot be written adds nothing, and a document whose files could not all be moved in
// is left out, so that no merged record names a file that is not there.
class MergeImport
{
public:
    // Files of merged documents are moved from `workFolder` into `documentsFolder`, once a
    // journal of them is on the disk: until `dataFile` is saved with the records that name
    // them, the next start removes them again.
    MergeImport(Store &store, QString workFolder, QString documentsFolder, QString dataFile);

    // `imported`'s documents must already point into the documents folder.
    MergeSummary merge(const StoreRoot &imported);
    // Why the last merge added nothing at all, or nothing when it merged.
    const std::optional<QString> &failure() const { return m_failure; }
    // The journal of the files moved in, when any were; it goes once the data file is saved.
    std::shared_ptr<const ReplacementJournal> journal() const { return m_journal; }

private:
    template <typename T> using ByOwner = QHash<QString, QList<std::shared_ptr<T>>>;

    void learnKnown(const StoreRoot &imported);
    // Gathers `record` for appending to `to` unless its identifier is known.
    template <typename T>
    bool gather(const std::shared_ptr<T> &record, RecordList<T> &to, QSet<QString> &known);
    template <typename T>
    void gatherUnknown(const RecordList<T> &from, RecordList<T> &to, QSet<QString> &known,
                       MergeSummary::Kind kind);
    void mergeChildren(const QString &ownerID, const ByOwner<ItemDocument> &documents,
                       RecordList<ItemDocument> &into, QSet<QString> &knownDocuments);
    // Counts what a known location or item takes out with it.
    void skipChildren(const QString &ownerID, const ByOwner<ItemDocument> &documents);
    // The files of a merged document that the documents folder does not hold yet; answers
    // the positions of their moves.
    QList<qsizetype> planMoves(const ItemDocument &document);
    [[nodiscard]] std::optional<QString> writeJournal();
    // False when the journal could not be written: then nothing moved.
    bool moveFiles();
    // Appends what was gathered, leaving out documents with a file that did not move; the
    // summary names their files.
    void appendGathered();

    struct Move
    {
        QString source;
        QString target;
        QString relative;
        bool moved = false;
    };
    // A record to append, and for a document the moves of its files.
    struct Gathered
    {
        std::function<void()> append;
        QList<qsizetype> moves;
        bool document = false;
    };

    Store &m_store;
    MergeSummary m_summary;
    QString m_workFolder;
    QString m_documentsFolder;
    QString m_dataFile;
    QList<Move> m_moves;
    std::vector<Gathered> m_gathered;
    std::optional<QString> m_failure;
    // Each file planned to move in, and the position of its move.
    QHash<QString, qsizetype> m_plannedTargets;
    std::shared_ptr<ReplacementJournal> m_journal;
    ByOwner<InsurancePolicy> m_policies;
    ByOwner<Claim> m_claims;
    // The identifiers of each kind the store holds, asked for before anything is appended,
    // and those appended since.
    QSet<QString> m_tags, m_collections, m_rooms, m_contacts, m_packing, m_locations, m_items,
        m_documents, m_locationDocuments, m_policyIDs, m_claimIDs;
};
