/*
 * Encodes address, subject and body separately, then joins them with plain separators into one
 * link.
 */
#include "app/MailtoLink.h"

#include <QRegularExpression>

QByteArray MailtoLink::encoded(const QString &address, const QString &subject, const QString &body)
{
    QByteArray link = "mailto:" + QUrl::toPercentEncoding(address, "@");
    QList<QByteArray> fields;
    if (!subject.isNull())
        fields.append("subject=" + QUrl::toPercentEncoding(subject));
    if (!body.isNull()) {
        QString lines = body;
        // The optional CR in the pattern keeps an existing CR LF from becoming CR CR LF.
        lines.replace(QRegularExpression(QStringLiteral("\r?\n")), QStringLiteral("\r\n"));
        fields.append("body=" + QUrl::toPercentEncoding(lines));
    }
    if (!fields.isEmpty())
        link += '?' + fields.join('&');
    return link;
}

QUrl MailtoLink::url(const QString &address, const QString &subject, const QString &body)
{
    // The bytes are already encoded; fromEncoded() reads them as such, so "%26" stays an escaped
    // "&".
    return QUrl::fromEncoded(encoded(address, subject, body), QUrl::StrictMode);
}
