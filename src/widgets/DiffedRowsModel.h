#pragma once

#include "widgets/RowListDiff.h"

#include <QAbstractTableModel>

#include <iterator>
#include <vector>

// A one-column table model whose rows go from one list over to the next in the steps of a
// RowListDiff: the view keeps its selection and scroll position, fetches only the rows it shows,
// and a kept row is neither copied nor rebuilt, so a reload writes nothing into the records the
// kept rows name.
class DiffedRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }

protected:
    // Beyond this many runs of rows removed and inserted the view is reset instead: it costs a
    // view less than a great many steps.
    static constexpr int MaxRowRuns = 64;

    // Goes from `rows` over to the rows whose keys are `after`, telling the view each step:
    // `keyOf(row)` is a row's key, `makeRow(i)` makes the row for `after[i]` where one is
    // inserted. Beyond `maxRuns` runs removed and inserted the view is reset instead. The kept
    // rows may show other texts: tellRowsChanged() once they are up to date.
    template <typename Row, typename KeyOf, typename MakeRow>
    void showRows(std::vector<Row> &rows, const std::vector<RowListDiff::Key> &after, KeyOf keyOf,
                  MakeRow makeRow, int maxRuns = MaxRowRuns)
    {
        std::vector<RowListDiff::Key> before;
        before.reserve(rows.size());
        for (const Row &row : rows)
            before.push_back(keyOf(row));
        const RowListDiff diff(before, after, maxRuns);
        const auto made = [&makeRow](int first, int last) {
            std::vector<Row> made;
            made.reserve(std::size_t(last - first + 1));
            for (int i = first; i <= last; ++i)
                made.push_back(makeRow(i));
            return made;
        };
        if (diff.reset()) {
            beginResetModel();
            rows = made(0, int(after.size()) - 1);
            endResetModel();
            return;
        }
        for (const auto &[first, last] : diff.removed()) {
            beginRemoveRows(QModelIndex(), first, last);
            rows.erase(rows.begin() + first, rows.begin() + last + 1);
            endRemoveRows();
        }
        if (const auto &moved = diff.moved()) {
            const auto [from, to] = *moved;
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
            Row row = std::move(rows[std::size_t(from)]);
            rows.erase(rows.begin() + from);
            rows.insert(rows.begin() + to, std::move(row));
            endMoveRows();
        } else if (const std::vector<int> &order = diff.order(); !order.empty()) {
            reorder(rows, order);
        }
        for (const auto &[first, last] : diff.inserted()) {
            beginInsertRows(QModelIndex(), first, last);
            std::vector<Row> inserted = made(first, last);
            rows.insert(rows.begin() + first, std::make_move_iterator(inserted.begin()),
                        std::make_move_iterator(inserted.end()));
            endInsertRows();
        }
    }

    // Puts the same rows in another order: `order` holds, for each new row, its old row.
    template <typename Row> void showInOrder(std::vector<Row> &rows, const std::vector<int> &order)
    {
        reorder(rows, order);
    }

    // Every row may show other texts; the view reads again only the rows it shows.
    void tellRowsChanged()
    {
        if (const int rows = rowCount(); rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, 0));
    }

private:
    // Puts the rows in `order` (for each new row, its old one), the view's persistent indexes
    // along.
    template <typename Row> void reorder(std::vector<Row> &rows, const std::vector<int> &order)
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> newRow(order.size());
        for (std::size_t row = 0; row < order.size(); ++row)
            newRow[std::size_t(order[row])] = int(row);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &index : from)
            to.append(this->index(newRow[std::size_t(index.row())], index.column()));
        std::vector<Row> reordered;
        reordered.reserve(order.size());
        for (const int old : order)
            reordered.push_back(std::move(rows[std::size_t(old)]));
        rows = std::move(reordered);
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
};
