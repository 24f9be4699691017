/*
 * Declares the widget that carries an item's values between the screen and the editing state.
 * Choices go in through setChoices(), an item's values through setFormValues(), and formValues()
 * gathers what the controls hold into one ItemFormValues, the structure ItemEditorState validates
 * and writes to the item. Group popups translate between their entries and positions in the
 * choices' lists. The accessors hand out the controls themselves for work on a single one.
 */
#pragma once

#include "items/ItemEditorChoices.h"
#include "items/ItemFormValues.h"
#include "widgets/TextFields.h"

#include <QWidget>

// Forward declarations are enough here because the form only stores and returns pointers. Code
// that calls into one of these widgets has to include its header itself.
class ItemDocumentsPane;
class ItemValueControls;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TokenField;

// The controls of the item editor, laid out in tabs under the title and the name: what the
// editor fills in and reads back. It holds no logic of its own.
class ItemEditorForm : public QWidget
{
    Q_OBJECT
public:
    explicit ItemEditorForm(QWidget *parent = nullptr);

    // Fills the popups, the condition list and the captions from the store's choices.
    void setChoices(const ItemEditorChoices &choices);
    // ItemEditorState compares these texts exactly with the ones it remembered, so an untouched
    // field has to read back as it was filled. If "5" came back as "5.0", the quantity would count
    // as edited and be parsed and written again.
    ItemFormValues formValues() const;
    void setFormValues(const ItemFormValues &values);
    // Group popups carry the position of their record in the choices' list; the first
    // entry ("undefined") carries none. -1 selects, and answers, that entry.
    static void selectRecordIndex(QComboBox *popup, int recordIndex);
    // The answer indexes the choices' list, not the popup's rows: "undefined" takes row 0, so
    // record 0 cannot stand there. Test for -1 before using it as an index.
    static int selectedRecordIndex(const QComboBox *popup);

    // These accessors are const for the pointer only, so a caller can still change the control
    // behind it.
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QLineEdit *categoryNameCtl() const { return m_categoryNameCtl; }
    MultiLineField *categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit *serialNumber() const { return m_serialNumber; }
    MultiLineField *notes() const { return m_notes; }
    // Holds text, not a number: ItemEditorState parses it on validation, and refuses an edited
    // text that does not read as a whole number from 0 up to its maximum.
    QLineEdit *quantity() const { return m_quantity; }
    QLineEdit *weight() const { return m_weight; }
    QLabel *weightUnitLabel() const { return m_weightUnitLabel; }
    QComboBox *conditionCombo() const { return m_conditionCombo; }
    QLineEdit *model() const { return m_model; }
    QLineEdit *make() const { return m_make; }
    QLineEdit *yearMade() const { return m_yearMade; }
    MultiLineField *propAddress() const { return m_propAddress; }
    QLineEdit *zillowID() const { return m_zillowID; }
    QLineEdit *zillowURL() const { return m_zillowURL; }
    QLineEdit *propertyManager() const { return m_propertyManager; }
    QLineEdit *floorArea() const { return m_floorArea; }
    QLineEdit *lotArea() const { return m_lotArea; }
    // The index is not checked here or in customField(); it has to be 0 to 3.
    QLabel *fieldName(int index) const { return m_fieldNames[index]; }
    QLineEdit *customField(int index) const { return m_customFields[index]; }
    QLineEdit *warrantyIssuer() const { return m_warrantyIssuer; }
    QLineEdit *warrantyContract() const { return m_warrantyContract; }
    QLineEdit *warrantyTerm() const { return m_warrantyTerm; }
    QCheckBox *archivedCtl() const { return m_archivedCtl; }
    // ItemEditorState writes the location, room, heir and collection from record pointers of its
    // own, not from ItemFormValues, so a choice in these popups reaches the item only through such
    // a record.
    QComboBox *locNamesPopup() const { return m_locNamesPopup; }
    QComboBox *roomNamesPopup() const { return m_roomNamesPopup; }
    QComboBox *heirNamesPopup() const { return m_heirNamesPopup; }
    QComboBox *collectionNamesPopup() const { return m_collectionNamesPopup; }
    TokenField *tokenField() const { return m_tokenField; }
    QComboBox *tokenNamesPopup() const { return m_tokenNamesPopup; }
    QToolButton *addTokenButton() const { return m_addTokenButton; }
    ItemValueControls *valueControls() const { return m_valueControls; }
    ItemDocumentsPane *documentsPane() const { return m_documentsPane; }
    QTabWidget *tabView() const { return m_tabView; }
    QWidget *documentsTab() const;
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    QWidget *buildGeneralTab();
    QWidget *buildWarrantyTab();
    QWidget *buildPropertyTab();
    QWidget *buildCustomTab();
    // T is deduced for each list because a QList of shared pointers to a derived record does not
    // convert to a QList of shared pointers to its base.
    template <typename T>
    static void fillGroupPopup(QComboBox *popup, const QString &undefined,
                               const QList<std::shared_ptr<T>> &records);
    QLineEdit *lineEdit(const QString &name);
    MultiLineField *multiLine(const QString &name);

    // None of these pointers has an initializer, so the constructor has to set every one before an
    // accessor is used.
    QLabel *m_titleLabel;
    QLabel *m_nameLabel;
    QLabel *m_errorLabel;
    QLineEdit *m_categoryNameCtl;
    MultiLineField *m_categoryDescCtl;
    QLineEdit *m_serialNumber;
    MultiLineField *m_notes;
    QLineEdit *m_quantity;
    QLineEdit *m_weight;
    QLabel *m_weightUnitLabel;
    QComboBox *m_conditionCombo;
    QLineEdit *m_model;
    QLineEdit *m_make;
    QLineEdit *m_yearMade;
    MultiLineField *m_propAddress;
    QLineEdit *m_zillowID;
    QLineEdit *m_zillowURL;
    QLineEdit *m_propertyManager;
    QLineEdit *m_floorArea;
    QLineEdit *m_lotArea;
    // Four entries, as many as the values customA to customD. ItemEditorState reads A and B as
    // decimal numbers and stores C and D as text.
    QLabel *m_fieldNames[4];
    QLineEdit *m_customFields[4];
    QLineEdit *m_warrantyIssuer;
    QLineEdit *m_warrantyContract;
    QLineEdit *m_warrantyTerm;
    QCheckBox *m_archivedCtl;
    QComboBox *m_locNamesPopup;
    QComboBox *m_roomNamesPopup;
    QComboBox *m_heirNamesPopup;
    QComboBox *m_collectionNamesPopup;
    TokenField *m_tokenField;
    QComboBox *m_tokenNamesPopup;
    QToolButton *m_addTokenButton;
    ItemValueControls *m_valueControls;
    ItemDocumentsPane *m_documentsPane;
    QTabWidget *m_tabView;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
};
