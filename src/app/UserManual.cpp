#include "app/UserManual.h"

#include "platform/gui/UrlOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace UserManual {

QString path()
{
    const QString page = QStringLiteral("doc/stowbook/manual.html");
    // The program's own prefix first: a build or an installation under /usr/local or in the
    // home folder shows its own guide rather than another version's.
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/") + page);
    if (QFileInfo(beside).isFile())
        return QDir::cleanPath(beside);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, page);
}

QUrl url()
{
    const QString found = path();
    return found.isEmpty() ? QUrl() : QUrl::fromLocalFile(found);
}

std::optional<QString> open()
{
    const QUrl page = url();
    if (page.isEmpty()) {
        return QCoreApplication::translate("UserManual",
                                           "The user guide is not installed. Install "
                                           "Stowbook with \"cmake --install\" to have it.");
    }
    if (!UrlOpener::current().openUrl(page)) {
        return QCoreApplication::translate("UserManual",
                                           "No program could be opened to show the user guide. "
                                           "It is at:\n%1")
            .arg(QDir::toNativeSeparators(page.toLocalFile()));
    }
    return std::nullopt;
}

} // namespace UserManual
