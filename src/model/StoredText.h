#pragma once

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>

#include <atomic>
#include <cstdint>
#include <utility>

// A text a record stores: one pointer to a shared, immutable block of its code units, in
// Latin-1 when every unit fits and in UTF-16 otherwise. Most stored texts are short and
// Latin-1, and a QString would hold each in twice the bytes behind a header three times the
// size. Copies share the block, safely across threads. A missing text is null and differs
// from an empty one, as with QString; they compare equal, as with QString.
class StoredText
{
public:
    StoredText() noexcept = default;
    StoredText(const QString &text) : StoredText(QStringView(text)) {}
    StoredText(QStringView text);
    StoredText(QLatin1StringView text);
    // As QString reads a literal: UTF-8.
    StoredText(const char *utf8) : StoredText(QString::fromUtf8(utf8)) {}
    StoredText(const StoredText &other) noexcept : m_block(other.m_block) { retain(); }
    StoredText(StoredText &&other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    ~StoredText() { release(); }

    StoredText &operator=(const StoredText &other) noexcept
    {
        StoredText copy(other);
        swap(copy);
        return *this;
    }
    StoredText &operator=(StoredText &&other) noexcept
    {
        StoredText moved(std::move(other));
        swap(moved);
        return *this;
    }
    void swap(StoredText &other) noexcept { std::swap(m_block, other.m_block); }

    // The text of well-formed UTF-8 (see isValidUtf8 of the reader), converted without a
    // detour through UTF-16.
    static StoredText fromValidUtf8(const char *bytes, qsizetype length);

    bool isNull() const { return !m_block; }
    bool isEmpty() const { return size() == 0; }
    qsizetype size() const { return m_block ? qsizetype(m_block->size & SizeMask) : 0; }
    // Whether the units are UTF-16; otherwise they are Latin-1.
    bool isWide() const { return m_block && (m_block->size & WideFlag); }
    // The units; latin1() when not wide, utf16() when wide.
    QLatin1StringView latin1() const
    {
        return QLatin1StringView(m_block ? m_block->units() : "", size());
    }
    QStringView utf16() const
    {
        return QStringView(reinterpret_cast<const char16_t *>(m_block->units()), size());
    }
    // The units, whose address stands for the text while the block lives; null for a null text.
    const void *constData() const { return m_block ? m_block->units() : nullptr; }
    // Calls `f` with a QLatin1StringView or a QStringView of the units.
    template <typename F> decltype(auto) visit(F &&f) const
    {
        if (isWide())
            return f(utf16());
        return f(latin1());
    }

    // Whether both hold the one block: then they are the same text, without a look at it.
    bool sharesWith(const StoredText &other) const { return m_block == other.m_block; }

    // As QString::compare, without converting either text.
    int compare(const StoredText &other, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return visit([&other, cs](auto a) {
            return other.visit([a, cs](auto b) { return a.compare(b, cs); });
        });
    }

    QString toString() const;
    operator QString() const { return toString(); }

    // As QString compares: by units, a null text equal to an empty one.
    friend bool operator==(const StoredText &a, const StoredText &b) noexcept;
    friend bool operator!=(const StoredText &a, const StoredText &b) noexcept { return !(a == b); }
    friend bool operator==(const StoredText &a, QStringView b) noexcept
    {
        return a.visit([b](auto view) { return view == b; });
    }
    friend bool operator==(const StoredText &a, QLatin1StringView b) noexcept
    {
        return a.visit([b](auto view) { return view == b; });
    }
    friend bool operator==(const StoredText &a, const QString &b) noexcept
    {
        return a == QStringView(b);
    }
    friend bool operator!=(const StoredText &a, QStringView b) noexcept { return !(a == b); }
    friend bool operator!=(const StoredText &a, QLatin1StringView b) noexcept { return !(a == b); }
    friend bool operator!=(const StoredText &a, const QString &b) noexcept { return !(a == b); }
    friend bool operator==(QStringView a, const StoredText &b) noexcept { return b == a; }
    friend bool operator==(QLatin1StringView a, const StoredText &b) noexcept { return b == a; }
    friend bool operator==(const QString &a, const StoredText &b) noexcept { return b == a; }
    friend bool operator!=(QStringView a, const StoredText &b) noexcept { return !(b == a); }
    friend bool operator!=(QLatin1StringView a, const StoredText &b) noexcept { return !(b == a); }
    friend bool operator!=(const QString &a, const StoredText &b) noexcept { return !(b == a); }
    // A literal, read as UTF-8.
    friend bool operator==(const StoredText &a, const char *utf8) noexcept
    {
        return a.visit(
            [utf8](auto view) { return QAnyStringView::equal(view, QUtf8StringView(utf8)); });
    }
    friend bool operator!=(const StoredText &a, const char *utf8) noexcept { return !(a == utf8); }

    // Equal to qHash of the text as a QString.
    friend size_t qHash(const StoredText &text, size_t seed = 0) { return text.hash(seed); }

private:
    static constexpr std::uint32_t WideFlag = 0x80000000u;
    static constexpr std::uint32_t SizeMask = 0x7FFFFFFFu;

    // The count of references, the size with the wide flag, then the units. The empty text's
    // block is never freed and its count never touched.
    struct Block
    {
        std::atomic<int> references;
        std::uint32_t size;
        char *units() { return reinterpret_cast<char *>(this + 1); }
        const char *units() const { return reinterpret_cast<const char *>(this + 1); }
    };
    static_assert(sizeof(Block) == 8);

    size_t hash(size_t seed) const;
    static Block *allocate(qsizetype size, bool wide);
    static Block *emptyBlock();
    void retain() const noexcept
    {
        if (m_block && m_block->references.load(std::memory_order_relaxed) >= 0)
            m_block->references.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept;

    Block *m_block = nullptr;
};

static_assert(sizeof(StoredText) == sizeof(void *));
