#include "model/RecordReader.h"

#include "model/RecordDateText.h"

// Vector scans of texts and white space; every x86-64 processor has SSE2.
#if defined(__SSE4_2__)
#define RAPIDJSON_SSE42
#elif defined(__SSE2__)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cmath>
#include <vector>

namespace RecordMapper::detail {
namespace {

// One scalar JSON value as the SAX reader reports it.
struct Scalar
{
    enum Type { Null, Bool, Number, String } type;
    bool flag = false;
    double number = 0;
    const char *text = nullptr;
    std::size_t length = 0;

    QString string() const { return QString::fromUtf8(text, qsizetype(length)); }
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

QString emptyIfNull(QString text)
{
    // An empty JSON string is an empty text, which differs from a missing one.
    return text.isNull() ? QStringLiteral("") : text;
}

// Builds records from the reader's events; a stack of frames follows the nesting.
class RecordHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RecordHandler>
{
public:
    RecordHandler(const RecordClass &rootClass, QStringList *log)
        : m_rootClass(rootClass), m_log(log)
    {
    }

    std::shared_ptr<Record> result;
    bool topLevelNotObject = false;

    bool Null()
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Null(); }) : scalar({Scalar::Null});
    }
    bool Bool(bool b)
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Bool(b); }) : scalar({Scalar::Bool, b});
    }
    bool Int(int i)
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Int(i); })
                     : scalar({Scalar::Number, false, double(i)});
    }
    bool Uint(unsigned u)
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Uint(u); })
                     : scalar({Scalar::Number, false, double(u)});
    }
    bool Int64(int64_t i)
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Int64(i); })
                     : scalar({Scalar::Number, false, double(i)});
    }
    bool Uint64(uint64_t u)
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Uint64(u); })
                     : scalar({Scalar::Number, false, double(u)});
    }
    bool Double(double d)
    {
        return m_raw ? rawScalar([&] { m_raw->writer.Double(d); })
                     : scalar({Scalar::Number, false, d});
    }
    bool String(const char *text, rapidjson::SizeType length, bool)
    {
        if (m_raw)
            return rawScalar([&] { m_raw->writer.String(text, length); });
        return scalar({Scalar::String, false, 0, text, length});
    }

    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        if (m_raw) {
            m_raw->writer.Key(text, length);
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
        top.field =
            next < fields.size() && fields[next].key == key ? int(next) : top.cls->indexOf(key);
        if (top.field >= 0)
            top.nextField = top.field + 1;
        return true;
    }

    bool StartObject()
    {
        if (m_raw) {
            m_raw->writer.StartObject();
            ++m_raw->depth;
            return true;
        }
        if (m_stack.empty()) {
            result = m_rootClass.create();
            m_stack.push_back(Frame::object(result.get(), &m_rootClass));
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
            m_stack.push_back(Frame::object(element.get(), &element->recordClass()));
            return true;
        }
        case Frame::Identifiers:
            note(top.ownerClass, *top.info, "holds an element that is not a text; left out");
            m_stack.push_back(Frame::skip());
            return true;
        case Frame::Object:
            break;
        }
        const FieldInfo *field = pendingField();
        if (field && field->kind == FieldKind::RawJson) {
            startRaw(*field, *top.record);
            m_raw->writer.StartObject();
            m_raw->depth = 1;
            return true;
        }
        if (field)
            note(top.cls, *field, "holds an object where none belongs; left out");
        m_stack.push_back(Frame::skip());
        return true;
    }

    bool EndObject(rapidjson::SizeType)
    {
        if (m_raw) {
            m_raw->writer.EndObject();
            return endRawContainer();
        }
        return endContainer();
    }

    bool StartArray()
    {
        if (m_raw) {
            m_raw->writer.StartArray();
            ++m_raw->depth;
            return true;
        }
        if (m_stack.empty()) {
            topLevelNotObject = true;
            return false;
        }
        const Frame top = m_stack.back();
        switch (top.type) {
        case Frame::Skip:
            ++m_stack.back().depth;
            return true;
        case Frame::List:
            note(top.ownerClass, *top.info, "holds an element that is not an object; left out");
            m_stack.push_back(Frame::skip());
            return true;
        case Frame::Identifiers:
            note(top.ownerClass, *top.info, "holds an element that is not a text; left out");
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
            field->setListPresent(*top.record, true);
            m_stack.push_back(Frame::list(Frame::List, top.record, top.cls, field));
            return true;
        case FieldKind::IdentifierList:
            field->valueIn<IdentifierList>(*top.record).emplace();
            m_stack.push_back(Frame::list(Frame::Identifiers, top.record, top.cls, field));
            return true;
        case FieldKind::RawJson:
            startRaw(*field, *top.record);
            m_raw->writer.StartArray();
            m_raw->depth = 1;
            return true;
        default:
            note(top.cls, *field, "holds a list where none belongs; left out");
            m_stack.push_back(Frame::skip());
            return true;
        }
    }

    bool EndArray(rapidjson::SizeType)
    {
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
        int depth = 0;     // Skip: open containers
        int nextField = 0; // Object: the field whose key most likely comes next

        static Frame object(Record *record, const RecordClass *cls)
        {
            Frame f{Object};
            f.record = record;
            f.cls = cls;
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

    struct RawCapture
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
        RawJson *target = nullptr;
        int depth = 0;
    };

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

    void startRaw(const FieldInfo &field, Record &record)
    {
        m_raw = std::make_unique<RawCapture>();
        m_raw->target = &field.valueIn<RawJson>(record);
    }

    template <typename WriteValue> bool rawScalar(WriteValue write)
    {
        write();
        if (m_raw->depth == 0)
            finishRaw();
        return true;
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
            topLevelNotObject = true;
            return false;
        }
        const Frame top = m_stack.back();
        switch (top.type) {
        case Frame::Skip:
            return true;
        case Frame::List:
            note(top.ownerClass, *top.info,
                 QStringLiteral("holds %1 as an element; left out")
                     .arg(QLatin1String(value.describe())));
            return true;
        case Frame::Identifiers:
            if (value.type == Scalar::String)
                top.info->valueIn<IdentifierList>(*top.owner)->append(emptyIfNull(value.string()));
            else
                note(top.ownerClass, *top.info, "holds an element that is not a text; left out");
            return true;
        case Frame::Object:
            break;
        }
        if (const FieldInfo *field = pendingField()) {
            if (field->kind == FieldKind::RawJson) {
                startRaw(*field, *top.record);
                writeRawScalar(value);
                finishRaw();
            } else {
                assign(*top.record, *top.cls, *field, value);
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
            writer.Double(value.number);
            break;
        case Scalar::String:
            writer.String(value.text, rapidjson::SizeType(value.length));
            break;
        }
    }

    void assign(Record &record, const RecordClass &cls, const FieldInfo &field, const Scalar &value)
    {
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Identifier:
            assignText(field.valueIn<QString>(record), cls, field, value);
            return;
        case FieldKind::WholeNumber:
        case FieldKind::Amount:
            assignNumber(field.valueIn<Number>(record), cls, field, value);
            return;
        case FieldKind::Flag:
            assignFlag(field.valueIn<bool>(record), cls, field, value);
            return;
        case FieldKind::Position: {
            Number number;
            assignNumber(number, cls, field, value);
            if (!number)
                note(&cls, field,
                     QStringLiteral("is %1; read as 0").arg(QLatin1String(value.describe())));
            const double clamped =
                std::clamp(number.value_or(0.0), double(INT_MIN), double(INT_MAX));
            field.valueIn<int>(record) = int(clamped);
            return;
        }
        case FieldKind::Date: {
            QDateTime &date = field.valueIn<QDateTime>(record);
            date = value.type == Scalar::String ? parseDateBytes(value.text, value.length)
                                                : QDateTime();
            if (value.type != Scalar::Null && !date.isValid())
                note(&cls, field, "is not a date of the expected form; read as no date");
            return;
        }
        case FieldKind::IdentifierList:
            field.valueIn<IdentifierList>(record).reset();
            if (value.type != Scalar::Null)
                note(&cls, field, "is not a list; read as no list");
            return;
        case FieldKind::RecordList:
            field.setListPresent(record, false);
            if (value.type != Scalar::Null)
                note(&cls, field, "is not a list; read as no list");
            return;
        case FieldKind::RawJson:
            return;
        }
    }

    void assignText(QString &text, const RecordClass &cls, const FieldInfo &field,
                    const Scalar &value)
    {
        switch (value.type) {
        case Scalar::Null:
            text = QString();
            return;
        case Scalar::String:
            text = emptyIfNull(value.string());
            return;
        case Scalar::Number:
            text = QString::number(value.number, 'g', 17);
            break;
        case Scalar::Bool:
            text = value.flag ? QStringLiteral("1") : QStringLiteral("0");
            break;
        }
        note(&cls, field,
             QStringLiteral("is %1; read as the text \"%2\"")
                 .arg(QLatin1String(value.describe()), text));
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
            return;
        case Scalar::String: {
            bool ok = false;
            const double parsed = QByteArray(value.text, qsizetype(value.length)).toDouble(&ok);
            if (ok && std::isfinite(parsed)) {
                number = parsed;
                note(&cls, field, "is a text; read as the number it holds");
            } else {
                number.reset();
                note(&cls, field, "is a text that is not a number; read as no value");
            }
            return;
        }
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
            return;
        case Scalar::Null:
        case Scalar::String:
            flag = false;
            note(&cls, field,
                 QStringLiteral("is %1; read as NO").arg(QLatin1String(value.describe())));
            return;
        }
    }

    void note(const RecordClass *cls, const FieldInfo &field, const QString &what)
    {
        if (m_log) {
            m_log->append(QStringLiteral("%1 \"%2\" %3")
                              .arg(QLatin1String(cls->name),
                                   QLatin1String(field.key.data(), qsizetype(field.key.size())),
                                   what));
        }
    }
    void note(const RecordClass *cls, const FieldInfo &field, const char *what)
    {
        note(cls, field, QLatin1String(what));
    }

    const RecordClass &m_rootClass;
    QStringList *m_log;
    std::vector<Frame> m_stack;
    std::unique_ptr<RawCapture> m_raw;
};

