/*
 * Joins the item form to ItemEditorState, which holds the record being edited and the values
 * chosen for it. setAssetRecord hands over the record, and setValues then fills the form; until
 * that call the form does not show it. From there on, control signals carry changes into the
 * state, and Save validates the form, writes the record, stores it asynchronously and announces
 * the result through notifications. m_saving blocks Save and Cancel while a save is under way, and
 * m_choices ties positions in the popups to records.
 */
#include "items/ItemEditor.h"

#include "items/ItemDocumentsPane.h"
#include "items/ItemEditorBgView.h"
#include "items/ItemEditorForm.h"
#include "items/ItemValueControls.h"
#include "model/DateUtilities.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/DataSaver.h"
#include "widgets/EditGiveUp.h"
#include "widgets/ImageCatalog.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/ItemNumberText.h"
#include "widgets/Popover.h"
#include "widgets/TokenField.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A notice that carries the item is posted with it as its object. Without an item, even such a
// notice goes out in the plain form, with the order-kept details or an empty map.
void postNotices(const QList<ItemEditorState::Notice> &notices,
                 const std::shared_ptr<InventoryItem> &item)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    for (const ItemEditorState::Notice &notice : notices) {
        if (notice.withItem && item)
            center.post(notice.name, item);
        else
            center.post(notice.name, notice.orderKept ? Notifications::orderKept() : QVariantMap());
    }
}

} // namespace

// The form is created without a parent; adding it to the background's layout makes the background
// its parent and owner.
ItemEditor::ItemEditor(QWidget *parent) : QWidget(parent), m_form(new ItemEditorForm)
{
    setObjectName(QStringLiteral("EditAssetCategoryViewController"));
    auto *background = new ItemEditorBgView(this);
    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    backgroundLayout->addWidget(m_form);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background);
    loadView();
}

ItemEditor::~ItemEditor() = default;

// Changes only the state. The form keeps what it shows until setValues is called.
void ItemEditor::setAssetRecord(const std::shared_ptr<InventoryItem> &item)
{
    m_state.setAssetRecord(item);
}

void ItemEditor::loadView()
{
    answerKeys(this);
    // One copy of the choices serves both to fill the popups and to turn their indexes back into
    // records. The popups and m_choices must be replaced together, or a selected index would point
    // to another record.
    m_choices = ItemEditorChoices::fromStore(Store::shared());
    m_form->setChoices(m_choices);
    m_form->tokenField()->setListener(this);
    connectControls();
}

// toggled and currentIndexChanged also fire when code changes a control, so the calls in setValues
// run these slots too. They stay silent when the value is the same as before, which is why
// setValues repeats some of their work itself.
void ItemEditor::connectControls()
{
    ItemValueControls *values = m_form->valueControls();
    connect(m_form->saveButton(), &QPushButton::clicked, this, &ItemEditor::saveButtonClick);
    connect(m_form->cancelButton(), &QPushButton::clicked, this, &ItemEditor::cancelButtonClick);
    connect(m_form->addTokenButton(), &QToolButton::clicked, this, &ItemEditor::addTokenCLick);
    connect(values->datButton(), &QToolButton::clicked, this, &ItemEditor::datButtonClick);
    connect(values->createButton(), &QToolButton::clicked, this, &ItemEditor::createButtonClick);
    connect(m_form->documentsPane(), &ItemDocumentsPane::assignClicked, this,
            &ItemEditor::assignDocClick);
    connect(m_form->documentsPane(), &ItemDocumentsPane::removeClicked, this,
            &ItemEditor::removeDocClick);
    connect(values->foreignCurrencyCheck(), &QCheckBox::toggled, this,
            &ItemEditor::foreignCurrencyClick);
    connect(values->currencyCombo(), &QComboBox::currentIndexChanged, this,
            &ItemEditor::currencyChange);
    connect(values->trackValues(), &QCheckBox::toggled, this, &ItemEditor::trackValuesChanged);
    connect(values->depreciableCtl(), &QCheckBox::toggled, this, &ItemEditor::depreciableChange);
    connect(m_form->locNamesPopup(), &QComboBox::currentIndexChanged, this,
            &ItemEditor::locationChange);
    connect(m_form->roomNamesPopup(), &QComboBox::currentIndexChanged, this,
            &ItemEditor::roomChange);
    connect(m_form->heirNamesPopup(), &QComboBox::currentIndexChanged, this,
            &ItemEditor::heirChange);
    connect(m_form->collectionNamesPopup(), &QComboBox::currentIndexChanged, this,
            &ItemEditor::collectionChange);
    connect(m_form->archivedCtl(), &QCheckBox::toggled, this, &ItemEditor::archiveChanged);
}

