#include "model/RecordReader.h"

#include "model/RecordDateText.h"
#include "model/RecordReaderScan.h"
#include "model/RecordReaderStreams.h"
#include "model/RecordReaderText.h"
#include "model/RecordTextCache.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace RecordMapper::detail {
namespace {

// Far deeper than any file of ours nests (five levels, a few more inside carried JSON), and
// far shallower than what the parser's recursion needs to exhaust a thread's stack.
constexpr int MaxDepth = 1000;

enum class Issue { LeftOut, Changed, Duplicated, DamagedText };

// One scalar JSON value as the SAX reader reports it.
struct Scalar
{
    enum Type { Null, Bool, Number, String } type;
    bool flag = false;
    double number = 0;
    const char *text = nullptr; // a text's bytes, or a number's JSON text
    std::size_t length = 0;

    const char *describe() const
    {
        switch (type) {
        case Null:
            return "null";
        case Bool:
            return "a boolean";
        case Number:
            return "a number";
        case String:
            return "a text";
        }
        return "";
    }
};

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
enum class Stop { None, NotAnObject, TooDeep, NumberTooBig };

// Builds records from the reader's events; a stack of frames follows the nesting.
class RecordHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RecordHandler>
{
public:
    RecordHandler(const RecordClass &rootClass, QStringList *log, std::size_t inputBytes)
        : m_rootClass(rootClass), m_log(log), m_texts(inputBytes)
    {
    }

