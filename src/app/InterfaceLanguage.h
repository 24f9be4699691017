#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;
class UserDefaults;

// The language of the interface, chosen in the settings and taken at launch. Dates, numbers
// and money keep following the locale whatever the language.
class InterfaceLanguage
{
public:
    enum class Language { English, German };

    // The languages the user prefers, most wanted first: the settings' choice, else the
    // desktop's.
    static QStringList preferredLanguages(const UserDefaults &defaults,
                                          const QStringList &desktopLanguages);
    // The first preferred language the program speaks; English when none is.
    static Language languageFor(const QStringList &preferred);
    // The language of this launch under the stored choice and the desktop's languages.
    static Language chosen(const UserDefaults &defaults, const QStringList &desktopLanguages);

    InterfaceLanguage();
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage &) = delete;
    InterfaceLanguage &operator=(const InterfaceLanguage &) = delete;

    // Puts our catalogue and Qt's own in front of the application's translations, in place of
    // what this object installed before. English needs none. Returns false when our catalogue
    // for the language is missing.
    [[nodiscard]] bool install(Language language);
    void uninstall();

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};
