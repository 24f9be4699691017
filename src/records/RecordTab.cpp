/*
 * Shows a searchable, sortable list of records with its controls, and lets the user add, edit and
 * delete them through popovers. A spec supplies the texts, settings keys and notification names,
 * so the same code serves different kinds of record. Search text, filters, sort order and owner
 * are kept in members, which a reload gathers into one query for the model. Saving and deleting
 * return as notifications, and the tab recognises its own by the identity of the popover's content
 * widget. setUp must run after construction and before the other calls, because it creates the
 * widgets they use.
 */
#include "records/RecordTab.h"

#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "records/RecordCellDelegate.h"
#include "records/RecordTableModel.h"
#include "widgets/AlertPopover.h"
#include "widgets/CommandBar.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/DataSaver.h"
#include "widgets/EnterOpensRow.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

// The direction starts with the spec's default and stays so unless restoreFlags finds a stored
// one. No child widgets exist until setUp.
RecordTab::RecordTab(const RecordTabSpec &spec, RecordTableModel *model,
                     RecordCellDelegate *delegate, QWidget *parent)
    : QWidget(parent), m_spec(spec), m_model(model), m_delegate(delegate),
      m_ascending(spec.ascendingAtFirst)
{
    // As children of the tab, the model and the delegate are deleted with it by Qt. One instance
    // therefore cannot serve two tabs.
    m_model->setParent(this);
    m_delegate->setParent(this);
}

RecordTab::~RecordTab() = default;

// Returns the sort key and whether the order is ascending, without needing a tab. The explicit
// test for a stored direction tells a saved false from a missing value; only the missing one takes
// the spec's default.
std::pair<int, bool> RecordTab::storedOrder(const RecordTabSpec &spec)
{
    const UserDefaults &defaults = UserDefaults::standard();
    const QString &direction = spec.directionKey;
    return {int(defaults.integerForKey(spec.sortKeyDefaultsKey)),
            defaults.hasObjectForKey(direction) ? defaults.boolForKey(direction)
                                                : spec.ascendingAtFirst};
}

void RecordTab::setUp()
{
    // Takes only the sort key; restoreFlags reads the direction. The order of the steps matters:
    // restoreFlags sets the state of buttons that buildControls creates, and the reload comes last
    // so that its query already carries the restored settings.
    m_sortBy = storedOrder(m_spec).first;
    buildControls();
    restoreFlags();
    registerObservers();
    if (m_spec.markSortMenuAtSetUp)
        setSortMenuCheckmark();
    reloadData();
}