// Fills the form from the state. The snapshot at the end has to follow all other steps, popups
// included; taken earlier, it would make the form's own filling look like an edit by the user.
void ItemEditor::setValues()
{
    ItemValueControls *controls = m_form->valueControls();
    const ItemFormValues values = m_state.setValues();
    {
        // Set first: switching the track-values box on reads the depreciable box.
        const QSignalBlocker blocker(controls->depreciableCtl());
        // If the box still had its old state, trackValuesChanged would call depreciableChange,
        // which copies the box into the state and would overwrite the record's setting. The signal
        // is blocked because depreciableChange shows the percent controls without looking at the
        // track-values box.
        controls->depreciableCtl()->setChecked(m_state.isDepreciable());
    }
    m_form->setFormValues(values);
    m_form->errorLabel()->hide();
    const bool isNew = m_state.isNewItemRecord();
    m_form->titleLabel()->setText(isNew ? tr("Add a new Inventory Item")
                                        : tr("Edit Inventory Item"));
    m_form->documentsPane()->reloadData(m_state.documents());
    // Disabled directly, since unchecking a box that is already unchecked sends no signal and
    // foreignCurrencyClick would not run.
    controls->currencyCombo()->setEnabled(false);
    controls->foreignCurrencyCheck()->setChecked(false);
    controls->flagImageView()->clear();
    // Sets the visibility outright, as the track-values box sends no signal when the new item has
    // the same setting as the last.
    controls->showDepreciationControls(values.trackValues, m_state.isDepreciable());
    showTokens();

    // The state holds records while the popups work with positions. indexOf gives -1 for a record
    // that is not among the choices.
    ItemEditorForm::selectRecordIndex(m_form->locNamesPopup(),
                                      m_choices.locations.indexOf(m_state.newLocRow()));
    ItemEditorForm::selectRecordIndex(m_form->roomNamesPopup(),
                                      m_choices.rooms.indexOf(m_state.newRoomRow()));
    ItemEditorForm::selectRecordIndex(m_form->heirNamesPopup(),
                                      m_choices.heirs.indexOf(m_state.newHeirRow()));
    ItemEditorForm::selectRecordIndex(m_form->collectionNamesPopup(),
                                      m_choices.collections.indexOf(m_state.newCollectionRow()));
    // Called directly so that the colours are right even when the archived box did not change and
    // sent no signal.
    archiveChanged();
    showDates();
    // Save writes back only what differs from what the form shows now.
    m_state.setShownValues(m_form->formValues());
}

// Passes the state's tags to the field and then its tokens. The tokens are set only when they
// differ, so a field that is already right is not rewritten.
void ItemEditor::showTokens()
{
    TokenField *field = m_form->tokenField();
    field->setCategoryTags(m_state.tags().tokenObjectArray());
    if (field->objectValue() != m_state.tags().tokenFieldArray())
        field->setObjectValue(m_state.tags().tokenFieldArray());
}

void ItemEditor::showDates()
{
    m_form->valueControls()->showDates(m_state.purchaseTSB(), m_state.createTSB());
}

void ItemEditor::showError(const QString &text)
{
    m_form->errorLabel()->setText(text);
    m_form->errorLabel()->show();
}

