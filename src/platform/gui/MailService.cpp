/*
 * Hands a subject and a file to the desktop's mail program as a detached process, and turns a
 * failure to start it into a message that tells the user where the file is.
 */
#include "platform/gui/MailService.h"

#include "platform/OwnerOnlyFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

MailService *installedMailService = nullptr;

[[nodiscard]] QString noMailProgram(const QString &filePath)
{
    return QCoreApplication::translate(
               "MailService",
               "No e-mail program could be started. You can attach the file yourself: %1")
        .arg(QDir::toNativeSeparators(filePath));
}

} // namespace

MailService &MailService::current()
{
    static DesktopMailService desktop;
    return installedMailService ? *installedMailService : desktop;
}

void MailService::setCurrent(MailService *service)
{
    installedMailService = service;
}

QStringList MailService::arguments(const QString &subject, const QString &filePath)
{
    // Subject and path are list elements of their own, so spaces or quotes in them need no
    // escaping.
    return {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), filePath};
}

std::optional<QString> DesktopMailService::composeWithAttachment(const QString &subject,
                                                                 const QString &filePath)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // Has to be created before the process starts and live until it has.
    const OwnerOnlyFiles::ForChildProcess userMask;
    // Success means only that the program started, not that a message was sent.
    if (program.isEmpty() || !QProcess::startDetached(program, arguments(subject, filePath)))
        return noMailProgram(filePath);
    return std::nullopt;
}
