/*
 * Draws an event as one table row and turns a click on its acknowledge button into a signal. The
 * delegate holds a single cell that it refills from row to row: fillCell() loads the event,
 * paint() draws from the loaded fields, and editorEvent() loads the clicked row again before it
 * tests the button. Drawing, tool tips and click testing share ackButtonRect(), so they stay
 * aligned.
 */
#include "records/EventCell.h"

#include "records/RecordTableModel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

void EventCell::clear()
{
    *this = EventCell();
    // Without a date the row shows no icons at all.
    repeatView.hidden = alarmView.hidden = ackButton.hidden = true;
}

void EventCell::fill(const ItemEvent &event)
{
    // Starts from an empty cell, so that null text or a missing date cannot leave the previous
    // event's values behind.
    clear();
    if (!event.name.isNull())
        nameField.text = event.name.toString();
    if (!event.desc.isNull()) {
        descField.text = event.desc.toString();
        descField.toolTip = event.desc.toString();
    }
    // The name and description stay; the icons remain hidden, and the empty month text keeps
    // paint() from drawing a calendar.
    if (!event.date.isValid())
        return;
    setDate(event.date, monthField, dayField, yearField);
    // Assigning a whole field also replaces the hidden flag that clear() set.
    repeatView = event.repeats ? named(QStringLiteral("Cycle_ON"), 1.0)
                               : named(QStringLiteral("Cycle_OFF"), 0.2);
    alarmView = event.createNotification ? named(QStringLiteral("Alarm_ON"), 1.0)
                                         : named(QStringLiteral("Alarm_OFF"), 0.2);
    ackButton = named(event.acked ? QStringLiteral("Check_ON") : QStringLiteral("Check_OFF"));
    calendarView.imageName =
        event.acked ? QStringLiteral("KSCalendar3_OFF") : QStringLiteral("KSCalendar3");
}

QRect EventCell::ackButtonRect(const QRect &cell)
{
    // The 24-pixel square is centred vertically: in a 45-pixel row it starts (45 - 24) / 2 = 10
    // pixels below the top.
    return QRect(cell.right() - kMargin - 24, cell.top() + (cell.height() - 24) / 2, 24, 24);
}

void EventCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    const QRect calendar(cell.left() + kMargin, cell.top(), kCalendarWidth, cell.height());
    if (!monthField.text.isEmpty())
        paintCalendar(painter, calendar, calendarView, monthField, dayField, yearField, palette);
    const QRect ack = ackButtonRect(cell);
    paintImage(painter, ack, ackButton);
    // The icons are placed leftwards from the button: with its left edge at 300, the 18-pixel
    // alarm starts at 271 and the repeat icon at 243, which leaves the text up to 233.
    const QRect alarm = ack.translated(-32, 0).adjusted(3, 3, -3, -3);
    paintImage(painter, alarm, alarmView);
    const QRect repeat = alarm.translated(-28, 0);
    paintImage(painter, repeat, repeatView);
    const int left = calendar.right() + 10;
    paintNameAndDesc(painter, QRect(left, cell.top(), repeat.left() - 10 - left, cell.height()),
                     nameField, descField, palette);
}

QList<RecordCell::Tip> EventCell::tips(const QRect &cell) const
{
    const QRect ack = ackButtonRect(cell);
    QList<Tip> parts{{QRect(cell.left() + kCalendarWidth + 18, cell.center().y(),
                            ack.left() - 70 - cell.left(), cell.height() / 2),
                      descField.toolTip}};
    if (!ackButton.hidden)
        parts.append({ack, QCoreApplication::translate("EventCell", "Acknowledge")});
    return parts;
}

void EventCellDelegate::fillCell(const QModelIndex &index) const
{
    m_cell.clear();
    if (const RecordTableModel *model = modelOf(index)) {
        if (const auto event = std::dynamic_pointer_cast<ItemEvent>(model->recordAt(index.row())))
            m_cell.fill(*event);
    }
}

bool EventCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || !index.isValid())
        return RecordCellDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton ||
        !EventCell::ackButtonRect(option.rect).contains(mouse->position().toPoint()))
        return RecordCellDelegate::editorEvent(event, model, option, index);
    // A row without a date shows no button.
    fillCell(index);
    if (m_cell.ackButton.hidden)
        return RecordCellDelegate::editorEvent(event, model, option, index);
    // The event is not changed here: whoever receives the signal acts on it.
    emit ackButtonClicked(index.row());
    return true;
}
