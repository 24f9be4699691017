#pragma once

#include "model/ItemEvent.h"
#include "records/RecordCell.h"
#include "records/RecordCellDelegate.h"

// The row of an event: its date, name and description, whether it repeats and reminds, and
// the acknowledge button.
class EventCell : public RecordCell
{
public:
    static constexpr int RowHeight = 45;

    TextField nameField, descField, monthField, dayField, yearField;
    ImageField repeatView, alarmView, ackButton, calendarView;

    void fill(const ItemEvent &event);
    void clear() override;
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;
    // Where the acknowledge button lies in a cell of the rectangle `cell`.
    static QRect ackButtonRect(const QRect &cell);

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class EventCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit EventCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(EventCell::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const EventCell &eventCell() const { return m_cell; }

signals:
    // The acknowledge button of the row was clicked.
    void ackButtonClicked(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // For a list that shows more of the event than the tab does.
    EventCell &mutableCell() const { return m_cell; }

private:
    mutable EventCell m_cell;
};
