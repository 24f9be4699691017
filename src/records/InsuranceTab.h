#pragma once

#include "records/RecordTab.h"

// The insurance tab: the owner's policies. The policy editor comes with the policy Parts.
class InsuranceTab : public RecordTab
{
    Q_OBJECT
public:
    explicit InsuranceTab(QWidget *parent = nullptr);

protected:
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterDeleteSaved() override;
    void afterReload() override;
};
