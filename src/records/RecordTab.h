#pragma once

#include "platform/NotificationName.h"
#include "records/RecordRows.h"
#include "widgets/Popover.h"
#include "widgets/TableViewListener.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class CommandBar;
class ConfirmationDialog;
class TableView;
class Notification;
class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class Record;
class RecordCellDelegate;
class RecordTableModel;
class TitleBarButton;

// What one record tab stores and shows: its user-defaults keys, menu titles, tooltips and the
// notifications its editor and confirmation post.
struct RecordTabSpec
{
    QString kind; // "journal", "insurance", ...: the prefix of the controls' object names
    // The keys are spelt out whole, never made from a class name: users' settings hold them as
    // they stand.
    QString sortKeyDefaultsKey;
    QString directionKey;
    QString searchAllKey;    // empty: the tab has no search-all box
    QString hideReturnedKey; // empty: the tab has no hide-returned box
    bool ascendingAtFirst = true;
    QStringList sortMenuTitles;
    bool markSortMenuAtSetUp = true;
    QString addToolTip, editToolTip, deleteToolTip;
    // What a screen reader calls the table and the search field.
    QString listName, searchName;
    NotificationName saveNotification;
    NotificationName deleteNotification;
    // Whether the Delete key anchors the confirmation at the delete button (else at the row).
    bool deleteKeyUsesDeleteButton = false;
};

// The screen a tab sits on. The locations screen keeps its own settings under keys of its own.
enum class RecordTabScreen { Items, Locations };

// One record tab of an owner (an item, or a location on the locations screen): the command bar,
// the search field with its search-all box, the sort menu and direction button, and the table
// of the owner's records with its context menu. The tab stores its settings under the screen's
// keys, opens the kind's editor in a new popover each time (a second command closes it), asks
// before deleting in a confirmation made once, and acts only on its own confirmation.
class RecordTab : public QWidget, public TableViewListener
{
    Q_OBJECT
public:
    using RecordPtr = std::shared_ptr<Record>;

    ~RecordTab() override;

    // The sort key and direction a tab made from `spec` starts with, as its settings stored
    // them.
    static std::pair<int, bool> storedOrder(const RecordTabSpec &spec);

    // The owner whose records the tab lists; an invalid owner lists nothing.
    void setOwner(const RecordOwner &owner);
    // Takes the owner without rebuilding the rows, which stay stale until reloadData().
    void setOwnerStale(const RecordOwner &owner);
    bool isStale() const { return m_stale; }
    const RecordOwner &owner() const { return m_owner; }
    // Rebuilds the rows from the store.
    void reloadData();
    // Rebuilds the rows at once while the tab is shown; a hidden tab rebuilds them as it is next
    // shown, from the store as it is then.
    void reloadWhenShown();

    // The record a command means: the first selected row's, else the clicked row's; none past
    // the rows. Writes the row used.
    RecordPtr getSelected(int *row = nullptr) const;
    RecordPtr selectedRecord() const { return m_selectedRecord; }
    bool hasSelectedRecord() const { return m_hasSelectedRecord; }
    RecordPtr pendingDelete() const { return m_pendingDelete; }

    // Commands.
    void editHandler(QWidget *sender, bool isDoubleClick, bool fromView);
    void editClickHandler(QWidget *sender) { editHandler(sender, false, false); }
    void editButtonHandler();
    void addNewHandler(QWidget *sender);
    void deleteHandler(QWidget *sender);
    void deleteNotifHandler(const Notification &notification);
    virtual void reloadAfterSave(const Notification &notification);
    void searchAction(const QString &text);
    void searchAllHandler(bool on);
    void hideReturnedHandler(bool on);
    void sortOrderChangeHandler();
    void sortByMenuHandler(QAction *sender, int key);
    void setSortMenuCheckmark();
    void setAddEnabled(bool enabled);
    // Enables the context-menu entries for the record a command would act on.
    virtual void menuWillOpen();

    Methods implementedMethods() const override { return DeleteSelection; }
    void deleteSelectionFromTableView(QAbstractItemView *tableView) override;

    // State, for the screen and for tests.
    int sortBy() const { return m_sortBy; }
    bool ascending() const { return m_ascending; }
    bool searchAllIsON() const { return m_searchAllIsON; }
    bool hideReturnedIsON() const { return m_hideReturnedIsON; }
    const QString &directionKey() const { return m_spec.directionKey; }
    const QString &searchAllKey() const { return m_spec.searchAllKey; }
    const QString &hideReturnedKey() const { return m_spec.hideReturnedKey; }

