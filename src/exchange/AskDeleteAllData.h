#pragma once

#include "widgets/ConfirmationDialog.h"

// The question before deleting all data, or, once changeWarningType(true) has been called,
// before restoring all data from a backup. OK posts "DeleteAllROVEDData" or
// "RestoreAllROVEDData" and closes the popover.
class AskDeleteAllData : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit AskDeleteAllData(QWidget *parent = nullptr);

    QLabel *titleCtl() const { return titleLabel(); }
    QLabel *messageCtl() const { return descriptionLabel(); }
    bool showRestoreWarning() const { return m_showRestoreWarning; }

    // true turns the dialog into the restore question; false leaves it as it is.
    void changeWarningType(bool restore);
    void okActionClick() { okButtonClick(); }
    void cancelActionClick() { cancelButtonClick(); }

protected:
    void confirm() override;

private:
    bool m_showRestoreWarning = false;
};
