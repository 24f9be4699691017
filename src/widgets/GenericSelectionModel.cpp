/*
 * Filters shared records by name and serves them to a view as rows. The setters just store the
 * records and the search text; reload() then rebuilds the rows inside a model reset. rowCount(),
 * recordAt() and data() all read the list that rows() picks, so row numbers mean positions in the
 * filtered list while a search is on.
 */
#include "widgets/GenericSelectionModel.h"

#include "model/TextFolding.h"

GenericSelectionModel::GenericSelectionModel(QObject *parent) : QAbstractListModel(parent) {}

void GenericSelectionModel::setSelectionRecords(const RecordList &records)
{
    // While no filter is set, rows() reads this very list, so reload() has to follow before the
    // view uses its old row numbers.
    m_records = records;
    m_foldedNames.clear();
}

const QString &GenericSelectionModel::foldedName(qsizetype i) const
{
    // Entries match m_records by index; the list is emptied with new records and sized again at
    // the next search.
    if (m_foldedNames.size() != m_records.size())
        m_foldedNames.resize(m_records.size());
    auto &[name, folded] = m_foldedNames[i];
    const QString &current = m_records.at(i)->name;
    // A fresh entry's null name equals an empty one, so the null folded text is what shows that an
    // empty, non-null name is still to be folded.
    if (name != current || (folded.isNull() && !current.isNull())) {
        name = current;
        folded = TextFolding::forSearch(current);
    }
    return folded;
}

void GenericSelectionModel::reload()
{
    beginResetModel();
    if (m_searchText.isEmpty()) {
        m_filtered.reset();
    } else {
        const QString folded = TextFolding::forSearch(m_searchText);
        RecordList found;
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            // The null test comes first because foldedName() dereferences the record.
            if (m_records.at(i) && foldedName(i).contains(folded))
                found.append(m_records.at(i));
        }
        m_filtered = std::move(found);
    }
    endResetModel();
}

std::shared_ptr<GenericSelectionRecord> GenericSelectionModel::recordAt(int row) const
{
    const RecordList &list = rows();
    if (row < 0 || row >= list.size())
        return nullptr;
    return list.at(row);
}

void GenericSelectionModel::setRecordSelected(int row, bool selected)
{
    const auto record = recordAt(row);
    if (!record)
        return;
    // The tick is kept in the shared record, not in the row, so it survives a change of filter.
    record->isSelected = selected;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {IsSelectedRole, Qt::CheckStateRole});
}

void GenericSelectionModel::imagesChanged()
{
    // An empty model has no first or last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {ImageRole});
}

int GenericSelectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows().size());
}

QVariant GenericSelectionModel::data(const QModelIndex &index, int role) const
{
    const auto record = index.isValid() ? recordAt(index.row()) : nullptr;
    if (!record)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return record->name;
    case SubtitleRole:
        return record->subtitle;
    case ImageRole:
        // The provider's answer is not stored in the record, so it is asked again at the next
        // request.
        if (record->image.isNull() && m_imageProvider)
            return m_imageProvider(*record);
        return record->image;
    case IsSelectedRole:
        return record->isSelected;
    case Qt::CheckStateRole:
        return record->isSelected ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool GenericSelectionModel::matches(const QString &name, const QString &searchText)
{
    return TextFolding::forSearch(name).contains(TextFolding::forSearch(searchText));
}
