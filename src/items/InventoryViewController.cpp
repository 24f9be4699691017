#include "items/InventoryViewController.h"

#include "platform/UserDefaults.h"

InventoryViewController::InventoryViewController(const QString &itemID, QWidget *parent)
    : QWidget(parent), m_preselectedItemID(itemID)
{
}

void InventoryViewController::filterClearHandler()
{
    UserDefaults &defaults = UserDefaults::standard();
    for (const char *key :
         {"filterLocationID", "filterRoomID", "filterCollectionID", "filterTagID"})
        defaults.removeObjectForKey(QLatin1String(key));
    defaults.setObject(QStringLiteral("isTagRelationship_AND"), true);
    defaults.synchronize();
}
