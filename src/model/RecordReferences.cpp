/*
 * Searches a tree of records depth first, led by each class's field list, up to the first match.
 */
#include "model/RecordReferences.h"

#include "model/Record.h"

namespace {

bool refersTo(const Record &record, const QString &ID, const Record *self)
{
    for (const FieldInfo &field : record.recordClass().fields) {
        switch (field.kind) {
        case FieldKind::Identifier:
            if (&record != self && field.valueIn<QString>(record) == ID)
                return true;
            break;
        case FieldKind::IdentifierList: {
            const IdentifierList &list = field.valueIn<IdentifierList>(record);
            if (&record != self && list && list->contains(ID))
                return true;
            break;
        }
        case FieldKind::RecordList: {
            // A missing list has a negative size, so the loop does not run.
            const qsizetype size = field.listSize(record);
            for (qsizetype i = 0; i < size; ++i) {
                // `self` is passed down unchanged: its own fields never count, but records in its
                // lists still do.
                if (refersTo(field.elementAt(record, i), ID, self))
                    return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return false;
}

} // namespace

bool RecordReferences::isReferenced(const Record &root, const QString &ID, const Record *self)
{
    // An empty `ID` would match records whose identifier is empty.
    return !ID.isEmpty() && refersTo(root, ID, self);
}
