/*
 * Sets up the shared record editor for rooms: it supplies the record access, the texts, the
 * functions that insert a room and write its name and description, and the save notification's
 * name.
 */
#include "groups/EditRoomsCtl.h"

#include "groups/RoomsVC.h"
#include "model/Room.h"
#include "platform/NotificationNames.h"

EditRoomsCtl::EditRoomsCtl(QWidget *parent)
    : GroupRecordEditor(
          RoomsVC::recordAccess(),
          {tr("Add a new room"), tr("Edit room"), tr("A room cannot be empty!"),
           tr("A room with the same name already exists!")},
          [](const QString &name, const QString &desc) -> GroupRecordPtr {
              return Store::shared().insertNewRoom(name, desc);
          },
          [](Record &record, const QString &name, const QString &desc) {
              // Unchecked cast: the record must be a Room.
              auto &room = static_cast<Room &>(record);
              room.name = name;
              room.desc = desc;
          },
          Notifications::RoomsSave, parent)
{
}
