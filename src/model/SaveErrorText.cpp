/*
 * Words a failed save as a full disk, judged by free space or the system's error text, or else as
 * a general failure with its cause.
 */
#include "model/SaveErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace SaveErrorText {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("SaveErrorText", text);
}
} // namespace

QString describe(const QString &path, const QString &reason, qint64 bytesAvailable,
                 qint64 bytesNeeded)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // The system's own words for a full disk vary; the free space does not, unless what is full
    // is the user's quota.
    const auto systemSays = [&reason](int error) {
        return reason.trimmed() == QString::fromLocal8Bit(std::strerror(error));
    };
    // Negative free space means unknown and must not count as full; 10 bytes free for 10 needed is
    // not full either.
    if ((bytesAvailable >= 0 && bytesAvailable < bytesNeeded) || systemSays(ENOSPC) ||
        systemSays(EDQUOT)) {
        return tr("The data could not be saved: the disk is full. Make room on the disk that "
                  "holds %1 and try again; your last change is not saved yet.")
            .arg(folder);
    }
    QString cause = reason.trimmed();
    if (cause.isEmpty() || cause == QLatin1String("Unknown error") ||
        cause == QLatin1String("Writing canceled by application"))
        cause = tr("the file was not written completely");
    // Both values go in with one call, so a %1 or %2 inside the path is left as it is.
    return tr("The data could not be saved to %1: %2. Your last change is not saved yet.")
        .arg(QDir::toNativeSeparators(path), cause);
}

} // namespace SaveErrorText
