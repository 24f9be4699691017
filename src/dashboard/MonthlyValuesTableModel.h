#pragma once

#include <QAbstractTableModel>

class MonthlyValuesForm;

// The value table of the monthly value editor over the editor's rows: the item's name (red
// for an archived item), its value as money, and the value as text to edit. A committed edit
// goes straight into the rows, so that no typed value is lost whichever way the edit ends.
class MonthlyValuesTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MonthlyValuesTableModel(MonthlyValuesForm &values, QObject *parent = nullptr);

    // The rows were rebuilt.
    void reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A row took a typed value.
    void valueEdited(int row);
    // A row refused a typed text that reads as no amount; `message` says so.
    void valueRefused(int row, const QString &message);

private:
    MonthlyValuesForm &m_values;
};
