#include "model/RecordTextCache.h"

#include "model/RecordReaderText.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QUtf8StringView>

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace RecordMapper::detail {

namespace {

// A power of two from 2^14 up to 2^21, about one slot for every 512 bytes of input. A text
// finds no slot once the four it may take are taken, and every record referring to it then
// holds a copy of its own: at one slot a kilobyte and two to a text, a third of the monthly
// values of 100,000 items kept their own copy of their item's identifier.
std::size_t slotCount(std::size_t inputBytes)
{
    std::size_t count = std::size_t(1) << 14;
    while (count < (std::size_t(1) << 21) && count * 512 < inputBytes)
        count *= 2;
    return count;
}

std::uint64_t word(const char *bytes)
{
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A hash for short texts, eight bytes a step; a text built to collide with another only
// loses its sharing, because a text is looked for in one cache line only.
std::uint64_t shortTextHash(const char *bytes, std::size_t length)
{
    constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = length * Mix;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8)
        hash = (hash ^ word(bytes + i)) * Mix + (hash >> 29);
    if (i < length) {
        // The last eight bytes, overlapping those hashed already; byte by byte when shorter.
        std::uint64_t tail = 0;
        if (length >= 8) {
            tail = word(bytes + length - 8);
        } else {
            for (; i < length; ++i)
                tail = tail << 8 | static_cast<unsigned char>(bytes[i]);
        }
        hash = (hash ^ tail) * Mix + (hash >> 29);
    }
    hash ^= hash >> 32;
    return hash * Mix;
}

std::uint32_t checkOf(std::uint64_t hash)
{
    return std::uint32_t(hash) | 1;
}

// Whether an ASCII text equals a stored one; only asked when the checks of their hashes
// match, which almost always means they are equal.
bool sameAsciiText(const QString &stored, const char *bytes, std::size_t length)
{
    if (std::size_t(stored.size()) != length)
        return false;
    const auto *chars = reinterpret_cast<const char16_t *>(stored.constData());
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= length; i += 8) {
        const __m128i wide =
            _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(word(bytes + i))), zero);
        const __m128i storedChars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, storedChars)) != 0xFFFF)
            return false;
    }
#endif
    for (; i < length; ++i) {
        if (chars[i] != static_cast<unsigned char>(bytes[i]))
            return false;
    }
    return true;
}

} // namespace

bool TextCache::sameText(const Slot &slot, const Pending &pending)
{
    const QUtf8StringView bytes(pending.bytes, qsizetype(pending.length));
    if (slot.identifier) {
        if (pending.ascii)
            return sameAsciiText(slot.text, pending.bytes, pending.length);
        return QAnyStringView::equal(slot.text, bytes);
    }
    const StoredText &stored = slot.stored;
    if (pending.ascii) {
        return !stored.isWide() && std::size_t(stored.size()) == pending.length &&
               std::memcmp(stored.latin1().data(), pending.bytes, pending.length) == 0;
    }
    return stored.visit([bytes](auto view) { return QAnyStringView::equal(view, bytes); });
}

void TextCache::Slot::clear()
{
    if (check == 0)
        return;
    if (identifier)
        std::destroy_at(&text);
    else
        std::destroy_at(&stored);
    check = 0;
}

void TextCache::Slot::hold(const QString &identifierText)
{
    clear();
    new (&text) QString(identifierText);
    identifier = true;
}

void TextCache::Slot::hold(const StoredText &other)
{
    clear();
    new (&stored) StoredText(other);
    identifier = false;
}

