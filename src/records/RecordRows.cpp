/*
 * Does the work under the RecordRows template that needs no record type, and makes the tables'
 * total and tooltip texts. Searching and sorting fold differently: fold() is the search folding,
 * while appendCaseFolded() evens out case only. For a text sort the template appends the folded
 * texts to one buffer, and sortFoldedTexts() answers positions, which the template then uses to
 * move the records. The generation counters feed the stamps that tell a reload whether an earlier
 * order still holds.
 */
#include "records/RecordRows.h"

#include "model/CurrencyFormatter.h"
#include "model/FoldedTextCompare.h"
#include "model/RecordListLocks.h"
#include "model/RepeatSchedule.h"
#include "model/Store.h"
#include "model/TextFolding.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace RecordRowsDetail {

QString fold(const QString &text)
{
    return TextFolding::forSearch(text);
}

bool containsFolded(const QString &field, const QString &foldedSearch)
{
    // `foldedSearch` has to come from fold() already; only the field is folded here.
    if (field.isEmpty())
        return false;
    return fold(field).contains(foldedSearch);
}

bool containsFolded(const StoredText &field, const QString &foldedSearch)
{
    if (field.isEmpty())
        return false;
    return fold(field.toString()).contains(foldedSearch);
}

void appendCaseFolded(const StoredText &text, std::vector<char16_t> &out)
{
    if (text.isWide()) {
        appendCaseFolded(text.toString(), out);
        return;
    }
    const QLatin1StringView units = text.latin1();
    const std::size_t start = out.size();
    out.resize(start + std::size_t(units.size()));
    char16_t *to = out.data() + start;
    // Gathers the bits of all units, so one test after the loop tells whether any was beyond
    // ASCII. "Ab" gives 0x41 | 0x62 = 0x63 and stays; an "É" (0xC9) reaches 0x80, and the text is
    // cut off again and folded by Qt.
    unsigned char bits = 0;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const auto unit = static_cast<unsigned char>(units.data()[i]);
        bits |= unit;
        to[i] = unit >= 'A' && unit <= 'Z' ? char16_t(unit + 32) : unit;
    }
    if (bits >= 0x80) {
        out.resize(start);
        appendCaseFolded(text.toString(), out);
    }
}

void appendCaseFolded(const QString &text, std::vector<char16_t> &out)
{
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()));
    char16_t *to = out.data() + start;
    const auto *from = reinterpret_cast<const char16_t *>(text.utf16());
    char16_t bits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = from[i];
        bits |= unit;
        to[i] = unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit;
    }
    if (bits < 0x80)
        return;
    // Beyond ASCII the folding may pair surrogates: Qt's own folding does it right.
    out.resize(start);
    const QString folded = text.toCaseFolded();
    out.insert(out.end(), folded.utf16(), folded.utf16() + folded.size());
}

std::vector<qsizetype> sortFoldedTexts(const std::vector<FoldedText> &texts,
                                       const std::vector<char16_t> &buffer, bool ascending)
{
    struct Keyed
    {
        // Compared first as a plain number; the whole texts in the buffer are read only when two
        // prefixes are equal.
        quint64 prefix;
        const FoldedText *text;
    };
    const char16_t *base = buffer.data();
    std::vector<Keyed> keys;
    keys.reserve(texts.size());
    for (const FoldedText &text : texts)
        keys.push_back({foldedPrefix(base + text.offset, text.length), &text});
    sortInParts(keys, [ascending, base](const Keyed &a, const Keyed &b) {
        int c = a.prefix < b.prefix ? -1 : (b.prefix < a.prefix ? 1 : 0);
        if (c == 0)
            c = compareFolded(base + a.text->offset, a.text->length, base + b.text->offset,
                              b.text->length);
        if (c != 0)
            return ascending == (c < 0);
        // Equal texts keep their former order in both directions. For "b", "a", "b" the answer is
        // 1, 0, 2 ascending and 0, 2, 1 descending.
        return a.text->index < b.text->index;
    });
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const Keyed &key : keys)
        order.push_back(key.text->index);
    return order;
}

