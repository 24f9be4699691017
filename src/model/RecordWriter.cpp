#include "model/RecordWriter.h"

#include "model/RecordDateText.h"

#include <QStringEncoder>

#include <rapidjson/writer.h>

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace RecordMapper::detail {
namespace {

// A byte buffer that either grows and hands its bytes over as a QByteArray without a copy,
// or, given a sink, passes them on to it whenever it fills, so that a large file is never
// held whole in memory.
class ByteStream
{
public:
    using Ch = char;

    explicit ByteStream(const ByteSink *sink = nullptr) : m_sink(sink)
    {
        m_data.resize(sink ? FlushSize : 1 << 16);
        m_begin = m_data.data();
        m_capacity = m_data.size();
    }

    void Put(char c)
    {
        if (m_size == m_capacity)
            grow(1);
        m_begin[m_size++] = c;
    }
    void Flush() {}
    void reserve(std::size_t count)
    {
        if (m_size + qsizetype(count) > m_capacity)
            grow(qsizetype(count));
    }
    void putUnsafe(char c) { m_begin[m_size++] = c; }
    // Room for `count` more bytes at the end; advance() keeps those written.
    char *claim(qsizetype count)
    {
        if (m_size + count > m_capacity)
            grow(count);
        return m_begin + m_size;
    }
    void advance(qsizetype count) { m_size += count; }
    QByteArray take()
    {
        m_data.resize(m_size);
        return std::move(m_data);
    }
    // Passes the buffered bytes on to the sink; false once the sink has refused any.
    [[nodiscard]] bool flushToSink()
    {
        if (m_sink && m_size > 0) {
            m_failed = m_failed || !(*m_sink)(m_begin, m_size);
            m_written += m_size;
            m_size = 0;
        }
        return !m_failed;
    }
    qint64 written() const { return m_written + m_size; }
    bool failed() const { return m_failed; }

private:
    static constexpr qsizetype FlushSize = 1 << 18;

    void grow(qsizetype needed)
    {
        if (m_sink) {
            // a refused write sets m_failed, which the writer checks at its end
            (void)flushToSink();
            if (needed <= m_capacity)
                return;
        }
        m_data.resize(std::max(m_capacity * 2, m_size + needed));
        m_begin = m_data.data();
        m_capacity = m_data.size();
    }

    const ByteSink *m_sink;
    QByteArray m_data;
    char *m_begin = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    qint64 m_written = 0;
    bool m_failed = false;
};

} // namespace
} // namespace RecordMapper::detail

namespace rapidjson {
inline void PutReserve(RecordMapper::detail::ByteStream &stream, std::size_t count)
{
    stream.reserve(count);
}
inline void PutUnsafe(RecordMapper::detail::ByteStream &stream, char c)
{
    stream.putUnsafe(c);
}
} // namespace rapidjson

namespace RecordMapper::detail {
namespace {

// rapidjson's writer with texts copied in bulk: its own string writing stores and
// escape-checks one byte at a time, which was most of the time of a save.
class JsonWriter : public rapidjson::Writer<ByteStream>
{
public:
    explicit JsonWriter(ByteStream &stream) : Writer(stream) {}

    // The sink refused bytes: nothing more reaches it.
    bool failed() const { return os_->failed(); }

    // A key or value that needs no escaping: the table keys and the date texts.
    void plain(std::string_view text)
    {
        Prefix(rapidjson::kStringType);
        char *const out = os_->claim(qsizetype(text.size()) + 2);
        out[0] = '"';
        std::memcpy(out + 1, text.data(), text.size());
        out[text.size() + 1] = '"';
        os_->advance(qsizetype(text.size()) + 2);
        EndValue(true);
    }

    void text(QStringView text, QStringEncoder &encoder)
    {
        Prefix(rapidjson::kStringType);
        char *const start = os_->claim(encoder.requiredSpace(text.size()) + 2);
        char *const body = start + 1;
        finishText(start, encoder.appendToBuffer(body, text));
    }