    std::shared_ptr<Record> result;
    Stop stop = Stop::None;
    ReadIssues issues;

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
        if (!number) {
            stop = Stop::NumberTooBig;
            return false;
        }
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
        if (top.field < 0)
            return true;
        top.nextField = top.field + 1;
        const std::uint64_t bit = top.field < 64 ? std::uint64_t(1) << top.field : 0;
        if (top.seen & bit) {
            note(Issue::Duplicated, top.cls, fields[std::size_t(top.field)],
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
            std::shared_ptr<Record> element = top.info->elementClass().create();
            top.info->appendElement(*top.owner, element);
            const RecordClass &cls = element->recordClass();
            m_stack.push_back(Frame::object(
                element.get(), &cls, &cls == top.elementClass ? top.tallies : talliesOf(cls)));
            return true;
        }
        case Frame::Identifiers:
            note(Issue::LeftOut, top.ownerClass, *top.info,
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
            note(Issue::LeftOut, top.cls, *field, "holds an object where none belongs; left out");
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
            note(Issue::LeftOut, top.ownerClass, *top.info,
                 "holds an element that is not an object; left out");
            m_stack.push_back(Frame::skip());
            return true;
        case Frame::Identifiers:
            note(Issue::LeftOut, top.ownerClass, *top.info,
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
            return true;
        case FieldKind::IdentifierList:
            settleList(field->valueIn<IdentifierList>(*top.record));
            field->valueIn<IdentifierList>(*top.record).emplace();
            m_stack.push_back(Frame::list(Frame::Identifiers, top.record, top.cls, field));
            return true;
        case FieldKind::RawJson:
            startRaw(*field, *top.record, *top.cls);
            m_raw->writer.StartArray();
            m_raw->depth = 1;
            return true;
        default:
            note(Issue::LeftOut, top.cls, *field, "holds a list where none belongs; left out");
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

    // A list about to be replaced or dropped gets its pending texts first.
    void settleList(const IdentifierList &list)
    {
        if (list && m_texts.isPending(*list))
            m_texts.settle();
    }

    TextCache::Tally *talliesOf(const RecordClass &cls)
    {
        std::vector<TextCache::Tally> &tallies = m_tallies[&cls];
        if (tallies.empty())
            tallies.resize(cls.fields.size());
        return tallies.data();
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
        m_stack.pop_back();
        return true;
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
        noteDamagedText(m_raw->cls, *m_raw->field);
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
            note(Issue::LeftOut, top.ownerClass, *top.info,
                 QStringLiteral("holds %1 as an element; left out")
                     .arg(QLatin1String(value.describe())));
            return true;
        case Frame::Identifiers:
            if (value.type == Scalar::String) {
                bool damaged = false;
                m_texts.append(*top.info->valueIn<IdentifierList>(*top.owner), value.text,
                               value.length, damaged);
                if (damaged)
                    noteDamagedText(top.ownerClass, *top.info);
            } else {
                note(Issue::LeftOut, top.ownerClass, *top.info,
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
                assign(*top.record, *top.cls, *field, value, tally);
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

    void assign(Record &record, const RecordClass &cls, const FieldInfo &field, const Scalar &value,
                TextCache::Tally *tally)
    {
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Identifier:
            assignText(field.valueIn<QString>(record), cls, field, value, tally);
            return;
        case FieldKind::WholeNumber:
        case FieldKind::Amount:
            assignNumber(field.valueIn<Number>(record), cls, field, value);
            return;
        case FieldKind::Flag:
            assignFlag(field.valueIn<bool>(record), cls, field, value);
            return;
        case FieldKind::Position:
            assignPosition(field.valueIn<int>(record), cls, field, value);
            return;
        case FieldKind::Date: {
            QDateTime &date = field.valueIn<QDateTime>(record);
            date = value.type == Scalar::String ? parseDateBytes(value.text, value.length)
                                                : QDateTime();
            if (value.type != Scalar::Null && !date.isValid())
                note(Issue::LeftOut, &cls, field,
                     "is not a date of the expected form; read as no date");
            return;
        }
        case FieldKind::IdentifierList:
            settleList(field.valueIn<IdentifierList>(record));
            field.valueIn<IdentifierList>(record).reset();
            if (value.type != Scalar::Null)
                note(Issue::LeftOut, &cls, field, "is not a list; read as no list");
            return;
        case FieldKind::RecordList:
            // Dropping a list drops its records, whose texts may be pending.
            m_texts.settle();
            field.setListPresent(record, false);
            if (value.type != Scalar::Null)
                note(Issue::LeftOut, &cls, field, "is not a list; read as no list");
            return;
        case FieldKind::RawJson:
            return;
        }
    }

    void assignText(QString &target, const RecordClass &cls, const FieldInfo &field,
                    const Scalar &value, TextCache::Tally *tally)
    {
        QString converted;
        switch (value.type) {
        case Scalar::Null:
            m_texts.assign(target, QString());
            return;
        case Scalar::String: {
            bool damaged = false;
            m_texts.assign(target, value.text, value.length, damaged, tally);
            if (damaged)
                noteDamagedText(&cls, field);
            return;
        }
        case Scalar::Number:
            // The number as it was written, not as a double would print it.
            converted = QString::fromLatin1(value.text, qsizetype(value.length));
            break;
        case Scalar::Bool:
            converted = value.flag ? QStringLiteral("1") : QStringLiteral("0");
            break;
        }
        note(Issue::Changed, &cls, field,
             QStringLiteral("is %1; read as the text \"%2\"")
                 .arg(QLatin1String(value.describe()), converted));
        m_texts.assign(target, std::move(converted));
    }

    // A number held in a text, or nothing.
    static std::optional<double> numberInText(const Scalar &value)
    {
        bool ok = false;
        const double parsed = QByteArray(value.text, qsizetype(value.length)).toDouble(&ok);
        return ok && std::isfinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
    }

    void assignNumber(Number &number, const RecordClass &cls, const FieldInfo &field,
                      const Scalar &value)
    {
        switch (value.type) {
        case Scalar::Null:
            number.reset();
            return;
        case Scalar::Number:
            number = value.number;
            return;
        case Scalar::Bool:
            number = value.flag ? 1.0 : 0.0;
            note(Issue::Changed, &cls, field,
                 QStringLiteral("is a boolean; read as the number %1").arg(*number));
            return;
        case Scalar::String:
            number = numberInText(value);
            if (number)
                note(Issue::Changed, &cls, field, "is a text; read as the number it holds");
            else
                note(Issue::LeftOut, &cls, field,
                     "is a text that is not a number; read as no value");
            return;
        }
    }

    void assignPosition(int &position, const RecordClass &cls, const FieldInfo &field,
                        const Scalar &value)
    {
        std::optional<double> number;
        switch (value.type) {
        case Scalar::Null:
            break;
        case Scalar::Number:
            number = value.number;
            break;
        case Scalar::Bool:
            number = value.flag ? 1.0 : 0.0;
            break;
        case Scalar::String:
            number = numberInText(value);
            break;
        }
        // Clamped first: converting a double beyond the range of int is undefined.
        position = int(std::clamp(number.value_or(0.0), double(INT_MIN), double(INT_MAX)));
        if (value.type == Scalar::Number && double(position) == value.number)
            return;
        if (!number) {
            note(Issue::Changed, &cls, field,
                 QStringLiteral("is %1; read as 0").arg(QLatin1String(value.describe())));
        } else {
            note(Issue::Changed, &cls, field,
                 QStringLiteral("is %1; read as %2")
                     .arg(QLatin1String(value.describe()))
                     .arg(position));
        }
    }

    void assignFlag(bool &flag, const RecordClass &cls, const FieldInfo &field, const Scalar &value)
    {
        switch (value.type) {
        case Scalar::Bool:
            flag = value.flag;
            return;
        case Scalar::Number:
            flag = value.number != 0;
            if (value.number != 0 && value.number != 1) {
                note(Issue::Changed, &cls, field,
                     QStringLiteral("is %1; read as YES")
                         .arg(QLatin1String(value.text, qsizetype(value.length))));
            }
            return;
        case Scalar::Null:
        case Scalar::String:
            flag = false;
            note(Issue::Changed, &cls, field,
                 QStringLiteral("is %1; read as NO").arg(QLatin1String(value.describe())));
            return;
        }
    }

    void noteDamagedText(const RecordClass *cls, const FieldInfo &field)
    {
        note(Issue::DamagedText, cls, field,
             "holds a text that is not valid UTF-8; the damaged characters were replaced");
    }

    void note(Issue issue, const RecordClass *cls, const FieldInfo &field, const QString &what)
    {
        switch (issue) {
        case Issue::LeftOut:
            ++issues.leftOut;
            break;
        case Issue::Changed:
            ++issues.changed;
            break;
        case Issue::Duplicated:
            ++issues.duplicated;
            break;
        case Issue::DamagedText:
            ++issues.damagedText;
            break;
        }
        if (m_log) {
            m_log->append(QStringLiteral("%1 \"%2\" %3")
                              .arg(QLatin1String(cls->name),
                                   QLatin1String(field.key.data(), qsizetype(field.key.size())),
                                   what));
        }
    }
    void note(Issue issue, const RecordClass *cls, const FieldInfo &field, const char *what)
    {
        note(issue, cls, field, QLatin1String(what));
    }

    const RecordClass &m_rootClass;
    QStringList *m_log;
    TextCache m_texts;
    std::unordered_map<const RecordClass *, std::vector<TextCache::Tally>> m_tallies;
    std::vector<Frame> m_stack;
    std::unique_ptr<RawCapture> m_raw;
    int m_depth = 0;
};

QString invalidJson(rapidjson::ParseErrorCode code, std::size_t offset)
{
    return QStringLiteral("The data is not valid JSON: %1 (at byte %2).")
        .arg(QLatin1String(rapidjson::GetParseError_En(code)))
        .arg(offset);
}

template <typename Stream>
std::shared_ptr<Record> parse(Stream &stream, const RecordClass &recordClass, QString *error,
                              QStringList *log, ReadIssues *issues)
{
    RecordHandler handler(recordClass, log, stream.size());
    rapidjson::Reader reader;
    // Numbers come as their text and are converted by the handler: the parser's own
    // full-precision path crashes or rounds wrongly on some valid inputs.
    const rapidjson::ParseResult ok =
        reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, handler);
    handler.finish();
    std::optional<QString> failure;
    if (stream.failed())
        failure = QStringLiteral("The file could not be read to its end.");
    else if (handler.stop == Stop::NotAnObject)
        failure = QStringLiteral("The data is not a JSON object.");
    else if (handler.stop == Stop::TooDeep)
        failure = QStringLiteral("The data nests more than %1 levels deep (at byte %2).")
                      .arg(MaxDepth)
                      .arg(ok.Offset());
    else if (handler.stop == Stop::NumberTooBig)
        failure = invalidJson(rapidjson::kParseErrorNumberTooBig, ok.Offset());
    else if (!ok)
        failure = invalidJson(ok.Code(), ok.Offset());
    else if (!stream.atEnd())
        // The parser takes a NUL byte for the end of the text.
        failure = QStringLiteral("The data is not valid JSON: a NUL character (at byte %1).")
                      .arg(stream.Tell());
    if (failure) {
        if (error)
            *error = *failure;
        return nullptr;
    }
    if (issues)
        *issues = handler.issues;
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
