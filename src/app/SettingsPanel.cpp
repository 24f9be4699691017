/*
 * Builds the settings form, fills it and writes the changes back along three paths. Captions,
 * weight unit and per-unit prices go into the shared Store's data as they are edited and are saved
 * by saveData(), so discardChanges() has to restore the copy kept in m_given. Appearance and
 * language go straight into the user defaults and are not undone by discarding. The password part
 * waits for the keyring: fillForm() asks, fillLock() takes the answer, and until then saveAction()
 * leaves that part alone. A save stores the password first and the data second, with m_saving set
 * throughout.
 */
#include "app/SettingsPanel.h"

#include "app/AppearancePalette.h"
#include "app/PasswordKeychain.h"
#include "app/PasswordSettings.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/BoxedTextField.h"
#include "widgets/ColorCatalog.h"
#include "widgets/DataSaver.h"
#include "widgets/Popover.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Changes a copy of the label's own font, so the title keeps the family and size of its
// surroundings and differs in weight alone.
QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Called without a colour group, setColor() sets the active, inactive and disabled groups alike,
// so the colour also holds for a disabled label or a window in the background.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The segment's look: 0 follows the system, 1 light, 2 dark.
void applyAppearance(int segment)
{
    // Numbers other than 1 and 2 take the default branch: 0 and, say, 7 both hand the look back to
    // the system.
    switch (segment) {
    case 1:
        AppearancePalette::apply(AppearancePalette::Look::Light);
        break;
    case 2:
        AppearancePalette::apply(AppearancePalette::Look::Dark);
        break;
    default:
        // The catalog is switched before the palette, so code that reacts to the palette change
        // already finds the System appearance in it.
        ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
        // A palette that sets nothing gives the system's palette back.
        QApplication::setPalette(QPalette());
        break;
    }
}

} // namespace

SettingsPanel::SettingsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KSSettingsViewController"));
    loadView();
}

// The panel owns the field as its parent. A secret field masks what is shown, while text() still
// returns the typed characters, which saveAction() relies on.
BoxedTextField *SettingsPanel::makeField(const char *name, bool secret)
{
    auto *field = new BoxedTextField(this);
    field->setObjectName(QLatin1String(name));
    field->setMinimumWidth(220);
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    return field;
}

// The order is fixed: fillForm() writes into widgets that buildForm() creates, and the member
// pointers are null before that.
void SettingsPanel::loadView()
{
    buildForm();
    fillForm();
    answerKeys(this);
}

