#include "app/ApplicationMain.h"

#include "app/Application.h"
#include "app/DataFolderCheck.h"
#include "app/InterfaceLanguage.h"
#include "app/SessionEnd.h"
#include "platform/gui/KeychainSecretStore.h"
#include "widgets/ImageCatalog.h"

#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverRemoval.h"
#include "platform/LeftoverSweep.h"
#include "platform/LocaleProvider.h"
#include "platform/ReplacementJournal.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDebug>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>

int applicationMain(int argc, char *argv[])
{
    // Without a session bus, the first request for one (accessibility asks at once) makes the
    // bus library start a private bus daemon that outlives us and writes into the home
    // folder. An address that fails at once keeps every such request local.
    if (!KeychainSecretStore::sessionBusConfigured())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/stowbook-no-session-bus");
    QApplication app(argc, argv);
    // A logout, a shutdown or a kill ends the program as Quit does, from the first turn of
    // its event loop on; a signal that comes earlier waits for it.
    SessionEnd sessionEnd(app);
    QLocale::setDefault(LocaleProvider::regionalLocale(QLocale::system()));
    QApplication::setWindowIcon(ImageCatalog::icon(QStringLiteral("AppIcon")));
    // Every text is translated when its widget is made, so the language comes first.
    InterfaceLanguage language;
    if (!language.install(
            InterfaceLanguage::chosen(UserDefaults::standard(), QLocale::system().uiLanguages())))
        qWarning("The German translation is missing from this build; the interface stays English.");
    // Two copies on one folder would each save over the other's changes: the folder is
    // locked before its data file is read, and a second start hands over and ends.
    Application::setApplicationNames();
    DataFolder::makeDocumentsFolder();
    InstanceLock instance(DataFolder::documentsPath());
    StartReport recovery;
    switch (instance.acquire(QApplication::arguments().mid(1))) {
    case InstanceLock::Outcome::Acquired:
        if (!instance.startNotice().isEmpty())
            recovery.notices << instance.startNotice();
        // Before the read: no save, restore or merge of ours has begun, so what is left was
        // left by a copy that has ended.
        for (const QString &removed :
             LeftoverSweep::run(instance, Store::dataFilePath(), &recovery))
            qInfo().noquote() << "Removed what an ended copy left:" << removed;
        break;
    case InstanceLock::Outcome::HandedOver:
        return 0;
    case InstanceLock::Outcome::Unreachable:
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              instance.errorText());
        return 1;
    case InstanceLock::Outcome::Unlockable:
        // The data can still be read; each save first takes the lock, and says so while it
        // cannot (the folder check below).
        qWarning().noquote() << instance.errorText();
        break;
    }
    // A data folder moved or deleted while the program runs is taken again, or not written.
    const DataFolderCheck folderCheck(instance, [](const QString &notice) {
        QMetaObject::invokeMethod(
            qApp,
            [notice] {
                auto *box =
                    new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                    notice, QMessageBox::Ok, QApplication::activeWindow());
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->open();
            },
            Qt::QueuedConnection);
    });
    Store::shared().setFolderCheck([&folderCheck] { return folderCheck(); });
    const auto forgetCheck = qScopeGuard([] { Store::shared().setFolderCheck({}); });
    // What the start handed over is settled once the data shows, under the lock: it ends first.
    LeftoverRemoval removal(DataFolder::documentsPath(), Store::dataFilePath(), recovery.removals);
    Application delegate;
    QObject::connect(
        &delegate, &Application::dataLoaded, &delegate, [&removal] { removal.start(); },
        Qt::SingleShotConnection);
    // What the start left in the folder, and where, is told once the data shows.
    delegate.setStartNotices(recovery.notices);
    QObject::connect(&instance, &InstanceLock::activationRequested, &delegate,
                     &Application::activateFromAnotherStart);
    QObject::connect(&app, &QApplication::applicationStateChanged, &delegate,
                     [&delegate](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             delegate.applicationWillBecomeActive();
                     });
    // Quitting asks about an open editor's changes, then about changes no save reached.
    QObject::connect(&app, &QApplication::aboutToQuit, &delegate,
                     &Application::applicationWillTerminate);
    sessionEnd.setQuestion([&delegate] { return delegate.mayEnd(); });
    QObject::connect(&sessionEnd, &SessionEnd::endingWithoutQuestion, &delegate,
                     &Application::endWithoutAsking);
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // Launching makes the application active, whether or not the platform says so.
    delegate.applicationWillBecomeActive();
    return app.exec();
}
