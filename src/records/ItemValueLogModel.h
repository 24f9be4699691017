#pragma once

#include "model/CurrencyFormatter.h"
#include "model/ItemMonthValue.h"

#include <QAbstractListModel>
#include <QLocale>

#include <memory>

// The lines of an item's value log: one per monthly value, with the month in words and the
// value in whole units of the user's currency. The texts are made only for the lines drawn.
class ItemValueLogModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        LogDateRole = Qt::DisplayRole,
        LogAmountRole = Qt::UserRole + 1,
    };

    explicit ItemValueLogModel(QObject *parent = nullptr);

    const QList<std::shared_ptr<ItemMonthValue>> &sortedCategoryLogs() const { return m_logs; }
    // Shows `logs`; the locale and currency are read again.
    void setSortedCategoryLogs(QList<std::shared_ptr<ItemMonthValue>> logs);

    // "March 2024" in the current locale.
    QString logDateText(const ItemMonthValue &log) const;
    QString logAmountText(const ItemMonthValue &log) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<std::shared_ptr<ItemMonthValue>> m_logs;
    QLocale m_locale;
    CurrencyFormatter m_money{0, CurrencyFormatter::parenthesesNegativeFormat};
};
