// The user guide the build writes beside the program, in the interface's language.
#include "app/UserManual.h"
#include "app/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

// A file that cannot be opened gives empty text, so the contains() checks on it fail.
QString pageText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(UserManualTest, EachLanguageOpensItsOwnPage)
{
    // Taken before a language is installed; the German page is compared with it.
    const QString english = UserManual::path();
    ASSERT_FALSE(english.isEmpty());
    EXPECT_EQ(QFileInfo(english).fileName(), QStringLiteral("manual.html"));
    EXPECT_TRUE(pageText(english).contains(QStringLiteral("Stowbook user guide")));
    EXPECT_EQ(UserManual::url(), QUrl::fromLocalFile(english));

    InterfaceLanguage language;
    ASSERT_TRUE(language.install(InterfaceLanguage::Language::German));
    const QString german = UserManual::path();
    // The German path is fetched while its language is installed, and the language is removed
    // before the checks, so the last one shows that path() follows the current language back to
    // the English page.
    language.uninstall();
    EXPECT_EQ(QFileInfo(german).fileName(), QStringLiteral("manual.de.html"));
    EXPECT_EQ(QFileInfo(german).dir(), QFileInfo(english).dir());
    EXPECT_TRUE(pageText(german).contains(QStringLiteral("Stowbook Benutzerhandbuch")));
    EXPECT_EQ(UserManual::path(), english);
}
