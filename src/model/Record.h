#pragma once

#include "model/Number.h"
#include "model/RecordBlock.h"
#include "model/StoredText.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Value types of stored record fields. "Missing" is a null StoredText or QString, a null QDateTime
// or an empty Number or optional; a missing list is distinct from an empty one.
using IdentifierList = std::optional<QStringList>;
template <typename T> using RecordList = std::optional<QList<std::shared_ptr<T>>>;
// A JSON value carried exactly as it was read, never interpreted.
using RawJson = std::optional<QByteArray>;

// The elements of a record list, or an empty list when it is missing.
template <typename T> const QList<std::shared_ptr<T>> &listOrEmpty(const RecordList<T> &list)
{
    static const QList<std::shared_ptr<T>> empty;
    return list ? *list : empty;
}

// Creates the list when it is missing and returns it.
template <typename T> QList<std::shared_ptr<T>> &ensureList(RecordList<T> &list)
{
    if (!list)
        list.emplace();
    return *list;
}

// The whole number of a value, clamped to int: a file may hold any double, and converting one
// beyond the range of int is undefined.
inline int intValue(const Number &number)
{
    if (!number || std::isnan(*number))
        return 0;
    return int(std::clamp(*number, double(INT_MIN), double(INT_MAX)));
}

enum class FieldKind {
    Text,
    WholeNumber,
    Amount,
    Flag,
    Position,
    Date,
    Identifier,
    IdentifierList,
    RecordList,
    RawJson,
};

class Record;
struct RecordClass;

// One stored field of a record class: its JSON key, its kind and type-erased access.
struct FieldInfo
{
    std::string_view key;
    FieldKind kind;
    void *(*address)(Record &);
    const void *(*constAddress)(const Record &);
    // A key added after files were written: left out while it has no value, so that a record
    // that does not use it is written as before.
    bool omittedWhenMissing = false;

    // Record lists only.
    const RecordClass &(*elementClass)() = nullptr;
    void (*setListPresent)(Record &, bool present) = nullptr;
    void (*appendElement)(Record &, std::shared_ptr<Record> element) = nullptr;
    // -1 when the list is missing.
    qsizetype (*listSize)(const Record &) = nullptr;
    const Record &(*elementAt)(const Record &, qsizetype index) = nullptr;
    // A new element in the cursor's block, for reading many.
    std::shared_ptr<Record> (*makeElement)(RecordBlockCursor &) = nullptr;
    // Gives back the room a list grown by appends has beyond its elements.
    void (*squeezeList)(Record &) = nullptr;

    template <typename T> T &valueIn(Record &record) const
    {
        return *static_cast<T *>(address(record));
    }
    template <typename T> const T &valueIn(const Record &record) const
    {
        return *static_cast<const T *>(constAddress(record));
    }
};

// The field table of one record class. Each staticClass() makes its table once and never
// destroys it: the store's last save can still run while statics are being destroyed at exit.
struct RecordClass
{
    RecordClass(const char *className, std::shared_ptr<Record> (*factory)(),
                std::vector<FieldInfo> fieldList);

    // Index of the field stored under `key`, or -1.
    int indexOf(std::string_view key) const;

    const char *name;
    std::shared_ptr<Record> (*create)();
    std::vector<FieldInfo> fields;

private:
    std::unordered_map<std::string_view, int> m_byKey;
};

// Base of every stored record. Records are held by shared_ptr, so a screen holding one
// keeps it valid after it has been removed from the store.
class Record
{
public:
    virtual ~Record() = default;
    virtual const RecordClass &recordClass() const = 0;

    // Same concrete class and every stored field equal (two missing values are equal).
    bool isEqual(const Record &other) const;
    // Copies every stored field of `other`, which must share this record's field table;
    // nested record lists are copied element by element.
    void copyStoredFields(const Record &other);
    // A new record of the same stored class with copies of every stored field.
    std::shared_ptr<Record> clone() const;

protected:
    Record() = default;
    Record(const Record &) = default;
    Record &operator=(const Record &) = default;
};

namespace RecordFields {

template <typename> struct MemberTraits;
template <typename C, typename M> struct MemberTraits<M C::*>
{
    using Class = C;
    using Type = M;
};

template <typename> struct IsRecordList : std::false_type
{
};
template <typename T> struct IsRecordList<RecordList<T>> : std::true_type
{
    using Element = T;
};

template <typename T> constexpr bool typeFits(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return std::is_same_v<T, StoredText>;
    case FieldKind::Identifier:
        return std::is_same_v<T, QString>;
    case FieldKind::WholeNumber:
    case FieldKind::Amount:
        return std::is_same_v<T, Number>;
    case FieldKind::Flag:
        return std::is_same_v<T, bool>;
    case FieldKind::Position:
        return std::is_same_v<T, int>;
    case FieldKind::Date:
        return std::is_same_v<T, QDateTime>;
    case FieldKind::IdentifierList:
        return std::is_same_v<T, IdentifierList>;
    case FieldKind::RecordList:
        return IsRecordList<T>::value;
    case FieldKind::RawJson:
        return std::is_same_v<T, RawJson>;
    }
    return false;
}

// The table entry of the member `Member` stored under `key`.
template <auto Member, FieldKind Kind> FieldInfo field(std::string_view key)
{
    using Traits = MemberTraits<decltype(Member)>;
    using R = typename Traits::Class;
    using T = typename Traits::Type;
    static_assert(typeFits<T>(Kind), "member type does not match the field kind");

    FieldInfo info{
        key, Kind, [](Record &r) -> void * { return &(static_cast<R &>(r).*Member); },
        [](const Record &r) -> const void * { return &(static_cast<const R &>(r).*Member); }};
    if constexpr (IsRecordList<T>::value) {
        using E = typename IsRecordList<T>::Element;
        info.elementClass = []() -> const RecordClass & { return E::staticClass(); };
        info.setListPresent = [](Record &r, bool present) {
            auto &list = static_cast<R &>(r).*Member;
            if (present)
                list.emplace();
            else
                list.reset();
        };
        info.appendElement = [](Record &r, std::shared_ptr<Record> element) {
            (static_cast<R &>(r).*Member)->append(std::static_pointer_cast<E>(std::move(element)));
        };
        info.listSize = [](const Record &r) -> qsizetype {
            const auto &list = static_cast<const R &>(r).*Member;
            return list ? list->size() : -1;
        };
        info.elementAt = [](const Record &r, qsizetype index) -> const Record & {
            return *(*(static_cast<const R &>(r).*Member))[index];
        };
        info.makeElement = &makeInBlock<E>;
        info.squeezeList = [](Record &r) {
            if (auto &list = static_cast<R &>(r).*Member)
                list->squeeze();
        };
    }
    return info;
}

// `info`, left out of the written record while it has no value (identifiers only).
inline FieldInfo omittedWhenMissing(FieldInfo info)
{
    Q_ASSERT(info.kind == FieldKind::Identifier);
    info.omittedWhenMissing = true;
    return info;
}

} // namespace RecordFields

// Declares the field-table accessors of a record class.
#define STOWBOOK_RECORD                                                                            \
public:                                                                                            \
    static const RecordClass &staticClass();                                                       \
    const RecordClass &recordClass() const override                                                \
    {                                                                                              \
        return staticClass();                                                                      \
    }
