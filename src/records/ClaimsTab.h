#pragma once

#include "records/RecordTab.h"

// The claims tab: the owner's claims. The claim editor comes with the claim Parts.
class ClaimsTab : public RecordTab
{
    Q_OBJECT
public:
    explicit ClaimsTab(QWidget *parent = nullptr);

protected:
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterReload() override;
};
