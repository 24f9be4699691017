#pragma once

#include <QDate>
#include <QObject>

class QCalendarWidget;
class QWidget;
class Popover;

// A month calendar in a popover that closes on a click outside it, for picking one of the
// item editor's dates. Made once and shown again for every click on its button.
class ItemCalendarPopover : public QObject
{
    Q_OBJECT
public:
    explicit ItemCalendarPopover(QObject *parent = nullptr);
    ~ItemCalendarPopover() override;

    Popover *popover() const { return m_popover; }
    QCalendarWidget *calendarView() const { return m_calendarView; }

    // Shows `date`'s month with `date` selected, above `anchor` where it fits.
    void showAt(QWidget *anchor, const QDate &date);
    void close();

signals:
    // The user picked a day.
    void dateSelected(const QDate &date, QCalendarWidget *calendar);

private:
    Popover *m_popover;
    QCalendarWidget *m_calendarView;
};
