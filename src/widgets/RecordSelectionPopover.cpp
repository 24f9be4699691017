/*
 * Connects a search field, a table and the buttons to one list of records and reports the user's
 * choice to whoever opened it. The setters of the class merely store values; reloadData() is the
 * step that carries them to the model, the delegate and the buttons, and typing in the search
 * field takes the same path. Clicks on a row, double clicks and the keys meet in pickRow(), while
 * clicks on a check box are caught by the event filter before the table sees them. Chosen records
 * gather in m_selectedRecords, which is filled before the notification goes out.
 */
#include "widgets/RecordSelectionPopover.h"

#include "platform/NotificationCenter.h"
#include "widgets/RecordSelectionDelegate.h"
#include "widgets/TableView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, whatever the order written here,
// so the table must stay declared before the search field to keep its place in the focus chain.
// Everything created here has this widget as parent and is deleted with it.
RecordSelectionPopover::RecordSelectionPopover(QWidget *parent)
    : QWidget(parent), m_model(new GenericSelectionModel(this)),
      m_cellView(new RecordSelectionDelegate(this)),
      // The table comes first in the focus chain, so the arrow keys move through the list as
      // soon as the popover shows.
      m_mainTableView(new TableView(this)), m_searchField(new QLineEdit(this)),
      m_titleLabel(new QLabel(this)), m_closeBtn2(new QToolButton(this)),
      m_closeBtn(new QPushButton(tr("Close"), this)),
      m_selectBtn(new QPushButton(tr("Select"), this))
{
    m_mainTableView->setObjectName(QStringLiteral("mainTableView"));
    m_mainTableView->setModel(m_model);
    // The table does not take ownership of its delegate; the popover, as its parent, keeps it
    // alive.
    m_mainTableView->setItemDelegate(m_cellView);
    m_mainTableView->setUniformRowHeight(RecordSelectionDelegate::RowHeight);
    m_mainTableView->horizontalHeader()->hide();
    m_mainTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mainTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mainTableView->setFrameShape(QFrame::NoFrame);
    // Two filters are needed because an item view gets mouse events on its viewport but key events
    // on itself; eventFilter() tells them apart by the watched object.
    m_mainTableView->viewport()->installEventFilter(this);
    m_mainTableView->installEventFilter(this);

    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setAccessibleName(tr("Search the list"));
    m_searchField->setClearButtonEnabled(true);

    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    // A title that contains markup, such as "<b>", is shown as typed and not interpreted.
    m_titleLabel->setTextFormat(Qt::PlainText);

    m_closeBtn2->setObjectName(QStringLiteral("closeBtn2"));
    m_closeBtn2->setText(tr("Close"));
    m_closeBtn2->setAutoRaise(true);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_selectBtn->setObjectName(QStringLiteral("selectBtn"));
    m_selectBtn->setDefault(true);

    auto *header = new QHBoxLayout;
    header->addWidget(m_titleLabel, 1);
    header->addWidget(m_closeBtn2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeBtn);
    buttons->addWidget(m_selectBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(header);
    layout->addWidget(m_searchField);
    layout->addWidget(m_mainTableView, 1);
    layout->addLayout(buttons);
    resize(360, 420);

    connect(m_searchField, &QLineEdit::textChanged, this, &RecordSelectionPopover::searchAction);
    // Only a deliberate act picks: the arrow keys move the current row and nothing more.
    connect(m_mainTableView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { pickRow(index.row()); });
    // The slot takes no index, so the row is found again through the table's current index.
    connect(m_mainTableView, &QAbstractItemView::doubleClicked, this,
            &RecordSelectionPopover::objectDoubleClickHandler);
    connect(m_selectBtn, &QPushButton::clicked, this, &RecordSelectionPopover::selectAndClose);
    connect(m_closeBtn, &QPushButton::clicked, this, &RecordSelectionPopover::closeClick);
    connect(m_closeBtn2, &QToolButton::clicked, this, &RecordSelectionPopover::closeBtnClick);
    // Brings the buttons in line with the default single selection; an opener that changes the
    // mode or the records afterwards has to call reloadData() itself.
    reloadData();
}

// Single selection shows the close button in the header, multiple selection the two buttons at the
// bottom. The records and the search text are both handed over before the model reloads, so the
// rows are built from the current pair.
void RecordSelectionPopover::reloadData()
{
    m_selectBtn->setVisible(m_multiSelect);
    m_closeBtn->setVisible(m_multiSelect);
    m_closeBtn2->setVisible(!m_multiSelect);
    m_titleLabel->setText(m_viewTitle);
    // The list is named by what it offers, as its title says.
    m_mainTableView->setAccessibleName(m_viewTitle.isEmpty() ? tr("Choices") : m_viewTitle);
    m_cellView->setMultiSelect(m_multiSelect);
    m_cellView->setUnknownImageName(m_unknownImageName);
    m_model->setSelectionRecords(m_selectionRecords);
    m_model->setSearchText(m_searchText);
    m_model->reload();
}

void RecordSelectionPopover::searchAction(const QString &text)
{
    // Kept in a member so that a later reloadData() from the opener still applies what the user
    // typed.
    m_searchText = text;
    reloadData();
}

void RecordSelectionPopover::objectDoubleClickHandler()
{
    // In multiple selection the click before it has ticked the row already.
    if (!m_multiSelect)
        handleNewContactSelection();
}

// Falls back on the topmost selected row when there is no current one. With neither, pickRow()
// receives -1 and is left to find no record there.
void RecordSelectionPopover::handleNewContactSelection()
{
    const QModelIndex current = m_mainTableView->currentIndex();
    pickRow(current.isValid() ? current.row() : firstSelectedRow());
}

// Multiple selection toggles the tick through the model and posts nothing; the result waits for
// selectAndClose(). Single selection marks the record itself and reports at once.
void RecordSelectionPopover::pickRow(int row)
{
    const auto record = m_model->recordAt(row);
    if (!record)
        return;
    if (m_multiSelect) {
        m_model->setRecordSelected(row, !record->isSelected);
        return;
    }
    record->isSelected = true;
    m_selectionMade = true;
    // Appended before the post, so that an opener reading selectedRecords() in its handler finds
    // the record there.
    m_selectedRecords.append(record);
    postToOpener(GenericSelectSelected);
}

void RecordSelectionPopover::selectionCheckBoxHandler(int row, bool checked)
{
    if (!m_multiSelect || !m_model->recordAt(row))
        return;
    m_model->setRecordSelected(row, checked);
}

void RecordSelectionPopover::selectAndClose()
{
    // Goes through the full list and not the model's rows, so a ticked record counts whatever the
    // search field holds. Null entries are skipped.
    for (const auto &record : std::as_const(m_selectionRecords)) {
        if (record && record->isSelected)
            m_selectedRecords.append(record);
    }
    postToOpener(GenericSelectSelected);
}

void RecordSelectionPopover::closeClick()
{
    postToOpener(GenericSelectClosed);
}

void RecordSelectionPopover::closeBtnClick()
{
    postToOpener(GenericSelectClosed);
}

void RecordSelectionPopover::postToOpener(NotificationName name)
{
    NotificationCenter::defaultCenter().post(name, this);
}

// Keeps the smallest row number because selectedRows() promises no order. Returns -1 when nothing
// is selected.
int RecordSelectionPopover::firstSelectedRow() const
{
    const QModelIndexList rows = m_mainTableView->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex &index : rows) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

// Returns true when the click hit a check box and was used up. The position and visualRect() are
// both in viewport coordinates, so they can be compared directly.
bool RecordSelectionPopover::checkBoxClick(const QPoint &viewportPos)
{
    if (!m_multiSelect)
        return false;
    const QModelIndex index = m_mainTableView->indexAt(viewportPos);
    if (!index.isValid() ||
        !m_cellView->checkBoxRect(m_mainTableView->visualRect(index)).contains(viewportPos)) {
        return false;
    }
    const auto record = m_model->recordAt(index.row());
    selectionCheckBoxHandler(index.row(), record && !record->isSelected);
    return true;
}

bool RecordSelectionPopover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainTableView->viewport()) {
        // A check box takes its clicks itself: the row's selection stays as it is.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt delivers the second press of a quick pair as a double click. Handling it like a press
        // makes two fast clicks on a box toggle it twice.
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && checkBoxClick(mouse->position().toPoint())) {
                // The table did not see this press, so it must not see the matching release
                // either.
                m_swallowRelease = true;
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (m_swallowRelease) {
                m_swallowRelease = false;
                return true;
            }
            break;
        default:
            break;
        }
    } else if (watched == m_mainTableView && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        // Enter on the number pad carries the keypad modifier, which is therefore ignored; with
        // Shift, Ctrl or Alt held the key goes on to the table.
        const bool plain = (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            handleNewContactSelection();
            return true;
        }
        // With nothing selected the arrow keys start at the ends of the list.
        const int rows = m_model->rowCount();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && rows > 0 &&
            !m_mainTableView->selectionModel()->hasSelection()) {
            // In a list of 5 rows, Down starts at row 0 and Up at row 4. Once a row is selected
            // this branch is passed over and the table moves the selection itself.
            const int row = key == Qt::Key_Down ? 0 : rows - 1;
            m_mainTableView->setCurrentIndex(m_model->index(row));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