template <typename Stream>
std::shared_ptr<Record> parse(Stream &stream, const RecordClass &recordClass, QString *error,
                              QStringList *log)
{
    RecordHandler handler(recordClass, log);
    rapidjson::Reader reader;
    const rapidjson::ParseResult ok =
        reader.Parse<rapidjson::kParseFullPrecisionFlag>(stream, handler);
    if (handler.topLevelNotObject) {
        if (error)
            *error = QStringLiteral("The data is not a JSON object.");
        return nullptr;
    }
    if (!ok) {
        if (error) {
            *error = QStringLiteral("The data is not valid JSON: %1 (at byte %2).")
                         .arg(QLatin1String(rapidjson::GetParseError_En(ok.Code())))
                         .arg(ok.Offset());
        }
        return nullptr;
    }
    return handler.result;
}

} // namespace

std::shared_ptr<Record> readRecord(const QByteArray &json, const RecordClass &recordClass,
                                   QString *error, QStringList *log)
{
    // A QByteArray always ends in a NUL, which lets the reader take the vector scans of its
    // NUL-terminated stream; a NUL inside the text ends it early and is refused below.
    rapidjson::StringStream stream(json.constData());
    std::shared_ptr<Record> record = parse(stream, recordClass, error, log);
    if (record && stream.Tell() != std::size_t(json.size())) {
        if (error) {
            *error = QStringLiteral("The data is not valid JSON: a NUL character (at byte %1).")
                         .arg(stream.Tell());
        }
        return nullptr;
    }
    return record;
}

std::shared_ptr<Record> readRecord(std::FILE *file, const RecordClass &recordClass, QString *error,
                                   QStringList *log)
{
    std::vector<char> buffer(1 << 16);
    rapidjson::FileReadStream stream(file, buffer.data(), buffer.size());
    return parse(stream, recordClass, error, log);
}

} // namespace RecordMapper::detail