TextCache::ProbeTable::ProbeTable(std::size_t count)
{
    void *memory = ::mmap(nullptr, count * sizeof(Probe), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    m_probes = static_cast<Probe *>(memory);
    m_count = count;
    std::uninitialized_value_construct_n(m_probes, count);
}

TextCache::ProbeTable::~ProbeTable()
{
    std::destroy_n(m_probes, m_count);
    ::munmap(m_probes, m_count * sizeof(Probe));
}

TextCache::TextCache(std::size_t inputBytes) : m_probes(slotCount(inputBytes) / SlotsPerProbe) {}

const TextCache::Slot *TextCache::slotOf(std::uint64_t hash) const
{
    const std::uint32_t check = checkOf(hash);
    for (const Slot &slot : m_probes[(hash >> 32) & (m_probes.size() - 1)].entries) {
        if (slot.check == check)
            return &slot;
    }
    return nullptr;
}

bool TextCache::shares(const char *bytes, std::size_t length, const Tally *tally, bool &ascii) const
{
    // Long texts seldom repeat. After a first stretch, a field whose texts were found less
    // than one time in four is no longer looked up.
    if (length == 0 || length > MaxShared ||
        (tally && tally->lookups >= TallyTrial && tally->found * 4 < tally->lookups))
        return false;
    // Names of rooms, makers and conditions repeat in any language; damaged text is left to
    // the conversion that notes it.
    ascii = isAscii(bytes, length);
    return ascii || isValidUtf8(bytes, length);
}

template <typename Text>
void TextCache::assignBytes(Text &target, const char *bytes, std::size_t length, bool &damaged,
                            Tally *tally, Text *Pending::*targetOf)
{
    bool ascii = false;
    if (!shares(bytes, length, tally, ascii)) {
        if constexpr (std::is_same_v<Text, QString>)
            assign(target, textFromUtf8(bytes, length, damaged));
        else
            assign(target, storedTextFromUtf8(bytes, length, damaged));
        return;
    }
    Pending &pending = push();
    pending.*targetOf = &target;
    pending.tally = tally;
    startLookup(pending, bytes, length, ascii);
}

void TextCache::assign(QString &target, const char *bytes, std::size_t length, bool &damaged,
                       Tally *tally)
{
    assignBytes(target, bytes, length, damaged, tally, &Pending::target);
}

void TextCache::assign(StoredText &target, const char *bytes, std::size_t length, bool &damaged,
                       Tally *tally)
{
    assignBytes(target, bytes, length, damaged, tally, &Pending::storedTarget);
}

template <typename Text>
void TextCache::assignMade(Text &target, Text text, Text *Pending::*targetOf, Text Pending::*value)
{
    bool waits = false;
    for (std::size_t i = 0; i < m_count && !waits; ++i)
        waits = m_pending[(m_first + i) % Depth].*targetOf == &target;
    if (!waits) {
        target = std::move(text);
        return;
    }
    Pending &pending = push();
    pending.*targetOf = &target;
    pending.ready = true;
    pending.*value = std::move(text);
}

void TextCache::assign(QString &target, QString text)
{
    assignMade(target, std::move(text), &Pending::target, &Pending::text);
}

void TextCache::assign(StoredText &target, StoredText text)
{
    assignMade(target, std::move(text), &Pending::storedTarget, &Pending::stored);
}

void TextCache::append(QStringList &list, const char *bytes, std::size_t length, bool &damaged)
{
    bool ascii = false;
    if (!shares(bytes, length, nullptr, ascii)) {
        // Its place in the list is taken now, so it need not wait for those pending.
        list.append(textFromUtf8(bytes, length, damaged));
        return;
    }
    list.append(QString());
    Pending &pending = push();
    pending.list = &list;
    pending.index = list.size() - 1;
    startLookup(pending, bytes, length, ascii);
}

bool TextCache::isPending(const QStringList &list) const
{
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_pending[(m_first + i) % Depth].list == &list)
            return true;
    }
    return false;
}

void TextCache::settle()
{
    while (m_count > 0) {
        finish(m_pending[m_first]);
        m_first = (m_first + 1) % Depth;
        --m_count;
    }
}

