#pragma once

#include "groups/GroupItemsModel.h"

class ItemBorrowers;

// The items of a packing list with their thumbnails and, on the packing-lists screen, their
// weights and borrower marks.
class PackingItemsModel : public GroupItemsModel
{
    Q_OBJECT
public:
    // Without `withWeights` the rows show name, description, tags and picture only.
    explicit PackingItemsModel(bool withWeights, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;

protected:
    // New rows may come with new documents and loans.
    void aboutToReload() override;

private:
    bool m_withWeights;
    ItemBorrowers *m_borrowers;
};
