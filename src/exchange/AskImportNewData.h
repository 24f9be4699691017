#pragma once

#include "widgets/ConfirmationDialog.h"

// The question before merging the new records of a backup; OK posts "ImportNewROVEDData" and
// closes the popover.
class AskImportNewData : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit AskImportNewData(QWidget *parent = nullptr);

    QLabel *titleCtl() const { return titleLabel(); }
    QLabel *messageCtl() const { return descriptionLabel(); }

    // Nothing to change: the merge has one question only.
    void changeWarningType(bool) {}
    void okActionClick() { okButtonClick(); }
    void cancelActionClick() { cancelButtonClick(); }

protected:
    void confirm() override;
};