void SettingsPanel::buildForm()
{
    // Qt's default tab order follows the order of creation, not the layout, so moving these
    // constructions about changes how the keyboard walks through the form.
    m_pwdCheck = new QCheckBox(tr("Lock Stowbook with a password"), this);
    m_pwdCheck->setObjectName(QStringLiteral("pwdCheck"));
    m_passwordCtl = makeField("passwordCtl", true);
    m_password2Ctl = makeField("password2Ctl", true);
    m_hintCtl = makeField("hintCtl");
    m_pwdLabel = new QLabel(tr("Password:"), this);
    m_pwd2Label = new QLabel(tr("Password again:"), this);
    m_hintLabel = new QLabel(tr("Password hint:"), this);
    m_keyringStatusCtl = new QLabel(this);
    m_keyringStatusCtl->setObjectName(QStringLiteral("keyringStatusCtl"));
    m_keyringStatusCtl->setWordWrap(true);
    // Plain text keeps a message that contains markup characters from being rendered as rich text.
    m_keyringStatusCtl->setTextFormat(Qt::PlainText);
    m_keyringStatusCtl->hide();

    m_cAName = makeField("cAName");
    m_cBName = makeField("cBName");
    m_cCName = makeField("cCName");
    m_cDName = makeField("cDName");
    m_weightUnit = makeField("weightUnit");
    m_unitBasedPurchsePrice = new QCheckBox(tr("Purchase prices are per unit"), this);
    m_unitBasedPurchsePrice->setObjectName(QStringLiteral("unitBasedPurchsePrice"));

    m_appearanceSegment = new SegmentedControl(this);
    m_appearanceSegment->setObjectName(QStringLiteral("appearanceSegment"));
    m_appearanceSegment->setSegmentCount(3);
    m_appearanceSegment->setLabel(tr("System"), 0);
    m_appearanceSegment->setLabel(tr("Light"), 1);
    m_appearanceSegment->setLabel(tr("Dark"), 2);
    m_languageSegment = new SegmentedControl(this);
    m_languageSegment->setObjectName(QStringLiteral("languageSegment"));
    m_languageSegment->setSegmentCount(3);
    m_languageSegment->setLabel(tr("System"), 0);
    m_languageSegment->setLabel(tr("English"), 1);
    m_languageSegment->setLabel(tr("German"), 2);

    m_errorCtl = new QLabel(this);
    m_errorCtl->setObjectName(QStringLiteral("errorCtl"));
    m_errorCtl->setWordWrap(true);
    m_errorCtl->setTextFormat(Qt::PlainText);
    m_errorCtl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for two lines is reserved from the start, so a short message can come and go without
    // shifting the buttons below it.
    m_errorCtl->setMinimumHeight(m_errorCtl->fontMetrics().height() * 2);
    m_errorCtl->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_saveButton = new QPushButton(tr("Save"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    m_exchangeRatesButton = new QPushButton(tr("Exchange Rates ..."), this);
    m_exchangeRatesButton->setObjectName(QStringLiteral("exchangeRatesButton"));
    m_logButton = new QPushButton(tr("Data Log ..."), this);
    m_logButton->setObjectName(QStringLiteral("logButton"));

    auto *password = new QFormLayout;
    password->addRow(m_pwdLabel, m_passwordCtl);
    password->addRow(m_pwd2Label, m_password2Ctl);
    password->addRow(m_hintLabel, m_hintCtl);
    // A row added with a ready-made label gets no buddy from QFormLayout, unlike the rows below
    // that pass a string, so the buddies are set by hand.
    m_pwdLabel->setBuddy(m_passwordCtl);
    m_pwd2Label->setBuddy(m_password2Ctl);
    m_hintLabel->setBuddy(m_hintCtl);

    auto *fields = new QFormLayout;
    fields->addRow(tr("Custom field A:"), m_cAName);
    fields->addRow(tr("Custom field B:"), m_cBName);
    fields->addRow(tr("Custom field C:"), m_cCName);
    fields->addRow(tr("Custom field D:"), m_cDName);
    fields->addRow(tr("Weight unit:"), m_weightUnit);
    // The empty label keeps the check box in the column of the fields above it.
    fields->addRow(QString(), m_unitBasedPurchsePrice);

    auto *look = new QFormLayout;
    look->addRow(tr("Appearance:"), m_appearanceSegment);
    look->addRow(tr("Language:"), m_languageSegment);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_exchangeRatesButton);
    buttons->addWidget(m_logButton);
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    layout->addWidget(sectionTitle(tr("Password"), this));
    layout->addWidget(m_pwdCheck);
    layout->addLayout(password);
    layout->addWidget(m_keyringStatusCtl);
    layout->addSpacing(6);
    layout->addWidget(sectionTitle(tr("Items"), this));
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(sectionTitle(tr("Application"), this));
    layout->addLayout(look);
    layout->addWidget(m_errorCtl);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    m_messageTimer->setInterval(2000);
    // The text is compared first, so the timeout removes the confirmation of a stored password but
    // leaves an error message that has replaced it.
    connect(m_messageTimer, &QTimer::timeout, this, [this] {
        if (m_errorCtl->text() == PasswordSettings::savedText())
            m_errorCtl->clear();
    });

    // clicked() comes from the user and not from setChecked(), so filling the form or correcting a
    // box in code does not run these handlers.
    connect(m_pwdCheck, &QCheckBox::clicked, this, &SettingsPanel::passCheckChanged);
    connect(m_unitBasedPurchsePrice, &QCheckBox::clicked, this, &SettingsPanel::unitPriceChange);
    connect(m_appearanceSegment, &SegmentedControl::activated, this,
            &SettingsPanel::appearanceChange);
    connect(m_languageSegment, &SegmentedControl::activated, this, &SettingsPanel::languageChange);
    connect(m_saveButton, &QPushButton::clicked, this, &SettingsPanel::saveAction);
    connect(m_exchangeRatesButton, &QPushButton::clicked, this,
            &SettingsPanel::exchangeRatesRequested);
    connect(m_logButton, &QPushButton::clicked, this, &SettingsPanel::logRequested);
    for (BoxedTextField *field : {m_cAName, m_cBName, m_cCName, m_cDName, m_weightUnit}) {
        // textEdited() stays silent for setText(), so the values that fillForm() puts in are not
        // written back into the data as if they had been typed.
        connect(field, &QLineEdit::textEdited, this,
                [this, field] { controlTextDidChange(field); });
    }
}

// Fills the form in two steps: data and user defaults at once, the password part when fillLock()
// is called. Without data in the store the captions stay blank and m_given keeps its defaults.
void SettingsPanel::fillForm()
{
    m_passwordCtl->clear();
    m_password2Ctl->clear();
    // Nothing of the password can change until the keyring has answered.
    m_pwdCheck->setEnabled(false);
    enablePasswordFields(false);
    // Asked after the password part has been disabled, so whenever the answer comes, fillLock()
    // has the last word on what is enabled.
    PasswordKeychain::readLock(this, [this](const LockEntries &entries) { fillLock(entries); });
    const Store &store = Store::shared();
    if (const auto &root = store.appData) {
        const std::pair<const StoredText *, BoxedTextField *> captions[] = {
            {&root->customA, m_cAName},
            {&root->customB, m_cBName},
            {&root->customC, m_cCName},
            {&root->customD, m_cDName},
        };
        for (const auto &[caption, field] : captions) {
            if (!caption->isNull())
                field->setText(caption->toString());
        }
        // With no unit in the data, a metric locale shows kg and the others, the UK's mixed system
        // included, show lb. This default is display alone: the data keeps its empty unit until
        // the user types one.
        if (!root->weightUnit.isEmpty()) {
            m_weightUnit->setText(root->weightUnit.toString());
        } else {
            const bool metric =
                LocaleProvider::current().measurementSystem() == QLocale::MetricSystem;
            m_weightUnit->setText(metric ? QStringLiteral("kg") : QStringLiteral("lb"));
        }
        m_unitBasedPurchsePrice->setChecked(root->unitPrice);
        // Copied before the user can type, since later edits overwrite the data itself. The order
        // A, B, C, D, weight unit must match the targets in discardChanges(), which pairs them by
        // index: captions[4] is the weight unit.
        m_given =
            Given{{root->customA, root->customB, root->customC, root->customD, root->weightUnit},
                  root->unitPrice,
                  Store::shared().saveGeneration()};
    }
    // Tracking starts after the fields are filled, so the filled-in values are the baseline and do
    // not count as edits. The appearance and language segments are left out because they take
    // effect without Save.
    m_edits.track({m_cAName, m_cBName, m_cCName, m_cDName, m_weightUnit, m_unitBasedPurchsePrice});

    const UserDefaults &defaults = UserDefaults::standard();
    if (defaults.hasObjectForKey(appearanceKey)) {
        m_appearanceSelected = int(defaults.integerForKey(appearanceKey));
        // A stored number outside 0 to 2, such as 5, is shown as segment 0, while
        // m_appearanceSelected keeps the number as it was stored.
        int segment =
            m_appearanceSelected >= 0 && m_appearanceSelected <= 2 ? m_appearanceSelected : 0;
        const bool dark = ColorCatalog::shared().isDark();
        if (segment == 2 && !dark)
            segment = 1;
        else if (segment == 1 && dark)
            segment = 2;
        m_appearanceSegment->setSelectedSegment(segment);
    } else {
        m_appearanceSegment->setSelectedSegment(0);
    }
    if (defaults.hasObjectForKey(languageKey)) {
        m_languageSelected = int(defaults.integerForKey(languageKey));
        m_languageSegment->setSelectedSegment(m_languageSelected);
    } else {
        m_languageSegment->setSelectedSegment(0);
    }
}

// Receives the keyring's answer and settles the password part: box and hint show what is stored,
// and the fields open if a password exists and no problem was reported. The password itself is not
// put into its field; its presence is all that is used.
void SettingsPanel::fillLock(const LockEntries &entries)
{
    m_keyringAnswered = true;
    // The test is for null, not for empty: an error text of zero length still counts as a problem.
    if (!entries.errorText.isNull())
        m_keyringProblem = entries.errorText;
    m_hintCtl->setText(entries.hint.value_or(QString()));
    const bool hasPassword = entries.password.has_value();
    m_pwdCheck->setChecked(hasPassword);
    if (m_keyringProblem) {
        // Offering the fields would pretend that a password could be kept.
        m_keyringStatusCtl->setText(
            tr("A password cannot be set here: no keyring (Secret Service) answers on this "
               "system. Start your desktop's keyring, then open the settings again."));
        m_keyringStatusCtl->setToolTip(tr("The keyring reported: %1").arg(*m_keyringProblem));
        setTextColour(m_keyringStatusCtl, Qt::red);
        m_keyringStatusCtl->show();
    }
    m_pwdCheck->setEnabled(!m_keyringProblem);
    enablePasswordFields(hasPassword && !m_keyringProblem);
    // Typed from now on, the password part is a change.
    m_edits.track({m_pwdCheck, m_passwordCtl, m_password2Ctl, m_hintCtl});
}

// Undoes edits that are already in the data: copies m_given back, closes the form and, if
// something really differed, tells the other screens. Appearance and language choices stay as they
// are.
void SettingsPanel::discardChanges()
{
    // While a save is running the request is ignored, so the data is not changed back underneath
    // it.
    if (m_saving)
        return;
    bool putBack = false;
    if (const auto &root = Store::shared().appData) {
        // Same order as the captions in m_given, which are matched to these by index.
        StoredText *const targets[] = {&root->customA, &root->customB, &root->customC,
                                       &root->customD, &root->weightUnit};
        for (std::size_t i = 0; i < std::size(targets); ++i) {
            const StoredText &given = m_given.captions[i];
            // Compared before the assignment below overwrites the evidence. Null is checked on its
            // own so that a caption that was null and is now merely empty counts as changed too.
            // Once putBack is true the comparison is skipped, but the assignment still runs for
            // the remaining captions.
            putBack = putBack || targets[i]->isNull() != given.isNull() || *targets[i] != given;
            *targets[i] = given;
        }
        putBack = putBack || root->unitPrice != m_given.unitPrice;
        root->unitPrice = m_given.unitPrice;
    }
    // Discarded: nothing is left to ask about, and its popover may close.
    m_edits.setUnchanged(m_edits.shownNow());
    closeForm();
    // A failed save told the screens the typed captions: they show the given ones again.
    if (putBack) {
        NotificationCenter::defaultCenter().post(Notifications::ApPSettingsChanged);
        // A save since the form was filled may have written the given-up captions.
        if (Store::shared().saveGeneration() != m_given.saveGeneration)
            Store::shared().saveInBackground();
    }
}

// Both ends of the form's life, a successful save and a discard, come through here. The signal
// goes out first; the panel closes its own window just when it is a top-level one.
void SettingsPanel::closeForm()
{
    emit closeRequested();
    // Shown as a window of its own, the form has no opener's popover to be closed with.
    if (isWindow())
        Popover::closeWindowContaining(this);
}

// Sets the three fields and their captions together, so they cannot disagree. The labels stay
// enabled and are greyed by colour, which is why changeEvent() has to call this again after a
// palette change.
void SettingsPanel::enablePasswordFields(bool on)
{
    for (BoxedTextField *field : {m_passwordCtl, m_password2Ctl, m_hintCtl})
        field->setEnabled(on);
    const QColor caption = on ? palette().color(QPalette::WindowText) : QColor(Qt::lightGray);
    for (QLabel *label : {m_pwdLabel, m_pwd2Label, m_hintLabel})
        setTextColour(label, caption);
}

// Palette changes can arrive before buildForm() has made the labels, hence the null check. Passing
// the fields' present state recolours the captions without enabling or disabling anything, and
// since the labels' palettes are set rather than the panel's, this does not trigger itself.
void SettingsPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The captions carry a colour of their own, which a new appearance must replace.
    if (event->type() == QEvent::PaletteChange && m_pwdLabel)
        enablePasswordFields(m_passwordCtl->isEnabled());
}

