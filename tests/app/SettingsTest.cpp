/*
 * Drives the settings form with clicks and key presses and checks where its input ends up: the
 * keyring, the data file, the root record and the user defaults. A save passes validation, then
 * the keyring, then the write of the data, which finishes later and is announced by a
 * notification, and the form asks to be closed; a failure on the way keeps it open with a red
 * message. The tests first prepare what the form should find in these places and only then open
 * it, because it reads them as it opens.
 */
#include "app/PasswordKeychain.h"
#include "app/SettingsPanel.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "platform/gui/KeychainSecretStore.h"
#include "support/EnvironmentGuard.h"
#include "support/HeldSecretStore.h"
#include "support/RefusingSecretStore.h"
#include "support/StoreFixture.h"
#include "widgets/BoxedTextField.h"
#include "widgets/ColorCatalog.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Holds one form at a time: open() replaces it, so a reference from an earlier open() must not be
// used afterwards. The fake keyring and locale last for the whole test, and m_posted gathers
// notifications across all the forms it opens.
class SettingsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The text alone refuses nothing: a write fails with it only once a test names the account
        // in refusedAccount.
        m_secrets.refusal = QStringLiteral("The keyring is locked.");
        // The defaults are shared by the whole process, so a choice stored by an earlier test
        // would decide which segments the form opens with.
        for (const char *key :
             {"SelectedAppearance", "AppleLanguages", "UserLanguageKey", "ShowStartForm"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
        m_palette = QApplication::palette();
        m_observer = std::make_unique<QObject>();
        // Names are appended in the order they arrive and repeats are kept, so a test can check
        // that something was posted once, or not at all.
        for (const NotificationName name :
             {Notifications::ApPSettingsChanged, Notifications::CustmAppearanceChanged}) {
            NotificationCenter::defaultCenter().addObserver(
                m_observer.get(), name,
                [this](const Notification &n) { m_posted.append(n.name()); });
        }
    }

    void TearDown() override
    {
        // The form goes first, while the store and the keyring it works with still stand. The
        // saved palette is put back after the appearance is reset, so that it wins over whatever
        // the catalog sets.
        m_form.reset();
        m_observer.reset();
        ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
        QApplication::setPalette(m_palette);
        StoreFixture::TearDown();
    }

    SettingsPanel &open()
    {
        m_form = std::make_unique<SettingsPanel>();
        m_form->show();
        // The spy counts only the newest form's requests to close; the count starts again at zero
        // with every open(), unlike m_posted.
        m_closed = std::make_unique<QSignalSpy>(m_form.get(), &SettingsPanel::closeRequested);
        return *m_form;
    }

    void fill(const QString &password, const QString &again, const QString &hint)
    {
        // A click toggles the box, so it is made only when the box is off; the three fields accept
        // typing only while it is on.
        if (!m_form->pwdCheck()->isChecked())
            m_form->pwdCheck()->click();
        for (const auto &[field, text] :
             {std::pair{m_form->passwordCtl(), password}, std::pair{m_form->password2Ctl(), again},
              std::pair{m_form->hintCtl(), hint}}) {
            // The hint may already hold the stored text, and typing would add to it. An empty
            // argument types nothing and so leaves the field empty.
            field->clear();
            QTest::keyClicks(field, text);
        }
    }

    void save() { QTest::mouseClick(m_form->saveButton(), Qt::LeftButton); }
    // True means that the save has ended, not that it succeeded: the notification also comes when
    // the data file could not be written. An entry left in m_posted by an earlier save in the same
    // test would end the wait at once.
    bool waitForSave()
    {
        return QTest::qWaitFor(
            [this] { return m_posted.contains(QStringLiteral("ApPSettingsChanged")); }, 5000);
    }
    QString message() const { return m_form->errorCtl()->text(); }
    QColor messageColour() const
    {
        return m_form->errorCtl()->palette().color(QPalette::WindowText);
    }
    // Reads the store behind the refusing one. No value means that the account was never written;
    // an empty text means that a password or hint was cleared.
    std::optional<QString> stored(const QString &account)
    {
        return m_secrets.store.secret(account);
    }

    RefusingSecretStore m_secrets;
    // Declared after m_secrets, which it refers to, so it is destroyed before it; the locale pair
    // below follows the same rule.
    ScopedSecretStore m_scopedSecrets{m_secrets};
    FakeLocaleProvider m_locale{QLocale(QLocale::German, QLocale::Germany)};
    ScopedLocaleProvider m_scopedLocale{m_locale};
    std::unique_ptr<SettingsPanel> m_form;
    std::unique_ptr<QSignalSpy> m_closed;
    std::unique_ptr<QObject> m_observer;
    QStringList m_posted;
    QPalette m_palette;
};