int compareText(const QString &a, const QString &b)
{
    // A null text comes before any other, even an empty one: null against "x" gives 0 - 1 = -1,
    // and two nulls give 0.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    return QString::compare(a, b, Qt::CaseInsensitive);
}

int compareText(const StoredText &a, const StoredText &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    return a.compare(b, Qt::CaseInsensitive);
}

int compareDate(const QDateTime &a, const QDateTime &b)
{
    // An invalid date comes before a valid one, and two invalid ones are equal, which keeps the
    // order consistent for sorting.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid() ? 0 : (a.isValid() ? 1 : -1);
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumber(const Number &a, const Number &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value() ? 0 : (a ? 1 : -1);
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

void fillMissingNextDate(ItemEvent &event)
{
    if (event.nextDate.isNull())
        event.nextDate = RepeatSchedule::GetNextEventInstanceFromDate(
            event.date, intValue(event.repeatPeriod), event.repeats);
}

quint64 storeGeneration()
{
    return Store::shared().saveGeneration();
}

quint64 documentEdits()
{
    return Store::shared().documentEdits();
}

void fillMissingDateAdded(const QList<std::shared_ptr<ItemDocument>> &documents)
{
    // The edit is noted only when a date was really set. Noting changes the documents' generation,
    // so the next reload walks the list again; doing it each time would make the kept order and
    // owner index useless.
    bool filled = false;
    for (const auto &document : documents) {
        if (document && document->dateAdded.isNull()) {
            document->dateAdded = Clock::current().now();
            filled = true;
        }
    }
    // A list sorted by date may have to move them.
    if (filled)
        Store::shared().noteDocumentsEdited();
}

} // namespace RecordRowsDetail

namespace RecordRowsTexts {

QString journalTotal(const QList<std::shared_ptr<JournalEntry>> &rows)
{
    double sum = 0.0;
    for (const auto &entry : rows) {
        // Null entries are skipped, and the sum covers just the rows passed in.
        if (entry && entry->amount)
            sum += *entry->amount;
    }
    return QCoreApplication::translate("RecordRowsTexts", "Total amount paid:    %1")
        .arg(CurrencyFormatter::currencyFormattedString(sum, false));
}

QString documentSortToolTip(int key)
{
    // The keys of these tooltips have to match sortField() of the same kind in RecordTraits.
    return key == 0 ? QCoreApplication::translate("RecordRows", "Sort by name")
                    : QCoreApplication::translate("RecordRows", "Sort by 'document added' date");
}

QString journalSortToolTip(int key)
{
    switch (key) {
    case 0:
        return QCoreApplication::translate("RecordRows", "Sort by name");
    case 1:
        return QCoreApplication::translate("RecordRows", "Sort by date");
    // Any other key means the amount, as in the journal's sortField().
    default:
        return QCoreApplication::translate("RecordRows", "Sort by amount");
    }
}

QString insuranceSortToolTip(int key)
{
    switch (key) {
    case 0:
        return QCoreApplication::translate("RecordRows", "Sort by insurance company name");
    case 1:
        return QCoreApplication::translate("RecordRows", "Sort by policy expiry date");
    default:
        // Keys past 1 have no sort field for policies either.
        return QString();
    }
}

QString claimSortToolTip(int key)
{
    switch (key) {
    case 0:
        return QCoreApplication::translate("RecordRows", "Sort by claim title");
    case 1:
        return QCoreApplication::translate("RecordRows", "Sort by claim date");
    default:
        return QString();
    }
}

} // namespace RecordRowsTexts

std::shared_ptr<ItemDocument>
selectedDocumentAfterReload(const std::shared_ptr<ItemDocument> &kept, const QString &ownerID,
                            const QList<std::shared_ptr<ItemDocument>> &rows)
{
    // Only the owner is compared, not the rows, so a document the search filtered out stays
    // selected. Without a kept one, empty rows give null.
    if (kept && kept->itemID == ownerID)
        return kept;
    return rows.isEmpty() ? nullptr : rows.first();
}