    TableView *table() const { return m_table; }
    RecordTableModel *model() const { return m_model; }
    RecordCellDelegate *cellDelegate() const { return m_delegate; }
    CommandBar *commandBar() const { return m_bar; }
    TitleBarButton *addButton() const { return m_addButton; }
    TitleBarButton *editButton() const { return m_editButton; }
    TitleBarButton *deleteButton() const { return m_deleteButton; }
    QLineEdit *searchField() const { return m_searchField; }
    QCheckBox *searchAllCheck() const { return m_searchAllCheck; }
    QCheckBox *hideReturnedCheck() const { return m_hideReturnedCheck; }
    QToolButton *sortOrderButton() const { return m_sortOrderButton; }
    QMenu *sortMenu() const { return m_sortMenu; }
    QMenu *contextMenu() const { return m_contextMenu; }
    Popover *editPopover() const { return m_editPopover; }
    Popover *deletePopover() const { return m_deletePopover; }
    Popover *alertPopover() const { return m_alertPopover; }

signals:
    void reloaded();

protected:
    RecordTab(const RecordTabSpec &spec, RecordTableModel *model, RecordCellDelegate *delegate,
              QWidget *parent);
    // Builds the controls; subclasses call it at the end of their constructor.
    void setUp();

    // The kind's editor for `record` (none: a new record), or none while the kind has none.
    virtual QWidget *makeEditor() { return nullptr; }
    // Fills a new editor before it shows.
    virtual void fillEditor(QWidget *editor, const RecordPtr &record)
    {
        Q_UNUSED(editor)
        Q_UNUSED(record)
    }
    virtual ConfirmationDialog *makeDeleteDialog() = 0;
    virtual void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) = 0;
    // Takes the record out of the store.
    virtual void removeRecord(const RecordPtr &record) = 0;
    // Right after the save that follows a confirmed delete began.
    virtual void afterDeleteSaveStarted() {}
    // When that save has ended, written or not (a failure is shown as well).
    virtual void afterDeleteSaved() {}
    // After the rows were rebuilt.
    virtual void afterReload() {}
    void showEvent(QShowEvent *event) override;
    // Room below the table for a line of the tab's own (the journal's total).
    QLabel *addFooterLabel();
    // A pane of the tab's own to the right of the table.
    void addSidePane(QWidget *pane);

    RecordQuery query() const;
    void showAnchored(Popover *popover, QWidget *sender, int row);
    void showError(const QString &text);
    // Saves behind the overlay, shows a failure in the tab's alert, then runs `afterSave`.
    void saveShowingErrors(std::function<void()> afterSave = {});
    static bool isCommandBarButton(const QWidget *sender);
    // Opens the kind's editor for `record` in a new popover, or closes the one shown. A valid
    // `senderRect` anchors it there in the sender's coordinates.
    void openEditor(QWidget *sender, const RecordPtr &record, int row, bool atRow,
                    const QRect &senderRect = QRect());

    QAction *m_editMenuEntry = nullptr;
    QAction *m_deleteMenuEntry = nullptr;

private:
    void buildControls();
    void restoreFlags();
    void registerObservers();
    void tableViewSelectionDidChange();
    int firstSelectedRow() const;

    RecordTabSpec m_spec;
    RecordOwner m_owner;
    bool m_stale = false;
    RecordTableModel *m_model;
    RecordCellDelegate *m_delegate;

    QString m_searchText;
    bool m_searchAllIsON = false;
    bool m_hideReturnedIsON = false;
    int m_sortBy = 0;
    bool m_ascending = true;
    int m_clickedRow = -1;
    RecordPtr m_selectedRecord;
    bool m_hasSelectedRecord = false;
    RecordPtr m_pendingDelete;

    TableView *m_table = nullptr;
    CommandBar *m_bar = nullptr;
    TitleBarButton *m_addButton = nullptr;
    TitleBarButton *m_editButton = nullptr;
    TitleBarButton *m_deleteButton = nullptr;
    QLineEdit *m_searchField = nullptr;
    QCheckBox *m_searchAllCheck = nullptr;
    QCheckBox *m_hideReturnedCheck = nullptr;
    QToolButton *m_sortMenuButton = nullptr;
    QMenu *m_sortMenu = nullptr;
    QToolButton *m_sortOrderButton = nullptr;
    QMenu *m_contextMenu = nullptr;
    QWidget *m_footer = nullptr;
    QHBoxLayout *m_tableRow = nullptr;

    QPointer<Popover> m_editPopover;
    QPointer<QWidget> m_editor;
    bool m_adding = false;
    QSet<const Record *> m_rowsBeforeAdding;
    QPointer<Popover> m_deletePopover;
    QPointer<Popover> m_alertPopover;
};
