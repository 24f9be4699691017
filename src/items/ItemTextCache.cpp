/*
 * Folds the text of each record once and keeps the results end to end in one buffer, where a span
 * gives offset and length. An entry ties a record to its source text and span; it is found by list
 * position first and through a hash of records when that fails. lookup() adds and renews entries,
 * while peek() and checked() answer from what is there. followOrder() moves just the positions,
 * and settle() or settleInBackground() later lays entries and texts out in list order. A
 * background layout reads the members, so methods that change what it reads call join() first.
 */
#include "items/ItemTextCache.h"

#include "model/TextFolding.h"
#include "model/WalkInParts.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

QString ItemTextCache::fold(Form form, const QString &text)
{
    return form == Form::CaseFolded ? TextFolding::forSorting(text) : TextFolding::forSearch(text);
}

// Returns the span of the folded text, folding it if the cache has no current one. The span is an
// offset into the buffer: it survives growth of the buffer but not a new layout or compact(), so
// it has to be asked for again after those.
ItemTextCache::Span ItemTextCache::lookup(qsizetype position, const void *record,
                                          const StoredText &text)
{
    join();
    // A null text needs no entry. Its default span differs from that of an empty text, which is
    // present with length 0.
    if (text.isNull()) {
        noteChecked(position, true);
        return Span();
    }
    quint32 index = None;
    // A position past those known, while no lookup has needed the index, is taken for a new
    // record: a first pass over a list then builds no index at all. Should the record have an
    // entry after all, it is only folded once more.
    const bool fresh = position >= 0 && std::size_t(position) >= m_byPosition.size();
    // The position is a hint: the entry it leads to counts only if it belongs to this record.
    if (position >= 0 && !fresh) {
        index = m_byPosition[std::size_t(position)];
        if (index != None && m_entries[index].record != record)
            index = None;
    }
    if (index == None && (!fresh || m_indexed))
        index = indexOf(record);
    if (index != None) {
        const Entry &entry = m_entries[index];
        // The entry is current as long as its source shares with the record's text. Noting the
        // position spares the next lookup the hash.
        if (entry.source.sharesWith(text)) {
            if (position >= 0) {
                if (std::size_t(position) >= m_byPosition.size())
                    m_byPosition.resize(std::size_t(position) + 1, None);
                m_byPosition[std::size_t(position)] = index;
            }
            noteChecked(position, false);
            return entry.span;
        }
    }

    Span span;
    span.present = true;
    span.offset = quint32(m_buffer.size());
    const QLatin1StringView latin1 = text.isWide() ? QLatin1StringView() : text.latin1();
    // For plain ASCII the lowering below replaces fold() in both forms: "Lamp" becomes "lamp",
    // each capital raised by 32. A folding that did more to ASCII would have to be matched here.
    const bool ascii = !text.isWide() && std::all_of(latin1.begin(), latin1.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
    if (ascii) {
        // Plain text is lowered straight into the buffer.
        for (const char c : latin1) {
            const char16_t unit = static_cast<unsigned char>(c);
            m_buffer.push_back(unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit);
        }
    } else {
        const QString folded = fold(m_form, text.toString());
        const auto *units = reinterpret_cast<const char16_t *>(folded.constData());
        m_buffer.insert(m_buffer.end(), units, units + folded.size());
    }
    span.length = quint32(m_buffer.size() - span.offset);
    // A changed text goes to the end of the buffer and its old units become garbage. The entry
    // keeps its index, so m_byPosition and m_index still lead to it.
    if (index != None) {
        m_garbageUnits += m_entries[index].span.length;
        m_entries[index].source = text;
        m_entries[index].span = span;
    } else {
        index = quint32(m_entries.size());
        m_entries.push_back(Entry{record, text, span});
        if (m_indexed)
            m_index.insert(record, index);
    }
    if (position >= 0) {
        if (std::size_t(position) >= m_byPosition.size())
            m_byPosition.resize(std::size_t(position) + 1, None);
        m_byPosition[std::size_t(position)] = index;
    }
    noteChecked(position, false);
    return span;
}

// Tries the position alone, without the hash, folding or join(), so it can answer while a layout
// is under way. No value means that lookup() is needed, not that the text is null.
std::optional<ItemTextCache::Span> ItemTextCache::peek(qsizetype position, const void *record,
                                                       const StoredText &text) const
{
    if (text.isNull()) {
        noteChecked(position, true);
        return Span();
    }
    if (position < 0 || std::size_t(position) >= m_byPosition.size())
        return std::nullopt;
    const quint32 index = m_byPosition[std::size_t(position)];
    if (index == None)
        return std::nullopt;
    const Entry &entry = m_entries[index];
    if (entry.record != record || !entry.source.sharesWith(text))
        return std::nullopt;
    noteChecked(position, false);
    return entry.span;
}

// Answers without the record's text, from the mark an earlier lookup() or peek() left. It compares
// the record but not the text, so a text changed since then goes unnoticed until lookup() passes
// the position again.
std::optional<ItemTextCache::Span> ItemTextCache::checked(qsizetype position,
                                                          const void *record) const
{
    if (!record || position < 0 || std::size_t(position) >= m_checks.size())
        return std::nullopt;
    switch (m_checks[std::size_t(position)]) {
    case Null:
        return Span();
    case Current: {
        const quint32 index = std::size_t(position) < m_byPosition.size()
                                  ? m_byPosition[std::size_t(position)]
                                  : None;
        if (index == None || m_entries[index].record != record)
            return std::nullopt;
        return m_entries[index].span;
    }
    default:
        return std::nullopt;
    }
}

bool ItemTextCache::isChecked(qsizetype position, const void *record) const
{
    return checked(position, record).has_value();
}

// To be called before readers run side by side, and again after followOrder() or a full trim(),
// which clear the marks. Without room for a position its mark is dropped and checked() finds
// nothing there.
void ItemTextCache::prepareChecks(qsizetype positions)
{
    if (m_checks.size() < std::size_t(positions))
        m_checks.resize(std::size_t(positions));
}

void ItemTextCache::noteChecked(qsizetype position, bool null) const
{
    // Only within the room made beforehand: readers side by side never grow it.
    if (position >= 0 && std::size_t(position) < m_checks.size())
        m_checks[std::size_t(position)] = null ? Null : Current;
}

quint32 ItemTextCache::indexOf(const void *record)
{
    // Built on first need from the entries. When a record has two, the later one wins; lookup()
    // still compares its source.
    if (!m_indexed) {
        m_index.reserve(qsizetype(m_entries.size()));
        for (quint32 i = 0; i < quint32(m_entries.size()); ++i)
            m_index.insert(m_entries[i].record, i);
        m_indexed = true;
    }
    return m_index.value(record, None);
}

void ItemTextCache::followOrder(const std::vector<int> &order)
{
    join();
    // Position i takes the entry index formerly at order[i]; entries and buffer stay where they
    // are. Positions that had no entry stay without one.
    std::vector<quint32> moved(order.size(), None);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = std::size_t(order[i]);
        if (from < m_byPosition.size())
            moved[i] = m_byPosition[from];
    }
    m_byPosition.swap(moved);
    // The marks belong to the former positions.
    m_checks.clear();
    // A few records moved, as when one is renamed, leave the others in the order they lie in.
    std::size_t jumps = 0;
    // Counts neighbours whose entries don't follow each other. Moving one record among 160 makes
    // about 3 jumps, below the limit of 10, while a full re-sort goes far beyond it.
    for (std::size_t i = 1; i < m_byPosition.size(); ++i)
        jumps += m_byPosition[i] != m_byPosition[i - 1] + 1;
    m_scattered = jumps > m_byPosition.size() / 16;
}

