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
    UrlOpener::current().openUrl(QUrl::fromLocalFile(path));
    return std::nullopt;
}

std::optional<QString> reveal(const QString &path)
{
    if (std::optional<QString> refused = refusal(path))
        return refused;
    FileManager::current().showItem(path);
    return std::nullopt;
}

} // namespace DocumentFileAccess
