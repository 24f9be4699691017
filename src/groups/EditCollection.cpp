/*
 * Sets up the shared record editor for collections by handing it the record access, the titles and
 * error texts, one function that inserts and one that writes back, and the name of the save
 * notification.
 */
#include "groups/EditCollection.h"

#include "groups/CollectionsScreen.h"
#include "model/Collection.h"
#include "platform/NotificationNames.h"

EditCollection::EditCollection(QWidget *parent)
    : GroupRecordEditor(
          CollectionsScreen::recordAccess(),
          {tr("Add a new collection"), tr("Edit collection"),
           tr("A collection name cannot be empty!"),
           tr("A collection with the same name already exists!")},
          [](const QString &name, const QString &desc) -> GroupRecordPtr {
              return Store::shared().insertNewCollection(name, desc);
          },
          [](Record &record, const QString &name, const QString &desc) {
              // The cast is unchecked, so this editor may only be given Collection records.
              auto &collection = static_cast<Collection &>(record);
              collection.name = name;
              collection.desc = desc;
          },
          Notifications::CollectionsSave, parent)
{
}
