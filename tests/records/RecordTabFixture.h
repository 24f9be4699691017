/*
 * Puts a record tab on top of StoreFixture's store. Construction installs the locale; SetUp then
 * fixes the currency, empties the defaults and inserts the item; TearDown puts the earlier
 * currency back and empties the defaults again. A test builds its tab after SetUp and passes it to
 * show, which makes the item its owner. blockSaving makes saves fail until allowSaving or TearDown
 * removes the folder.
 */
#pragma once

// A record tab on a store of one item, with the locale pinned and the tabs' user defaults
// emptied before each test.
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/LocaleProvider.h"
#include "platform/UserDefaults.h"
#include "support/StoreFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

class RecordTabFixture : public StoreFixture
{
protected:
    RecordTabFixture()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale)
    {
    }
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_currency = store().localCurrencyCode;
        store().setUpCurrencies(QStringLiteral("USD"));
        clearDefaults();
        item = store().insertNewItem(QStringLiteral("Piano"), QString());
    }
    void TearDown() override
    {
        // QDir::rmdir removes only an empty folder, so an ordinary data file at this path stays in
        // place.
        QDir().rmdir(store().dataFilePath());
        clearDefaults();
        store().setUpCurrencies(m_currency);
    }

    // Runs before and after each test. A key that a tab stores but that is not listed here would
    // carry over into the next test.
    static void clearDefaults()
    {
        static const char *const keys[] = {"sortDocumentBy",
                                           "sortJournalBy",
                                           "sortInsuranceBy",
                                           "sortClaimBy",
                                           "sortEventBy",
                                           "sortLoanBy",
                                           "InventoryViewController_journalSortOrderKey",
                                           "InventoryViewController_loansSortOrderKey",
                                           "InventoryViewController_insuranceSortOrderKey",
                                           "InventoryViewController_claimSortOrderKey",
                                           "InventoryViewController_eventsSortOrderKey",
                                           "InventoryViewController_socumentsSortOrderKey",
                                           "InventoryViewController_journalSearchAllKey",
                                           "InventoryViewController_insuranceSearchAllKey",
                                           "InventoryViewController_claimSearchAllKey",
                                           "InventoryViewController_eventsSearchAllKey",
                                           "InventoryViewController_loansSearchAllKey",
                                           "InventoryViewController_loansHideReturnedKey"};
        for (const char *key : keys)
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }

    // Saving fails while the data file's place is taken by a folder.
    static void blockSaving()
    {
        // mkpath cannot create a folder where a file exists, so the file goes first.
        QFile::remove(store().dataFilePath());
        QDir().mkpath(store().dataFilePath());
    }
    static void allowSaving() { QDir().rmdir(store().dataFilePath()); }

    template <typename Tab> void show(Tab &tab)
    {
        tab.resize(700, 400);
        tab.show();
        // A failed ASSERT leaves only show, not the calling test, which then goes on with a tab
        // that has no owner.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
        tab.setOwner({item->ID, item->Name.toString()});
    }

    std::shared_ptr<InventoryItem> item;
    // Declared before m_scopedLocale, which is built from it and so is destroyed first.
    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    QString m_currency;
};