// Runs in a fixed order: end the tag input, read the form, validate, write the record, then save.
// A validation error stops it before the record is touched. Clicks during a running save are
// ignored, so the record is not written a second time underneath it.
void ItemEditor::saveButtonClick()
{
    if (m_saving)
        return;
    m_form->errorLabel()->hide();
    // Text still being typed in the tag field becomes tokens with their tags before the
    // form is read, so that no typed tag is lost.
    m_form->tokenField()->endEditing();
    const ItemFormValues values = m_form->formValues();
    if (const std::optional<QString> error = m_state.validate(values)) {
        showError(*error);
        return;
    }
    // The record in memory changes here, before the save has succeeded. After a failure it
    // therefore holds the new values, which is what cancelButtonClick has to deal with.
    const std::shared_ptr<InventoryItem> item = m_state.writeItem(values);
    showTokens();
    // Set before the save starts, so that finishSave clears it afterwards even if the callback
    // were to run at once.
    m_saving = true;
    // The editor can be destroyed while the save runs. The QPointer turns null then, and the
    // callback does not touch a dead object.
    const QPointer<ItemEditor> self(this);
    // Worked out now and copied into the callback, because m_state goes away with the editor. They
    // are used only if the editor is gone when the save succeeds; a living editor takes its
    // notices from saveFinished.
    const QList<ItemEditorState::Notice> notices = ItemEditorState::noticesAfterSave(
        m_state.isNewItemRecord(), m_state.secondaryEdit(), m_state.orderKept());
    DataSaver::saveBehindOverlay(this, [self, item, notices](const std::optional<QString> &error) {
        if (self)
            self->finishSave(error, item);
        else if (!error)
            postNotices(notices, item);
    });
}

// Clears m_saving first, so Save and Cancel work again after a failure. The state hears of either
// outcome; an error is shown in the form and no notices are posted. On success the notices come
// last and use only the local list and the item.
void ItemEditor::finishSave(const std::optional<QString> &error,
                            const std::shared_ptr<InventoryItem> &item)
{
    m_saving = false;
    const QList<ItemEditorState::Notice> notices = m_state.saveFinished(error);
    if (error) {
        showError(*error);
        saveEnded(false);
        return;
    }
    saveEnded(true);
    postNotices(notices, item);
}

bool ItemEditor::hasUnsavedChanges() const
{
    // Text typed in the tag field is not a token yet, and is a change all the same.
    return m_state.isEdited(m_form->formValues()) ||
           !m_form->tokenField()->fieldEditor()->text().trimmed().isEmpty();
}

// The title as last set by setValues, in the user's language, so it tells a new item from an
// existing one.
QString ItemEditor::editorKind() const
{
    return m_form->titleLabel()->text();
}

// The name as it stands in the form now, including typing that is not saved yet.
QString ItemEditor::recordName() const
{
    return m_form->categoryNameCtl()->text();
}

// Ignored during a save, whose outcome is not known yet. A calendar pointer is null until its
// button has first been clicked. If EditGiveUp::run returns true, the method ends there and does
// not close the window itself.
void ItemEditor::cancelButtonClick()
{
    if (m_saving)
        return;
    for (ItemCalendarPopover *calendar : {m_calendarPopover, m_calendarPopoverCreate}) {
        if (calendar)
            calendar->close();
    }
    // The lists show again what the failed save had written over.
    if (EditGiveUp::run(*this, m_state.writesToGiveUp(),
                        [this] { postNotices(m_state.givenUp(true), m_state.assetRecord()); }))
        return;
    // Reached only when EditGiveUp::run returned false: the state is told so, and the window
    // closes without notices from here.
    m_state.givenUp(false);
    Popover::closeWindowContaining(this);
}

// Takes the field's tokens into the state and shows the state's version of them, so the two agree
// afterwards.
void ItemEditor::updateTagFieldValues()
{
    m_state.tags().updateTagFieldValues(m_form->tokenField()->objectValue());
    showTokens();
}