void RecordTab::buildControls()
{
    const QString kind = m_spec.kind;
    // Object names are the kind followed by a suffix, so a kind of "Loan" gives "LoanSearchField"
    // and "LoanTable". Style sheets or lookups by object name depend on these strings.
    const auto name = [&kind](const char *suffix) { return kind + QLatin1String(suffix); };

    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(name("SearchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setAccessibleName(m_spec.searchName);
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this, &RecordTab::searchAction);
    // An empty key means that the tab lacks this option. The check box is then not created, which
    // is why the code below and restoreFlags test the pointer first.
    if (!m_spec.searchAllKey.isEmpty()) {
        m_searchAllCheck = new QCheckBox(tr("Search all"), this);
        m_searchAllCheck->setObjectName(name("SearchAllCheck"));
        // The clicked signal comes from the user and not from setChecked, so restoring the state
        // in restoreFlags neither writes the setting back nor triggers a reload.
        connect(m_searchAllCheck, &QCheckBox::clicked, this, &RecordTab::searchAllHandler);
    }
    if (!m_spec.hideReturnedKey.isEmpty()) {
        m_hideReturnedCheck = new QCheckBox(tr("Hide returned"), this);
        m_hideReturnedCheck->setObjectName(name("HideReturned"));
        connect(m_hideReturnedCheck, &QCheckBox::clicked, this, &RecordTab::hideReturnedHandler);
    }
    m_sortMenu = new QMenu(this);
    m_sortMenu->setObjectName(name("SortMenu"));
    // The position in the title list is the sort key itself: the third title sorts by key 2. That
    // number is also written to the user defaults, so reordering the titles changes what an
    // already stored key selects.
    for (int key = 0; key < m_spec.sortMenuTitles.size(); ++key) {
        QAction *entry = m_sortMenu->addAction(m_spec.sortMenuTitles.at(key));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this,
                [this, entry, key] { sortByMenuHandler(entry, key); });
    }
    m_sortMenuButton = new QToolButton(this);
    m_sortMenuButton->setObjectName(name("SortMenuButton"));
    m_sortMenuButton->setText(tr("Sort"));
    m_sortMenuButton->setMenu(m_sortMenu);
    m_sortMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_sortMenuButton->setAutoRaise(true);
    m_sortOrderButton = new QToolButton(this);
    m_sortOrderButton->setObjectName(name("SortOrderButton"));
    m_sortOrderButton->setCheckable(true);
    m_sortOrderButton->setAutoRaise(true);
    m_sortOrderButton->setAccessibleName(tr("Sort order"));
    m_sortOrderButton->setAccessibleDescription(tr("Sorts the list ascending or descending"));
    connect(m_sortOrderButton, &QToolButton::clicked, this, &RecordTab::sortOrderChangeHandler);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 4);
    header->addWidget(m_searchField, 1);
    if (m_searchAllCheck)
        header->addWidget(m_searchAllCheck);
    if (m_hideReturnedCheck)
        header->addWidget(m_hideReturnedCheck);
    header->addWidget(m_sortMenuButton);
    header->addWidget(m_sortOrderButton);

    m_table = new TableView(this);
    m_table->setObjectName(name("Table"));
    m_table->setAccessibleName(m_spec.listName);
    // The model must be set before the selection model is connected further down, because setModel
    // gives the view a new selection model and a connection to the earlier one would no longer
    // report anything.
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->setUniformRowHeight(m_delegate->rowHeight());
    m_table->horizontalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setMouseTracking(true);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setTableListener(this);
    connect(m_delegate, &RecordCellDelegate::repaintNeeded, this,
            [this] { m_table->viewport()->update(); });
    // Remembers the pressed row as a fallback for getSelected when no row is selected.
    connect(m_table, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_clickedRow = index.row(); });
    // The first argument is the edit button, but the double-click flag makes the editor open at
    // the row instead.
    connect(m_table, &QAbstractItemView::doubleClicked, this,
            [this] { editHandler(m_editButton, true, false); });
    // The Enter key involves no mouse press, so the clicked row is taken from the current index.
    // Without a current row this is -1, and editHandler returns early if nothing is selected
    // either.
    EnterOpensRow::install(m_table, [this] {
        m_clickedRow = m_table->currentIndex().row();
        editHandler(m_editButton, true, false);
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecordTab::tableViewSelectionDidChange);

    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(name("ContextMenu"));
    // The row's commands, in place of the swipe actions of a touch surface.
    m_editMenuEntry = m_contextMenu->addAction(tr("Edit ..."));
    m_deleteMenuEntry = m_contextMenu->addAction(tr("Delete"));
    // With no sender widget to point at, both menu commands anchor their popover at the row.
    connect(m_editMenuEntry, &QAction::triggered, this,
            [this] { editHandler(nullptr, false, false); });
    connect(m_deleteMenuEntry, &QAction::triggered, this, [this] { deleteHandler(nullptr); });
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // rowAt expects viewport coordinates and gives -1 below the last row. The row has to be
        // stored before menuWillOpen, which uses it to enable or disable the entries.
        m_clickedRow = m_table->rowAt(pos.y());
        menuWillOpen();
        m_contextMenu->popup(m_table->viewport()->mapToGlobal(pos));
    });

    m_bar = new CommandBar(this);
    m_bar->setObjectName(name("ButtonView"));
    m_deleteButton = m_bar->addButton(CommandBar::ButtonKind::Delete, name("DeleteButton"),
                                      m_spec.deleteToolTip, false);
    m_addButton =
        m_bar->addButton(CommandBar::ButtonKind::Add, name("AddButton"), m_spec.addToolTip, false);
    m_editButton = m_bar->addButton(CommandBar::ButtonKind::Edit, name("EditButton"),
                                    m_spec.editToolTip, false);
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { addNewHandler(m_addButton); });
    connect(m_editButton, &QAbstractButton::clicked, this,
            [this] { editClickHandler(m_editButton); });
    connect(m_deleteButton, &QAbstractButton::clicked, this,
            [this] { deleteHandler(m_deleteButton); });

    // Stays hidden, and so takes no space in the layout, until addFooterLabel puts a first label
    // into it.
    m_footer = new QWidget(this);
    auto *footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(12, 0, 12, 0);
    m_footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    // Kept as a member so that addSidePane can later append panes beside the table. The table has
    // stretch 1 and such a pane has 0, so extra width goes to the table.
    m_tableRow = new QHBoxLayout;
    m_tableRow->setSpacing(0);
    m_tableRow->addWidget(m_table, 1);
    layout->addLayout(m_tableRow, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_bar);

    auto *alert = new AlertPopover;
    m_alertPopover = new Popover(alert, this);
    m_alertPopover->setBehavior(ClosesOnOutsideClick);
    // This one dialog serves every deletion in the tab: deleteHandler refills its prompt before
    // each showing, and deleteNotifHandler compares against it to recognise the tab's own
    // confirmation.
    ConfirmationDialog *dialog = makeDeleteDialog();
    m_deletePopover = new Popover(dialog, this);
    m_deletePopover->setCanBecomeKey(true);
    // Cancel, Escape or a click outside: the pending record is dropped, so that a later
    // confirmation of another screen's dialog cannot delete it.
    connect(dialog, &ConfirmationDialog::closedWithoutConfirmation, this,
            [this] { m_pendingDelete.reset(); });
}

