/*
 * Picks English or German from an ordered list of language codes and puts the matching translators
 * into the application. The static methods only work out the choice; install() and uninstall()
 * change the running application. m_translators owns what is installed, and the application holds
 * plain pointers to it, so the two must change together.
 */
#include "app/InterfaceLanguage.h"

#include "app/SettingsPanel.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QStringList InterfaceLanguage::preferredLanguages(const UserDefaults &defaults,
                                                  const QStringList &desktopLanguages)
{
    // An empty stored list counts as no choice at all and lets the desktop's list through.
    const QStringList chosen = defaults.stringArrayForKey(SettingsPanel::appleLanguagesKey);
    return chosen.isEmpty() ? desktopLanguages : chosen;
}

InterfaceLanguage::Language InterfaceLanguage::languageFor(const QStringList &preferred)
{
    // The order of the list decides, and unknown languages are passed over: "fr", "de-AT", "en"
    // gives German, because "de-AT" comes before "en".
    for (const QString &entry : preferred) {
        // "de", "de-AT", "de_DE.UTF-8": only the language counts.
        const QString code = entry.section(QLatin1Char('-'), 0, 0)
                                 .section(QLatin1Char('_'), 0, 0)
                                 .section(QLatin1Char('.'), 0, 0)
                                 .trimmed()
                                 .toLower();
        if (code == QLatin1String("en"))
            return Language::English;
        if (code == QLatin1String("de"))
            return Language::German;
    }
    return Language::English;
}

InterfaceLanguage::Language InterfaceLanguage::chosen(const UserDefaults &defaults,
                                                      const QStringList &desktopLanguages)
{
    return languageFor(preferredLanguages(defaults, desktopLanguages));
}

InterfaceLanguage::InterfaceLanguage() = default;

InterfaceLanguage::~InterfaceLanguage()
{
    uninstall();
}

bool InterfaceLanguage::install(Language language)
{
    // Comes before the English return, so that switching to English takes the German texts away,
    // and a repeated call does not stack translators.
    uninstall();
    if (language == Language::English)
        return true;
    auto ours = std::make_unique<QTranslator>();
    const bool found = ours->load(QStringLiteral("stowbook_de"), QStringLiteral(":/translations"));
    // Qt's own dialogs and buttons; without Debian's catalogue they simply stay English.
    auto qt = std::make_unique<QTranslator>();
    // A failure here does not touch the result, which speaks for our catalogue alone.
    if (qt->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        // Moving the unique_ptr leaves the translator at the same address, so the pointer just
        // given to the application stays valid.
        m_translators.push_back(std::move(qt));
    }
    if (found) {
        // Installed last, so it is asked first.
        QCoreApplication::installTranslator(ours.get());
        m_translators.push_back(std::move(ours));
    }
    return found;
}

void InterfaceLanguage::uninstall()
{
    // Each one leaves the application before clear() deletes it.
    for (const auto &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();
}
