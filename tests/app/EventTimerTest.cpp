/*
 * Checks the hourly timer that keeps the next date of repeating events current, by calling its
 * handler directly instead of waiting. A pass sets each repeating event's next date from the
 * event's own date and posts notifications only if something changed. The fixture starts the timer
 * on a delegate that has not gone through a full launch, and replaces the clock, so that the tests
 * can show that the hour plays no part.
 */
#include "ShellFixture.h"

#include "platform/Clock.h"

#include <QTimer>

namespace {

QDateTime day(int y, int m, int d, int hour = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

class EventTimerTest : public ShellFixture
{
protected:
    // The base fixture has to be ready before the delegate is made, and the timer has to run
    // before fire() can pass it on.
    void SetUp() override
    {
        ShellFixture::SetUp();
        Application &delegate = makeDelegate();
        delegate.startApplicationTimer();
    }

    std::shared_ptr<ItemEvent> addEvent(const QDateTime &date, bool repeats, int period = 0)
    {
        auto event = store().insertNewEvent(QStringLiteral("Service"), QString(), date,
                                            QStringLiteral("ITEM"));
        event->repeats = repeats;
        event->repeatPeriod = period;
        return event;
    }

    // Passes the delegate's own timer, because the handler ignores any other.
    void fire() { m_delegate->timerHandler(m_delegate->repeatingTimer()); }

    // The hour passes on a clock of the test's own; the dates must not depend on it.
    FakeClock m_clock{day(2030, 6, 15, 12)};
    // Declared after the clock it refers to, so it is destroyed first.
    ScopedClock m_scopedClock{m_clock};
};

} // namespace

TEST_F(EventTimerTest, RunsEveryHourFromLaunch)
{
    QTimer *timer = m_delegate->repeatingTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 3600 * 1000);
    m_delegate->stopApplicationTimer();
    EXPECT_EQ(m_delegate->repeatingTimer(), nullptr);
}

TEST_F(EventTimerTest, FirstDatesOfRepeatingEventsAreAnnounced)
{
    // The clock stands in 2030, yet the 2024 dates are expected unchanged: passes do not skip
    // ahead to the present.
    const auto monthly = addEvent(day(2024, 1, 31, 9), true, 0);
    const auto quarterly = addEvent(day(2024, 11, 30), true, 3);
    const auto oneOff = addEvent(day(2024, 3, 1, 9), false);
    fire();
    // The pending instance at its time, for every period.
    EXPECT_EQ(monthly->nextDate, day(2024, 1, 31, 9));
    EXPECT_EQ(quarterly->nextDate, day(2024, 11, 30));
    EXPECT_FALSE(oneOff->nextDate.isValid());
    // Two events changed, but the pair is posted once for the whole pass.
    EXPECT_EQ(m_posted,
              (QStringList{QStringLiteral("EventsSave"), QStringLiteral("DashboardEventChange")}));

    // Nothing moved on the next pass, whatever the hour.
    m_posted.clear();
    m_clock.setNow(day(2031, 1, 1));
    fire();
    EXPECT_TRUE(m_posted.isEmpty());
    EXPECT_EQ(monthly->nextDate, day(2024, 1, 31, 9));
}

TEST_F(EventTimerTest, ChangedDatesAreAnnouncedAndUnchangedOnesAreNot)
{
    struct Case
    {
        const char *name;
        QDateTime date;
        bool repeats;
        QDateTime nextDateBefore;
        QDateTime nextDateAfter;
        bool announced;
    };
    const Case cases[] = {
        {"a stale next date moves", day(2024, 5, 10), true, day(2024, 4, 10), day(2024, 5, 10),
         true},
        {"next date already current", day(2024, 5, 10), true, day(2024, 5, 10), day(2024, 5, 10),
         false},
        {"no date and no next date", QDateTime(), true, QDateTime(), QDateTime(), false},
        {"next date that can no longer be made", QDateTime(), true, day(2024, 5, 10), QDateTime(),
         true},
        {"one-off events are not touched", day(2024, 5, 10), false, day(2020, 1, 1),
         day(2020, 1, 1), false},
    };
    for (const Case &c : cases) {
        // A fresh list, so that an event of an earlier row cannot cause the announcement.
        model().events = QList<std::shared_ptr<ItemEvent>>();
        const auto event = addEvent(c.date, c.repeats);
        event->nextDate = c.nextDateBefore;
        // Cleared after the setup, so only what the pass posts is counted.
        m_posted.clear();
        fire();
        EXPECT_EQ(event->nextDate, c.nextDateAfter) << c.name;
        EXPECT_EQ(!m_posted.isEmpty(), c.announced) << c.name;
    }
}

TEST_F(EventTimerTest, OnlyItsOwnTimerMovesDates)
{
    const auto event = addEvent(day(2024, 1, 31), true);
    QTimer other;
    m_delegate->timerHandler(&other);
    m_delegate->timerHandler(nullptr);
    EXPECT_FALSE(event->nextDate.isValid());
    EXPECT_TRUE(m_posted.isEmpty());
}

TEST_F(EventTimerTest, LaunchingMovesNoEvent)
{
    addEvent(day(2024, 1, 31), true);
    ASSERT_FALSE(store().saveData().has_value());
    // The first delegate must be gone before another is launched on the saved file.
    m_delegate.reset();
    Application &delegate = launch();
    ASSERT_EQ(listOrEmpty(model().events).size(), 1);
    EXPECT_FALSE(model().events->first()->nextDate.isValid());
    EXPECT_EQ(postedCount("EventsSave"), 0);
    EXPECT_TRUE(delegate.repeatingTimer()->isActive());
}
