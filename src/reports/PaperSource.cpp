/*
 * Finds the name of the current paper by asking the default printer, then a papersize file, then
 * the locale. Each source is consulted only when the one before gave no name. Names are those of
 * QPageSize, whichever source answers, so callers can treat them alike.
 */
#include "reports/PaperSource.h"

#include "platform/LocaleProvider.h"

#include <QFile>
#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>

#include <utility>

SystemPaperSource::SystemPaperSource(QString papersizeFile)
    : m_papersizeFile(std::move(papersizeFile))
{
}

QString SystemPaperSource::nameForKeyword(const QString &keyword)
{
    static const std::pair<const char *, QPageSize::PageSizeId> keywords[] = {
        {"a3", QPageSize::A3},
        {"a4", QPageSize::A4},
        {"a5", QPageSize::A5},
        {"b5", QPageSize::B5},
        {"letter", QPageSize::Letter},
        {"legal", QPageSize::Legal},
        {"executive", QPageSize::Executive},
        {"tabloid", QPageSize::Tabloid},
    };
    // Case and surrounding blanks do not count: " A4 " finds "a4".
    const QString key = keyword.trimmed().toLower();
    for (const auto &[word, id] : keywords) {
        if (key == QLatin1String(word))
            return QPageSize(id).name();
    }
    return {};
}

QString SystemPaperSource::paperName() const
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize().name();

    QFile file(m_papersizeFile);
    if (file.open(QIODevice::ReadOnly)) {
        // The first line that is not a comment names the paper.
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QString name = nameForKeyword(line);
            if (!name.isEmpty())
                return name;
            // An unknown keyword ends the search: later lines of the file are not tried, and the
            // locale decides.
            break;
        }
    }

    // Canada measures in metric units but prints on Letter, so the measurement system alone would
    // give it A4.
    const bool letterCountry =
        LocaleProvider::current().measurementSystem() == QLocale::ImperialUSSystem ||
        LocaleProvider::current().locale().territory() == QLocale::Canada;
    return QPageSize(letterCountry ? QPageSize::Letter : QPageSize::A4).name();
}
