#include "model/RecordReader.h"

#include "model/RecordFieldValues.h"
#include "model/RecordReaderScan.h"
#include "model/RecordReaderStreams.h"
#include "model/RecordReaderText.h"
#include "model/RecordTextCache.h"

#include <QCoreApplication>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace RecordMapper::detail {
namespace {

// Numbers come as their text and are converted by the handler: the parser's own
// full-precision path crashes or rounds wrongly on some valid inputs. NaN and Infinity are
// taken in as well, so that they spoil only their own value.
constexpr unsigned ReadFlags =
    rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseNanAndInfFlag;

// Far deeper than any file of ours nests (five levels, a few more inside carried JSON), and
// far shallower than what the parser's recursion needs to exhaust a thread's stack.
constexpr int MaxDepth = 1000;

using Issue = ReadNotes::Issue;

// Keys are short: comparing them in place beats a call to memcmp, which was a twentieth of a
// read.
bool sameKey(std::string_view expected, std::string_view key)
{
    if (expected.size() != key.size())
        return false;
    const char *a = expected.data();
    const char *b = key.data();
    std::size_t left = key.size();
    for (; left >= 8; left -= 8, a += 8, b += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    for (; left > 0; --left) {
        if (*a++ != *b++)
            return false;
    }
    return true;
}

// Why the handler stopped the parser.
enum class Stop { None, NotAnObject, TooDeep };

// Builds records from the reader's events; a stack of frames follows the nesting.
class RecordHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RecordHandler>
{
public:
    RecordHandler(const RecordClass &rootClass, QStringList *log, std::size_t inputBytes)
        : m_rootClass(rootClass), m_notes(log), m_texts(inputBytes)
    {
    }

    std::shared_ptr<Record> result;
    Stop stop = Stop::None;
    const ReadIssues &issues() const { return m_notes.issues(); }

    // Sets the texts still pending; call when the parser is done.
    void finish() { m_texts.settle(); }

    bool Null()
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Null(); }) : scalar({Scalar::Null});
    }
    bool Bool(bool b)
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Bool(b); }) : scalar({Scalar::Bool, b});
    }
    bool RawNumber(const char *text, rapidjson::SizeType length, bool)
    {
        const std::optional<double> number = parseJsonNumber(text, length);
        // NaN, Infinity and numbers beyond a double's range (1e309) make only their own value
        // unreadable; it reads as missing, and nothing writes it back, not even a member that
        // is carried unread.
        if (!number)
            return unreadableNumber();
        if (m_raw)
            return rawScalar([&] { m_raw->writer.RawValue(text, length, rapidjson::kNumberType); });
        return scalar({Scalar::Number, false, *number, text, length});
    }
    bool String(const char *text, rapidjson::SizeType length, bool)
    {
        if (m_raw)
            return rawScalar([&] { writeRawText(text, length, false); });
        return scalar({Scalar::String, false, 0, text, length});
    }

    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        if (m_raw) {
            writeRawText(text, length, true);
            return true;
        }
        Frame &top = m_stack.back();
        if (top.type != Frame::Object)
            return true;
        // Every file this program wrote has its keys in table order: try the next field's
        // key before the lookup.
        const std::string_view key(text, length);
        const std::vector<FieldInfo> &fields = top.cls->fields;
        const auto next = std::size_t(top.nextField);
        top.field = next < fields.size() && sameKey(fields[next].key, key) ? int(next)
                                                                           : top.cls->indexOf(key);
        if (top.field < 0) {
            noteUnknown(text, length);
            return true;
        }
        top.nextField = top.field + 1;
        const std::uint64_t bit = top.field < 64 ? std::uint64_t(1) << top.field : 0;
        if (top.seen & bit) {
            m_notes.note(Issue::Duplicated, top.cls, fields[std::size_t(top.field)],
                         "stands twice in one object; the later value is kept");
        }
        top.seen |= bit;
        return true;
    }

    bool StartObject()
    {
        if (!enter())
            return false;
        if (m_raw) {
            m_raw->writer.StartObject();
            ++m_raw->depth;
            return true;
        }
        if (m_stack.empty()) {
            result = m_rootClass.create();
            m_stack.push_back(Frame::object(result.get(), &m_rootClass, talliesOf(m_rootClass)));
            return true;
        }
        const Frame top = m_stack.back();
        switch (top.type) {
        case Frame::Skip:
            ++m_stack.back().depth;
            return true;
        case Frame::List: {
            std::shared_ptr<Record> element =
                top.blocks ? top.info->makeElement(*top.blocks) : top.info->elementClass().create();
            top.info->appendElement(*top.owner, element);
            const RecordClass &cls = element->recordClass();
            m_stack.push_back(Frame::object(
                element.get(), &cls, &cls == top.elementClass ? top.tallies : talliesOf(cls)));
            return true;
        }
        case Frame::Identifiers:
            m_notes.note(Issue::LeftOut, top.ownerClass, *top.info,
                         "holds an element that is not a text; left out");
            m_stack.push_back(Frame::skip());
            return true;
        case Frame::Object:
            break;
        }
        const FieldInfo *field = pendingField();
        if (field && field->kind == FieldKind::RawJson) {
            startRaw(*field, *top.record, *top.cls);
            m_raw->writer.StartObject();
            m_raw->depth = 1;
            return true;
        }
        if (field)
            m_notes.note(Issue::LeftOut, top.cls, *field,
                         "holds an object where none belongs; left out");
        m_stack.push_back(Frame::skip());
        return true;
    }

    bool EndObject(rapidjson::SizeType)
    {
        --m_depth;
        if (m_raw) {
            m_raw->writer.EndObject();
            return endRawContainer();
        }
        return endContainer();
    }

    bool StartArray()
    {
        if (!enter())
            return false;
        if (m_raw) {
            m_raw->writer.StartArray();
            ++m_raw->depth;
            return true;
        }
        if (m_stack.empty()) {
            stop = Stop::NotAnObject;
            return false;
        }
        const Frame top = m_stack.back();
        switch (top.type) {
        case Frame::Skip:
            ++m_stack.back().depth;
            return true;
        case Frame::List:
            m_notes.note(Issue::LeftOut, top.ownerClass, *top.info,
                         "holds an element that is not an object; left out");
            m_stack.push_back(Frame::skip());
            return true;
        case Frame::Identifiers:
            m_notes.note(Issue::LeftOut, top.ownerClass, *top.info,
                         "holds an element that is not a text; left out");
            m_stack.push_back(Frame::skip());
            return true;
        case Frame::Object:
            break;
        }
        const FieldInfo *field = pendingField();
        if (!field) {
            m_stack.push_back(Frame::skip());
            return true;
        }
        switch (field->kind) {
        case FieldKind::RecordList:
            m_texts.settle();
            field->setListPresent(*top.record, true);
            m_stack.push_back(Frame::list(Frame::List, top.record, top.cls, field));
            m_stack.back().elementClass = &field->elementClass();
            m_stack.back().tallies = talliesOf(field->elementClass());
            m_stack.back().blocks = blocksOf(field->elementClass());
            return true;
        case FieldKind::IdentifierList:
            m_values.settleList(field->valueIn<IdentifierList>(*top.record));
            field->valueIn<IdentifierList>(*top.record).emplace();
            m_stack.push_back(Frame::list(Frame::Identifiers, top.record, top.cls, field));
            return true;
        case FieldKind::RawJson:
            startRaw(*field, *top.record, *top.cls);
            m_raw->writer.StartArray();
            m_raw->depth = 1;
            return true;
        default:
            m_notes.note(Issue::LeftOut, top.cls, *field,
                         "holds a list where none belongs; left out");
            m_stack.push_back(Frame::skip());
            return true;
        }
    }

    bool EndArray(rapidjson::SizeType)
    {
        --m_depth;
        if (m_raw) {
            m_raw->writer.EndArray();
            return endRawContainer();
        }
        return endContainer();
    }

