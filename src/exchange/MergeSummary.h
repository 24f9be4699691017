#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <array>

// What a merge brought in and what it left out, by kind and count.
class MergeSummary
{
    Q_DECLARE_TR_FUNCTIONS(MergeSummary)
public:
    enum class Kind {
        Tags,
        Collections,
        Rooms,
        Contacts,
        PackingLists,
        Locations,
        Items,
        Documents,
        Policies,
        Claims,
        // never merged
        JournalEntries,
        Events,
        Loans,
        Trips,
        MonthlyValues,
        LibraryDocuments,
        LiabilityCategories,
    };
    static constexpr int KindCount = int(Kind::LiabilityCategories) + 1;

    void addMerged(Kind kind, qsizetype count = 1) { m_merged[size_t(kind)] += count; }
    // Left out because the household already holds its identifier, or its owner's.
    void addKnown(Kind kind, qsizetype count = 1) { m_known[size_t(kind)] += count; }
    void addNeverMerged(Kind kind, qsizetype count) { m_never[size_t(kind)] += count; }

    qsizetype merged(Kind kind) const { return m_merged[size_t(kind)]; }
    qsizetype known(Kind kind) const { return m_known[size_t(kind)]; }
    qsizetype neverMerged(Kind kind) const { return m_never[size_t(kind)]; }

    // A file of a document left out because a file of it could not be moved into the documents
    // folder, by its name there.
    void addUnmovedFile(const QString &relativeName) { m_unmoved << relativeName; }
    const QStringList &unmovedFiles() const { return m_unmoved; }
    // A document left out because a file of it could not be moved in.
    void addUnmovedDocument() { ++m_unmovedDocuments; }
    qsizetype unmovedDocuments() const { return m_unmovedDocuments; }

    // One line each for what was merged, what was already there and what is never merged;
    // kinds without records are left out; then the files that could not be moved.
    QString text() const;

private:
    using Counts = std::array<qsizetype, KindCount>;
    static QString listOf(const Counts &counts);

    Counts m_merged{};
    Counts m_known{};
    Counts m_never{};
    QStringList m_unmoved;
    qsizetype m_unmovedDocuments = 0;
};