void ItemTextCache::settle()
{
    join();
    if (!m_scattered)
        return;
    m_scattered = false;
    Layout layout = laidOut(Laying::HereSideBySide);
    take(layout);
}

// Until join() takes the layout in, the worker reads this object's entries, positions and buffer,
// so nothing may change them. The pool must last until then too, since join() hands it the former
// layout.
void ItemTextCache::settleInBackground(QThreadPool &pool)
{
    join();
    if (!m_scattered)
        return;
    m_scattered = false;
    m_pool = &pool;
    // The worker's own part alone: the pool decides how many threads take the window's cores.
    m_layingOut = QtConcurrent::run(&pool, [this] { return laidOut(Laying::OnAWorker); });
}

void ItemTextCache::join()
{
    if (!m_layingOut)
        return;
    // Waits if the worker isn't done. The marks in m_checks stay good, because each position still
    // leads to the same entry under its new index.
    Layout layout = m_layingOut->takeResult();
    m_layingOut.reset();
    take(layout);
    // The former layout holds a reference to every text: letting go of them all reaches into
    // memory all over, which the worker does instead.
    m_pool->start([former = std::move(layout)] { Q_UNUSED(former) });
}

ItemTextCache::Layout ItemTextCache::laidOut(Laying laying)
{
    // A pass over a large list that reaches its texts in scattered order waits on memory for
    // nearly every one; laid out front to back, the same pass reads the cache as a stream.
    const std::size_t count = m_entries.size();
    // `moved` gives the new index of an old entry and `from` the old index of a new one. With
    // positions {2, 0} and three entries, `from` is {2, 0, 1}, `moved` is {1, 2, 0} and the
    // positions become {0, 1}.
    std::vector<quint32> moved(count, None);
    std::vector<quint32> from;
    from.reserve(count);
    const auto take = [&](quint32 index) {
        moved[index] = quint32(from.size());
        from.push_back(index);
    };
    Layout layout;
    layout.byPosition = m_byPosition;
    for (quint32 &index : layout.byPosition) {
        if (index == None)
            continue;
        // An entry that two positions share is placed once.
        if (moved[index] == None)
            take(index);
        index = moved[index];
    }
    // Entries without a position go last instead of being dropped, as their records can still be
    // found through the hash.
    for (quint32 index = 0; index < quint32(count); ++index) {
        if (moved[index] == None)
            take(index);
    }
    // Running sums of the lengths: 4, 3 and 5 units give the offsets 0, 4, 7 and 12. Garbage lies
    // in no entry's span and so isn't carried over.
    std::vector<quint32> offsets(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i)
        offsets[i + 1] = offsets[i] + m_entries[from[i]].span.length;

    // Each part moves or copies its own entries and their texts: the parts share nothing they
    // write. A worker only reads the cache, which goes on answering meanwhile.
    layout.entries.resize(count);
    layout.buffer.resize(offsets[count]);
    const auto lay = [&](std::size_t, PartRange part) {
        for (qsizetype i = part.begin; i < part.end; ++i) {
            Entry &entry = m_entries[from[std::size_t(i)]];
            const char16_t *text = m_buffer.data() + entry.span.offset;
            std::copy(text, text + entry.span.length,
                      layout.buffer.data() + offsets[std::size_t(i)]);
            Entry &laid = layout.entries[std::size_t(i)];
            // The worker has to copy, because readers still use the entries. The call in place
            // moves them out, so settle() must take() the result at once.
            if (laying == Laying::OnAWorker)
                laid = entry;
            else
                laid = std::move(entry);
            laid.span.offset = offsets[std::size_t(i)];
        }
    };
    if (laying == Laying::HereSideBySide)
        walkParts(partsOf(qsizetype(count), 16384), lay);
    else
        lay(0, PartRange{0, qsizetype(count)});
    return layout;
}