private:
    struct Frame
    {
        enum Type { Object, List, Identifiers, Skip } type;
        Record *record = nullptr; // Object: the record being filled
        const RecordClass *cls = nullptr;
        int field = -1;          // Object: the field the next value belongs to
        Record *owner = nullptr; // List, Identifiers: the record holding the list
        const RecordClass *ownerClass = nullptr;
        const FieldInfo *info = nullptr;
        // Object: how often the texts of each field were found shared; List: the same for
        // the class of the elements.
        TextCache::Tally *tallies = nullptr;
        const RecordClass *elementClass = nullptr; // List: the class of the elements
        RecordBlockCursor *blocks = nullptr;       // List: where its elements are made; null: alone
        int depth = 0;                             // Skip: open containers
        int nextField = 0;      // Object: the field whose key most likely comes next
        std::uint64_t seen = 0; // Object: the fields whose key has come

        static Frame object(Record *record, const RecordClass *cls, TextCache::Tally *tallies)
        {
            Frame f{Object};
            f.record = record;
            f.cls = cls;
            f.tallies = tallies;
            return f;
        }
        static Frame list(Type type, Record *owner, const RecordClass *cls, const FieldInfo *info)
        {
            Frame f{type};
            f.owner = owner;
            f.ownerClass = cls;
            f.info = info;
            return f;
        }
        static Frame skip()
        {
            Frame f{Skip};
            f.depth = 1;
            return f;
        }
    };

    // A JSON value carried unread, re-serialised as it streams by.
    struct RawCapture
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
        RawJson *target = nullptr;
        const RecordClass *cls = nullptr;
        const FieldInfo *field = nullptr;
        int depth = 0;
    };

    // Records made many to a block save a quarter of a small record's size, but a block keeps
    // its records, removed ones too, until the last of them goes. So only records holding no
    // text of their own are made in blocks: the monthly values, a million in a large store,
    // hold numbers and an identifier shared with their item.
    RecordBlockCursor *blocksOf(const RecordClass &cls)
    {
        const auto holdsOwnTexts = [](const FieldInfo &field) {
            return field.kind == FieldKind::Text || field.kind == FieldKind::IdentifierList ||
                   field.kind == FieldKind::RecordList || field.kind == FieldKind::RawJson;
        };
        if (std::any_of(cls.fields.begin(), cls.fields.end(), holdsOwnTexts))
            return nullptr;
        return &m_blocks[&cls];
    }

    TextCache::Tally *talliesOf(const RecordClass &cls)
    {
        std::vector<TextCache::Tally> &tallies = m_tallies[&cls];
        if (tallies.empty())
            tallies.resize(cls.fields.size());
        return tallies.data();
    }

    // A member the next save would drop without a word: its name and place go to the notes.
    void noteUnknown(const char *text, std::size_t length)
    {
        QString place;
        for (const Frame &frame : m_stack) {
            if (frame.type == Frame::List) {
                place += QLatin1String(frame.info->key.data(), qsizetype(frame.info->key.size()));
                place += QLatin1Char('.');
            }
        }
        m_notes.noteUnknown(m_stack.back().cls, place, text, length);
    }

    bool enter()
    {
        if (++m_depth <= MaxDepth)
            return true;
        stop = Stop::TooDeep;
        return false;
    }

    // The field of the value that follows the last key; null for an unknown key.
    const FieldInfo *pendingField()
    {
        Frame &top = m_stack.back();
        const int index = top.field;
        top.field = -1;
        return index < 0 ? nullptr : &top.cls->fields[std::size_t(index)];
    }

    bool endContainer()
    {
        Frame &top = m_stack.back();
        if (top.type == Frame::Skip && --top.depth > 0)
            return true;
        // A list grown by appends has room for up to as many elements again.
        if (top.type == Frame::List)
            top.info->squeezeList(*top.owner);
        else if (top.type == Frame::Identifiers)
            top.info->valueIn<IdentifierList>(*top.owner)->squeeze();
        m_stack.pop_back();
        return true;
    }

    bool unreadableNumber()
    {
        if (m_raw) {
            m_notes.noteUnreadableNumber(m_raw->cls);
            return rawScalar([&] { m_raw->writer.Null(); });
        }
        if (!m_stack.empty())
            m_notes.noteUnreadableNumber(m_stack.back().cls ? m_stack.back().cls
                                                            : m_stack.back().ownerClass);
        return scalar({Scalar::Null});
    }

    void startRaw(const FieldInfo &field, Record &record, const RecordClass &cls)
    {
        m_raw = std::make_unique<RawCapture>();
        m_raw->target = &field.valueIn<RawJson>(record);
        m_raw->cls = &cls;
        m_raw->field = &field;
    }

    template <typename WriteValue> bool rawScalar(WriteValue write)
    {
        write();
        if (m_raw->depth == 0)
            finishRaw();
        return true;
    }

    // Carried text stays valid UTF-8, so that the file written back is valid JSON text.
    void writeRawText(const char *text, std::size_t length, bool key)
    {
        auto &writer = m_raw->writer;
        if (isValidUtf8(text, length)) {
            key ? writer.Key(text, rapidjson::SizeType(length))
                : writer.String(text, rapidjson::SizeType(length));
            return;
        }
        m_notes.noteDamagedText(m_raw->cls, *m_raw->field);
        const QByteArray repaired = QString::fromUtf8(text, qsizetype(length)).toUtf8();
        const auto size = rapidjson::SizeType(repaired.size());
        key ? writer.Key(repaired.constData(), size) : writer.String(repaired.constData(), size);
    }

    bool endRawContainer()
    {
        if (--m_raw->depth == 0)
            finishRaw();
        return true;
    }

    void finishRaw()
    {
        *m_raw->target = QByteArray(m_raw->buffer.GetString(), qsizetype(m_raw->buffer.GetSize()));
        m_raw.reset();
    }

    bool scalar(const Scalar &value)
    {
        if (m_stack.empty()) {
            stop = Stop::NotAnObject;
            return false;
        }
        const Frame top = m_stack.back();
        switch (top.type) {
        case Frame::Skip:
            return true;
        case Frame::List:
            m_notes.note(Issue::LeftOut, top.ownerClass, *top.info,
                         QStringLiteral("holds %1 as an element; left out")
                             .arg(QLatin1String(value.describe())));
            return true;
        case Frame::Identifiers:
            if (value.type == Scalar::String) {
                bool damaged = false;
                m_texts.append(*top.info->valueIn<IdentifierList>(*top.owner), value.text,
                               value.length, damaged);
                if (damaged)
                    m_notes.noteDamagedText(top.ownerClass, *top.info);
            } else {
                m_notes.note(Issue::LeftOut, top.ownerClass, *top.info,
                             "holds an element that is not a text; left out");
            }
            return true;
        case Frame::Object:
            break;
        }
        if (const FieldInfo *field = pendingField()) {
            if (field->kind == FieldKind::RawJson && value.type == Scalar::Null) {
                // Null is the missing value, which the writer writes as null.
                field->valueIn<RawJson>(*top.record).reset();
            } else if (field->kind == FieldKind::RawJson) {
                startRaw(*field, *top.record, *top.cls);
                writeRawScalar(value);
                finishRaw();
            } else {
                // Identifiers are always shared: they repeat in the records that refer to them.
                TextCache::Tally *tally =
                    field->kind == FieldKind::Text && top.tallies
                        ? &top.tallies[std::size_t(field - top.cls->fields.data())]
                        : nullptr;
                m_values.assign(*top.record, *top.cls, *field, value, tally);
            }
        }
        return true;
    }

    void writeRawScalar(const Scalar &value)
    {
        auto &writer = m_raw->writer;
        switch (value.type) {
        case Scalar::Null:
            writer.Null();
            break;
        case Scalar::Bool:
            writer.Bool(value.flag);
            break;
        case Scalar::Number:
            writer.RawValue(value.text, value.length, rapidjson::kNumberType);
            break;
        case Scalar::String:
            writeRawText(value.text, value.length, false);
            break;
        }
    }

    const RecordClass &m_rootClass;
    ReadNotes m_notes;
    TextCache m_texts;
    FieldValues m_values{m_texts, m_notes};
    std::unordered_map<const RecordClass *, std::vector<TextCache::Tally>> m_tallies;
    std::unordered_map<const RecordClass *, RecordBlockCursor> m_blocks;
    std::vector<Frame> m_stack;
    std::unique_ptr<RawCapture> m_raw;
    int m_depth = 0;
};