// Changes the form alone; the keyring is not touched until saveAction(). Writing the state back
// turns a mixed box into a plain unchecked one.
void SettingsPanel::passCheckChanged()
{
    // A mixed state counts as off.
    const bool on = m_pwdCheck->checkState() == Qt::Checked;
    m_pwdCheck->setChecked(on);
    enablePasswordFields(on && !m_keyringProblem);
}

// Writes into the data at once, before Save. discardChanges() restores the old value from m_given.
void SettingsPanel::unitPriceChange()
{
    if (const auto &root = Store::shared().appData)
        root->unitPrice = m_unitBasedPurchsePrice->isChecked();
}

// Copies the edited field into its place in the data on each edit, so the data holds unsaved text
// while the form is open. A field outside the five pairs changes nothing.
void SettingsPanel::controlTextDidChange(BoxedTextField *field)
{
    const auto &root = Store::shared().appData;
    if (!root)
        return;
    const std::pair<BoxedTextField *, StoredText *> targets[] = {
        {m_cAName, &root->customA}, {m_cBName, &root->customB},        {m_cCName, &root->customC},
        {m_cDName, &root->customD}, {m_weightUnit, &root->weightUnit},
    };
    for (const auto &[source, target] : targets) {
        if (source == field)
            *target = field->text();
    }
}

