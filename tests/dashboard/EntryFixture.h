#pragma once

// A store of a few items and monthly records, with the locale, the currency and the clock
// pinned.
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

class EntryFixture : public StoreFixture
{
protected:
    EntryFixture()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale), m_clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0))),
          m_scopedClock(m_clock)
    {
    }
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_currency = store().localCurrencyCode;
        store().setUpCurrencies(QStringLiteral("USD"));
    }
    void TearDown() override
    {
        allowSaving();
        store().setUpCurrencies(m_currency);
    }

    // A tracked item unless `setUp` says otherwise.
    static std::shared_ptr<InventoryItem>
    addItem(const QString &name, const std::function<void(InventoryItem &)> &setUp = {})
    {
        auto item = store().insertNewItem(name, QString());
        item->trackValues = true;
        if (setUp)
            setUp(*item);
        return item;
    }
    // A stored monthly record holding `values` (item, value), in order.
    static std::shared_ptr<MonthlyValues>
    addRecord(int year, int month,
              const QList<std::pair<std::shared_ptr<InventoryItem>, double>> &values)
    {
        auto record = store().insertNewMonthlyValues();
        record->year = year;
        record->month = month;
        record->TS = double(store().dayNumberOfMonth(year, month));
        auto &logs = ensureList(record->assetLogs);
        double total = 0;
        for (const auto &[item, value] : values) {
            auto log = std::make_shared<ItemMonthValue>();
            log->categoryID = item->ID;
            log->year = year;
            log->month = month;
            log->value = value;
            logs.append(log);
            total += value;
        }
        record->assets = total;
        record->ks = total;
        record->liabilities = 0.0;
        store().reorderMonthlyValues();
        return record;
    }

    // Saving fails while the data file's place is taken by a folder.
    static void blockSaving()
    {
        QFile::remove(store().dataFilePath());
        QDir().mkpath(store().dataFilePath());
    }
    static void allowSaving() { QDir().rmdir(store().dataFilePath()); }

    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    FakeClock m_clock;
    ScopedClock m_scopedClock;
    QString m_currency;
};
