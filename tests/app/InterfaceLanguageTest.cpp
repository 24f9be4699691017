/*
 * Checks how the interface language is picked and then put to work. A table first tries the choice
 * from a list of preferred languages alone. The other tests follow the whole path: a click in the
 * settings panel stores a choice, the next launch is worked out from that and a given desktop
 * list, and installing the result changes the texts of widgets built afterwards. Stored settings
 * and installed translators outlast a single test, so the fixture clears both.
 */
#include "app/InterfaceLanguage.h"
#include "app/SettingsPanel.h"
#include "platform/UserDefaults.h"
#include "support/StoreFixture.h"
#include "widgets/SegmentedControl.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

using Language = InterfaceLanguage::Language;

// The platform theme decides whether the button carries a mnemonic.
std::string cancelText(const QDialogButtonBox &buttons)
{
    return buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString();
}

// The list is read in order and languages other than German and English are passed over: "fr-FR",
// "de" gives German, while "fr-FR" alone or an empty list falls back to English. Region, encoding
// and letter case make no difference.
TEST(InterfaceLanguageTest, FirstPreferredLanguageWeSpeakWins)
{
    const struct
    {
        QStringList preferred;
        Language language;
    } cases[] = {
        {{QStringLiteral("de-DE"), QStringLiteral("de")}, Language::German},
        {{QStringLiteral("de_AT.UTF-8")}, Language::German},
        {{QStringLiteral("DE")}, Language::German},
        {{QStringLiteral("en-US"), QStringLiteral("en")}, Language::English},
        // English is spoken too: a German second choice does not overrule it.
        {{QStringLiteral("en-GB"), QStringLiteral("de-DE")}, Language::English},
        {{QStringLiteral("fr-FR"), QStringLiteral("de")}, Language::German},
        {{QStringLiteral("fr-FR")}, Language::English},
        {{QStringLiteral("C")}, Language::English},
        {{}, Language::English},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InterfaceLanguage::languageFor(c.preferred), c.language)
            << c.preferred.join(QLatin1Char(',')).toStdString();
}

class InterfaceLanguageChoiceTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // A choice left under these keys could decide the language before the test has clicked
        // anything.
        for (const QString &key : {SettingsPanel::appleLanguagesKey, SettingsPanel::languageKey})
            UserDefaults::standard().removeObjectForKey(key);
    }
    void TearDown() override
    {
        // Translators act on the whole application, so they go before another test builds widgets.
        // SetUp() is then run again for its clearing of the keys.
        m_language.uninstall();
        SetUp();
        StoreFixture::TearDown();
    }

    // Chooses a segment of the settings' language control as a user does.
    static void chooseInSettings(int segment)
    {
        // The panel lives only for this call, so a later nextLaunch() sees the choice only if the
        // click has stored it. Segment 0 is System, 1 English and 2 German.
        SettingsPanel form;
        form.show();
        SegmentedControl *control = form.languageSegment();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(segment).center());
    }

    // What the next launch takes, on a desktop that prefers `desktop`.
    static Language nextLaunch(const QStringList &desktop)
    {
        // The desktop's list is passed in, which keeps the result independent of the machine
        // running the test.
        return InterfaceLanguage::chosen(UserDefaults::standard(), desktop);
    }

    InterfaceLanguage m_language;
};

TEST_F(InterfaceLanguageChoiceTest, SettingsChoiceDecidesTheNextLaunch)
{
    const QStringList germanDesktop = {QStringLiteral("de-DE"), QStringLiteral("de")};
    const QStringList englishDesktop = {QStringLiteral("en-US")};
    // "System" follows the desktop, as under LANGUAGE=de.
    EXPECT_EQ(nextLaunch(germanDesktop), Language::German);
    EXPECT_EQ(nextLaunch(englishDesktop), Language::English);

    // The desktop prefers the other language here and in the next step, so the answer can only
    // come from the click.
    chooseInSettings(2);
    EXPECT_EQ(nextLaunch(englishDesktop), Language::German);

    chooseInSettings(1);
    EXPECT_EQ(nextLaunch(germanDesktop), Language::English);

    // Both desktops are asked again, since one alone could match a choice that was still stored.
    chooseInSettings(0);
    EXPECT_EQ(nextLaunch(germanDesktop), Language::German);
    EXPECT_EQ(nextLaunch(englishDesktop), Language::English);
}

TEST_F(InterfaceLanguageChoiceTest, GermanLaunchShowsGermanScreensAndQtDialogs)
{
    chooseInSettings(2);
    ASSERT_TRUE(m_language.install(nextLaunch({QStringLiteral("en-US")})));
    {
        // These widgets are built after install() and gone before the next one, so their texts
        // belong to the language installed at that time.
        SettingsPanel form;
        EXPECT_EQ(form.languageSegment()->label(1), QStringLiteral("Englisch"));
        EXPECT_EQ(form.languageSegment()->label(2), QStringLiteral("Deutsch"));
        // Qt's own buttons come from the system's Qt catalogue.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(cancelText(buttons), "Abbrechen");
    }

    // English under a German desktop takes every translator away again.
    chooseInSettings(1);
    ASSERT_TRUE(m_language.install(nextLaunch({QStringLiteral("de-DE")})));
    SettingsPanel form;
    EXPECT_EQ(form.languageSegment()->label(2), QStringLiteral("German"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(cancelText(buttons), "Cancel");
}

} // namespace
