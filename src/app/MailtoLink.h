#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// A mailto address for the user's mail program. Every component is percent-encoded on its
// own, so that "&", "=", "#", "+" or "%" in a subject or body cannot cut or change the link.
class MailtoLink
{
public:
    // "mailto:" + address + "?subject=...&body=..."; a null subject or body is left out.
    // Line breaks of the body are sent as CR LF, as mail expects.
    static QByteArray encoded(const QString &address, const QString &subject, const QString &body);
    static QUrl url(const QString &address, const QString &subject, const QString &body);
};