const QString settingsUserAccount = QStringLiteral("UserAccount");
const QString settingsHintAccount = QStringLiteral("PasswordHint");

} // namespace

TEST_F(SettingsTest, ValidationStopsTheSaveWithItsMessage)
{
    // The first case breaks two rules, an empty password and a repetition that differs, and
    // expects the message for the empty one; this fixes the order of the checks. The other two
    // cases break one rule each.
    const struct
    {
        const char *password;
        const char *again;
        const char *hint;
        const char *message;
    } cases[] = {
        {"", "typed", "hint", "Please enter a password."},
        {"one", "two", "hint", "Passwords don't match!"},
        {"same", "same", "", "Please enter a password hint."},
    };
    for (const auto &c : cases) {
        SettingsPanel &form = open();
        fill(QLatin1String(c.password), QLatin1String(c.again), QLatin1String(c.hint));
        save();
        EXPECT_EQ(message(), QLatin1String(c.message));
        EXPECT_EQ(messageColour(), QColor(Qt::red)) << c.message;
        EXPECT_TRUE(form.saveButton()->isEnabled());
    }
    // Gives a save that wrongly went on in the background time to show itself before the checks
    // that nothing happened. m_closed speaks for the last form only, m_posted and the file for all
    // three.
    QTest::qWait(50);
    // Neither the keyring nor the data file was touched, and the form stayed open.
    EXPECT_EQ(stored(settingsUserAccount), std::nullopt);
    EXPECT_EQ(stored(settingsHintAccount), std::nullopt);
    EXPECT_FALSE(QFile::exists(store().dataFilePath()));
    EXPECT_TRUE(m_posted.isEmpty());
    EXPECT_EQ(m_closed->count(), 0);
}

TEST_F(SettingsTest, SavedPasswordIsReportedThenTheFormCloses)
{
    SettingsPanel &form = open();
    EXPECT_FALSE(form.pwdCheck()->isChecked());
    EXPECT_FALSE(form.passwordCtl()->isEnabled());
    fill(QStringLiteral("Secret"), QStringLiteral("Secret"), QStringLiteral("my cat"));
    EXPECT_TRUE(form.passwordCtl()->isEnabled());
    save();
    // Checked right after the click, without waiting: the keyring part is finished and reported
    // before the notification about the data arrives, which the test waits for below.
    EXPECT_EQ(message(), QStringLiteral("Password information saved successfully."));
    EXPECT_EQ(messageColour(), QColor(Qt::darkGray));
    EXPECT_EQ(stored(settingsUserAccount), QStringLiteral("Secret"));
    EXPECT_EQ(stored(settingsHintAccount), QStringLiteral("my cat"));
    ASSERT_TRUE(waitForSave());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_closed->count() == 1; }, 2000));
    EXPECT_TRUE(QFile::exists(store().dataFilePath()));
    EXPECT_EQ(m_posted.count(QStringLiteral("ApPSettingsChanged")), 1);
    // The confirmation goes away by itself.
    EXPECT_TRUE(QTest::qWaitFor([this] { return message().isEmpty(); }, 3000));
}

TEST_F(SettingsTest, StoredPasswordOpensCheckedAndTurningItOffRemovesIt)
{
    // Both secrets must be there before open(), since the form asks the keyring when it opens.
    m_secrets.store.setSecret(settingsUserAccount, QStringLiteral("pw"));
    m_secrets.store.setSecret(settingsHintAccount, QStringLiteral("the hint"));
    SettingsPanel &form = open();
    EXPECT_TRUE(form.pwdCheck()->isChecked());
    EXPECT_EQ(form.hintCtl()->text(), QStringLiteral("the hint"));
    // Only the hint is shown again; the stored password is made known by the ticked box alone.
    EXPECT_TRUE(form.passwordCtl()->text().isEmpty());
    EXPECT_TRUE(form.password2Ctl()->text().isEmpty());
    EXPECT_TRUE(form.hintCtl()->isEnabled());

    form.pwdCheck()->click();
    EXPECT_FALSE(form.passwordCtl()->isEnabled());
    EXPECT_FALSE(form.hintCtl()->isEnabled());
    EXPECT_EQ(form.pwdLabel()->palette().color(QPalette::WindowText), QColor(Qt::lightGray));
    save();
    EXPECT_EQ(message(), QStringLiteral("Password information saved successfully."));
    // Turning the password off leaves an entry with empty text, so comparing with std::nullopt
    // here would fail.
    EXPECT_EQ(stored(settingsUserAccount), QString());
    EXPECT_EQ(stored(settingsHintAccount), QString());
    EXPECT_TRUE(waitForSave());
}

