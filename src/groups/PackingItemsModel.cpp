/*
 * Adds weight and loan roles to the item rows and leaves the other roles to GroupItemsModel. Loans
 * come from ItemBorrowers, whose loansChanged signal repaints the marks of the rows already
 * listed.
 */
#include "groups/PackingItemsModel.h"

#include "groups/PackingListItems.h"
#include "items/ItemBorrowers.h"
#include "items/ItemCell.h"
#include "model/Store.h"

PackingItemsModel::PackingItemsModel(bool withWeights, QObject *parent)
    : GroupItemsModel(parent), m_withWeights(withWeights), m_borrowers(new ItemBorrowers(this))
{
    connect(m_borrowers, &ItemBorrowers::loansChanged, this, [this] {
        // With no rows the last index would be row -1, so nothing is emitted.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
                             {ItemCell::LoanedRole, ItemCell::LoanToolTipRole});
    });
}

void PackingItemsModel::aboutToReload()
{
    m_borrowers->invalidate();
}

QVariant PackingItemsModel::data(const QModelIndex &index, int role) const
{
    using Cell = ItemCell;
    const InventoryItem *item = recordAt(index.row());
    if (!item)
        return QVariant();
    const Store &store = Store::shared();
    switch (role) {
    case Cell::WeightRole:
        return m_withWeights ? PackingListItems::weightText(*item, store.appData.get()) : QString();
    case Cell::LoanedRole:
        // A null string means not loaned, so the test is isNull, not isEmpty.
        return m_withWeights && !m_borrowers->loanedTo(item->ID).isNull();
    case Cell::LoanToolTipRole: {
        const QString borrower = m_withWeights ? m_borrowers->loanedTo(item->ID) : QString();
        if (borrower.isNull())
            return QString();
        const auto contact = store.getHeirFromID(borrower);
        // A borrower without a contact record still gets the loaned mark, but an empty tooltip.
        return contact ? tr("Item loaned to %1").arg(contact->name.toString()) : QString();
    }
    default:
        return GroupItemsModel::data(index, role);
    }
}
