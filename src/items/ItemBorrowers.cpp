/*
 * Answers who holds an item from a hash built inside loanedTo(), which first compares the loan
 * list's present addresses and length with those noted at the last build.
 */
#include "items/ItemBorrowers.h"

#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

ItemBorrowers::ItemBorrowers(QObject *parent) : QObject(parent)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    for (const NotificationName name :
         {Notifications::LoanCategorySave, Notifications::LoansUpdated, Notifications::LoanDeleted}) {
        // The table goes first, so a slot that calls loanedTo() at once gets an answer from the
        // current loans.
        center.addObserver(this, name, [this](const Notification &) {
            invalidate();
            emit loansChanged();
        });
    }
}

ItemBorrowers::Shape ItemBorrowers::currentShape()
{
    const auto &appData = Store::shared().appData;
    if (!appData || !appData->loans)
        return Shape{appData.get(), nullptr, nullptr, -1};
    return Shape{appData.get(), &*appData->loans, appData->loans->constData(),
                 appData->loans->size()};
}

QString ItemBorrowers::loanedTo(const QString &itemID) const
{
    const Shape shape = currentShape();
    // Without a root record the weak pointer counts as expired, so each call makes an empty table
    // again.
    if (!m_borrowers || !(shape == m_shape) || m_root.expired()) {
        m_shape = shape;
        m_root = Store::shared().appData;
        m_borrowers.emplace();
        if (const auto &appData = Store::shared().appData) {
            const auto &loans = listOrEmpty(appData->loans);
            m_borrowers->reserve(loans.size());
            // The first loan of an item decides, as a walk from the start would.
            for (const auto &loan : loans) {
                // QHash::insert() replaces an existing value, so without this test the last loan
                // would win over the first.
                if (loan && !m_borrowers->contains(loan->itemID))
                    m_borrowers->insert(loan->itemID, loan->loanedToID);
            }
        }
    }
    return m_borrowers->value(itemID);
}
