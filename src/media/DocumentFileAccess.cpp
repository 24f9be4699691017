/*
 * Checks that a path is a document file before handing it to the desktop. Both commands ask
 * refusal() first and return its text unchanged; past it, only a failed start of the program or
 * file manager gives an error.
 */
#include "media/DocumentFileAccess.h"

#include "model/DocumentFiles.h"
#include "platform/gui/FileManager.h"
#include "platform/gui/UrlOpener.h"

#include <QFileInfo>
#include <QObject>
#include <QUrl>
#include <QtDebug>

namespace DocumentFileAccess {

std::optional<QString> refusal(const QString &path)
{
    if (DocumentFiles::isDocumentFile(path))
        return std::nullopt;
    // The log gets the whole path, the user's message only the file name.
    qWarning().noquote() << QStringLiteral("Refused a document path outside the documents "
                                           "folder: %1")
                                .arg(path);
    return QObject::tr("The file \"%1\" is not in the documents folder, so Stowbook does not "
                       "open it.")
        .arg(QFileInfo(path).fileName());
}

std::optional<QString> open(const QString &path)
{
    if (std::optional<QString> refused = refusal(path))
        return refused;
    // Tells only whether the request was accepted, not whether the file could be shown.
    // fromLocalFile() also escapes characters such as "#" in the path.
    if (!UrlOpener::current().openUrl(QUrl::fromLocalFile(path))) {
        return QObject::tr("No program could be opened to show the file \"%1\".")
            .arg(QFileInfo(path).fileName());
    }
    return std::nullopt;
}

std::optional<QString> reveal(const QString &path)
{
    if (std::optional<QString> refused = refusal(path))
        return refused;
    if (!FileManager::current().showItem(path)) {
        return QObject::tr("The file manager could not be opened to show the file \"%1\".")
            .arg(QFileInfo(path).fileName());
    }
    return std::nullopt;
}

} // namespace DocumentFileAccess