// Hands what the parser copied and converted on to the handler, for the texts and numbers
// that are not taken where they stand.
struct ParsedByParser : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ParsedByParser>
{
    explicit ParsedByParser(RecordHandler &h) : handler(h) {}
    RecordHandler &handler;
    bool Key(const char *text, rapidjson::SizeType length, bool copy)
    {
        return handler.Key(text, length, copy);
    }
    bool String(const char *text, rapidjson::SizeType length, bool copy)
    {
        return handler.String(text, length, copy);
    }
    bool RawNumber(const char *text, rapidjson::SizeType length, bool copy)
    {
        return handler.RawNumber(text, length, copy);
    }
};

} // namespace
} // namespace RecordMapper::detail

// Texts and numbers are most of a data file, and the parser copies each before handing it
// over; the handler reads them at once, so those of the usual form are handed over where they
// stand. The parser's error for a refused value is kept: after a text, at its end; for a
// number, at its start.
namespace rapidjson {

#define STOWBOOK_VALUES_WHERE_THEY_STAND(Stream)                                                   \
    template <>                                                                                    \
    template <>                                                                                    \
    inline void Reader::ParseString<RecordMapper::detail::ReadFlags, Stream,                       \
                                    RecordMapper::detail::RecordHandler>(                          \
        Stream & is, RecordMapper::detail::RecordHandler & handler, bool isKey)                    \
    {                                                                                              \
        using RecordMapper::detail::InPlace;                                                       \
        const InPlace taken = RecordMapper::detail::takePlainText(is, handler, isKey);             \
        if (taken == InPlace::Refused)                                                             \
            RAPIDJSON_PARSE_ERROR(kParseErrorTermination, is.Tell());                              \
        if (taken == InPlace::LeftToParser) {                                                      \
            RecordMapper::detail::ParsedByParser parsed(handler);                                  \
            ParseString<RecordMapper::detail::ReadFlags>(is, parsed, isKey);                       \
        }                                                                                          \
    }                                                                                              \
    template <>                                                                                    \
    template <>                                                                                    \
    inline void Reader::ParseNumber<RecordMapper::detail::ReadFlags, Stream,                       \
                                    RecordMapper::detail::RecordHandler>(                          \
        Stream & is, RecordMapper::detail::RecordHandler & handler)                                \
    {                                                                                              \
        using RecordMapper::detail::InPlace;                                                       \
        const std::size_t start = is.Tell();                                                       \
        InPlace taken = RecordMapper::detail::takeSimpleNumber(is, handler);                       \
        if (taken == InPlace::LeftToParser)                                                        \
            taken = RecordMapper::detail::takeOtherNumber(is, handler);                            \
        if (taken == InPlace::Refused)                                                             \
            RAPIDJSON_PARSE_ERROR(kParseErrorTermination, start);                                  \
        if (taken == InPlace::LeftToParser) {                                                      \
            RecordMapper::detail::ParsedByParser parsed(handler);                                  \
            ParseNumber<RecordMapper::detail::ReadFlags>(is, parsed);                              \
        }                                                                                          \
    }

STOWBOOK_VALUES_WHERE_THEY_STAND(RecordMapper::detail::MemoryStream<true>)
STOWBOOK_VALUES_WHERE_THEY_STAND(RecordMapper::detail::MemoryStream<false>)
STOWBOOK_VALUES_WHERE_THEY_STAND(RecordMapper::detail::FileStream)

#undef STOWBOOK_VALUES_WHERE_THEY_STAND

} // namespace rapidjson

