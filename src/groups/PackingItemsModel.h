#pragma once

#include "groups/GroupItemsModel.h"

#include <QHash>

#include <optional>

class ItemBorrowers;

// The items of a packing list with their thumbnails and, on the packing-lists screen, their
// weights and borrower marks. The thumbnails of items without a main document are looked up
// once per reload of the rows.
class PackingItemsModel : public GroupItemsModel
{
    Q_OBJECT
public:
    // Without `withWeights` the rows show name, description, tags and picture only.
    explicit PackingItemsModel(bool withWeights, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;

private:
    QString thumbnailPath(const DV_InventoryItem &item) const;

    bool m_withWeights;
    ItemBorrowers *m_borrowers;
    mutable std::optional<QHash<QString, QString>> m_thumbnailByItem;
};