TEST_F(SettingsTest, RefusedKeyringWriteIsReportedAndTheFormStaysOpen)
{
    for (const QString &account : {settingsUserAccount, settingsHintAccount}) {
        m_posted.clear();
        // One account is refused per round: first the password, then the hint. Either refusal must
        // stop the save before the data file is written, hence no file, no notification and no
        // request to close.
        m_secrets.refusedAccount = account;
        open();
        fill(QStringLiteral("pw"), QStringLiteral("pw"), QStringLiteral("hint"));
        save();
        EXPECT_NE(message(), QStringLiteral("Password information saved successfully."));
        EXPECT_TRUE(message().contains(QStringLiteral("The keyring is locked.")))
            << message().toStdString();
        EXPECT_EQ(messageColour(), QColor(Qt::red));
        QTest::qWait(50);
        EXPECT_TRUE(m_posted.isEmpty());
        EXPECT_EQ(m_closed->count(), 0);
        EXPECT_FALSE(QFile::exists(store().dataFilePath()));
    }
    // The refused password left no hint behind; the refused hint is named in the message.
    EXPECT_TRUE(message().contains(QStringLiteral("hint")));
    EXPECT_EQ(stored(settingsHintAccount), std::nullopt);

    // A keyring that fails after the form was opened, and a removal that fails, alike.
    m_secrets.refusedAccount.clear();
    // The failure is lifted before open() and set again after it, so the form gets a good answer
    // and offers its password part, and only the save meets the broken keyring. The first round
    // fails while storing a password, the second while clearing it.
    for (const bool locked : {true, false}) {
        m_secrets.store.setFailure(QString());
        open();
        m_secrets.store.setFailure(QStringLiteral("The keyring went away."));
        if (locked)
            fill(QStringLiteral("pw"), QStringLiteral("pw"), QStringLiteral("hint"));
        else
            m_form->pwdCheck()->setChecked(false);
        save();
        EXPECT_TRUE(message().contains(QStringLiteral("The keyring went away."))) << locked;
        EXPECT_EQ(messageColour(), QColor(Qt::red)) << locked;
    }
    QTest::qWait(50);
    EXPECT_EQ(m_closed->count(), 0);
    EXPECT_TRUE(m_posted.isEmpty());
}

TEST_F(SettingsTest, WithoutAKeyringNoPasswordIsOfferedButTheRestIsSaved)
{
    // Set before open(), so the form's own question to the keyring fails and the password part is
    // never offered.
    m_secrets.store.setFailure(QStringLiteral("No Secret Service is running."));
    SettingsPanel &form = open();
    ASSERT_TRUE(form.keyringProblem().has_value());
    EXPECT_TRUE(form.keyringStatusCtl()->isVisible());
    EXPECT_TRUE(form.keyringStatusCtl()->text().startsWith(
        QStringLiteral("A password cannot be set here")));
    EXPECT_TRUE(form.keyringStatusCtl()->toolTip().contains(
        QStringLiteral("No Secret Service is running.")));
    EXPECT_FALSE(form.pwdCheck()->isEnabled());
    EXPECT_FALSE(form.passwordCtl()->isEnabled());

    QTest::keyClicks(form.cAName(), QStringLiteral("Serial"));
    save();
    // With no password part to save, the confirmation must not appear, though the typed caption
    // still goes to disk.
    EXPECT_NE(message(), QStringLiteral("Password information saved successfully."));
    ASSERT_TRUE(waitForSave());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_closed->count() == 1; }, 2000));
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Serial"));
}