void ItemTextCache::take(Layout &layout)
{
    // Swapping leaves the former layout with the caller to release. Entries and positions have to
    // change together, as the indexes fit just their own layout.
    m_entries.swap(layout.entries);
    m_buffer.swap(layout.buffer);
    m_byPosition.swap(layout.byPosition);
    m_garbageUnits = 0;
    // Rebuilt on first need.
    m_index.clear();
    m_indexed = false;
}

ItemTextCache::ItemTextCache(const ItemTextCache &other) : m_form(other.m_form)
{
    *this = other;
}

ItemTextCache::ItemTextCache(ItemTextCache &&other) noexcept : m_form(other.m_form)
{
    *this = std::move(other);
}

ItemTextCache &ItemTextCache::operator=(const ItemTextCache &other)
{
    if (this == &other)
        return *this;
    // A worker may still be reading the members about to be overwritten.
    join();
    // The other's layout as it stands: a layout under way there only reads it.
    m_form = other.m_form;
    m_entries = other.m_entries;
    m_index = other.m_index;
    m_indexed = other.m_indexed;
    m_byPosition = other.m_byPosition;
    m_checks = other.m_checks;
    m_buffer = other.m_buffer;
    m_garbageUnits = other.m_garbageUnits;
    // `other` is const and can't be joined. Its flag was cleared when its layout began, so the
    // copy, which has the old order, is marked scattered again.
    m_scattered = other.m_scattered || other.m_layingOut.has_value();
    return *this;
}

