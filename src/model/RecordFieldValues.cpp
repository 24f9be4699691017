/*
 * Sets record fields from the scalars of a JSON file and keeps account of what did not fit.
 * FieldValues::assign() picks the conversion by the kind of the field; each conversion overwrites
 * the old value and reports to ReadNotes what it had to change or drop. ReadNotes counts first and
 * writes a log line only when it was given a log. Texts pass through the text cache of the read,
 * which may still hold some as pending; these are settled before a list holding them is dropped.
 */
#include "model/RecordFieldValues.h"

#include "model/RecordDateText.h"
#include "model/RecordReaderText.h"

#include <QByteArray>
#include <QDateTime>

#include <algorithm>
#include <climits>
#include <cmath>

namespace RecordMapper::detail {

using Issue = ReadNotes::Issue;

void ReadNotes::noteDamagedText(const RecordClass *cls, const FieldInfo &field)
{
    note(Issue::DamagedText, cls, field,
         "holds a text that is not valid UTF-8; the damaged characters were replaced");
}

void ReadNotes::noteUnreadableDate(const RecordClass *cls, const FieldInfo &field,
                                   const QString &text)
{
    ++m_issues.unreadableDates;
    const QString key = QLatin1String(field.key.data(), qsizetype(field.key.size()));
    // Long enough for any date this version writes, short enough for a notice.
    constexpr qsizetype MaxShown = 40;
    // A text of exactly 40 characters is shown whole; one of 41 loses its last character to the
    // ellipsis.
    const QString shown = text.size() > MaxShown
                              ? QStringLiteral("\"%1…\"").arg(text.left(MaxShown))
                              : QStringLiteral("\"%1\"").arg(text);
    const QString name = key + QLatin1Char(' ') + shown;
    // The count goes on past this cap and the log takes every date. Nothing filters repeats here,
    // so the same key and value can be listed twice.
    if (m_issues.unreadableDateNames.size() < ReadIssues::MaxUnknownNames)
        m_issues.unreadableDateNames.append(name);
    if (m_log) {
        m_log->append(QStringLiteral("%1 \"%2\" is not a date this version reads: %3; read as "
                                     "no date")
                          .arg(QLatin1String(cls->name), key, shown));
    }
}

void ReadNotes::noteUnreadableNumber(const RecordClass *cls)
{
    ++m_issues.leftOut;
    if (m_log) {
        // The class may be null here, unlike in the other notes; the sentence then speaks of the
        // data as a whole.
        m_log->append(QStringLiteral("%1 holds a number that cannot be read; it was left out")
                          .arg(QLatin1String(cls ? cls->name : "The data")));
    }
}

void ReadNotes::noteDamagedName(const RecordClass *cls)
{
    ++m_issues.damagedNames;
    if (m_log) {
        m_log->append(QStringLiteral("%1 holds a member name that is not valid UTF-8; its value "
                                     "was left out")
                          .arg(QLatin1String(cls->name)));
    }
}

void ReadNotes::noteUnknown(const RecordClass *cls, const QString &place, const char *text,
                            std::size_t length)
{
    // Checked before a path is built: such a member counts as a damaged name and not as an unknown
    // one.
    if (!isValidUtf8(text, length)) {
        noteDamagedName(cls);
        return;
    }
    ++m_issues.unknown;
    const QString path = place + QString::fromUtf8(text, qsizetype(length));
    // The set and the list of names grow together, so one size check limits both. Once the cap is
    // reached, a new name is counted but neither listed nor logged.
    if (m_unknownSeen.size() >= ReadIssues::MaxUnknownNames || m_unknownSeen.contains(path))
        return;
    m_unknownSeen.insert(path);
    m_issues.unknownNames.append(path);
    if (m_log) {
        m_log->append(QStringLiteral("%1 \"%2\" is a member no key map lists; left out")
                          .arg(QLatin1String(cls->name), path));
    }
}

void ReadNotes::note(Issue issue, const RecordClass *cls, const FieldInfo &field,
                     const QString &what)
{
    switch (issue) {
    case Issue::LeftOut:
        ++m_issues.leftOut;
        break;
    case Issue::Changed:
        ++m_issues.changed;
        break;
    case Issue::Duplicated:
        ++m_issues.duplicated;
        break;
    case Issue::DamagedText:
        ++m_issues.damagedText;
        break;
    }
    if (m_log) {
        // The text passed as `what` continues the sentence begun by class and key, so it has to
        // start with a verb, as in "is not a list; read as no list".
        m_log->append(QStringLiteral("%1 \"%2\" %3")
                          .arg(QLatin1String(cls->name),
                               QLatin1String(field.key.data(), qsizetype(field.key.size())), what));
    }
}

void ReadNotes::note(Issue issue, const RecordClass *cls, const FieldInfo &field, const char *what)
{
    // Wrapped as QLatin1String, the text converts to a QString and picks the other overload;
    // passed on as it is, it would call this one again without end.
    note(issue, cls, field, QLatin1String(what));
}

FieldValues::FieldValues(TextCache &texts, ReadNotes &notes) : m_texts(texts), m_notes(notes) {}

void FieldValues::settleList(const IdentifierList &list)
{
    if (list && m_texts.isPending(*list))
        m_texts.settle();
}

void FieldValues::assign(Record &record, const RecordClass &cls, const FieldInfo &field,
                         const Scalar &value, TextCache::Tally *tally)
{
    switch (field.kind) {
    case FieldKind::Text:
        assignText(field.valueIn<StoredText>(record), cls, field, value, tally);
        return;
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
        // Assigned in any case, so a value that is no date clears an earlier one instead of
        // leaving it standing.
        date =
            value.type == Scalar::String ? parseDateBytes(value.text, value.length) : QDateTime();
        // A null is a proper way to say "no date" and goes unnoted. A number such as 20210304 is
        // named by its JSON text, a value without bytes by its kind.
        if (value.type != Scalar::Null && !date.isValid()) {
            m_notes.noteUnreadableDate(&cls, field,
                                       value.text
                                           ? QString::fromUtf8(value.text, qsizetype(value.length))
                                           : QString::fromLatin1(value.describe()));
        }
        return;
    }
    case FieldKind::IdentifierList:
        // Has to come before the reset, after which there is no list left to check for pending
        // texts.
        settleList(field.valueIn<IdentifierList>(record));
        field.valueIn<IdentifierList>(record).reset();
        if (value.type != Scalar::Null)
            m_notes.note(Issue::LeftOut, &cls, field, "is not a list; read as no list");
        return;
    case FieldKind::RecordList:
        // Dropping a list drops its records, whose texts may be pending.
        m_texts.settle();
        field.setListPresent(record, false);
        if (value.type != Scalar::Null)
            m_notes.note(Issue::LeftOut, &cls, field, "is not a list; read as no list");
        return;
    case FieldKind::RawJson:
        // A scalar leaves a raw JSON field as it was, and no note is made.
        return;
    }
}

