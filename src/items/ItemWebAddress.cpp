/*
 * Turns the text stored for an item's web page into an http or https URL, or into a message for
 * the user; blank text gives neither.
 */
#include "items/ItemWebAddress.h"

#include <QCoreApplication>
#include <QRegularExpression>

ItemWebAddress ItemWebAddress::fromStored(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    // "host:8080/path" has a colon too, but what follows it is a port, not a scheme's text.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch match = scheme.match(text);
    const QString name = match.hasMatch() ? match.captured(1).toLower() : QString();
    const QString address = match.hasMatch() ? text : QStringLiteral("http://%1").arg(text);
    const QUrl url(address, QUrl::StrictMode);
    const bool web =
        name.isEmpty() || name == QLatin1String("http") || name == QLatin1String("https");
    // Strict parsing rejects malformed text instead of repairing it. The host check catches
    // addresses such as "https:page", which have a web scheme but name no server.
    if (!web || !url.isValid() || url.host().isEmpty()) {
        return {QUrl(), QCoreApplication::translate(
                            "ItemWebAddress", "Only web addresses (http:// or https://) can be "
                                              "opened. \"%1\" was not opened.")
                            .arg(text)};
    }
    return {url, QString()};
}
