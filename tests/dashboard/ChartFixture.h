/*
 * Gives chart tests a known start and lets them see which notifications a change has posted. SetUp
 * prepares the entry fixture first, then the settings, the tag selection and the listener; tests
 * read the counts through posted and can start over with resetPosted. TearDown takes the listener
 * away before the entry fixture is torn down.
 */
#pragma once

// A store with a few items and monthly records, the chart's settings cleared, and a counter
// of the chart's notifications.
#include "EntryFixture.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"

#include <QMap>
#include <QObject>

class ChartFixture : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        // Settings outlast a single test, so a value stored through setDefault could otherwise
        // change the chart in the next one.
        for (const char *key :
             {"LnChartType", "LnChartAssetCategory", "LnChartCollectionKey", "LnChartLocationKey",
              "ksStackedChart", "ksLineWidth", "ksShowArea", "ksShowSymbols", "dateRange",
              "KSFilterIDArrayKey", "TagFilterOnKey", "LnDisplayChanges", "LnDisplayPercent"})
            UserDefaults::standard().removeObjectForKey(QString::fromLatin1(key));
        store().selectedTagIDs.clear();
        for (NotificationName name :
             {Notifications::LineChartSettingsChange, Notifications::TagFilterChanged,
              Notifications::PlotSymbol, Notifications::AreaChart, Notifications::LineWidth,
              Notifications::KS_SHOW_DETAILS})
            NotificationCenter::defaultCenter().addObserver(
                &m_listener, name, [this](const Notification &n) { ++m_posted[n.name()]; });
    }
    void TearDown() override
    {
        // The callback captures this fixture, and GoogleTest makes a new fixture object for each
        // test; a registration left behind would point to a destroyed one.
        NotificationCenter::defaultCenter().removeObserver(&m_listener);
        EntryFixture::TearDown();
    }

    static void setDefault(const QString &key, const QVariant &value)
    {
        UserDefaults::standard().setObject(key, value);
    }
    static QVariant defaultFor(const QString &key)
    {
        return UserDefaults::standard().objectForKey(key);
    }
    // A name that was not posted gives 0.
    int posted(const QString &name) const { return m_posted.value(name); }
    void resetPosted() { m_posted.clear(); }

    QObject m_listener;
    QMap<QString, int> m_posted;
};
