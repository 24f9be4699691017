/*
 * Builds the controls of the item editor, lays them out as a head with name and description, six
 * tabs and a row of buttons, and carries values between them and a plain struct. The constructor
 * creates the controls first and then places them tab by tab. After that setChoices fills the
 * popups and captions, while setFormValues and formValues write and read the text fields, check
 * boxes and tags. The record popups go a separate way, by the index of a record in the list they
 * were filled from. No number is parsed here.
 */
#include "items/ItemEditorForm.h"

#include "items/ItemDetailTexts.h"
#include "items/ItemDocumentsPane.h"
#include "items/ItemValueControls.h"
#include "widgets/FormBuddy.h"
#include "widgets/TextFields.h"
#include "widgets/TokenField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// With a parent the layout is installed on that widget at once; without one it has to be added to
// another layout, which then owns it. The growth policy is set because its default depends on the
// platform's style, and some styles keep fields at their preferred width.
QFormLayout *formLayout(QWidget *parent = nullptr)
{
    auto *form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return form;
}

} // namespace

// The initializers create the controls as children of the form, so the build methods called below
// find them ready and only place them; a control laid out on a tab page becomes a child of that
// page. Members are initialized in the order the class declares them, whatever the order written
// here.
ItemEditorForm::ItemEditorForm(QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(this)), m_nameLabel(new QLabel(tr("Name:"), this)),
      m_errorLabel(new QLabel(this)),
      m_categoryNameCtl(lineEdit(QStringLiteral("categoryNameCtl"))),
      m_categoryDescCtl(multiLine(QStringLiteral("categoryDescCtl"))),
      m_serialNumber(lineEdit(QStringLiteral("serialNumber"))),
      m_notes(multiLine(QStringLiteral("notes"))), m_quantity(lineEdit(QStringLiteral("quantity"))),
      m_weight(lineEdit(QStringLiteral("weight"))), m_weightUnitLabel(new QLabel(this)),
      m_conditionCombo(new QComboBox(this)), m_model(lineEdit(QStringLiteral("model"))),
      m_make(lineEdit(QStringLiteral("make"))), m_yearMade(lineEdit(QStringLiteral("yearMade"))),
      m_propAddress(multiLine(QStringLiteral("propAddress"))),
      m_zillowID(lineEdit(QStringLiteral("zillowID"))),
      m_zillowURL(lineEdit(QStringLiteral("zillowURL"))),
      m_propertyManager(lineEdit(QStringLiteral("propertyManager"))),
      m_floorArea(lineEdit(QStringLiteral("floorArea"))),
      m_lotArea(lineEdit(QStringLiteral("lotArea"))), m_fieldNames{new QLabel(this),
                                                                   new QLabel(this),
                                                                   new QLabel(this),
                                                                   new QLabel(this)},
      m_customFields{lineEdit(QStringLiteral("aField")), lineEdit(QStringLiteral("bField")),
                     lineEdit(QStringLiteral("cField")), lineEdit(QStringLiteral("dField"))},
      m_warrantyIssuer(lineEdit(QStringLiteral("warrantyIssuer"))),
      m_warrantyContract(lineEdit(QStringLiteral("warrantyContract"))),
      m_warrantyTerm(lineEdit(QStringLiteral("warrantyTerm"))),
      m_archivedCtl(new QCheckBox(tr("Archived"), this)), m_locNamesPopup(new QComboBox(this)),
      m_roomNamesPopup(new QComboBox(this)), m_heirNamesPopup(new QComboBox(this)),
      m_collectionNamesPopup(new QComboBox(this)), m_tokenField(new TokenField(this)),
      m_tokenNamesPopup(new QComboBox(this)), m_addTokenButton(new QToolButton(this)),
      m_valueControls(new ItemValueControls(this)), m_documentsPane(new ItemDocumentsPane(this)),
      m_tabView(new QTabWidget(this)), m_saveButton(new QPushButton(tr("Save"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    // A 12 point font becomes 15 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    m_titleLabel->setFont(titleFont);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: #d0302b; font-weight: bold;"));
    // A hidden widget takes no room in the layout, so the form has no gap here until an error is
    // shown.
    m_errorLabel->hide();
    m_conditionCombo->setObjectName(QStringLiteral("conditionCombo"));
    m_conditionCombo->setEditable(true);
    // Without this, Enter would add the typed text to the popup's entries. A condition of the
    // user's own stays in the edit text only, where formValues reads it.
    m_conditionCombo->setInsertPolicy(QComboBox::NoInsert);
    m_archivedCtl->setObjectName(QStringLiteral("archivedCtl"));
    m_locNamesPopup->setObjectName(QStringLiteral("locNamesPopup"));
    m_roomNamesPopup->setObjectName(QStringLiteral("roomNamesPopup"));
    m_heirNamesPopup->setObjectName(QStringLiteral("heirNamesPopup"));
    m_collectionNamesPopup->setObjectName(QStringLiteral("collectionNamesPopup"));
    m_tokenField->setObjectName(QStringLiteral("tokenField"));
    m_tokenNamesPopup->setObjectName(QStringLiteral("tokenNamesPopup"));
    m_addTokenButton->setObjectName(QStringLiteral("addTokenButton"));
    m_addTokenButton->setText(QStringLiteral("+"));
    m_addTokenButton->setToolTip(tr("Add the chosen tag"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_tabView->setObjectName(QStringLiteral("tabView"));

    // The combo has an inner line edit only once it is editable, so this must come after
    // setEditable(true).
    TextFields::uncap(m_conditionCombo->lineEdit());
    // Number fields take any text: Save reads them as typed and says so when one does not
    // read. A Qt validator would drop keys as they are typed and change numbers on its own.

    m_tabView->setAccessibleName(tr("Item fields"));
    m_tabView->addTab(buildGeneralTab(), tr("General"));
    // The doubled ampersand shows as a single one; alone it would turn the next character into a
    // keyboard shortcut. This page and the documents pane are complete widgets of their own, so
    // they need no build method.
    m_tabView->addTab(m_valueControls, tr("Purchase && Value"));
    m_tabView->addTab(buildWarrantyTab(), tr("Warranty"));
    m_tabView->addTab(buildPropertyTab(), tr("Property"));
    m_tabView->addTab(buildCustomTab(), tr("Custom Fields"));
    m_tabView->addTab(m_documentsPane, tr("Documents"));

    auto *head = formLayout();
    head->addRow(m_nameLabel, m_categoryNameCtl);
    // addRow links a label to its field only when it makes the label itself from a text. This one
    // is passed in ready-made, so the link is set by hand.
    m_nameLabel->setBuddy(m_categoryNameCtl);
    head->addRow(tr("Description:"), m_categoryDescCtl);

    // Made last, the buttons come after every field on Tab, in the desktop's order.
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_saveButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    m_saveButton->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_titleLabel);
    layout->addLayout(head);
    // The stretch gives the tabs the spare height when the editor grows.
    layout->addWidget(m_tabView, 1);
    layout->addWidget(m_errorLabel);
    layout->addWidget(buttons);

    // The name comes first when the editor opens and on Tab from the last control; the tabs
    // stand above their pages, so they come before the pages' fields.
    setTabOrder(m_categoryNameCtl, m_categoryDescCtl);
    // Each call puts its second widget right after its first, so the chain has to be built from
    // the front: this call starts where the one before ended.
    setTabOrder(m_categoryDescCtl, m_tabView->tabBar());
}

// Runs inside the constructor's initializer list, where the QWidget base is ready but other
// members may not be. It may use the form as a parent, but must not touch a member field. The same
// holds for multiLine.
QLineEdit *ItemEditorForm::lineEdit(const QString &name)
{
    return TextFields::lineEdit(this, name);
}

MultiLineField *ItemEditorForm::multiLine(const QString &name)
{
    auto *field = new MultiLineField(this);
    field->setObjectName(name);
    return field;
}

// Two columns of short fields stand side by side, with tags and notes below them over the full
// width. The page is made without a parent and belongs to the tab widget once the constructor adds
// it; the other build methods do the same.
QWidget *ItemEditorForm::buildGeneralTab()
{
    auto *tab = new QWidget;
    auto *left = formLayout();
    left->addRow(tr("Serial number:"), m_serialNumber);
    left->addRow(tr("Make:"), m_make);
    left->addRow(tr("Model:"), m_model);
    left->addRow(tr("Year made:"), m_yearMade);
    left->addRow(tr("Condition:"), m_conditionCombo);
    left->addRow(tr("Quantity:"), m_quantity);
    auto *weightRow = new QHBoxLayout;
    weightRow->addWidget(m_weight, 1);
    weightRow->addWidget(m_weightUnitLabel);
    left->addRow(tr("Weight:"), weightRow);
    // A row whose field is a layout gets a label without a buddy, so the weight field is named as
    // the one the label belongs to.
    setRowBuddy(left, weightRow, m_weight);

    auto *right = formLayout();
    right->addRow(tr("Location:"), m_locNamesPopup);
    right->addRow(tr("Room:"), m_roomNamesPopup);
    right->addRow(tr("Collection:"), m_collectionNamesPopup);
    right->addRow(tr("Heir:"), m_heirNamesPopup);
    // The empty label keeps the check box in the field column, in line with the popups above;
    // addRow with the box alone would span both columns.
    right->addRow(QString(), m_archivedCtl);

    auto *tagChooser = new QHBoxLayout;
    tagChooser->addWidget(m_tokenNamesPopup, 1);
    tagChooser->addWidget(m_addTokenButton);
    auto *bottom = formLayout();
    bottom->addRow(tr("Tags:"), m_tokenField);
    // The keys go to the field inside the token field, which the label does not reach.
    m_tokenField->fieldEditor()->setAccessibleName(tr("Tags"));
    bottom->addRow(QString(), tagChooser);
    bottom->addRow(tr("Notes:"), m_notes);

    auto *grid = new QGridLayout(tab);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    // Row 1, column 0, one row high and two columns wide.
    grid->addLayout(bottom, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Row 2 holds nothing. It takes the spare height, so the fields stay together at the top.
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget *ItemEditorForm::buildWarrantyTab()
{
    auto *tab = new QWidget;
    auto *form = formLayout(tab);
    form->addRow(tr("Issued by:"), m_warrantyIssuer);
    form->addRow(tr("Contract:"), m_warrantyContract);
    form->addRow(tr("Term (months):"), m_warrantyTerm);
    return tab;
}

QWidget *ItemEditorForm::buildPropertyTab()
{
    auto *tab = new QWidget;
    auto *form = formLayout(tab);
    form->addRow(tr("Address:"), m_propAddress);
    form->addRow(tr("Property ID:"), m_zillowID);
    form->addRow(tr("Property URL:"), m_zillowURL);
    form->addRow(tr("Manager:"), m_propertyManager);
    form->addRow(tr("Floor area:"), m_floorArea);
    form->addRow(tr("Lot area:"), m_lotArea);
    return tab;
}

QWidget *ItemEditorForm::buildCustomTab()
{
    auto *tab = new QWidget;
    auto *form = formLayout(tab);
    for (int i = 0; i < 4; ++i) {
        // The labels are still empty here: setChoices sets their texts later and then renames the
        // fields to match. The accessible name is set by hand because a label passed in ready-made
        // is not linked to its field.
        form->addRow(m_fieldNames[i], m_customFields[i]);
        m_customFields[i]->setAccessibleName(ItemDetailTexts::customFieldName(QString(), i));
    }
    return tab;
}

QWidget *ItemEditorForm::documentsTab() const
{
    return m_documentsPane;
}

// Puts the undefined entry first, without data, and gives each record's entry the record's index
// as data. The record at index 2 thus stands at row 3 with data 2. The data, not the row, is what
// selectRecordIndex and selectedRecordIndex go by. The list must hold no null pointers, since each
// record's name is read.
template <typename T>
void ItemEditorForm::fillGroupPopup(QComboBox *popup, const QString &undefined,
                                    const QList<std::shared_ptr<T>> &records)
{
    popup->clear();
    popup->addItem(undefined);
    for (int i = 0; i < records.size(); ++i)
        popup->addItem(records.at(i)->name.toString(), i);
}

// Refills all that depends on the store. Call it before setFormValues and selectRecordIndex,
// because it empties the tags and the condition text and puts the record popups back on their
// undefined entry. The indexes in those popups are valid only for the lists passed here, so a
// caller must look records up in the same lists, in the same order.
void ItemEditorForm::setChoices(const ItemEditorChoices &choices)
{
    m_tokenNamesPopup->clear();
    m_tokenNamesPopup->addItems(choices.tagNames);
    m_tokenField->setObjectValue({});

    fillGroupPopup(m_locNamesPopup, tr(" - location undefined -"), choices.locations);
    fillGroupPopup(m_roomNamesPopup, tr(" - room undefined -"), choices.rooms);
    fillGroupPopup(m_heirNamesPopup, tr(" - heir undefined -"), choices.heirs);
    fillGroupPopup(m_collectionNamesPopup, tr(" - collection undefined -"), choices.collections);

    m_conditionCombo->clear();
    m_conditionCombo->addItems(choices.conditions);
    // Adding entries to an empty combo selects the first and copies it into the edit text.
    // Clearing the text keeps a new item from starting with a condition nobody chose.
    m_conditionCombo->setEditText(QString());

    m_valueControls->setCurrencies(choices.currencies, choices.supportsForeignCurrencies);
    for (int i = 0; i < 4; ++i) {
        // value(i) gives an empty text when there are fewer than four labels, where at(i) would
        // need the entry to exist.
        m_fieldNames[i]->setText(choices.customLabels.value(i));
        m_customFields[i]->setAccessibleName(
            ItemDetailTexts::customFieldName(choices.customLabels.value(i), i));
    }
    m_weightUnitLabel->setText(choices.weightUnit);
}

// A negative index selects the undefined entry at row 0. For index 2 findData returns row 3; for
// an index the popup does not hold it returns -1, which also ends at row 0. So the popup always
// has an entry selected, unless it is empty.
void ItemEditorForm::selectRecordIndex(QComboBox *popup, int recordIndex)
{
    const int entry = recordIndex >= 0 ? popup->findData(recordIndex) : 0;
    popup->setCurrentIndex(entry >= 0 ? entry : 0);
}

// The reverse of selectRecordIndex: the undefined entry carries no data and gives -1, as does an
// empty popup, and the entry at row 3 gives 2. Check for -1 before using the result as a list
// index.
int ItemEditorForm::selectedRecordIndex(const QComboBox *popup)
{
    const QVariant data = popup->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// Takes a snapshot of the controls with the texts unparsed, so an unreadable number is still there
// for the caller to report. The chosen location, room, heir and collection are not in it; they are
// read through selectedRecordIndex. A field added here needs its counterpart in setFormValues, or
// its value would not survive being written and read back.
ItemFormValues ItemEditorForm::formValues() const
{
    ItemFormValues v;
    v.name = m_categoryNameCtl->text();
    v.desc = m_categoryDescCtl->text();
    v.serialNumber = m_serialNumber->text();
    v.notes = m_notes->text();
    v.quantity = m_quantity->text();
    v.weight = m_weight->text();
    // For an editable combo this is the edit text, so a typed condition counts even when no entry
    // matches it.
    v.condition = m_conditionCombo->currentText();
    v.model = m_model->text();
    v.make = m_make->text();
    v.yearMade = m_yearMade->text();
    v.propertyAddress = m_propAddress->text();
    v.zillowID = m_zillowID->text();
    v.zillowURL = m_zillowURL->text();
    v.propertyManager = m_propertyManager->text();
    v.floorArea = m_floorArea->text();
    v.lotArea = m_lotArea->text();
    v.customA = m_customFields[0]->text();
    v.customB = m_customFields[1]->text();
    v.customC = m_customFields[2]->text();
    v.customD = m_customFields[3]->text();
    v.warrantyIssuer = m_warrantyIssuer->text();
    v.warrantyContract = m_warrantyContract->text();
    v.warrantyTerm = m_warrantyTerm->text();
    v.purchasedFrom = m_valueControls->purchasedFrom()->text();
    v.purchasePrice = m_valueControls->purchasePriceCtl()->text();
    // The replacement cost lives in the control named purchaseCostCtl, and the purchase price in
    // purchasePriceCtl. setFormValues uses the same pairing.
    v.replacementCost = m_valueControls->purchaseCostCtl()->text();
    v.depreciationPercent = m_valueControls->percentCtl()->text();
    v.trackValues = m_valueControls->trackValues()->isChecked();
    v.archived = m_archivedCtl->isChecked();
    v.tags = m_tokenField->objectValue();
    return v;
}

// Writes every field of the struct, so one left at its default empties its control instead of
// keeping the old content. The record popups are not touched.
void ItemEditorForm::setFormValues(const ItemFormValues &v)
{
    m_categoryNameCtl->setText(v.name);
    m_categoryDescCtl->setText(v.desc);
    m_serialNumber->setText(v.serialNumber);
    m_notes->setText(v.notes);
    m_quantity->setText(v.quantity);
    m_weight->setText(v.weight);
    // Sets the text without looking for an entry, so a condition that is not in the list can be
    // shown too. The combo's current index does not follow, so it says nothing about the
    // condition.
    m_conditionCombo->setEditText(v.condition);
    m_model->setText(v.model);
    m_make->setText(v.make);
    m_yearMade->setText(v.yearMade);
    m_propAddress->setText(v.propertyAddress);
    m_zillowID->setText(v.zillowID);
    m_zillowURL->setText(v.zillowURL);
    m_propertyManager->setText(v.propertyManager);
    m_floorArea->setText(v.floorArea);
    m_lotArea->setText(v.lotArea);
    m_customFields[0]->setText(v.customA);
    m_customFields[1]->setText(v.customB);
    m_customFields[2]->setText(v.customC);
    m_customFields[3]->setText(v.customD);
    m_warrantyIssuer->setText(v.warrantyIssuer);
    m_warrantyContract->setText(v.warrantyContract);
    m_warrantyTerm->setText(v.warrantyTerm);
    m_valueControls->purchasedFrom()->setText(v.purchasedFrom);
    m_valueControls->purchasePriceCtl()->setText(v.purchasePrice);
    m_valueControls->purchaseCostCtl()->setText(v.replacementCost);
    m_valueControls->percentCtl()->setText(v.depreciationPercent);
    m_valueControls->trackValues()->setChecked(v.trackValues);
    // setChecked sends toggled when the state changes, though not clicked, so a handler on toggled
    // also runs while the form is being filled.
    m_archivedCtl->setChecked(v.archived);
    m_tokenField->setObjectValue(v.tags);
}
