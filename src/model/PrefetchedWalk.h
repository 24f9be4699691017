#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

// Asks for every cache line of [begin, end): a member may lie across two lines, and one line
// read late stalls a walk as much as the whole member would.
inline void prefetchSpan(const void *begin, const void *end)
{
    const auto *first = static_cast<const char *>(begin);
    const auto *last = static_cast<const char *>(end) - 1;
    for (const char *at = first; at < last; at += 64)
        __builtin_prefetch(at);
    __builtin_prefetch(last);
}

// Asks for the lines of a member: a text's or list's pointer and size.
template <typename T> void prefetchMember(const T &member)
{
    prefetchSpan(&member, &member + 1);
}

// Walks a store list of a hundred thousand records, which lie scattered over the heap, in
// batches: each batch's records, then what each points to that the walk reads (the characters
// of a text, a member further down the record), are asked of the memory before any is read,
// so that the fetches overlap instead of following one another. `reads` gives that address
// for a record; `visit` gets the records in order, null ones left out, and their positions
// when it takes them. This one walks the positions [from, to) only.
template <typename T, typename Reads, typename Visit>
void walkPrefetched(const QList<std::shared_ptr<T>> &records, qsizetype from, qsizetype to,
                    Reads reads, Visit visit)
{
    constexpr qsizetype batch = 64;
    for (qsizetype base = from; base < to; base += batch) {
        const qsizetype end = std::min(to, base + batch);
        for (qsizetype i = base; i < end; ++i)
            __builtin_prefetch(records[i].get());
        for (qsizetype i = base; i < end; ++i) {
            if (const T *record = records[i].get())
                __builtin_prefetch(reads(*record));
        }
        for (qsizetype i = base; i < end; ++i) {
            if (const T *record = records[i].get()) {
                if constexpr (std::is_invocable_v<Visit, const T &, qsizetype>)
                    visit(*record, i);
                else
                    visit(*record);
            }
        }
    }
}

// The same over the whole list.
template <typename T, typename Reads, typename Visit>
void walkPrefetched(const QList<std::shared_ptr<T>> &records, Reads reads, Visit visit)
{
    walkPrefetched(records, 0, records.size(), reads, visit);
}

// A record's text as a key of a standard hash container, viewing the record's characters.
inline std::u16string_view textKey(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

// A quick hash of such a key, four characters at a time: the container compares the texts
// anyway, so it needs spread rather than strength, and it hashes every record of a walk.
struct TextKeyHash
{
    std::size_t operator()(std::u16string_view text) const noexcept
    {
        constexpr quint64 multiplier = 0x9E3779B97F4A7C15ull;
        quint64 hash = quint64(text.size()) * multiplier;
        std::size_t i = 0;
        for (; i + 4 <= text.size(); i += 4) {
            quint64 word;
            std::memcpy(&word, text.data() + i, sizeof word);
            hash = (hash ^ word) * multiplier;
        }
        for (; i < text.size(); ++i)
            hash = (hash ^ text[i]) * multiplier;
        return std::size_t(hash ^ (hash >> 32));
    }
};
