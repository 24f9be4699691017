#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Starts a new e-mail message with a file attached. Tests install one that records.
class MailService
{
public:
    virtual ~MailService() = default;

    // Nothing when the mail program was started; otherwise a message for the user.
    [[nodiscard]] virtual std::optional<QString> composeWithAttachment(const QString &subject,
                                                                       const QString &filePath) = 0;

    static MailService &current();
    static void setCurrent(MailService *service);

    // The command line that hands the message to the desktop's mail program.
    static QStringList arguments(const QString &subject, const QString &filePath);
};

// Uses xdg-email.
class DesktopMailService final : public MailService
{
public:
    std::optional<QString> composeWithAttachment(const QString &subject,
                                                 const QString &filePath) override;
};