    void text(QLatin1StringView text)
    {
        Prefix(rapidjson::kStringType);
        char *const start = os_->claim(2 * text.size() + 2);
        char *out = start + 1;
        for (const char c : text) {
            const auto unit = static_cast<unsigned char>(c);
            if (unit < 0x80) {
                *out++ = c;
            } else {
                *out++ = char(0xC0 | (unit >> 6));
                *out++ = char(0x80 | (unit & 0x3F));
            }
        }
        finishText(start, out);
    }

private:
    // Ends a text whose UTF-8 bytes stand after the quote's place at `start`.
    void finishText(char *start, char *end)
    {
        char *const body = start + 1;
        bool escape = false;
        for (const char *p = body; p != end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            escape |= (c < 0x20) | (c == '"') | (c == '\\');
        }
        if (escape) {
            // Rare: rapidjson escapes a copy of the bytes.
            m_escaped.assign(body, end);
            WriteString(m_escaped.data(), rapidjson::SizeType(m_escaped.size()));
        } else {
            *start = '"';
            *end = '"';
            os_->advance(end - start + 1);
        }
        EndValue(true);
    }

    std::vector<char> m_escaped;
};

class RecordWriter
{
public:
    explicit RecordWriter(JsonWriter &writer) : m_writer(writer) {}

    void write(const Record &record)
    {
        m_writer.StartObject();
        for (const FieldInfo &field : record.recordClass().fields) {
            if (field.omittedWhenMissing && field.valueIn<QString>(record).isNull())
                continue;
            m_writer.plain(field.key);
            writeValue(field, record);
        }
        m_writer.EndObject();
    }

private:
    void writeValue(const FieldInfo &field, const Record &record)
    {
        switch (field.kind) {
        case FieldKind::Text:
            writeString(field.valueIn<StoredText>(record));
            break;
        case FieldKind::Identifier:
            writeString(field.valueIn<QString>(record));
            break;
        case FieldKind::WholeNumber:
        case FieldKind::Amount:
            writeNumber(field.valueIn<Number>(record));
            break;
        case FieldKind::Flag:
            m_writer.Int(field.valueIn<bool>(record) ? 1 : 0);
            break;
        case FieldKind::Position:
            m_writer.Int(field.valueIn<int>(record));
            break;
        case FieldKind::Date:
            writeDate(field.valueIn<QDateTime>(record));
            break;
        case FieldKind::IdentifierList:
            writeIdentifiers(field.valueIn<IdentifierList>(record));
            break;
        case FieldKind::RecordList:
            writeList(field, record);
            break;
        case FieldKind::RawJson: {
            const RawJson &raw = field.valueIn<RawJson>(record);
            if (raw)
                m_writer.RawValue(raw->constData(), std::size_t(raw->size()),
                                  rapidjson::kArrayType);
            else
                m_writer.Null();
            break;
        }
        }
    }

    void writeString(const QString &text)
    {
        if (text.isNull()) {
            m_writer.Null();
            return;
        }
        m_writer.text(text, m_encoder);
    }

    void writeString(const StoredText &text)
    {
        if (text.isNull()) {
            m_writer.Null();
            return;
        }
        if (text.isWide())
            m_writer.text(text.utf16(), m_encoder);
        else
            m_writer.text(text.latin1());
    }

    void writeNumber(const Number &number)
    {
        if (!number || !std::isfinite(*number)) {
            m_writer.Null();
            return;
        }
        const double value = *number;
        if (value == std::trunc(value) && std::fabs(value) < 9.0e18)
            m_writer.Int64(static_cast<int64_t>(value));
        else
            m_writer.Double(value);
    }

    void writeDate(const QDateTime &date)
    {
        if (!date.isValid()) {
            m_writer.Null();
            return;
        }
        char text[32];
        const int length = formatDateBytes(date, text);
        m_writer.plain(std::string_view(text, std::size_t(length)));
    }

    void writeIdentifiers(const IdentifierList &list)
    {
        if (!list) {
            m_writer.Null();
            return;
        }
        m_writer.StartArray();
        for (const QString &id : *list)
            writeString(id);
        m_writer.EndArray();
    }

    void writeList(const FieldInfo &field, const Record &record)
    {
        const qsizetype size = field.listSize(record);
        if (size < 0) {
            m_writer.Null();
            return;
        }
        m_writer.StartArray();
        // A refused sink ends the work at the next record, not at the last one.
        for (qsizetype i = 0; i < size && !m_writer.failed(); ++i)
            write(field.elementAt(record, i));
        m_writer.EndArray();
    }

    JsonWriter &m_writer;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

} // namespace

QByteArray writeRecord(const Record &record)
{
    ByteStream stream;
    JsonWriter writer(stream);
    RecordWriter(writer).write(record);
    return stream.take();
}

qint64 writeRecord(const Record &record, const ByteSink &sink)
{
    ByteStream stream(&sink);
    JsonWriter writer(stream);
    RecordWriter(writer).write(record);
    const qint64 written = stream.written();
    return stream.flushToSink() ? written : -1;
}

} // namespace RecordMapper::detail
