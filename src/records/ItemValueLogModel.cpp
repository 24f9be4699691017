/*
 * Serves monthly values as a flat list whose texts are made on request from the stored records.
 * Replacing the list also renews the locale and the currency formatter.
 */
#include "records/ItemValueLogModel.h"

#include "model/DateUtilities.h"
#include "platform/LocaleProvider.h"

ItemValueLogModel::ItemValueLogModel(QObject *parent)
    : QAbstractListModel(parent), m_locale(LocaleProvider::current().locale())
{
}

void ItemValueLogModel::setSortedCategoryLogs(QList<std::shared_ptr<ItemMonthValue>> logs)
{
    beginResetModel();
    m_logs = std::move(logs);
    // Renewed inside the reset, so that views asking again afterwards get all texts in the same
    // locale and currency.
    m_locale = LocaleProvider::current().locale();
    m_money = CurrencyFormatter(0, CurrencyFormatter::parenthesesNegativeFormat);
    endResetModel();
}

QString ItemValueLogModel::logDateText(const ItemMonthValue &log) const
{
    const QDateTime month = DateUtilities::dateWithYear(intValue(log.year), intValue(log.month));
    return m_locale.toString(month.date(), QStringLiteral("MMMM yyyy"));
}

QString ItemValueLogModel::logAmountText(const ItemMonthValue &log) const
{
    // A record without a value shows as zero.
    return m_money.stringFromNumber(log.value.value_or(0));
}

int ItemValueLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_logs.size());
}

QVariant ItemValueLogModel::data(const QModelIndex &index, int role) const
{
    // A null entry still counts as a row but gives no data.
    if (!index.isValid() || index.row() >= m_logs.size() || !m_logs.at(index.row()))
        return {};
    const ItemMonthValue &log = *m_logs.at(index.row());
    switch (role) {
    case LogDateRole:
        return logDateText(log);
    case LogAmountRole:
        return logAmountText(log);
    default:
        return {};
    }
}
