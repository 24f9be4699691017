#pragma once

#include "records/RecordTab.h"

class PolicyEditor;

// The insurance tab: the owner's policies, added and edited in PolicyEditor.
class InsuranceTab : public RecordTab
{
    Q_OBJECT
public:
    explicit InsuranceTab(QWidget *parent = nullptr);
    InsuranceTab(RecordTabScreen screen, QWidget *parent = nullptr);

    // The editor of the last opening, while it lives.
    PolicyEditor *editor() const;

protected:
    QWidget *makeEditor() override;
    void fillEditor(QWidget *editor, const RecordPtr &record) override;
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterDeleteSaved() override;
    void afterReload() override;
};