TEST_F(SettingsTest, AKeyringThatAnswersLateFillsThePasswordPartThen)
{
    HeldSecretStore keyring;
    // Takes the place of the fixture's keyring for this test; the answers are held until answer()
    // is called, so the waiting state can be checked without a race.
    const ScopedSecretStore scoped(keyring);
    keyring.store.setSecret(settingsUserAccount, QStringLiteral("pw"));
    keyring.store.setSecret(settingsHintAccount, QStringLiteral("the hint"));
    SettingsPanel &form = open();
    EXPECT_FALSE(form.keyringAnswered());
    EXPECT_FALSE(form.pwdCheck()->isEnabled());
    EXPECT_FALSE(form.hintCtl()->isEnabled());
    keyring.answer();
    keyring.answer();
    ASSERT_TRUE(form.keyringAnswered());
    EXPECT_TRUE(form.pwdCheck()->isEnabled());
    EXPECT_TRUE(form.pwdCheck()->isChecked());
    EXPECT_EQ(form.hintCtl()->text(), QStringLiteral("the hint"));
    EXPECT_TRUE(form.hintCtl()->isEnabled());

    // Saved before the keyring answers: the password is left alone, the rest is saved.
    open();
    QTest::keyClicks(m_form->cAName(), QStringLiteral("Serial"));
    save();
    ASSERT_TRUE(waitForSave());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_closed->count() == 1; }, 2000));
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Serial"));
    // The question from opening the second form is still waiting, and no further request is held:
    // the save did not wait for the keyring.
    EXPECT_EQ(keyring.heldCount(), 1);
    EXPECT_EQ(keyring.store.secret(settingsUserAccount), QStringLiteral("pw"));
}

TEST_F(SettingsTest, FailedDataSaveIsShownAndTheFormStaysOpen)
{
    // A folder where the data file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(store().dataFilePath()));
    open();
    // With the box off, validation asks for no password, so the save gets as far as the data file.
    m_form->pwdCheck()->setChecked(false);
    save();
    // The notification is posted for the failed write too; the message and the missing request to
    // close tell the failure apart.
    ASSERT_TRUE(waitForSave());
    QTest::qWait(50);
    EXPECT_TRUE(message().startsWith(QStringLiteral("The data could not be saved")))
        << message().toStdString();
    EXPECT_EQ(messageColour(), QColor(Qt::red));
    EXPECT_EQ(m_closed->count(), 0);
    EXPECT_TRUE(m_form->saveButton()->isEnabled());
    // Removes the folder that stood in for the data file before the fixture clears up.
    QDir(store().dataFilePath()).removeRecursively();
}

TEST_F(SettingsTest, DataSettingsGoIntoTheRootRecordAsTheyAreTyped)
{
    model().customA = QStringLiteral("Serial");
    model().customC = QStringLiteral("Colour");
    SettingsPanel &form = open();
    EXPECT_EQ(form.cAName()->text(), QStringLiteral("Serial"));
    EXPECT_TRUE(form.cBName()->text().isEmpty());
    EXPECT_EQ(form.cCName()->text(), QStringLiteral("Colour"));
    // No unit in the data: the metric locale's unit is shown, the record stays empty.
    EXPECT_EQ(form.weightUnit()->text(), QStringLiteral("kg"));
    EXPECT_TRUE(model().weightUnit.isEmpty());

    // The field shows the locale's "kg", so without clearing it the typed "g" would be added to
    // that text instead of replacing it.
    form.weightUnit()->clear();
    QTest::keyClicks(form.weightUnit(), QStringLiteral("g"));
    EXPECT_EQ(model().weightUnit, QStringLiteral("g"));
    QTest::keyClicks(form.cDName(), QStringLiteral("Shelf"));
    EXPECT_EQ(model().customD, QStringLiteral("Shelf"));
    form.unitBasedPurchsePrice()->click();
    EXPECT_TRUE(model().unitPrice);
    form.unitBasedPurchsePrice()->click();
    EXPECT_FALSE(model().unitPrice);

    m_locale.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The record holds the "g" typed above, which would take precedence over the locale. Emptied,
    // it lets the new form fall back to the unit for the United States, "lb".
    model().weightUnit = StoredText();
    EXPECT_EQ(open().weightUnit()->text(), QStringLiteral("lb"));
}

