#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

// The reader's input streams. Both end in the same way: past the last byte they give '\0',
// as the parser expects, and a NUL byte inside the text stops it just as early; the caller
// then tells the two apart by `atEnd()`, so that memory and file accept the same inputs.
// Neither reads past its buffer.
namespace RecordMapper::detail {

// `Terminated`: the byte after the last one is a NUL that may be read, as in every QByteArray
// that owns its data, so no step needs a bounds check; else every step checks.
template <bool Terminated> class MemoryStream
{
public:
    using Ch = char;

    MemoryStream(const char *begin, std::size_t size)
        : m_begin(begin), m_current(begin), m_end(begin + size)
    {
    }

    Ch Peek() const
    {
        if constexpr (Terminated)
            return *m_current;
        else
            return m_current < m_end ? *m_current : '\0';
    }
    // Never past the end, even where the parser would take a NUL: it never does.
    Ch Take() { return m_current < m_end ? *m_current++ : '\0'; }
    std::size_t Tell() const { return std::size_t(m_current - m_begin); }
    bool atEnd() const { return m_current == m_end; }
    std::size_t size() const { return std::size_t(m_end - m_begin); }
    bool failed() const { return false; }

    // For copying a run of bytes at once: the bytes from position() to limit() may be read,
    // and skipTo() moves on to a point between them.
    const char *position() const { return m_current; }
    const char *limit() const { return m_end; }
    void skipTo(const char *point) { m_current = point; }
    // All bytes are at hand already.
    [[nodiscard]] bool readAhead() { return false; }

    // The parser never writes into a stream it reads without the in-place flag.
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch *) { return 0; }

private:
    const char *m_begin;
    const char *m_current;
    const char *m_end;
};

class FileStream
{
public:
    using Ch = char;

    explicit FileStream(std::FILE *file) : m_file(file), m_buffer((1 << 16) + 1)
    {
        m_current = m_last = m_buffer.data();
        refill();
    }

    // The chunk is followed by a NUL, and the next chunk is read as soon as one is used up,
    // so the NUL is met only at the end of the file.
    Ch Peek() const { return *m_current; }
    Ch Take()
    {
        if (m_current == m_last)
            return '\0';
        const Ch c = *m_current++;
        if (m_current == m_last)
            refill();
        return c;
    }
    std::size_t Tell() const { return m_consumed + std::size_t(m_current - m_buffer.data()); }
    bool atEnd() const { return m_current == m_last; }
    // The file's size when it was opened; zero when unknown.
    std::size_t size() const
    {
        struct stat info
        {
        };
        return fstat(fileno(m_file), &info) == 0 ? std::size_t(info.st_size) : 0;
    }
    // A read error, which otherwise looks like the end of the file.
    bool failed() const { return m_failed; }

    // As MemoryStream's, within the chunk at hand; skipping to its end reads the next one.
    const char *position() const { return m_current; }
    const char *limit() const { return m_last; }
    void skipTo(const char *point)
    {
        if (point == m_current)
            return;
        m_current = point;
        if (m_current == m_last)
            refill();
    }
    // Moves the bytes not yet taken to the buffer's start and reads more after them, so that
    // a value the chunk's end cut stands whole between position() and limit(); a value that
    // fills the buffer gets a larger one. Earlier positions are no longer valid. False when
    // nothing more could be read.
    [[nodiscard]] bool readAhead()
    {
        const std::size_t taken = std::size_t(m_current - m_buffer.data());
        if (m_fileDone)
            return false;
        const std::size_t left = std::size_t(m_last - m_current);
        if (taken == 0) {
            m_buffer.resize(m_buffer.size() * 2 - 1);
        } else {
            std::memmove(m_buffer.data(), m_current, left);
            m_consumed += taken;
        }
        const std::size_t count =
            std::fread(m_buffer.data() + left, 1, m_buffer.size() - 1 - left, m_file);
        noteRead(count, m_buffer.size() - 1 - left);
        m_buffer[left + count] = '\0';
        m_current = m_buffer.data();
        m_last = m_current + left + count;
        return count > 0;
    }

    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch *) { return 0; }

private:
    void refill()
    {
        m_consumed += std::size_t(m_last - m_buffer.data());
        const std::size_t count = std::fread(m_buffer.data(), 1, m_buffer.size() - 1, m_file);
        noteRead(count, m_buffer.size() - 1);
        m_buffer[count] = '\0';
        m_current = m_buffer.data();
        m_last = m_current + count;
    }

    void noteRead(std::size_t count, std::size_t asked)
    {
        m_failed = m_failed || std::ferror(m_file);
        m_fileDone = m_fileDone || count < asked;
    }

    std::FILE *m_file;
    std::vector<char> m_buffer;
    const char *m_current = nullptr;
    const char *m_last = nullptr;
    std::size_t m_consumed = 0;
    bool m_failed = false;
    bool m_fileDone = false; // the file gave all it had
};

// Some editors put a byte-order mark before the text; in UTF-8 it says nothing, and JSON
// readers may skip it.
template <typename Stream> void skipByteOrderMark(Stream &stream)
{
    const char *const start = stream.position();
    if (stream.limit() - start >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0)
        stream.skipTo(start + 3);
}

} // namespace RecordMapper::detail
