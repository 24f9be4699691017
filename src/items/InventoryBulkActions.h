#pragma once

#include "items/ItemAssignment.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "widgets/Popover.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class InventoryScreen;
class ItemDeletion;
class ItemCalendarPopover;
class Notification;
class QAbstractItemView;
class QDate;
class QWidget;

// The item screen's commands on its selected items: delete and duplicate after a
// confirmation, assignment, adding and clearing tags, setting dates, and the alert that shows
// a failed save. It keeps the items a command was opened for until the command runs, and the
// popovers it opens. The screen owns one and forwards its command members here.
class InventoryBulkActions : public QObject
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    explicit InventoryBulkActions(InventoryScreen &screen);
    ~InventoryBulkActions() override;

    void deleteItems(QWidget *sender);
    void deleteConfirmed(const Notification &notification);
    void duplicateItem(QWidget *sender);
    void duplicateConfirmed(const Notification &notification);
    void showErrorMessage(const QString &text);

    void showAssignForm(ItemAssignment::Type assignType, QWidget *sender, QAbstractItemView *table,
                        const QString &object);
    void assignTags(QWidget *sender);
    void clearTags();
    // Takes the result of the tag list that assignTags opened; false for any other list.
    bool takeTagSelection(const Notification &notification);
    // Closes the tag list that assignTags opened; false for any other list.
    bool takeTagListClosed(const Notification &notification);
    void assignPurchaseDate(QWidget *sender);
    void assignCreateDate(QWidget *sender);
    void didSelectDate(const QDate &date, ItemCalendarPopover *calendar);

    Popover *askDeletePopover() const { return m_askDelete; }
    Popover *askDuplicatePopover() const { return m_askDuplicate; }
    Popover *assignPopover() const { return m_assign; }
    Popover *tagListPopover() const { return m_tagList; }
    Popover *alertPopover() const { return m_alert; }
    ItemCalendarPopover *purchaseCalendar() const { return m_purchaseCalendar; }
    ItemCalendarPopover *createCalendar() const { return m_createCalendar; }
    // How long a delete runs before its overlay shows (the window takes no input meanwhile).
    void setOverlayDelay(int ms) { m_overlayDelay = ms; }

signals:
    // A command has changed the store and the list shows it; its save follows.
    void commandApplied();

private:
    // Shows a popover at a command-bar button, else at the first cell of `row` of `table`.
    template <typename Dialog>
    void togglePrompt(Popover *popover, const QString &prompt, QWidget *sender, int row);
    void showAnchored(Popover *popover, QWidget *sender, QAbstractItemView *table, int row,
                      RectEdge edge);
    static int firstSelectedRow(const QAbstractItemView *table);
    void afterBulkSave(const std::optional<QString> &error, bool orderKept);
    // After a delete's change to the store: the list follows, then the save.
    void afterDelete();
    // Puts the duplicate with the documents whose files are copied into the store and saves.
    void duplicateCopied(const ItemPtr &source, const std::vector<Store::DocumentCopy> &copies);
    void saveTagChange();
    void closeTagListIfShown();
    ItemCalendarPopover *makeCalendar(const QList<ItemPtr> &items, bool purchase);

    InventoryScreen &m_screen;

    ItemPtr m_deleteInventoryItem;
    std::optional<QList<ItemPtr>> m_deleteInventoryItems;
    // The last delete, holding the records it took out until its save has told the screens.
    std::shared_ptr<ItemDeletion> m_deletion;
    int m_overlayDelay;
    ItemPtr m_duplicateInventoryItem;
    std::optional<QList<ItemPtr>> m_tagsAssignInventoryItems;
    QList<ItemPtr> m_purchaseTSAssignInventoryItems;
    QList<ItemPtr> m_createTSAssignInventoryItems;

    QPointer<Popover> m_askDelete;
    QPointer<Popover> m_askDuplicate;
    QPointer<Popover> m_assign;
    QPointer<Popover> m_tagList;
    QPointer<Popover> m_alert;
    ItemCalendarPopover *m_purchaseCalendar = nullptr;
    ItemCalendarPopover *m_createCalendar = nullptr;
};
