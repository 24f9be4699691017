/*
 * Compares, copies and clones records of any class through their field tables. Each operation goes
 * over the fields and picks the C++ type of a member from its kind; field() checks that pairing at
 * compile time, and the casts in valueIn() depend on it. Record lists recurse through isEqual()
 * and clone(), so nested records are handled too. A new kind needs a case in both switches.
 */
#include "model/Record.h"

#include "model/RecordFieldCopy.h"

#include <typeinfo>

RecordClass::RecordClass(const char *className, std::shared_ptr<Record> (*factory)(),
                         std::vector<FieldInfo> fieldList)
    : name(className), create(factory), fields(std::move(fieldList))
{
    // Reads the member, since fieldList has been moved from. If a key occurs twice, emplace()
    // keeps the first position. The keys are views, so their text must outlive the table.
    for (int i = 0; i < int(fields.size()); ++i)
        m_byKey.emplace(fields[i].key, i);
}

int RecordClass::indexOf(std::string_view key) const
{
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? -1 : it->second;
}

namespace {

bool listsEqual(const FieldInfo &field, const Record &a, const Record &b)
{
    // A missing list has size -1 and an empty one 0, so they differ; two missing lists skip the
    // loop and are equal.
    const qsizetype size = field.listSize(a);
    if (size != field.listSize(b))
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        if (!field.elementAt(a, i).isEqual(field.elementAt(b, i)))
            return false;
    }
    return true;
}

bool fieldEqual(const FieldInfo &field, const Record &a, const Record &b)
{
    switch (field.kind) {
    case FieldKind::Text: {
        const auto &x = field.valueIn<StoredText>(a);
        const auto &y = field.valueIn<StoredText>(b);
        return x.isNull() == y.isNull() && x == y;
    }
    case FieldKind::Identifier: {
        const auto &x = field.valueIn<QString>(a);
        const auto &y = field.valueIn<QString>(b);
        // QString's == takes a null and an empty string as equal, so the null check keeps a
        // missing identifier distinct from an empty one.
        return x.isNull() == y.isNull() && x == y;
    }
    case FieldKind::WholeNumber:
    case FieldKind::Amount:
        return field.valueIn<Number>(a) == field.valueIn<Number>(b);
    case FieldKind::Flag:
        return field.valueIn<bool>(a) == field.valueIn<bool>(b);
    case FieldKind::Position:
        return field.valueIn<int>(a) == field.valueIn<int>(b);
    case FieldKind::Date:
        return field.valueIn<QDateTime>(a) == field.valueIn<QDateTime>(b);
    case FieldKind::IdentifierList:
        return field.valueIn<IdentifierList>(a) == field.valueIn<IdentifierList>(b);
    case FieldKind::RecordList:
        return listsEqual(field, a, b);
    case FieldKind::RawJson:
        return field.valueIn<RawJson>(a) == field.valueIn<RawJson>(b);
    }
    return false;
}

} // namespace

bool storedFieldEqual(const FieldInfo &field, const Record &a, const Record &b)
{
    return fieldEqual(field, a, b);
}

void copyStoredField(const FieldInfo &field, const Record &from, Record &to)
{
    switch (field.kind) {
    case FieldKind::Text:
        field.valueIn<StoredText>(to) = field.valueIn<StoredText>(from);
        break;
    case FieldKind::Identifier:
        field.valueIn<QString>(to) = field.valueIn<QString>(from);
        break;
    case FieldKind::WholeNumber:
    case FieldKind::Amount:
        field.valueIn<Number>(to) = field.valueIn<Number>(from);
        break;
    case FieldKind::Flag:
        field.valueIn<bool>(to) = field.valueIn<bool>(from);
        break;
    case FieldKind::Position:
        field.valueIn<int>(to) = field.valueIn<int>(from);
        break;
    case FieldKind::Date:
        field.valueIn<QDateTime>(to) = field.valueIn<QDateTime>(from);
        break;
    case FieldKind::IdentifierList:
        field.valueIn<IdentifierList>(to) = field.valueIn<IdentifierList>(from);
        break;
    case FieldKind::RawJson:
        field.valueIn<RawJson>(to) = field.valueIn<RawJson>(from);
        break;
    case FieldKind::RecordList: {
        const qsizetype size = field.listSize(from);
        // Starts the target list afresh, so the two records must be different ones: otherwise this
        // would empty the list about to be read.
        field.setListPresent(to, size >= 0);
        for (qsizetype i = 0; i < size; ++i)
            field.appendElement(to, field.elementAt(from, i).clone());
        break;
    }
    }
}

bool Record::isEqual(const Record &other) const
{
    if (this == &other)
        return true;
    // The loop applies this record's table to both records, so their types must match. Table names
    // would not do, as Loan and KSP_Loan share one.
    if (typeid(*this) != typeid(other))
        return false;
    for (const FieldInfo &field : recordClass().fields) {
        if (!fieldEqual(field, *this, other))
            return false;
    }
    return true;
}

void Record::copyStoredFields(const Record &other)
{
    Q_ASSERT(&recordClass() == &other.recordClass());
    for (const FieldInfo &field : recordClass().fields)
        copyStoredField(field, other, *this);
}

std::shared_ptr<Record> Record::clone() const
{
    // The factory gives a default record, so anything outside the table keeps its default value.
    std::shared_ptr<Record> copy = recordClass().create();
    copy->copyStoredFields(*this);
    return copy;
}