TEST_F(SettingsTest, AppearanceAndLanguageAreUserDefaults)
{
    UserDefaults &defaults = UserDefaults::standard();
    // The start overlay's switch of earlier versions is offered no more but kept as it stands.
    defaults.setObject(QStringLiteral("ShowStartForm"), false);
    SettingsPanel &form = open();
    EXPECT_EQ(form.appearanceSegment()->selectedSegment(), 0);
    EXPECT_EQ(form.languageSegment()->selectedSegment(), 0);
    for (const QCheckBox *check : form.findChildren<QCheckBox *>())
        EXPECT_FALSE(check->text().contains(QStringLiteral("welcome"), Qt::CaseInsensitive));

    // While the box is off the caption is light gray, whose lightness of 192 would pass the check
    // for more than 128 below in either look. Ticking it makes that check depend on the dark
    // palette.
    form.pwdCheck()->click();
    SegmentedControl *appearance = form.appearanceSegment();
    QTest::mouseClick(appearance, Qt::LeftButton, {}, appearance->segmentRect(2).center());
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("SelectedAppearance")), 2);
    EXPECT_TRUE(ColorCatalog::shared().isDark());
    // The captions follow into the dark look. A running application tells every widget of
    // the new palette; the test has no running event loop and tells them itself.
    QEvent paletteChange(QEvent::ApplicationPaletteChange);
    for (QWidget *widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &paletteChange);
    EXPECT_GT(form.pwdLabel()->palette().color(QPalette::WindowText).lightness(), 128);
    EXPECT_EQ(m_posted, QStringList{QStringLiteral("CustmAppearanceChanged")});
    // Choosing the segment that is already selected must post nothing, so the count stays at 1;
    // going back to segment 0 raises it to 2.
    QTest::mouseClick(appearance, Qt::LeftButton, {}, appearance->segmentRect(2).center());
    EXPECT_EQ(m_posted.size(), 1);
    QTest::mouseClick(appearance, Qt::LeftButton, {}, appearance->segmentRect(0).center());
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("SelectedAppearance")), 0);
    EXPECT_EQ(ColorCatalog::shared().appearance(), ColorCatalog::Appearance::System);
    EXPECT_EQ(m_posted.size(), 2);

    SegmentedControl *language = form.languageSegment();
    // The order 2, 1, 0 makes every click a real change, as the control starts at 0. Segment 0
    // removes the language list instead of storing an empty one, so the key itself must be gone.
    const struct
    {
        int segment;
        QStringList languages;
    } languages[] = {{2, {QStringLiteral("de")}}, {1, {QStringLiteral("en")}}, {0, {}}};
    for (const auto &c : languages) {
        QTest::mouseClick(language, Qt::LeftButton, {}, language->segmentRect(c.segment).center());
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("UserLanguageKey")), c.segment);
        EXPECT_EQ(defaults.hasObjectForKey(QStringLiteral("AppleLanguages")), c.segment != 0);
        EXPECT_EQ(defaults.stringArrayForKey(QStringLiteral("AppleLanguages")), c.languages);
    }

    form.saveAction();
    EXPECT_TRUE(defaults.hasObjectForKey(QStringLiteral("ShowStartForm")));
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("ShowStartForm")));

    // A new form starts from what was stored; a dark choice shows as light on a light look.
    defaults.setObject(QStringLiteral("SelectedAppearance"), 2);
    defaults.setObject(QStringLiteral("UserLanguageKey"), 1);
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Light);
    SettingsPanel &again = open();
    EXPECT_EQ(again.appearanceSegment()->selectedSegment(), 1);
    // The shown segment and the stored choice are separate values: segment 1 matches the light
    // look now in force, while the stored 2 is kept and not overwritten by what is displayed.
    EXPECT_EQ(again.appearanceSelected(), 2);
    EXPECT_EQ(again.languageSegment()->selectedSegment(), 1);
}

// Does without the fixture, which would install a keyring of its own.
TEST(SettingsKeyringTest, WithoutASecretServiceTheFormSaysNoPasswordCanBeSet)
{
    // The user's own keyring, on a system where nothing can answer for it.
    const EnvironmentGuard bus("DBUS_SESSION_BUS_ADDRESS");
    // A session bus can also be found through this folder when the address variable is missing, so
    // both variables matter. The two assertions below make sure that no keyring is left before the
    // form is made.
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR");
    const ScopedSecretStore systemKeyring(nullptr);
    ASSERT_EQ(SecretStore::installed(), nullptr);
    ASSERT_FALSE(KeychainSecretStore::sessionBusConfigured());
    SettingsPanel form;
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.keyringAnswered(); }, 5000));
    ASSERT_TRUE(form.keyringProblem().has_value());
    // The form is never shown, so isVisible() would be false for all its parts; isVisibleTo()
    // tells whether the label would appear along with the form.
    EXPECT_TRUE(form.keyringStatusCtl()->isVisibleTo(&form));
    EXPECT_TRUE(form.keyringStatusCtl()->text().startsWith(
        QStringLiteral("A password cannot be set here")));
    EXPECT_FALSE(form.pwdCheck()->isEnabled());
    EXPECT_FALSE(form.pwdCheck()->isChecked());
}
