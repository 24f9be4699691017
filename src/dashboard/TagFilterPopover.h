#pragma once

#include <QWidget>

class TagSelectionModel;
class QCheckBox;
class QListView;

// The tag-filter popover of the value-history chart: a switch that turns tag filtering on or
// off and every tag with a check box. Ticks are stored at once; the chart hears of them only
// while the switch is on.
class TagFilterPopover : public QWidget
{
    Q_OBJECT
public:
    explicit TagFilterPopover(QWidget *parent = nullptr);

    QListView *tableView() const { return m_tableView; }
    QCheckBox *filterAllCtl() const { return m_filterAllCtl; }
    TagSelectionModel *tagModel() const { return m_model; }

    void filterAllChanged();
    void tagRowCheckHandler(int row);

private:
    void updateRowSelection();

    QListView *m_tableView = nullptr;
    QCheckBox *m_filterAllCtl = nullptr;
    TagSelectionModel *m_model = nullptr;
};
