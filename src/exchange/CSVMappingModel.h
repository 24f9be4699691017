#pragma once

#include "exchange/CSVColumnMapping.h"

#include <QAbstractTableModel>

#include <array>

// The mapping table's rows: one per column of the file, its source name and its target, a
// custom field shown by its label when it has one, and what else the source name could mean
// when it names both an item field and a custom field. One column, "CSVCell".
class CSVMappingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { MapFromRole = Qt::UserRole + 1, MapToRole, CollisionRole };

    using QAbstractTableModel::QAbstractTableModel;

    const CSVColumnMapping &mapping() const { return m_mapping; }
    void setMapping(CSVColumnMapping mapping, const std::array<QString, 4> &customLabels);
    // Replaces one row's target.
    void setTarget(int row, const QString &target);
    // The target as the table and the field picker show it.
    QString shownTarget(const QString &target) const;
    // The other field the row's name could mean, given the field it feeds now: the
    // proposal's collision, or the proposed field when the other one was chosen by hand;
    // empty where the name means one field or a third was chosen.
    QString otherMeaning(int row) const;
    // Per row, as the cell report takes them.
    QStringList otherMeanings() const;
    // The row's collision as the table shows it; empty when there is none.
    QString collisionText(int row) const;
    // A field as the cell report names it: an item field, or a custom field with its label.
    QString fieldDescription(const QString &target) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    CSVColumnMapping m_mapping;
    // The targets as proposed, before any choice by hand.
    QStringList m_proposed;
    std::array<QString, 4> m_customLabels;
};
