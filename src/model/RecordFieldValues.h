#pragma once

#include "model/Record.h"
#include "model/RecordMapper.h"
#include "model/RecordTextCache.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace RecordMapper::detail {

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

// What a read could not take in whole: counted, and logged when a log is asked for.
class ReadNotes
{
public:
    enum class Issue { LeftOut, Changed, Duplicated, DamagedText };

    explicit ReadNotes(QStringList *log) : m_log(log) {}

    void note(Issue issue, const RecordClass *cls, const FieldInfo &field, const QString &what);
    void note(Issue issue, const RecordClass *cls, const FieldInfo &field, const char *what);
    void noteDamagedText(const RecordClass *cls, const FieldInfo &field);
    // A date member whose value, `text` as it stands in the file, is no date.
    void noteUnreadableDate(const RecordClass *cls, const FieldInfo &field, const QString &text);
    // A member name of an object of `cls` that is not valid UTF-8.
    void noteDamagedName(const RecordClass *cls);
    // A number no double holds (NaN, Infinity, 1e309) in an object of `cls`; read as missing.
    void noteUnreadableNumber(const RecordClass *cls);
    // A member of an object of `cls` that no key map lists, under the name `text`; `place`
    // holds the keys from the root down to the object, each followed by a dot.
    void noteUnknown(const RecordClass *cls, const QString &place, const char *text,
                     std::size_t length);

    const ReadIssues &issues() const { return m_issues; }

private:
    QStringList *m_log;
    ReadIssues m_issues;
    // Every unknown member is counted, but named and logged once.
    QSet<QString> m_unknownSeen;
};

// Sets a field of a record from a scalar of the file, converting a value of another kind
// where it can and noting every conversion. Texts go through the read's text cache.
class FieldValues
{
public:
    FieldValues(TextCache &texts, ReadNotes &notes);

    // `tally` counts how often the field's texts are shared; null for identifiers.
    void assign(Record &record, const RecordClass &cls, const FieldInfo &field, const Scalar &value,
                TextCache::Tally *tally);
    // A list about to be replaced or dropped gets its pending texts first.
    void settleList(const IdentifierList &list);

private:
    template <typename Text>
    void assignText(Text &target, const RecordClass &cls, const FieldInfo &field,
                    const Scalar &value, TextCache::Tally *tally);
    static std::optional<double> numberInText(const Scalar &value);
    void assignNumber(Number &number, const RecordClass &cls, const FieldInfo &field,
                      const Scalar &value);
    void assignPosition(int &position, const RecordClass &cls, const FieldInfo &field,
                        const Scalar &value);
    void assignFlag(bool &flag, const RecordClass &cls, const FieldInfo &field,
                    const Scalar &value);

    TextCache &m_texts;
    ReadNotes &m_notes;
};

} // namespace RecordMapper::detail