// The token field calls this through the listener set in loadView. The unnamed arguments are not
// used, so the integer behind the pointer keeps the value the caller gave it.
QStringList ItemEditor::completionsForSubstring(TokenField *field, const QString &substring, int,
                                                int *)
{
    return m_state.tags().completionsForSubstring(substring, field->objectValue());
}

QStringList ItemEditor::shouldAddObjects(TokenField *field, const QStringList &tokens, int)
{
    const QStringList accepted = m_state.tags().shouldAddObjects(tokens, field->objectValue());
    m_state.noteTypedTags();
    // Only the tags are refreshed here. The tokens go back to the field as the return value, so
    // the field is not rewritten while it is handling input.
    field->setCategoryTags(m_state.tags().tokenObjectArray());
    return accepted;
}

void ItemEditor::addTokenCLick()
{
    QComboBox *popup = m_form->tokenNamesPopup();
    // The index is negative when the popup is empty or nothing is chosen, and there is no tag to
    // add.
    if (popup->currentIndex() < 0)
        return;
    m_state.tags().addTokenFromPopup(popup->currentText(), m_form->tokenField()->objectValue());
    m_state.noteTypedTags();
    showTokens();
}

void ItemEditor::datButtonClick()
{
    // The popover is made at the first click and kept. The connection belongs inside this block:
    // made at every click, it would run dateSelected several times for one choice.
    if (!m_calendarPopover) {
        m_calendarPopover = new ItemCalendarPopover(this);
        connect(m_calendarPopover, &ItemCalendarPopover::dateSelected, this,
                &ItemEditor::dateSelected);
    }
    m_calendarPopover->showAt(m_form->valueControls()->datButton(), m_state.purchaseTSB().date());
}

void ItemEditor::createButtonClick()
{
    if (!m_calendarPopoverCreate) {
        m_calendarPopoverCreate = new ItemCalendarPopover(this);
        connect(m_calendarPopoverCreate, &ItemCalendarPopover::dateSelected, this,
                &ItemEditor::dateSelected);
    }
    m_calendarPopoverCreate->showAt(m_form->valueControls()->createButton(),
                                    m_state.createTSB().date());
}

// Serves both popovers and tells them apart by the calendar widget that sent the date. Each branch
// closes its popover and passes the chosen day with the present value to onDay. A calendar that
// belongs to neither changes nothing.
void ItemEditor::dateSelected(const QDate &date, QCalendarWidget *calendar)
{
    if (!calendar)
        return;
    if (m_calendarPopoverCreate && calendar == m_calendarPopoverCreate->calendarView()) {
        m_calendarPopoverCreate->close();
        m_state.setCreateTSB(DateUtilities::onDay(date, m_state.createTSB()));
    } else if (m_calendarPopover && calendar == m_calendarPopover->calendarView()) {
        m_calendarPopover->close();
        m_state.setPurchaseTSB(DateUtilities::onDay(date, m_state.purchaseTSB()));
    } else {
        return;
    }
    showDates();
}

// The selected rows are positions in the list as shown, so they are read before the state changes
// it, and the table is reloaded straight afterwards. The button is disabled by hand and does not
// depend on a selection signal from the reload.
void ItemEditor::assignDocClick()
{
    ItemDocumentsPane *pane = m_form->documentsPane();
    m_state.documents().assignDocuments(
        ItemDocumentsPane::selectedRows(pane->availableDocsTable()));
    pane->reloadData(m_state.documents());
    pane->assignDocumentButton()->setEnabled(false);
}

// The counterpart of assignDocClick, with rows from the assigned table and the same order of
// steps.
void ItemEditor::removeDocClick()
{
    ItemDocumentsPane *pane = m_form->documentsPane();
    m_state.documents().removeDocuments(ItemDocumentsPane::selectedRows(pane->assetDocsTable()));
    pane->reloadData(m_state.documents());
    pane->removeDocumentButton()->setEnabled(false);
}