// Applies and stores the look immediately, independent of Save. The notification is posted last,
// when the palette, m_appearanceSelected and the defaults already agree.
void SettingsPanel::appearanceChange()
{
    const int segment = m_appearanceSegment->selectedSegment();
    // A negative index means no segment is chosen; choosing the current one again would repaint
    // and store for nothing.
    if (segment < 0 || segment == m_appearanceSelected)
        return;
    applyAppearance(segment);
    m_appearanceSelected = segment;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(appearanceKey, segment);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
}

// Stores the choice under two keys: the segment number, which fillForm() reads back, and the
// language list. For System the list is removed rather than emptied, so no override remains.
// Nothing here retranslates the open window.
void SettingsPanel::languageChange()
{
    const int segment = m_languageSegment->selectedSegment();
    if (segment < 0 || segment == m_languageSelected)
        return;
    UserDefaults &defaults = UserDefaults::standard();
    if (segment == 2)
        defaults.setObject(appleLanguagesKey, QStringList{QStringLiteral("de")});
    else if (segment == 1)
        defaults.setObject(appleLanguagesKey, QStringList{QStringLiteral("en")});
    else
        defaults.removeObjectForKey(appleLanguagesKey);
    m_languageSelected = segment;
    defaults.setObject(languageKey, segment);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

// Stops a running countdown before showing the text, so a caller that wants the message to vanish
// has to start the timer after this call, not before.
void SettingsPanel::showMessage(const QString &text, bool failure)
{
    m_messageTimer->stop();
    setTextColour(m_errorCtl, failure ? QColor(Qt::red) : QColor(Qt::darkGray));
    m_errorCtl->setText(text);
    m_errorCtl->show();
}

// Checks and stores the password part first and goes on to the data when that succeeded. A
// rejected or failed password therefore ends the attempt, with the form still open and the data
// not saved by it.
void SettingsPanel::saveAction()
{
    m_errorCtl->clear();
    // Without a keyring's answer nothing of the password is touched; the rest is still saved.
    if (!m_keyringAnswered || m_keyringProblem) {
        saveData();
        return;
    }
    const bool locked = m_pwdCheck->isChecked();
    const QString password = m_passwordCtl->text();
    const QString hint = m_hintCtl->text();
    // Validation comes before the button is disabled and m_saving is set, so this early return has
    // no state to reset.
    if (const auto problem =
            PasswordSettings::validate(locked, password, m_password2Ctl->text(), hint)) {
        showMessage(*problem, true);
        return;
    }
    m_saveButton->setEnabled(false);
    m_saving = true;
    // The answer comes through a callback. On failure it must release both the button and
    // m_saving, or the form could be neither saved nor discarded; on success both stay set, as
    // saveData() takes over directly.
    PasswordSettings::store(locked, password, hint, this,
                            [this](const std::optional<QString> &failed) {
                                if (failed) {
                                    m_saving = false;
                                    m_saveButton->setEnabled(true);
                                    showMessage(*failed, true);
                                    saveEnded(false);
                                    return;
                                }
                                showMessage(PasswordSettings::savedText(), false);
                                // Started after showMessage(), which stops the timer.
                                m_messageTimer->start();
                                saveData();
                            });
}

// Reached directly when the keyring gave no usable answer, or after the password was stored, so it
// sets the button and m_saving itself instead of counting on saveAction().
void SettingsPanel::saveData()
{
    m_saveButton->setEnabled(false);
    m_saving = true;
    // The callback may run after the form has been destroyed. The guarded pointer turns null then,
    // where a captured this would dangle.
    const QPointer<SettingsPanel> form(this);
    // The shown values are captured as the save starts, so a failure is recorded against what was
    // on the form then, not against what it shows when the answer arrives.
    DataSaver::saveBehindOverlay(
        this, [form, shown = m_edits.shownNow()](const std::optional<QString> &error) {
            // Posted for success and failure alike, and even if the form is gone, because the
            // edits are already in the shared data that other screens read.
            NotificationCenter::defaultCenter().post(Notifications::ApPSettingsChanged);
            if (!form)
                return;
            form->m_saving = false;
            form->m_saveButton->setEnabled(true);
            if (error) {
                // The form stays open, so the message can be read and the save tried again.
                form->m_edits.saveFailed(shown);
                form->showMessage(*error, true);
                form->saveEnded(false);
                return;
            }
            // The edits are marked as saved before saveEnded() and closeForm(), so code reached
            // from there does not find unsaved changes.
            form->m_edits.setUnchanged();
            form->saveEnded(true);
            form->closeForm();
        });
}
