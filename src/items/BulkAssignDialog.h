#pragma once

#include "items/ItemAssignment.h"
#include "model/UnsavedWrites.h"
#include "widgets/OpenEditor.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The dialog that assigns one location, room, collection, heir or packing list to many
// items at once, or moves documents to another item. The item screen keeps one and sets it
// up again before each showing. Cancel after a failed save takes the assignment back.
class BulkAssignDialog : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    using ItemPtr = ItemAssignment::ItemPtr;

    explicit BulkAssignDialog(QWidget *parent = nullptr);

    // Resets the choice and rebuilds the pop-up for the type.
    void setParams(ItemAssignment::Type assignType, const QList<ItemPtr> &inventoryItems,
                   const QString &object = QString());

    ItemAssignment::Type assignType() const { return m_assignment.assignType(); }
    const QList<ItemPtr> &selectedInventoryItems() const
    {
        return m_assignment.selectedInventoryItems();
    }
    // The identifier of the chosen record, null while none is chosen.
    QString chosenID() const { return m_chosenID; }

    void comboItemChange();
    void saveButtonClick();
    void cancelButtonClick();
    bool isSaving() const { return m_saving; }
    // A record is chosen and not yet assigned.
    bool hasUnsavedChanges() const override { return !m_chosenID.isEmpty(); }
    void discardChanges() override { cancelButtonClick(); }
    QString editorKind() const override;

    QLabel *titleLabel() const { return m_titleLabel; }
    QComboBox *comboPopup() const { return m_comboPopup; }
    QLabel *errorStrLabel() const { return m_errorStrLabel; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

signals:
    // The chosen record is assigned in the store; its save follows. The item screen brings its
    // list up to date on it, so that the save's notice tells that list it shows the change.
    void assigned();

protected:
    void pressSave() override { saveButtonClick(); }
    bool isSaveRunning() const override { return m_saving; }

private:
    void loadView();
    void showError(const QString &text);
    void closeWindow();

    ItemAssignment m_assignment;
    UnsavedWrites m_unsaved;
    QString m_chosenID;
    bool m_saving = false;
    QLabel *m_titleLabel;
    QComboBox *m_comboPopup;
    QLabel *m_errorStrLabel;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
};
