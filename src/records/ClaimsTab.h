#pragma once

#include "records/RecordTab.h"

class ClaimEditor;

// The claims tab: the owner's claims, added and edited in ClaimEditor.
class ClaimsTab : public RecordTab
{
    Q_OBJECT
public:
    explicit ClaimsTab(QWidget *parent = nullptr);
    ClaimsTab(RecordTabScreen screen, QWidget *parent = nullptr);

    // The editor of the last opening, while it lives.
    ClaimEditor *editor() const;

protected:
    QWidget *makeEditor() override;
    void fillEditor(QWidget *editor, const RecordPtr &record) override;
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterReload() override;

private:
    RecordTabScreen m_screen;
};
