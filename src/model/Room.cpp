/*
 * Describes a room's stored fields and how to make an empty one.
 */
#include "model/Room.h"

using namespace RecordFields;

const RecordClass &Room::staticClass()
{
    // Never deleted, so the reference stays valid while other statics are destroyed.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Rooms", []() -> std::shared_ptr<Record> { return std::make_shared<Room>(); },
        {
            field<&Room::ID, FieldKind::Identifier>("ID"),
            field<&Room::name, FieldKind::Text>("name"),
            field<&Room::desc, FieldKind::Text>("desc"),
            field<&Room::sortOrder, FieldKind::Position>("sort_order"),
        });
    return cls;
}
