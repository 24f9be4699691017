#pragma once

#include <QString>
#include <QWidget>

// The item screen; an empty view until the screen itself is built. It keeps the item it is
// asked to select and clears the stored item filters.
class InventoryViewController : public QWidget
{
    Q_OBJECT
public:
    explicit InventoryViewController(const QString &itemID = QString(), QWidget *parent = nullptr);

    // The item to select when the view is next shown.
    QString preselectedItemID() const { return m_preselectedItemID; }
    void setPreselectedItemID(const QString &itemID) { m_preselectedItemID = itemID; }

    // Drops the location, room, collection and tag filters and stores them.
    void filterClearHandler();

private:
    QString m_preselectedItemID;
};
