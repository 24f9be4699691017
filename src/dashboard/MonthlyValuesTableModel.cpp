/*
 * Presents the form's asset rows as an editable one-column Qt table without keeping a copy:
 * counts, texts and flags are read from MonthlyValuesForm on each call. A committed edit passes
 * through setData into the form, and signals then report the outcome. The form must outlive the
 * model, which holds only a reference.
 */
#include "dashboard/MonthlyValuesTableModel.h"

#include "dashboard/MonthlyValuesForm.h"
#include "widgets/MonthlyValueDelegate.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

MonthlyValuesTableModel::MonthlyValuesTableModel(MonthlyValuesForm &values, QObject *parent)
    : QAbstractTableModel(parent), m_values(values)
{
}

void MonthlyValuesTableModel::reload()
{
    // The rows have already changed by now and the form sends no signals, so this empty reset is
    // what makes attached views drop old indexes and read again.
    beginResetModel();
    endResetModel();
}

int MonthlyValuesTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_values.assetRecords().size());
}

int MonthlyValuesTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant MonthlyValuesTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_values.assetRecords().size())
        return {};
    const EntryCategoryValue &row = m_values.assetRecords().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.categoryName;
    case Qt::ForegroundRole:
        if (row.archivedItem)
            return QColor(Qt::red);
        return QGuiApplication::palette().color(QPalette::PlaceholderText);
    // Editing starts from the very text shown, which lets applyEdit recognise an untouched value
    // by comparing strings.
    case Qt::EditRole:
    case MonthlyValueDelegate::ValueRole:
        return m_values.valueText(index.row());
    case MonthlyValueDelegate::IsAssetRole:
        return true;
    case MonthlyValueDelegate::IsPrePopulatedRole:
        return row.prePopulated;
    default:
        return {};
    }
}

Qt::ItemFlags MonthlyValuesTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool MonthlyValuesTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    if (!m_values.applyEdit(index.row(), text)) {
        // A readable text can still be refused because its row does not exist; then there is no
        // message and nothing is emitted.
        if (const auto message = MonthlyValuesForm::valueError(text))
            emit valueRefused(index.row(), *message);
        return false;
    }
    emit dataChanged(index, index);
    emit valueEdited(index.row());
    return true;
}
