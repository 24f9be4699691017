#pragma once

#include "album/DocumentViewItem.h"
#include "platform/NotificationName.h"
#include "widgets/Popover.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AlbumScreen;
class ItemDocument;
class QMenu;

// The actions on one album tile: open, reveal, edit the document or the item, jump to the
// item, delete it or the selected tiles' documents. Made for a tile the user acts on; keeps
// that tile's popovers, so that a second choice of an action closes what the first opened.
class AlbumTile : public QObject
{
    Q_OBJECT
public:
    struct MenuTitles
    {
        QString deleteItem;
        QString deleteSelected;
        QString exportSelected;
        QString resizeSelected;
        bool selectionEnabled = false;
    };
    // The titles of the tile menu for a document name and a number of selected tiles; the
    // current titles stay where the rules give none.
    static MenuTitles menuTitles(const QString &documentName, int selectedCount,
                                 const MenuTitles &current);
    static MenuTitles initialTitles();

    AlbumTile(AlbumScreen &album, const DocumentViewItem &entry);
    ~AlbumTile() override;

    const DocumentViewItem &entry() const { return m_entry; }
    void setEntry(const DocumentViewItem &entry) { m_entry = entry; }
    // The tile's context menu with its titles set for the current selection.
    std::unique_ptr<QMenu> makeMenu();

    void openImageFile();
    void revealInFinder();
    void viewDocumentInformation();
    void viewInventoryItemInformation();
    void jumpToItemPage();
    void deleteDocument();
    void deleteSelectedItemsAction();
    void exportSeletedItemsAction();

    Popover *editDocumentPopover() const { return m_editDocumentPopover; }
    Popover *editCategoryPopover() const { return m_editCategoryPopover; }
    Popover *askDeletePopover() const { return m_askDeletePopover; }
    Popover *alertPopover() const { return m_alertPopover; }
    Popover *askExportPopover() const { return m_askExportPopover; }

private:
    QRect anchorRect() const;
    void showAnchored(Popover *popover);
    void askDelete(NotificationName name, const QString &displayName,
                   QList<std::shared_ptr<ItemDocument>> documents);
    void deleteConfirmed();
    QList<std::shared_ptr<ItemDocument>> selectedDocuments() const;
    void exportConfirmed(const QUrl &folder);
    // Tells the user something went wrong, in a popover at the tile.
    void showError(const QString &text);

    AlbumScreen &m_album;
    DocumentViewItem m_entry;
    MenuTitles m_titles = initialTitles();
    QPointer<Popover> m_editDocumentPopover;
    QPointer<Popover> m_editCategoryPopover;
    QPointer<Popover> m_askDeletePopover;
    QPointer<Popover> m_alertPopover;
    QPointer<Popover> m_askExportPopover;
    QList<std::shared_ptr<ItemDocument>> m_pendingDelete;
    // Lets a confirmed delete go on once its confirmation has faded out.
    std::function<void()> m_whenAskClosed;
    QStringList m_pendingExport;
};
