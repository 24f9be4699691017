#pragma once

#include "items/ItemEditorChoices.h"
#include "items/ItemEditorState.h"
#include "widgets/OpenEditor.h"
#include "widgets/TokenFieldListener.h"

#include <QDate>
#include <QWidget>

#include <memory>

class ItemCalendarPopover;
class ItemEditorForm;
class QCalendarWidget;

// The item editor: adds an inventory item or edits one. An opener makes a new editor, sets
// assetRecord (null to add an item) and secondaryEdit, shows it in a Popover whose
// will-show block calls setValues(), and closes that popover itself when the editor posts
// "NewInventoryRecordSave" or "AssetCategorySave": the editor never closes itself after a
// save. Cancel takes back what the edit created and closes the popover's window.
class ItemEditor : public QWidget, public TokenFieldListener, public OpenEditor
{
    Q_OBJECT
public:
    explicit ItemEditor(QWidget *parent = nullptr);
    ~ItemEditor() override;

    std::shared_ptr<InventoryItem> assetRecord() const { return m_state.assetRecord(); }
    void setAssetRecord(const std::shared_ptr<InventoryItem> &item);
    bool secondaryEdit() const { return m_state.secondaryEdit(); }
    void setSecondaryEdit(bool secondary) { m_state.setSecondaryEdit(secondary); }
    // The identifier of the item last saved; openers select that item.
    QString editedItemInventoryItemID() const { return m_state.editedItemInventoryItemID(); }

    // Fills the form from assetRecord, or prepares it for a new item.
    void setValues();

    void saveButtonClick();
    void cancelButtonClick();
    void updateTagFieldValues();
    // True from Save until its background save has ended.
    bool isSaving() const { return m_saving; }
    bool hasUnsavedChanges() const override;
    void discardChanges() override { cancelButtonClick(); }
    QString editorKind() const override;
    QString recordName() const override;

    void addTokenCLick();
    void datButtonClick();
    void createButtonClick();
    void dateSelected(const QDate &date, QCalendarWidget *calendar);
    void assignDocClick();
    void removeDocClick();
    void foreignCurrencyClick();
    void currencyChange();
    void trackValuesChanged();
    void depreciableChange();
    void locationChange();
    void roomChange();
    void heirChange();
    void collectionChange();
    void archiveChanged();

    static QString toCurrencyString(double value, const QString &format = QString());
    static QString trimWhitespace(const QString &text);

    // The controls, for openers that place the popover and for tests.
    ItemEditorForm *form() const { return m_form; }
    const ItemEditorState &state() const { return m_state; }
    // The date pickers, made on the first click of their buttons.
    ItemCalendarPopover *calendarPopover() const { return m_calendarPopover; }
    ItemCalendarPopover *calendarPopoverCreate() const { return m_calendarPopoverCreate; }

    // The tag field's owner.
    QStringList completionsForSubstring(TokenField *field, const QString &substring, int tokenIndex,
                                        int *selectedIndex) override;
    QStringList shouldAddObjects(TokenField *field, const QStringList &tokens, int index) override;

protected:
    void showEvent(QShowEvent *event) override;
    void pressSave() override { saveButtonClick(); }
    bool isSaveRunning() const override { return m_saving; }

private:
    void loadView();
    void connectControls();
    void showError(const QString &text);
    void finishSave(const std::optional<QString> &error,
                    const std::shared_ptr<InventoryItem> &item);
    void showTokens();
    void showDates();

    ItemEditorState m_state;
    ItemEditorChoices m_choices;
    ItemEditorForm *m_form;
    ItemCalendarPopover *m_calendarPopover = nullptr;
    ItemCalendarPopover *m_calendarPopoverCreate = nullptr;
    bool m_saving = false;
};
