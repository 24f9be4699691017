#pragma once

#include "model/InventoryItem.h"
#include "model/ItemMonthValue.h"

#include <QPointer>
#include <QWidget>

#include <functional>

#include <memory>

class ValueLogDelegate;
class ItemValueLogModel;
class TableView;
class QLabel;
class QPushButton;
class Popover;

// The value log of one item, shown in a popover: the item's name and one line per monthly
// value record that values it, in the store's order of records, month and whole-unit amount.
// It only reads, and it lists what the store held when the item was set.
class ItemValueLogPopover : public QWidget
{
    Q_OBJECT
public:
    explicit ItemValueLogPopover(QWidget *parent = nullptr);

    // Opens the item's log in a new popover held by `holder`, anchored at the rectangle that
    // `anchor` gives (in `view`), or closes and drops the one it holds while that is shown. The
    // popover can take the keyboard, is white and also closes on a click outside.
    static void togglePopover(QPointer<Popover> &holder, const std::shared_ptr<InventoryItem> &item,
                              QObject *parent, QWidget *view, const std::function<QRect()> &anchor);

    // Lists the item's values (its liability values when `isAsset` is false); with no item
    // the list empties and the name stays.
    void setCategory(const std::shared_ptr<InventoryItem> &item, bool isAsset);
    const QList<std::shared_ptr<ItemMonthValue>> &sortedCategoryLogs() const;
    // Closes the popover window that shows the log.
    void closeButtonClick();

    TableView *tableView() const { return m_tableView; }
    QLabel *categoryNameLbl() const { return m_categoryNameLbl; }
    QPushButton *closeButton() const { return m_closeButton; }
    ItemValueLogModel *logsModel() const { return m_model; }

private:
    ItemValueLogModel *m_model;
    ValueLogDelegate *m_cells;
    TableView *m_tableView;
    QLabel *m_categoryNameLbl;
    QPushButton *m_closeButton;
};
