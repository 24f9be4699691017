/*
 * Keeps one calendar in a popover and reports the day picked in it. The constructor styles the
 * calendar, hands it to the popover and ties its signals to dateSelected(); showAt() then just
 * turns it to a date and shows it at an anchor. Picking a day does not call close() here, so that
 * is up to the receiver.
 */
#include "widgets/ItemCalendarPopover.h"

#include "platform/Clock.h"
#include "widgets/ColorUtils.h"
#include "widgets/Popover.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

ItemCalendarPopover::ItemCalendarPopover(QObject *parent)
    : QObject(parent), m_calendarView(new QCalendarWidget)
{
    m_calendarView->setObjectName(QStringLiteral("calendarView"));
    m_calendarView->setGridVisible(false);
    m_calendarView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPalette palette = m_calendarView->palette();
    palette.setColor(QPalette::Highlight, ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    m_calendarView->setPalette(palette);
    QTextCharFormat today;
    today.setBackground(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
    m_calendarView->setDateTextFormat(Clock::current().now().date(), today);
    // Gives the calendar its preferred size before it goes into the popover.
    m_calendarView->resize(m_calendarView->sizeHint());

    // The popover owns the calendar from here on.
    m_popover = new Popover(m_calendarView, this);
    m_popover->setBehavior(ClosesOnOutsideClick);
    m_popover->setAnimates(true);
    m_popover->setCanBecomeKey(true);
    const auto picked = [this](const QDate &date) { emit dateSelected(date, m_calendarView); };
    // activated() adds the Enter key and the double-click to clicked(), so a double-click can
    // report the same day more than once.
    connect(m_calendarView, &QCalendarWidget::clicked, this, picked);
    connect(m_calendarView, &QCalendarWidget::activated, this, picked);
}

ItemCalendarPopover::~ItemCalendarPopover() = default;

void ItemCalendarPopover::showAt(QWidget *anchor, const QDate &date)
{
    // Setting page and date in code emits neither clicked() nor activated(), so opening the
    // popover reports no pick.
    m_calendarView->setCurrentPage(date.year(), date.month());
    m_calendarView->setSelectedDate(date);
    m_popover->showRelativeToRect(anchor->rect(), anchor, TopEdge);
}

void ItemCalendarPopover::close()
{
    m_popover->close();
}
