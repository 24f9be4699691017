#pragma once

#include "model/StoredText.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

namespace RecordMapper::detail {

// The texts a read puts into records. A text standing many times in a file (an identifier that
// records refer to, a tag name, a condition) is converted once and its storage shared.
//
// In a large file nearly every lookup of a shared text misses the processor's caches twice,
// once for its slot and once for the text compared and shared; that was a third of a read. So
// a text is set a few texts after it is handed over: its slot, then its text, are fetched
// meanwhile. Texts are set in the order they were handed over, so that of two values for one
// field the later is kept. Until settle(), a pending text's field and list must stay where
// they are.
class TextCache
{
public:
    // How often the texts of one field were found already there. A field whose texts seldom
    // repeat (a serial number, a file path) stops being looked up: its lookups would be cache
    // misses too, and its texts would take slots that identifiers need.
    struct Tally
    {
        std::uint32_t lookups = 0;
        std::uint32_t found = 0;
    };

    // `inputBytes`, the size of the text to read, sets the number of slots: enough that
    // every record of a large file can share its identifier with those that refer to it.
    explicit TextCache(std::size_t inputBytes);

    // Sets the identifier `target` to the text of UTF-8 bytes, as textFromUtf8. Identifiers
    // are always looked up: they repeat only in the records that refer to them, often far
    // later in the file.
    void assign(QString &target, const char *bytes, std::size_t length, bool &damaged,
                Tally *tally);
    // Sets the text `target` to the text of UTF-8 bytes, as storedTextFromUtf8; it is looked
    // up while its field's `tally` finds it worth it.
    void assign(StoredText &target, const char *bytes, std::size_t length, bool &damaged,
                Tally *tally);
    // Sets `target` to a text made otherwise, after those pending.
    void assign(QString &target, QString text);
    void assign(StoredText &target, StoredText text);
    // Appends the text of UTF-8 bytes to `list`.
    void append(QStringList &list, const char *bytes, std::size_t length, bool &damaged);

    // Whether a text is yet to be set into `list`.
    bool isPending(const QStringList &list) const;
    // Sets every pending text.
    void settle();

private:
    // A text with a check of its hash beside it, two to a cache line: a probe reads a pair of
    // lines, fetched together, and only a matching check reads the text itself. A zero check
    // marks a free slot.
    struct Slot
    {
        Slot() {}
        Slot(const Slot &) = delete;
        Slot &operator=(const Slot &) = delete;
        ~Slot() { clear(); }

        // Takes a text in place of the one it holds.
        void hold(const QString &identifier);
        void hold(const StoredText &other);
        void clear();

        std::uint32_t check = 0;
        // Identifiers take the slot of another text when their four are taken: they are what
        // repeats most, in the records that refer to them.
        bool identifier = false;
        // A taken slot holds an identifier's `text` or another text's `stored`; a free one
        // holds neither.
        union {
            QString text;
            StoredText stored;
        };
    };
    static constexpr std::size_t SlotsPerProbe = 4;
    struct alignas(128) Probe
    {
        std::array<Slot, SlotsPerProbe> entries;
    };

    static constexpr std::size_t MaxShared = 64;
    static constexpr std::uint32_t TallyTrial = 256;

    struct Pending
    {
        // An identifier, a text, or, when both are null, the element at `index` of `list`.
        QString *target = nullptr;
        StoredText *storedTarget = nullptr;
        QStringList *list = nullptr;
        qsizetype index = 0;
        Tally *tally = nullptr;
        bool ready = false; // `text` or `stored` is the value; otherwise it is looked up
        bool ascii = false;
        QString text;
        StoredText stored;
        std::uint64_t hash = 0;
        std::size_t length = 0;
        char bytes[MaxShared];
    };

    // How many texts a lookup waits for; the text is fetched halfway.
    static constexpr std::size_t Depth = 8;

    // Whether the text of `bytes` is looked up; sets `ascii` when it is.
    bool shares(const char *bytes, std::size_t length, const Tally *tally, bool &ascii) const;
    template <typename Text>
    void assignBytes(Text &target, const char *bytes, std::size_t length, bool &damaged,
                     Tally *tally, Text *Pending::*targetOf);
    template <typename Text>
    void assignMade(Text &target, Text text, Text *Pending::*targetOf, Text Pending::*value);
    Pending &push();
    void startLookup(Pending &pending, const char *bytes, std::size_t length, bool ascii);
    void finish(Pending &pending);
    // The slot holding the pending text, or the slot it is to take, or null.
    Slot *slotFor(const Pending &pending, bool &found);
    QString lookUpIdentifier(const Pending &pending, bool &found);
    StoredText lookUpText(const Pending &pending, bool &found);
    static bool sameText(const Slot &slot, const Pending &pending);

    // The slots, in memory mapped for the read alone. Taken from the heap, they would leave a
    // hole of tens of megabytes there that stays resident after the read when the heap grows
    // in large steps, as the application's does.
    class ProbeTable
    {
    public:
        explicit ProbeTable(std::size_t count);
        ProbeTable(const ProbeTable &) = delete;
        ProbeTable &operator=(const ProbeTable &) = delete;
        ~ProbeTable();

        Probe &operator[](std::size_t index) { return m_probes[index]; }
        const Probe &operator[](std::size_t index) const { return m_probes[index]; }
        std::size_t size() const { return m_count; }

    private:
        Probe *m_probes = nullptr;
        std::size_t m_count = 0;
    };

    Probe &probeOf(std::uint64_t hash) { return m_probes[(hash >> 32) & (m_probes.size() - 1)]; }
    const Slot *slotOf(std::uint64_t hash) const;

    ProbeTable m_probes;
    std::array<Pending, Depth> m_pending;
    std::size_t m_first = 0; // the oldest pending text
    std::size_t m_count = 0;
};

} // namespace RecordMapper::detail