namespace RecordMapper::detail {
namespace {

[[nodiscard]] QString invalidJson(rapidjson::ParseErrorCode code, std::size_t offset)
{
    return QCoreApplication::translate("RecordReader",
                                       "The data is not valid JSON: %1 (at byte %2).")
        .arg(QLatin1String(rapidjson::GetParseError_En(code)))
        .arg(offset);
}

template <typename Stream>
std::shared_ptr<Record> parse(Stream &stream, const RecordClass &recordClass, QString *error,
                              QStringList *log, ReadIssues *issues)
{
    RecordHandler handler(recordClass, log, stream.size());
    skipByteOrderMark(stream);
    rapidjson::Reader reader;
    const rapidjson::ParseResult ok = reader.Parse<ReadFlags>(stream, handler);
    handler.finish();
    std::optional<QString> failure;
    if (stream.failed())
        failure =
            QCoreApplication::translate("RecordReader", "The file could not be read to its end.");
    else if (handler.stop == Stop::NotAnObject)
        failure = QCoreApplication::translate("RecordReader", "The data is not a JSON object.");
    else if (handler.stop == Stop::TooDeep)
        failure = QCoreApplication::translate(
                      "RecordReader", "The data nests more than %1 levels deep (at byte %2).")
                      .arg(MaxDepth)
                      .arg(ok.Offset());
    else if (!ok)
        failure = invalidJson(ok.Code(), ok.Offset());
    else if (!stream.atEnd())
        // The parser takes a NUL byte for the end of the text.
        failure = QCoreApplication::translate(
                      "RecordReader", "The data is not valid JSON: a NUL character (at byte %1).")
                      .arg(stream.Tell());
    if (failure) {
        if (error)
            *error = *failure;
        return nullptr;
    }
    if (issues)
        *issues = handler.issues();
    return handler.result;
}

} // namespace

std::shared_ptr<Record> readRecord(const QByteArray &json, const RecordClass &recordClass,
                                   QString *error, QStringList *log, ReadIssues *issues)
{
    // Bytes that a QByteArray owns end in a NUL; bytes it only points at need not.
    if (json.capacity() > 0) {
        MemoryStream<true> stream(json.constData(), std::size_t(json.size()));
        return parse(stream, recordClass, error, log, issues);
    }
    MemoryStream<false> stream(json.constData(), std::size_t(json.size()));
    return parse(stream, recordClass, error, log, issues);
}

std::shared_ptr<Record> readRecord(std::FILE *file, const RecordClass &recordClass, QString *error,
                                   QStringList *log, ReadIssues *issues)
{
    FileStream stream(file);
    return parse(stream, recordClass, error, log, issues);
}

} // namespace RecordMapper::detail
