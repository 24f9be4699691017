/*
 * Starts the application inside a test, up to the point where its data is loaded and its window
 * can be used. SetUp prepares the surroundings, launch() makes the delegate and takes it through
 * the start calls in order, and TearDown takes everything down in reverse.
 */
#pragma once

#include "app/Application.h"
#include "app/MainWindow.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "support/StoreFixture.h"

#include <QApplication>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>

// A fresh store, no stored frame or appearance, a keyring in memory and a record of the
// notifications the shell posts. The delegate is made by each test.
class ShellFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        for (const char *key : {"mcmain", "SelectedAppearance", "filterLocationID", "filterRoomID",
                                "filterCollectionID", "filterTagID", "PasswordLockSet"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
        m_scopedSecrets = std::make_unique<ScopedSecretStore>(m_secrets);
        m_observer = std::make_unique<QObject>();
        for (const NotificationName name :
             {Notifications::dataReFetched, Notifications::EventsSave,
              Notifications::DashboardEventChange, Notifications::AddNewRecord}) {
            NotificationCenter::defaultCenter().addObserver(
                m_observer.get(), name,
                [this](const Notification &n) { m_posted.append(n.name()); });
        }
    }

    void TearDown() override
    {
        // The delegate goes first, while the keyring and the store it works with are still in
        // place.
        m_delegate.reset();
        m_observer.reset();
        m_scopedSecrets.reset();
        StoreFixture::TearDown();
    }

    Application &makeDelegate()
    {
        // A second call replaces the delegate, and references to the earlier one become invalid.
        m_delegate = std::make_unique<Application>();
        return *m_delegate;
    }

    Application &launch()
    {
        Application &delegate = makeDelegate();
        delegate.applicationWillFinishLaunching();
        delegate.applicationDidFinishLaunching();
        // The data file is read on a worker once the window has painted.
        EXPECT_TRUE(QTest::qWaitFor([&delegate] { return delegate.isDataLoaded(); }, 10000));
        QApplication::processEvents();
        return delegate;
    }

    // Counts only the four names registered in SetUp; another name gives 0 even if it was posted.
    int postedCount(const char *name) const { return m_posted.count(QLatin1String(name)); }

    InMemorySecretStore m_secrets;
    std::unique_ptr<ScopedSecretStore> m_scopedSecrets;
    std::unique_ptr<QObject> m_observer;
    std::unique_ptr<Application> m_delegate;
    QStringList m_posted;
};
