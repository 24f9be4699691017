#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The context menu of the item list (inventiryItemsContextMenu). Entries that need exactly one
// item sit at positions 0 and 2, those for every selected item at 1, 4 and 6 to 13; 3 and 5
// are separators. The entry that moves the item's documents to another item comes last.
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
    };

    explicit ItemContextMenu(QWidget *parent);

    QMenu *menu() const { return m_menu; }
    QAction *moveItemDocumentMenuItem() const { return m_moveDocuments; }
    // Enables the entries for `selectedCount` items selected in the list.
    void menuWillOpen(qsizetype selectedCount);

signals:
    void triggered(ItemContextMenu::Command command);

private:
    QMenu *m_menu;
    QAction *m_moveDocuments = nullptr;
};