QLabel *RecordTab::addFooterLabel()
{
    auto *label = new QLabel(m_footer);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumHeight(24);
    m_footer->layout()->addWidget(label);
    m_footer->show();
    return label;
}

void RecordTab::addSidePane(QWidget *pane)
{
    m_tableRow->addWidget(pane);
}

void RecordTab::restoreFlags()
{
    UserDefaults &defaults = UserDefaults::standard();
    // An empty key marks a setting that the tab does not store, and its flag then keeps the value
    // it has.
    const auto restore = [&defaults](const QString &key, bool &flag) {
        if (!key.isEmpty())
            flag = defaults.boolForKey(key, flag);
    };
    restore(directionKey(), m_ascending);
    restore(searchAllKey(), m_searchAllIsON);
    restore(hideReturnedKey(), m_hideReturnedIsON);
    m_sortOrderButton->setChecked(m_ascending);
    m_sortOrderButton->setArrowType(m_ascending ? Qt::UpArrow : Qt::DownArrow);
    if (m_searchAllCheck)
        m_searchAllCheck->setChecked(m_searchAllIsON);
    if (m_hideReturnedCheck)
        m_hideReturnedCheck->setChecked(m_hideReturnedIsON);
}

void RecordTab::registerObservers()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, m_spec.deleteNotification,
                       [this](const Notification &n) { deleteNotifHandler(n); });
    // Saves made elsewhere arrive here too; reloadAfterSave sorts them out by the sender's
    // identity.
    center.addObserver(this, m_spec.saveNotification,
                       [this](const Notification &n) { reloadAfterSave(n); });
    for (const NotificationName name : {Notifications::AppleInterfaceThemeChangedNotification,
                                        Notifications::CustmAppearanceChanged})
        center.addObserver(this, name, [this](const Notification &) { m_bar->updateLook(); });
}

// ---------------------------------------------------------------------------------------------
// Rows and selection

RecordQuery RecordTab::query() const
{
    // Apart from the app data, this is all that reloadData gives the model. A new filter has no
    // effect on the rows until it is copied here.
    RecordQuery q;
    q.owner = m_owner;
    q.searchText = m_searchText;
    q.searchAll = m_searchAllIsON;
    q.hideReturned = m_hideReturnedIsON;
    q.sortKey = m_sortBy;
    q.ascending = m_ascending;
    return q;
}

// Reloads at once, even while the tab is hidden. setOwnerStale is the variant that puts the reload
// off.
void RecordTab::setOwner(const RecordOwner &owner)
{
    m_owner = owner;
    reloadData();
}

// Meant for a hidden tab: the old rows stay in the model until showEvent sees the stale flag. On a
// tab that is already visible this call alone refreshes nothing.
void RecordTab::setOwnerStale(const RecordOwner &owner)
{
    m_owner = owner;
    m_stale = true;
}

