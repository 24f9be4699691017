/*
 * Base for tests that drive a whole grouping screen. A test fills the store, calls open() and then
 * reads the screen back through helpers such as masterNames() and itemNames(). Those helpers
 * dereference `screen`, so open() has to come before them. SetUp() prepares the currency and the
 * defaults before any screen exists, and TearDown() destroys the screen before undoing that state.
 */
#pragma once

// The rooms and collections screens on a small store, made as the shell makes them, with the
// locale pinned, the screens' user defaults emptied and every posted notification recorded.
#include "groups/GroupItemsModel.h"
#include "groups/GroupMasterModel.h"
#include "groups/GroupingScreen.h"
#include "model/Room.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/StoreFixture.h"
#include "widgets/HoverTableView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

class GroupScreenTest : public StoreFixture
{
protected:
    GroupScreenTest()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale)
    {
    }

    void SetUp() override
    {
        StoreFixture::SetUp();
        // Remembered so that TearDown() can put it back after USD has taken its place.
        m_previousCurrency = store().localCurrencyCode;
        store().setUpCurrencies(QStringLiteral("USD"));
        clearDefaults();
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, NotificationName(),
            [this](const Notification &n) { m_posted.append(n.name()); });
    }

    void TearDown() override
    {
        // The screen goes first, so that nothing it does while closing can follow the clearing of
        // the defaults.
        screen.reset();
        QDir(store().dataFilePath()).removeRecursively();
        clearDefaults();
        store().setUpCurrencies(m_previousCurrency);
    }

    // Covers the keys of the rooms and collections screens; fixtures for other screens clear their
    // own as well.
    static void clearDefaults()
    {
        for (const char *key : {"RoomsVC_vcSortOrderKey", "RoomsVC_vcSearchAllKey",
                                "CollectionsVC_vcSortOrderKey", "CollectionsVC_vcSearchAllKey"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }

    // Makes the screen as the shell does and shows it.
    template <typename Screen> Screen *open()
    {
        auto made = std::make_unique<Screen>();
        made->setCanSort(true);
        made->setCanReorder(false);
        made->resize(1200, 700);
        made->show();
        // Taken before the move, which leaves `made` null.
        Screen *shown = made.get();
        screen = std::move(made);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        QCoreApplication::processEvents();
        return shown;
    }

    // Saves fail while the data file's place is taken by a folder.
    static void breakSaves()
    {
        // mkpath() cannot make a folder where a file stands, so the file is removed first.
        QFile::remove(store().dataFilePath());
        QDir().mkpath(store().dataFilePath());
    }
    static void repairSaves() { QDir(store().dataFilePath()).removeRecursively(); }

    static std::shared_ptr<InventoryItem> addItem(const QString &name, const QString &roomID,
                                                  Number price = std::nullopt)
    {
        auto item = store().insertNewItem(name, QString());
        item->roomID = roomID;
        item->purchasePrice = price;
        return item;
    }

    // Names in the order shown. They are read through the screen's traits, so this works for each
    // kind of record.
    QStringList masterNames() const
    {
        QStringList names;
        for (const auto &record : screen->masterModel()->records())
            names.append(screen->traits().access.name(*record));
        return names;
    }
    QStringList itemNames() const
    {
        QStringList names;
        for (const auto &item : screen->itemsModel()->items())
            names.append(item->Name);
        return names;
    }
    // Empty when no record is selected.
    QString selectedName() const
    {
        const auto record = screen->getSelectedItem();
        return record ? screen->traits().access.name(*record) : QString();
    }
    void selectRow(int row) { screen->mainTableView()->selectRow(row); }

    // Declared before m_scopedLocale, which is built from it: members are initialized in
    // declaration order and destroyed in reverse, so the provider outlives its scope.
    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    QString m_previousCurrency;
    QObject m_observer;
    QStringList m_posted;
    std::unique_ptr<GroupingScreen> screen;
};
