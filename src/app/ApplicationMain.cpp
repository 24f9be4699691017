#include "app/ApplicationMain.h"

#include "app/AppDelegate.h"
#include "widgets/ImageCatalog.h"
#include "platform/gui/KeychainSecretStore.h"

#include <QApplication>

int applicationMain(int argc, char *argv[])
{
    // Without a session bus, the first request for one (accessibility asks at once) makes the
    // bus library start a private bus daemon that outlives us and writes into the home
    // folder. An address that fails at once keeps every such request local.
    if (!KeychainSecretStore::sessionBusConfigured())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/stowbook-no-session-bus");
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ImageCatalog::icon(QStringLiteral("AppIcon")));
    AppDelegate delegate;
    QObject::connect(&app, &QApplication::applicationStateChanged, &delegate,
                     [&delegate](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             delegate.applicationWillBecomeActive();
                     });
    // Quitting never asks and never saves: every change was saved when it was made.
    QObject::connect(&app, &QApplication::aboutToQuit, &delegate,
                     &AppDelegate::applicationWillTerminate);
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // Launching makes the application active, whether or not the platform says so.
    delegate.applicationWillBecomeActive();
    return app.exec();
}
