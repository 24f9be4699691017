#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

// The rows of the exchange-rate list: every supported currency except the local one, by
// English name, with what one unit of it is worth in the local currency. Reads the store's
// tables when built or reloaded; changes nothing.
class ExchangerateListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn, SymbolColumn, RateColumn, ColumnCount };

    explicit ExchangerateListModel(int maxDecimalPlaces, QObject *parent = nullptr);

    void reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // All supported codes ordered by their currencies' English names.
    QStringList sortedCurrency() const { return m_sortedCurrency; }
    QString currencyCodeAt(int row) const { return m_rowCodes.value(row); }
    int maxDecimalPlaces() const { return m_maxDecimalPlaces; }

    // The rate as plain text in the user's locale: no grouping, at most `decimals` digits.
    static QString toDecimalExchRateString(int decimals, double rate);

private:
    int m_maxDecimalPlaces;
    QStringList m_sortedCurrency;
    // Each currency's name in the locale, by code.
    QHash<QString, QString> m_names;
    QStringList m_rowCodes;
};
