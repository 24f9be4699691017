#pragma once

#include "model/StoredText.h"
#include "widgets/EditedFields.h"
#include "widgets/OpenEditor.h"

#include <QWidget>

#include <optional>

struct LockEntries;
class BoxedTextField;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class SegmentedControl;

// The settings form: the lock password and its hint (kept in the keyring), the captions of
// the four custom item fields, the weight unit and per-unit purchase prices (kept in the
// data), and the appearance and language choices (user defaults).
class SettingsPanel : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    static inline const QString appearanceKey = QStringLiteral("SelectedAppearance");
    static inline const QString appleLanguagesKey = QStringLiteral("AppleLanguages");
    static inline const QString languageKey = QStringLiteral("UserLanguageKey");

    explicit SettingsPanel(QWidget *parent = nullptr);

    // The opener's hook before the form is shown; the form is filled when it is made.
    void setValues() {}

    void passCheckChanged();
    void unitPriceChange();
    void appearanceChange();
    void languageChange();
    void saveAction();
    // A custom field caption or the weight unit was edited.
    void controlTextDidChange(BoxedTextField *field);

    // The password part, the captions, the weight unit and per-unit prices as typed differ
    // from what the form was filled with.
    bool hasUnsavedChanges() const override { return m_edits.anyChanged(); }
    // Gives the data back its captions, weight unit and per-unit prices, and closes the form.
    void discardChanges() override;
    QString editorKind() const override { return tr("Settings"); }

    // Why no password can be set on this system, or nothing.
    [[nodiscard]] std::optional<QString> keyringProblem() const { return m_keyringProblem; }
    // Whether the keyring has answered the form's question for the password.
    bool keyringAnswered() const { return m_keyringAnswered; }
    int appearanceSelected() const { return m_appearanceSelected; }
    int languageSelected() const { return m_languageSelected; }

    QCheckBox *pwdCheck() const { return m_pwdCheck; }
    BoxedTextField *passwordCtl() const { return m_passwordCtl; }
    BoxedTextField *password2Ctl() const { return m_password2Ctl; }
    BoxedTextField *hintCtl() const { return m_hintCtl; }
    QLabel *pwdLabel() const { return m_pwdLabel; }
    QLabel *pwd2Label() const { return m_pwd2Label; }
    QLabel *hintLabel() const { return m_hintLabel; }
    QLabel *keyringStatusCtl() const { return m_keyringStatusCtl; }
    QLabel *errorCtl() const { return m_errorCtl; }
    BoxedTextField *cAName() const { return m_cAName; }
    BoxedTextField *cBName() const { return m_cBName; }
    BoxedTextField *cCName() const { return m_cCName; }
    BoxedTextField *cDName() const { return m_cDName; }
    BoxedTextField *weightUnit() const { return m_weightUnit; }
    QCheckBox *unitBasedPurchsePrice() const { return m_unitBasedPurchsePrice; }
    SegmentedControl *appearanceSegment() const { return m_appearanceSegment; }
    SegmentedControl *languageSegment() const { return m_languageSegment; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *exchangeRatesButton() const { return m_exchangeRatesButton; }
    QPushButton *logButton() const { return m_logButton; }

signals:
    // The form is done; whoever shows it closes it.
    void closeRequested();
    void exchangeRatesRequested();
    void logRequested();

protected:
    void changeEvent(QEvent *event) override;
    void pressSave() override { saveAction(); }
    bool isSaveRunning() const override { return m_saving; }

private:
    void loadView();
    void buildForm();
    void fillForm();
    // The password part, once the keyring has answered.
    void fillLock(const LockEntries &entries);
    // Saves the data and closes the form, or shows why the save failed.
    void saveData();
    // The form is done: its opener closes it, or it closes as a window of its own.
    void closeForm();
    void enablePasswordFields(bool on);
    void showMessage(const QString &text, bool failure);
    BoxedTextField *makeField(const char *name, bool secret = false);

    // What the data held when the form was filled; the fields write into it as they are typed.
    struct Given
    {
        StoredText captions[5];
        bool unitPrice = false;
        // The store's count of saves begun then: a save since may have written typed values.
        quint64 saveGeneration = 0;
    };
    Given m_given;
    EditedFields m_edits;
    bool m_saving = false;
    std::optional<QString> m_keyringProblem;
    bool m_keyringAnswered = false;
    int m_appearanceSelected = 0;
    int m_languageSelected = 0;
    QTimer *m_messageTimer = nullptr;

    QCheckBox *m_pwdCheck = nullptr;
    BoxedTextField *m_passwordCtl = nullptr;
    BoxedTextField *m_password2Ctl = nullptr;
    BoxedTextField *m_hintCtl = nullptr;
    QLabel *m_pwdLabel = nullptr;
    QLabel *m_pwd2Label = nullptr;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_keyringStatusCtl = nullptr;
    QLabel *m_errorCtl = nullptr;
    BoxedTextField *m_cAName = nullptr;
    BoxedTextField *m_cBName = nullptr;
    BoxedTextField *m_cCName = nullptr;
    BoxedTextField *m_cDName = nullptr;
    BoxedTextField *m_weightUnit = nullptr;
    QCheckBox *m_unitBasedPurchsePrice = nullptr;
    SegmentedControl *m_appearanceSegment = nullptr;
    SegmentedControl *m_languageSegment = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_exchangeRatesButton = nullptr;
    QPushButton *m_logButton = nullptr;
};