// Several changes while the tab is hidden merge into a single reload when it is next shown.
void RecordTab::reloadWhenShown()
{
    if (isVisible())
        reloadData();
    else
        m_stale = true;
}

void RecordTab::showEvent(QShowEvent *event)
{
    // Before the first paint: the tab never shows the rows it had before it was hidden.
    if (m_stale)
        reloadData();
    QWidget::showEvent(event);
}

// Qt emits no selectionChanged when a model reset clears the selection, so the edit and delete
// buttons are switched off by hand here. The afterReload step runs before the reloaded signal, so
// listeners see its results.
void RecordTab::reloadData()
{
    m_stale = false;
    // Row numbers do not survive a reload, since row 3 may now hold another record. Keeping the
    // old number could make getSelected return the wrong one.
    m_clickedRow = -1;
    m_model->reload(Store::shared().appData.get(), query());
    // The reload leaves no row selected.
    m_editButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    afterReload();
    emit reloaded();
}

// Returns the lowest selected row, or -1 if there is none. Qt does not promise an order for
// selectedRows, so rows 5 and 2 have to be compared to arrive at 2.
int RecordTab::firstSelectedRow() const
{
    int first = -1;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    for (const QModelIndex &index : rows) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

// A selected row wins over the clicked one. With row 2 selected and row 4 clicked the result is
// the record at 2; with nothing selected it is the one at 4. If neither exists, the result is null
// and the optional row is set to -1.
RecordTab::RecordPtr RecordTab::getSelected(int *row) const
{
    int used = firstSelectedRow();
    if (used < 0)
        used = m_clickedRow;
    if (row)
        *row = used;
    return used < 0 ? nullptr : m_model->recordAt(used);
}

void RecordTab::tableViewSelectionDidChange()
{
    const bool any = !m_table->selectionModel()->selectedRows().isEmpty();
    m_hasSelectedRecord = any;
    // Without a selection the record is set to null directly, because getSelected would fall back
    // on the clicked row and return a record that is not selected.
    m_selectedRecord = any ? getSelected() : nullptr;
    m_deleteButton->setEnabled(any);
    m_editButton->setEnabled(any);
}

void RecordTab::setAddEnabled(bool enabled)
{
    m_addButton->setEnabled(enabled);
}

void RecordTab::menuWillOpen()
{
    const bool found = getSelected() != nullptr;
    m_editMenuEntry->setEnabled(found);
    m_deleteMenuEntry->setEnabled(found);
}

// ---------------------------------------------------------------------------------------------
// Editor

bool RecordTab::isCommandBarButton(const QWidget *sender)
{
    // qobject_cast accepts a null pointer and returns null, so a missing sender counts as not
    // being a command bar button.
    return qobject_cast<const TitleBarButton *>(sender) != nullptr;
}

void RecordTab::showAnchored(Popover *popover, QWidget *sender, int row)
{
    if (sender) {
        popover->showRelativeToRect(sender->rect(), sender, TopEdge);
        return;
    }
    // A row of -1, as used for a new record, becomes row 0. In an empty table the index is then
    // invalid.
    const QModelIndex index = m_model->index(qMax(0, row), 0);
    // Scrolling must come before visualRect, which measures at the current scroll position; the
    // other way round the popover would point at where the row used to be.
    m_table->scrollTo(index);
    QRect anchor = m_table->visualRect(index);
    // No row could be measured, as in an empty table, so a strip one pixel high along the top of
    // the viewport serves as the anchor.
    if (!anchor.isValid())
        anchor = QRect(0, 0, m_table->viewport()->width(), 1);
    popover->showRelativeToRect(anchor, m_table->viewport(), TopEdge);
}

// Opens the editor for the given record, or for a new one if the record is null. If an editor is
// already showing, the call acts as a toggle and does not open another.
void RecordTab::openEditor(QWidget *sender, const RecordPtr &record, int row, bool atRow,
                           const QRect &senderRect)
{
    if (m_editPopover && m_editPopover->isShown()) {
        // Pressed again: the editor closes, asking first about changes.
        if (UnsavedChangesQuestion::mayCloseEditorIn(m_editPopover->contentWidget()) &&
            m_editPopover) {
            m_editPopover->closeAndDeleteLater();
            m_editPopover.clear();
        }
        return;
    }
    if (m_editPopover)
        m_editPopover->closeAndDeleteLater();
    m_editPopover.clear();
    QWidget *editor = makeEditor();
    if (!editor)
        return;
    // Kept so that reloadAfterSave can compare it with the sender of a save notification.
    m_editor = editor;
    // A new record is told from the rows there were when its editor opened.
    m_rowsBeforeAdding.clear();
    m_adding = !record;
    // The loop does nothing when an existing record is edited, because m_adding is then false. The
    // collected pointers serve for comparison only and are not dereferenced.
    for (int r = 0; m_adding && r < m_model->rowCount(); ++r)
        m_rowsBeforeAdding.insert(m_model->recordAt(r).get());
    m_editPopover = new Popover(editor, this);
    m_editPopover->setCanBecomeKey(true);
    m_editPopover->setFillColor(Qt::white);
    m_editPopover->setBehavior(ClosesWhenTold);
    // The block holds its own copy of the record pointer, so the fields are filled from the record
    // chosen now even if the selection changes. For a new record, fillEditor receives null.
    m_editPopover->setWillShowBlock(
        [this, record](Popover *shown) { fillEditor(shown->contentWidget(), record); });
    // An explicit rectangle inside the sender takes precedence, unless the editor belongs at the
    // row.
    if (sender && !atRow && senderRect.isValid())
        m_editPopover->showRelativeToRect(senderRect, sender, TopEdge);
    else
        showAnchored(m_editPopover, atRow ? nullptr : sender, row);
}

void RecordTab::editHandler(QWidget *sender, bool isDoubleClick, bool fromView)
{
    int row = -1;
    const RecordPtr record = getSelected(&row);
    if (!record)
        return;
    // The editor opens at the row for a double click or when the call does not come from the view.
    // The context menu passes false and false, giving the row; editButtonHandler passes false and
    // true, giving the button.
    openEditor(sender, record, row, isDoubleClick || !fromView);
}

void RecordTab::editButtonHandler()
{
    editHandler(m_editButton, false, true);
}

void RecordTab::addNewHandler(QWidget *sender)
{
    // A new record needs an owner to belong to, so nothing opens without a valid one.
    if (!m_owner.isValid())
        return;
    openEditor(sender ? sender : m_addButton, nullptr, -1, false);
}

void RecordTab::reloadAfterSave(const Notification &notification)
{
    // Only the editor's own save closes it; other saves (another screen's editor, the hourly
    // timer) only bring the rows up to date.
    const bool own = m_editPopover && m_editor && notification.objectIdentity() == m_editor.data();
    if (!own) {
        reloadWhenShown();
        return;
    }
    // The reload must come before the search for the new row, since the model does not list the
    // new record until then.
    reloadData();
    // A new record: the keyboard goes on at its row.
    for (int row = 0; m_adding && row < m_model->rowCount(); ++row) {
        // Rows known before the editor opened are skipped. If A and B were there and the list is
        // now A, C, B, row 1 is selected. This relies on the model returning the same object for a
        // record across reloads. If a filter hides the new record, no row is selected.
        if (m_rowsBeforeAdding.contains(m_model->recordAt(row).get()))
            continue;
        m_table->selectRow(row);
        m_editPopover->returnFocusTo(m_table);
        break;
    }
    m_adding = false;
    m_rowsBeforeAdding.clear();
    m_editPopover->closeAndDeleteLater();
    m_editPopover.clear();
}

// ---------------------------------------------------------------------------------------------
// Delete

void RecordTab::deleteHandler(QWidget *sender)
{
    int row = -1;
    m_pendingDelete = getSelected(&row);
    if (!m_pendingDelete)
        return;
    // A second delete command while the question is open closes it instead of asking again.
    if (m_deletePopover->isShown()) {
        m_deletePopover->close();
        return;
    }
    m_deletePopover->setBehavior(ClosesOnOutsideClick);
    // The local copy is what the prompt describes, so the text does not depend on m_pendingDelete,
    // which may be reset in the meantime.
    const RecordPtr record = m_pendingDelete;
    m_deletePopover->setWillShowBlock([this, record](Popover *shown) {
        if (auto *dialog = qobject_cast<ConfirmationDialog *>(shown->contentWidget()))
            setDeletePrompt(dialog, record);
    });
    showAnchored(m_deletePopover, isCommandBarButton(sender) ? sender : nullptr, row);
}

void RecordTab::deleteSelectionFromTableView(QAbstractItemView *tableView)
{
    // The spec decides where the question appears after the Delete key: at the delete button or at
    // the row.
    if (tableView == m_table)
        deleteHandler(m_spec.deleteKeyUsesDeleteButton ? m_deleteButton : nullptr);
}

void RecordTab::deleteNotifHandler(const Notification &notification)
{
    // Other screens' dialogs post the same name; only this tab's own one counts.
    if (!m_deletePopover || notification.objectIdentity() != m_deletePopover->contentWidget())
        return;
    // The pending record is taken out before anything is removed, so a repeated notification finds
    // null and deletes nothing further. The popover is closed and a save is started in either
    // case.
    const RecordPtr record = m_pendingDelete;
    m_pendingDelete.reset();
    if (record) {
        removeRecord(record);
        reloadData();
    }
    if (m_deletePopover->isShown())
        m_deletePopover->close();
    // afterDeleteSaved runs when the save reports back, while afterDeleteSaveStarted runs as soon
    // as this call returns. Capturing this is possible because saveShowingErrors drops the
    // callback once the tab is destroyed.
    saveShowingErrors([this] { afterDeleteSaved(); });
    afterDeleteSaveStarted();
}

void RecordTab::saveShowingErrors(std::function<void()> afterSave)
{
    // The tab may be deleted before the save finishes. The guarded pointer then becomes null, and
    // neither the error display nor afterSave runs.
    const QPointer<RecordTab> self(this);
    DataSaver::saveBehindOverlay(window(), [self, afterSave](const std::optional<QString> &error) {
        if (!self)
            return;
        if (error)
            self->showError(*error);
        // Runs after a failed save as well, so afterSave must not assume that the data was
        // written.
        if (afterSave)
            afterSave();
    });
}

void RecordTab::showError(const QString &text)
{
    qWarning().noquote() << QStringLiteral("ERROR: %1").arg(text);
    if (auto *alert = qobject_cast<AlertPopover *>(m_alertPopover->contentWidget()))
        alert->alertCtl()->setText(text);
    // If an alert is already open, only its text is replaced and the popover stays where it is.
    if (!m_alertPopover->isShown())
        m_alertPopover->showRelativeToRect(m_bar->rect(), m_bar, BottomEdge);
}

// ---------------------------------------------------------------------------------------------
// Search and sort

void RecordTab::searchAction(const QString &text)
{
    // Runs on every change of the text, so typing "abc" reloads three times. The text is not
    // stored in the user defaults.
    m_searchText = text;
    reloadData();
}

void RecordTab::searchAllHandler(bool on)
{
    m_searchAllIsON = on;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(searchAllKey(), on);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    reloadData();
}

void RecordTab::hideReturnedHandler(bool on)
{
    m_hideReturnedIsON = on;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(hideReturnedKey(), on);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    reloadData();
}

void RecordTab::sortOrderChangeHandler()
{
    // The member decides the direction, and the button is then set to match it. setChecked does
    // not emit clicked, so this handler is not called again.
    m_ascending = !m_ascending;
    m_sortOrderButton->setChecked(m_ascending);
    m_sortOrderButton->setArrowType(m_ascending ? Qt::UpArrow : Qt::DownArrow);
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(directionKey(), m_ascending);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    reloadData();
}

void RecordTab::sortByMenuHandler(QAction *sender, int key)
{
    if (!sender)
        return;
    const QList<QAction *> entries = m_sortMenu->actions();
    // Choosing the entry that is already checked makes Qt uncheck it before this handler runs.
    // Setting every entry again restores the mark and leaves exactly one.
    for (QAction *entry : entries)
        entry->setChecked(entry == sender);
    m_sortBy = key;
    UserDefaults::standard().setObject(m_spec.sortKeyDefaultsKey, key);
    reloadData();
}

// A stored key outside the menu checks no entry: with three titles and a key of 7, all marks are
// cleared, while the query still carries 7.
void RecordTab::setSortMenuCheckmark()
{
    const QList<QAction *> entries = m_sortMenu->actions();
    for (int i = 0; i < entries.size(); ++i)
        entries.at(i)->setChecked(i == m_sortBy);
}
