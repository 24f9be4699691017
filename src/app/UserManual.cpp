#include "app/UserManual.h"

#include "platform/gui/UrlOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace UserManual {

namespace {

// `page` under share/ of the program's own prefix first, so that a build or an installation
// under /usr/local or in the home folder shows its own guide rather than another version's;
// else in the system's shared data folders. Empty when it is nowhere.
QString locate(const QString &page)
{
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/") + page);
    if (QFileInfo(beside).isFile())
        return QDir::cleanPath(beside);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, page);
}

} // namespace

QString path()
{
    const QString english = QStringLiteral("manual.html");
    // The interface's language names its own page: "manual.html" is translated as a file name.
    const QString own = QCoreApplication::translate("UserManual", "manual.html");
    QString found;
    if (own != english)
        found = locate(QStringLiteral("doc/stowbook/") + own);
    if (found.isEmpty())
        found = locate(QStringLiteral("doc/stowbook/") + english);
    return found;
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