void ItemEditor::foreignCurrencyClick()
{
    ItemValueControls *controls = m_form->valueControls();
    controls->currencyCombo()->setEnabled(controls->foreignCurrencyCheck()->isChecked());
}

void ItemEditor::currencyChange()
{
    ItemValueControls *controls = m_form->valueControls();
    const std::shared_ptr<Currency> currency = controls->selectedCurrency();
    // With no currency selected, the flag is left as it is.
    if (!currency)
        return;
    QLabel *flag = controls->flagImageView();
    // Currencies without artwork show no flag.
    flag->setPixmap(ImageCatalog::icon(currency->ImageName).pixmap(flag->size()));
}

// Turning tracking on shows the depreciable box and lets depreciableChange decide on the percent
// controls from it. Turning it off hides all three but leaves the box as it was, so the earlier
// choice is back when tracking is turned on again.
void ItemEditor::trackValuesChanged()
{
    ItemValueControls *controls = m_form->valueControls();
    if (controls->trackValues()->isChecked()) {
        controls->depreciableCtl()->show();
        depreciableChange();
    } else {
        controls->depLabel()->hide();
        controls->percentCtl()->hide();
        controls->depreciableCtl()->hide();
    }
}

void ItemEditor::depreciableChange()
{
    ItemValueControls *controls = m_form->valueControls();
    // The state is updated first, because the two lines below take the visibility from it.
    m_state.setDepreciable(controls->depreciableCtl()->isChecked());
    controls->depLabel()->setVisible(m_state.isDepreciable());
    controls->percentCtl()->setVisible(m_state.isDepreciable());
}

// Translates the popup's choice into a record for the state. A negative index means no record and
// is stored as null. The room, heir and collection slots work the same way on their own lists.
void ItemEditor::locationChange()
{
    const int index = ItemEditorForm::selectedRecordIndex(m_form->locNamesPopup());
    m_state.setNewLocRow(index >= 0 ? m_choices.locations.value(index) : nullptr);
}

void ItemEditor::roomChange()
{
    const int index = ItemEditorForm::selectedRecordIndex(m_form->roomNamesPopup());
    m_state.setNewRoomRow(index >= 0 ? m_choices.rooms.value(index) : nullptr);
}

void ItemEditor::heirChange()
{
    const int index = ItemEditorForm::selectedRecordIndex(m_form->heirNamesPopup());
    m_state.setNewHeirRow(index >= 0 ? m_choices.heirs.value(index) : nullptr);
}

void ItemEditor::collectionChange()
{
    const int index = ItemEditorForm::selectedRecordIndex(m_form->collectionNamesPopup());
    m_state.setNewCollectionRow(index >= 0 ? m_choices.collections.value(index) : nullptr);
}

// The normal colour is taken from the form and not from the label, whose own palette may still
// hold the red from before.
void ItemEditor::archiveChanged()
{
    const bool archived = m_form->archivedCtl()->isChecked();
    for (QLabel *label : {m_form->titleLabel(), m_form->nameLabel()}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, archived
                                                   ? QColor::fromRgbF(1.0, 0.23, 0.19)
                                                   : m_form->palette().color(QPalette::WindowText));
        label->setPalette(palette);
    }
}

QString ItemEditor::toCurrencyString(double value, const QString &format)
{
    return ItemNumberText::currencyText(value, format);
}

QString ItemEditor::trimWhitespace(const QString &text)
{
    return ItemEditorState::trimWhitespace(text);
}

// Puts the cursor into the name field when the editor appears, unless that field's policy refuses
// focus. The reason given is not a Tab, for which a QLineEdit would select its whole text and the
// next key would replace it.
void ItemEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_form->categoryNameCtl()->focusPolicy() != Qt::NoFocus)
        m_form->categoryNameCtl()->setFocus(Qt::OtherFocusReason);
}