TextCache::Pending &TextCache::push()
{
    if (m_count == Depth) {
        finish(m_pending[m_first]);
        m_first = (m_first + 1) % Depth;
        --m_count;
    }
    // The text handed over half the depth ago: its slot has come, now fetch the text in it.
    if (m_count >= Depth / 2) {
        const Pending &half = m_pending[(m_first + m_count - Depth / 2) % Depth];
        if (!half.ready) {
            if (const Slot *slot = slotOf(half.hash)) {
                // The characters, and the count of references just before them.
                if (slot->identifier) {
                    const auto *chars = reinterpret_cast<const char *>(slot->text.constData());
                    __builtin_prefetch(chars);
                    __builtin_prefetch(chars - sizeof(QArrayData));
                } else {
                    __builtin_prefetch(slot->stored.constData());
                }
            }
        }
    }
    Pending &pending = m_pending[(m_first + m_count) % Depth];
    ++m_count;
    // Its text was moved out when it was finished.
    pending.target = nullptr;
    pending.storedTarget = nullptr;
    pending.list = nullptr;
    pending.tally = nullptr;
    pending.ready = false;
    return pending;
}

void TextCache::startLookup(Pending &pending, const char *bytes, std::size_t length, bool ascii)
{
    std::memcpy(pending.bytes, bytes, length);
    pending.length = length;
    pending.ascii = ascii;
    pending.hash = shortTextHash(bytes, length);
    const auto *probe = reinterpret_cast<const char *>(&probeOf(pending.hash));
    __builtin_prefetch(probe, 1);
    __builtin_prefetch(probe + 64, 1);
}

void TextCache::finish(Pending &pending)
{
    if (pending.ready) {
        if (pending.storedTarget)
            *pending.storedTarget = std::move(pending.stored);
        else
            *pending.target = std::move(pending.text);
        return;
    }
    bool found = false;
    if (pending.storedTarget) {
        *pending.storedTarget = lookUpText(pending, found);
    } else {
        QString text = lookUpIdentifier(pending, found);
        if (pending.target)
            *pending.target = std::move(text);
        else
            (*pending.list)[pending.index] = std::move(text);
    }
    if (Tally *tally = pending.tally; tally && tally->lookups < TallyTrial) {
        ++tally->lookups;
        tally->found += found;
    }
}

TextCache::Slot *TextCache::slotFor(const Pending &pending, bool &found)
{
    const std::uint32_t check = checkOf(pending.hash);
    const bool identifier = !pending.storedTarget;
    Slot *free = nullptr;
    Slot *other = nullptr; // a slot that an identifier may take
    for (Slot &slot : probeOf(pending.hash).entries) {
        if (slot.check == check && slot.identifier == identifier && sameText(slot, pending)) {
            found = true;
            return &slot;
        }
        if (slot.check == 0) {
            // Slots are taken in order and never freed: no text follows a free one.
            free = &slot;
            break;
        }
        if (!slot.identifier && !other)
            other = &slot;
    }
    found = false;
    if (!free && identifier)
        free = other;
    return free;
}

QString TextCache::lookUpIdentifier(const Pending &pending, bool &found)
{
    Slot *slot = slotFor(pending, found);
    if (found)
        return slot->text;
    const QByteArrayView bytes(pending.bytes, qsizetype(pending.length));
    QString text = pending.ascii ? QString(QLatin1StringView(bytes)) : QString::fromUtf8(bytes);
    if (slot) {
        slot->hold(text);
        slot->check = checkOf(pending.hash);
    }
    return text;
}

StoredText TextCache::lookUpText(const Pending &pending, bool &found)
{
    Slot *slot = slotFor(pending, found);
    if (found)
        return slot->stored;
    const qsizetype length = qsizetype(pending.length);
    StoredText text = pending.ascii ? StoredText(QLatin1StringView(pending.bytes, length))
                                    : StoredText::fromValidUtf8(pending.bytes, length);
    if (slot) {
        slot->hold(text);
        slot->check = checkOf(pending.hash);
    }
    return text;
}

} // namespace RecordMapper::detail
