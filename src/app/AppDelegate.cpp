/*
 * Gives the application its names and version on construction and opens the main window once
 * launching has finished.
 */
#include "app/AppDelegate.h"

#include "StowbookVersion.h"

#include <QApplication>

AppDelegate::AppDelegate(QObject *parent) : QObject(parent)
{
    // QStandardPaths and QSettings derive default locations from the application and organization
    // names, so changing either moves where they look.
    QApplication::setApplicationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationDisplayName(QStringLiteral("Stowbook"));
    QApplication::setOrganizationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationVersion(QStringLiteral(STOWBOOK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("stowbook"));
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    m_window = std::make_unique<QMainWindow>();
    m_window->setWindowTitle(QStringLiteral("Stowbook"));
    m_window->resize(1200, 800);
    m_window->show();
}

void AppDelegate::applicationWillTerminate() {}
