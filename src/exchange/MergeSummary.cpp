/*
 * Renders a merge's counts as translated text: text() chooses the lines, and listOf() words one
 * count array, using each position as an index into kindNames.
 */
#include "exchange/MergeSummary.h"

#include <QStringList>

namespace {

// Indexed by the value of Kind, so the order must follow the enum; a name left out shifts those
// after it and leaves a null pointer at the end, without a compile error. The macro only marks the
// words for translation, which listOf() looks up with tr().
constexpr const char *kindNames[MergeSummary::KindCount] = {
    QT_TRANSLATE_NOOP("MergeSummary", "tags"),
    QT_TRANSLATE_NOOP("MergeSummary", "collections"),
    QT_TRANSLATE_NOOP("MergeSummary", "rooms"),
    QT_TRANSLATE_NOOP("MergeSummary", "contacts"),
    QT_TRANSLATE_NOOP("MergeSummary", "packing lists"),
    QT_TRANSLATE_NOOP("MergeSummary", "locations"),
    QT_TRANSLATE_NOOP("MergeSummary", "items"),
    QT_TRANSLATE_NOOP("MergeSummary", "documents"),
    QT_TRANSLATE_NOOP("MergeSummary", "policies"),
    QT_TRANSLATE_NOOP("MergeSummary", "claims"),
    QT_TRANSLATE_NOOP("MergeSummary", "journal entries"),
    QT_TRANSLATE_NOOP("MergeSummary", "events"),
    QT_TRANSLATE_NOOP("MergeSummary", "loans"),
    QT_TRANSLATE_NOOP("MergeSummary", "trips"),
    QT_TRANSLATE_NOOP("MergeSummary", "monthly value records"),
    QT_TRANSLATE_NOOP("MergeSummary", "library documents"),
    QT_TRANSLATE_NOOP("MergeSummary", "liability categories"),
};

} // namespace

QString MergeSummary::listOf(const Counts &counts)
{
    QStringList parts;
    for (int kind = 0; kind < KindCount; ++kind) {
        // Zero counts are dropped: 2 tags and 1 item give "tags: 2, items: 1".
        if (counts[size_t(kind)] > 0)
            parts << tr("%1: %2").arg(tr(kindNames[kind])).arg(counts[size_t(kind)]);
    }
    return parts.isEmpty() ? tr("nothing") : parts.join(QStringLiteral(", "));
}

QString MergeSummary::text() const
{
    // Stands even when nothing was merged, as "Merged: nothing."
    QStringList lines{tr("Merged: %1.").arg(listOf(m_merged))};
    if (std::any_of(m_known.begin(), m_known.end(), [](qsizetype n) { return n > 0; }))
        lines << tr("Already in this household, so left out with their documents, policies "
                    "and claims: %1.")
                     .arg(listOf(m_known));
    if (std::any_of(m_never.begin(), m_never.end(), [](qsizetype n) { return n > 0; }))
        lines << tr("Never merged, left out: %1.").arg(listOf(m_never));
    // The document count only fills %n and picks the plural form: one document with two files
    // gives 1 and two names.
    if (!m_unmoved.isEmpty())
        lines << tr("%n document(s) were left out, since a file of theirs could not be moved "
                    "into the documents folder; their files: %1.",
                    nullptr, int(m_unmovedDocuments))
                     .arg(m_unmoved.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}
