/*
 * Shows an existing file or folder in the file manager by a blocking session bus call, and falls
 * back to opening the containing folder through UrlOpener when the bus or the call fails.
 */
#include "platform/gui/FileManager.h"

#include "platform/gui/UrlOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace {

FileManager *installedFileManager = nullptr;

constexpr int kCallTimeoutMs = 3000;

} // namespace

FileManager &FileManager::current()
{
    static DesktopFileManager desktop;
    return installedFileManager ? *installedFileManager : desktop;
}

void FileManager::setCurrent(FileManager *manager)
{
    installedFileManager = manager;
}

bool DesktopFileManager::showItem(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{url.toString()} << QString();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Holds up the calling thread for at most three seconds; an error reply or a timeout falls
        // through to the folder below.
        const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    // absolutePath() is the parent, so for a folder too the one that contains it is opened.
    return UrlOpener::current().openUrl(QUrl::fromLocalFile(info.absolutePath()));
}