ItemTextCache &ItemTextCache::operator=(ItemTextCache &&other) noexcept
{
    if (this == &other)
        return *this;
    join();
    // The worker of `other` reads through that object, whose vectors are about to be moved away.
    other.join();
    m_form = other.m_form;
    m_entries = std::move(other.m_entries);
    m_index = std::move(other.m_index);
    m_indexed = other.m_indexed;
    m_byPosition = std::move(other.m_byPosition);
    m_checks = std::move(other.m_checks);
    m_buffer = std::move(other.m_buffer);
    m_garbageUnits = other.m_garbageUnits;
    m_scattered = other.m_scattered;
    return *this;
}

ItemTextCache::~ItemTextCache()
{
    // The worker holds `this`, so the members must outlast it; its result is dropped.
    if (m_layingOut)
        m_layingOut->waitForFinished();
}

// `units` is the expected length per record, not the total.
void ItemTextCache::reserve(qsizetype records, qsizetype units)
{
    join();
    m_entries.reserve(std::size_t(records));
    m_byPosition.reserve(std::size_t(records));
    m_buffer.reserve(std::size_t(records * units));
}

void ItemTextCache::trim(qsizetype liveRecords)
{
    join();
    // Entries aren't removed one by one when records go, so too many of them empties the whole
    // cache: with 1000 live records, more than 3024 entries. Later lookups fold the texts again.
    if (qsizetype(m_entries.size()) > 2 * liveRecords + 1024) {
        m_entries.clear();
        m_index.clear();
        m_indexed = false;
        m_byPosition.clear();
        m_checks.clear();
        m_buffer.clear();
        m_buffer.shrink_to_fit();
        m_garbageUnits = 0;
        return;
    }
    if (m_byPosition.size() > std::size_t(liveRecords))
        m_byPosition.resize(std::size_t(liveRecords));
    if (m_checks.size() > std::size_t(liveRecords))
        m_checks.resize(std::size_t(liveRecords));
    // A buffer of 10000 units is compacted from 5001 garbage units on; small amounts aren't worth
    // the copying.
    if (m_garbageUnits > 4096 && m_garbageUnits > m_buffer.size() / 2)
        compact();
}

void ItemTextCache::compact()
{
    std::vector<char16_t> compacted;
    compacted.reserve(m_buffer.size() - m_garbageUnits);
    // Entries keep their indexes, so positions and hash stay valid and only the offsets change.
    // The texts come to lie in entry order, whatever their order in the old buffer.
    for (Entry &entry : m_entries) {
        const auto begin = m_buffer.begin() + entry.span.offset;
        entry.span.offset = quint32(compacted.size());
        compacted.insert(compacted.end(), begin, begin + entry.span.length);
    }
    m_buffer.swap(compacted);
    m_garbageUnits = 0;
}