template <typename Text>
void FieldValues::assignText(Text &target, const RecordClass &cls, const FieldInfo &field,
                             const Scalar &value, TextCache::Tally *tally)
{
    // Filled only for a number or a boolean; null and text return from within the switch.
    QString converted;
    switch (value.type) {
    case Scalar::Null:
        m_texts.assign(target, Text());
        return;
    case Scalar::String: {
        bool damaged = false;
        // Only texts taken from the file's bytes reach the tally; nulls and converted values are
        // assigned without it.
        m_texts.assign(target, value.text, value.length, damaged, tally);
        if (damaged)
            m_notes.noteDamagedText(&cls, field);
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
    // Noted before the assignment, which moves the converted text away.
    m_notes.note(Issue::Changed, &cls, field,
                 QStringLiteral("is %1; read as the text \"%2\"")
                     .arg(QLatin1String(value.describe()), converted));
    m_texts.assign(target, Text(std::move(converted)));
}

// A number held in a text, or nothing.
std::optional<double> FieldValues::numberInText(const Scalar &value)
{
    bool ok = false;
    const double parsed = QByteArray(value.text, qsizetype(value.length)).toDouble(&ok);
    return ok && std::isfinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
}

void FieldValues::assignNumber(Number &number, const RecordClass &cls, const FieldInfo &field,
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
        m_notes.note(Issue::Changed, &cls, field,
                     QStringLiteral("is a boolean; read as the number %1").arg(*number));
        return;
    case Scalar::String:
        // "12.5" gives 12.5 and counts as changed; "abc" leaves the number missing and counts as
        // left out.
        number = numberInText(value);
        if (number)
            m_notes.note(Issue::Changed, &cls, field, "is a text; read as the number it holds");
        else
            m_notes.note(Issue::LeftOut, &cls, field,
                         "is a text that is not a number; read as no value");
        return;
    }
}

void FieldValues::assignPosition(int &position, const RecordClass &cls, const FieldInfo &field,
                                 const Scalar &value)
{
    // A position is a plain int with no missing state, so whatever gives no number ends up as 0
    // and is noted, null included.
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
    // Comparing back finds both a lost fraction and a clamped value: 3 passes silently, 2.7
    // becomes 2 and 1e12 becomes 2147483647, each with a note. A boolean or a text is noted even
    // when it converts exactly.
    if (value.type == Scalar::Number && double(position) == value.number)
        return;
    if (!number) {
        m_notes.note(Issue::Changed, &cls, field,
                     QStringLiteral("is %1; read as 0").arg(QLatin1String(value.describe())));
    } else {
        m_notes.note(
            Issue::Changed, &cls, field,
            QStringLiteral("is %1; read as %2").arg(QLatin1String(value.describe())).arg(position));
    }
}

void FieldValues::assignFlag(bool &flag, const RecordClass &cls, const FieldInfo &field,
                             const Scalar &value)
{
    switch (value.type) {
    case Scalar::Bool:
        flag = value.flag;
        return;
    case Scalar::Number:
        flag = value.number != 0;
        // 0 and 1 are taken as ordinary flags without a note; 2, -1 or 0.5 set the flag and are
        // quoted as written.
        if (value.number != 0 && value.number != 1) {
            m_notes.note(Issue::Changed, &cls, field,
                         QStringLiteral("is %1; read as YES")
                             .arg(QLatin1String(value.text, qsizetype(value.length))));
        }
        return;
    case Scalar::Null:
    case Scalar::String:
        // A flag cannot be missing, so null is noted here, though a number field takes it
        // silently. A text is not looked into: even "1" reads as NO.
        flag = false;
        m_notes.note(Issue::Changed, &cls, field,
                     QStringLiteral("is %1; read as NO").arg(QLatin1String(value.describe())));
        return;
    }
}

} // namespace RecordMapper::detail
