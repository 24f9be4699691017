#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

class Record;

// Where a read puts the next record of one class. A file holds millions of small records, and
// an allocation and a control block of each one's own cost a quarter of its size: so a read
// makes them many to one block. Each record's pointer shares the ownership of its block, so a
// record stays valid as long as anyone holds it, and a block goes with its last record.
struct RecordBlockCursor
{
    std::shared_ptr<void> owner;
    void *block = nullptr;
    std::size_t left = 0;
    std::size_t made = 0;
};

template <typename T> class RecordBlock
{
public:
    explicit RecordBlock(std::size_t capacity)
        : m_storage(std::make_unique_for_overwrite<Storage[]>(capacity))
    {
    }
    RecordBlock(const RecordBlock &) = delete;
    RecordBlock &operator=(const RecordBlock &) = delete;
    ~RecordBlock()
    {
        while (m_count > 0)
            std::destroy_at(at(--m_count));
    }

    // The caller keeps count of the capacity.
    T *emplace()
    {
        T *record = std::construct_at(reinterpret_cast<T *>(&m_storage[m_count]));
        ++m_count;
        return record;
    }

private:
    struct alignas(T) Storage
    {
        std::byte bytes[sizeof(T)];
    };

    T *at(std::size_t index) { return std::launder(reinterpret_cast<T *>(&m_storage[index])); }

    std::unique_ptr<Storage[]> m_storage;
    std::size_t m_count = 0;
};

// A new record of class T in the cursor's block. Blocks grow with the records made, up to
// 64 KiB, so that a small file wastes little in its last, partly filled blocks.
template <typename T> std::shared_ptr<Record> makeInBlock(RecordBlockCursor &cursor)
{
    constexpr std::size_t MostPerBlock =
        std::max<std::size_t>(1, (std::size_t(64) << 10) / sizeof(T));
    if (cursor.left == 0) {
        const std::size_t capacity = std::min(std::max<std::size_t>(cursor.made, 4), MostPerBlock);
        auto block = std::make_shared<RecordBlock<T>>(capacity);
        cursor.block = block.get();
        cursor.owner = std::move(block);
        cursor.left = capacity;
    }
    T *record = static_cast<RecordBlock<T> *>(cursor.block)->emplace();
    --cursor.left;
    ++cursor.made;
    return std::shared_ptr<Record>(cursor.owner, record);
}
