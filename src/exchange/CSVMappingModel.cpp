/*
 * Keeps the column mapping behind the table and words what the table shows. setMapping stores the
 * proposed targets beside the mapping and setTarget changes only the mapping, so otherMeaning can
 * compare the two and name the field not in use. collisionText puts that answer into words, and
 * data() serves it as note and tooltip.
 */
#include "exchange/CSVMappingModel.h"

void CSVMappingModel::setMapping(CSVColumnMapping mapping,
                                 const std::array<QString, 4> &customLabels)
{
    beginResetModel();
    m_mapping = std::move(mapping);
    // Taken from the member, because `mapping` has been moved from by now.
    m_proposed = m_mapping.mappedArray;
    m_customLabels = customLabels;
    endResetModel();
}

void CSVMappingModel::setTarget(int row, const QString &target)
{
    if (row < 0 || row >= m_mapping.mappedArray.size())
        return;
    m_mapping.mappedArray[row] = target;
    // No roles are named, so views refresh them all: the note and the tooltip depend on the target
    // too.
    emit dataChanged(index(row, 0), index(row, 0));
}

QString CSVMappingModel::shownTarget(const QString &target) const
{
    const qsizetype custom = CSVColumnMapping::customKeys().indexOf(target);
    if (custom >= 0 && !m_customLabels.at(custom).isEmpty())
        return m_customLabels.at(custom);
    return CSVColumnMapping::shownName(target);
}

QString CSVMappingModel::otherMeaning(int row) const
{
    const QString collision = m_mapping.collisions.value(row);
    const QString target = m_mapping.mappedArray.value(row);
    if (collision.isEmpty() || target.isEmpty())
        return QString();
    // With A proposed and B as the collision, a row that feeds A answers B, and one that feeds B
    // answers A. A third field or no target gives nothing.
    if (target == collision)
        return m_proposed.value(row);
    return target == m_proposed.value(row) ? collision : QString();
}

QStringList CSVMappingModel::otherMeanings() const
{
    QStringList others;
    // Rows without a second meaning add an empty text, so that the index stays the row.
    for (int row = 0; row < rowCount(); ++row)
        others.append(otherMeaning(row));
    return others;
}

QString CSVMappingModel::fieldDescription(const QString &target) const
{
    const qsizetype custom = CSVColumnMapping::customKeys().indexOf(target);
    if (custom < 0)
        return tr("the item field %1").arg(CSVColumnMapping::shownName(target));
    // The key's position gives the letter: 0 is A, 2 is C.
    const QChar letter(char16_t(u'A' + custom));
    if (m_customLabels.at(custom).isEmpty())
        return tr("custom field %1").arg(letter);
    return tr("custom field %1 \u201c%2\u201d").arg(QString(letter), m_customLabels.at(custom));
}

QString CSVMappingModel::collisionText(int row) const
{
    const QString other = otherMeaning(row);
    if (other.isEmpty())
        return QString();
    const qsizetype custom = CSVColumnMapping::customKeys().indexOf(other);
    if (custom >= 0)
        return tr("also the label of custom field %1").arg(QChar(char16_t(u'A' + custom)));
    return tr("also the item field %1").arg(shownTarget(other));
}

int CSVMappingModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_mapping.inputColumns.size());
}

int CSVMappingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant CSVMappingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case MapFromRole:
        return m_mapping.inputColumns.at(index.row());
    case MapToRole:
        return shownTarget(m_mapping.mappedArray.value(index.row()));
    case CollisionRole:
    case Qt::ToolTipRole:
        return collisionText(index.row());
    default:
        return {};
    }
}

QVariant CSVMappingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return QStringLiteral("CSVCell");
    return {};
}
