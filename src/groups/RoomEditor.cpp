/*
 * Supplies the shared record editor with the rooms' texts, record access and save notification,
 * and with one function that inserts a room and one that changes it.
 */
#include "groups/RoomEditor.h"

#include "groups/RoomsScreen.h"
#include "model/Room.h"
#include "platform/NotificationNames.h"

RoomEditor::RoomEditor(QWidget *parent)
    : GroupRecordEditor(
          RoomsScreen::recordAccess(),
          {tr("Add a new room"), tr("Edit room"), tr("A room cannot be empty!"),
           tr("A room with the same name already exists!")},
          [](const QString &name, const QString &desc) -> GroupRecordPtr {
              return Store::shared().insertNewRoom(name, desc);
          },
          [](Record &record, const QString &name, const QString &desc) {
              // The cast is unchecked: it relies on recordAccess() dealing in Room records only.
              auto &room = static_cast<Room &>(record);
              room.name = name;
              room.desc = desc;
          },
          Notifications::RoomsSave, parent)
{
}
