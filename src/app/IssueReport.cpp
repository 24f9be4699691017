/*
 * Composes the subject and body of two mails and hands them to MailtoLink, which turns them into a
 * URL. The headings the user writes under and the subjects go through translation, while the
 * diagnostics are fixed English with numbers in the C locale, so they read the same under every
 * language.
 */
#include "app/IssueReport.h"

#include "app/MailtoLink.h"
#include "app/ProductInfo.h"
#include "app/SystemInformation.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// A free function has no translation context of its own, so it is named here; catalogue entries
// must stand under "IssueReport" to be found.
QString tr(const char *text)
{
    return QCoreApplication::translate("IssueReport", text);
}

// A 13.3 inch screen of 1920 x 1080 at 96 dpi and scale 1.25 gives "Screen: 13.3-inch 1920 x 1080
// 96 dpi @1.25x"; at scale 1 the last part is left out.
QString screenLine(const SystemInformation::Screen &screen)
{
    const QLocale c = QLocale::c();
    const QString size = screen.diagonalInches
                             ? c.toString(*screen.diagonalInches, 'f', 1) + QStringLiteral("-inch")
                             : QStringLiteral("unknown-size");
    const QString pixels =
        QStringLiteral("%1 x %2").arg(screen.pixelSize.width()).arg(screen.pixelSize.height());
    QString resolution = QStringLiteral("%1 dpi").arg(screen.dotsPerInch);
    if (!qFuzzyCompare(screen.scale, 1.0))
        resolution += QStringLiteral(" @%1x").arg(c.toString(screen.scale, 'g', 3));
    return QStringLiteral("Screen: %1 %2 %3\n").arg(size, pixels, resolution);
}

} // namespace

QString IssueReport::subject(const QString &version)
{
    // The null string matters: MailtoLink drops a null subject, but would write an empty
    // "subject=" for one that is merely empty.
    if (version.isEmpty())
        return QString();
    return tr("Issue Report: Stowbook %1").arg(version);
}

QString IssueReport::body(const SystemInformation &info)
{
    QString text = tr("What I did:\n\n\n\n\n");
    text += tr("What happened:\n\n\n\n\n");
    text += tr("What I expected:\n\n\n\n\n");
    text += QStringLiteral("Diagnostics:\n") + QString(47, QLatin1Char('-')) + QLatin1Char('\n');
    text += QStringLiteral("OS: %1\n").arg(info.osName);
    text += QStringLiteral("Kernel: %1\n").arg(info.kernel);
    // An unknown size gets a line of its own instead of a zero. Units are 1024 cubed: 17179869184
    // bytes read "16.0 GB".
    if (info.memoryBytes) {
        const double gigabytes = double(*info.memoryBytes) / (1024.0 * 1024.0 * 1024.0);
        text += QStringLiteral("RAM: %1 GB\n").arg(QLocale::c().toString(gigabytes, 'f', 1));
    } else {
        text += QStringLiteral("RAM: unknown\n");
    }
    text += info.screen ? screenLine(*info.screen) : QStringLiteral("Screen: none\n");
    return text;
}

QUrl IssueReport::mailto(const QString &version, const SystemInformation &info)
{
    return MailtoLink::url(ProductInfo::supportAddress(), subject(version), body(info));
}

QString IssueReport::featureRequestSubject(const QString &version)
{
    if (version.isEmpty())
        return QString();
    return tr("Pellwick Stowbook %1 for Linux - feature request").arg(version);
}

QUrl IssueReport::featureRequestMailto(const QString &version)
{
    // The null body leaves the field out of the link.
    return MailtoLink::url(ProductInfo::supportAddress(), featureRequestSubject(version),
                           QString());
}
