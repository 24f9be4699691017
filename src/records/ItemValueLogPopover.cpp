/*
 * Builds a small read-only window around a list model and fills it just before its popover is
 * shown. The caller owns the holder pointer, through which a second call finds the open popover
 * and closes it instead of opening another. The rows come from the store through setCategory and
 * go to the model as a whole; later changes in the store do not reach them.
 */
#include "records/ItemValueLogPopover.h"

#include "model/Store.h"
#include "records/ItemValueLogModel.h"
#include "records/ValueLogDelegate.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ItemValueLogPopover::ItemValueLogPopover(QWidget *parent)
    : QWidget(parent), m_model(new ItemValueLogModel(this)), m_cells(new ValueLogDelegate(this)),
      m_tableView(new TableView(this)), m_categoryNameLbl(new QLabel(this)),
      m_closeButton(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("KSCategoryLogsController"));
    m_categoryNameLbl->setObjectName(QStringLiteral("categoryNameLbl"));
    QFont nameFont = m_categoryNameLbl->font();
    nameFont.setBold(true);
    m_categoryNameLbl->setFont(nameFont);
    m_categoryNameLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setAccessibleName(tr("Monthly values"));
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(m_cells);
    m_tableView->horizontalHeader()->hide();
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &QPushButton::clicked, this, &ItemValueLogPopover::closeButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(m_categoryNameLbl);
    layout->addWidget(m_tableView, 1);
    layout->addLayout(buttons);
    setMinimumSize(300, 320);
}

void ItemValueLogPopover::togglePopover(QPointer<Popover> &holder,
                                        const std::shared_ptr<InventoryItem> &item, QObject *parent,
                                        QWidget *view, const std::function<QRect()> &anchor)
{
    if (holder && holder->isShown()) {
        holder->closeAndDeleteLater();
        // Deletion is deferred, so the QPointer would not become null by itself yet. Clearing it
        // here lets the next call open a new popover at once.
        holder = nullptr;
        return;
    }
    // One closed by a click outside is left over: each opening has a new log.
    if (holder)
        holder->closeAndDeleteLater();
    auto *popover = new Popover(new ItemValueLogPopover, parent);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesOnOutsideClick);
    // The block holds its own shared pointer, so the item lives as long as the block does. The log
    // opened this way lists the asset values.
    popover->setWillShowBlock([item](Popover *shown) {
        if (auto *logs = qobject_cast<ItemValueLogPopover *>(shown->contentWidget()))
            logs->setCategory(item, true);
    });
    holder = popover;
    // The anchor is asked for only now, so the popover opens where the rectangle is at this
    // moment, and a call that just closes never asks.
    popover->showRelativeToRect(anchor(), view, TopEdge);
}

void ItemValueLogPopover::setCategory(const std::shared_ptr<InventoryItem> &item, bool isAsset)
{
    // An item is needed for both the ID and the name, so this case has to return before either is
    // read.
    if (!item) {
        m_model->setSortedCategoryLogs({});
        return;
    }
    const Store &store = Store::shared();
    // The flag picks which of the store's two lists is read; the item's name is shown the same way
    // for both.
    m_model->setSortedCategoryLogs(isAsset ? store.itemMonthValuesFor(item->ID)
                                           : store.liabilityMonthValuesFor(item->ID));
    m_categoryNameLbl->setText(item->Name.toString());
}

const QList<std::shared_ptr<ItemMonthValue>> &ItemValueLogPopover::sortedCategoryLogs() const
{
    return m_model->sortedCategoryLogs();
}

void ItemValueLogPopover::closeButtonClick()
{
    Popover::closeWindowContaining(this);
}
