#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The context menu of the item list (inventiryItemsContextMenu). Entries that need exactly one
// item sit at positions 0 and 2, those for every selected item at 1, 4 and 6 to 13; 3 and 5
// are separators. Past them, the entries for one item: the one that moves the item's documents
// to another item and the item's value log.
class ItemContextMenu : public QObject
{
    Q_OBJECT
public:
    enum class Command {
        Edit,
        Delete,
        Duplicate,
        AssignLocation,
        AssignRoom,
        AssignCollection,
        AssignHeir,
        AssignPackingList,
        AssignTags,
        ClearTags,
        PurchaseDate,
        CreateDate,
        MoveDocuments,
        ValueLog,
    };

    explicit ItemContextMenu(QWidget *parent);

    QMenu *menu() const { return m_menu; }
    QAction *moveItemDocumentMenuItem() const { return m_moveDocuments; }
    QAction *valueLogMenuItem() const { return m_valueLog; }
    // Enables the entries for `selectedCount` items selected in the list.
    void menuWillOpen(qsizetype selectedCount);

signals:
    void triggered(ItemContextMenu::Command command);

private:
    QMenu *m_menu;
    QAction *m_moveDocuments = nullptr;
    QAction *m_valueLog = nullptr;
};
