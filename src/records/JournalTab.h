#pragma once

#include "records/RecordTab.h"

class JournalEntryEditor;

// The journal tab: the owner's journal entries with the total of their amounts below them.
class JournalTab : public RecordTab
{
    Q_OBJECT
public:
    explicit JournalTab(QWidget *parent = nullptr);

    QLabel *totalJournalAmountPaid() const { return m_total; }
    // The editor of the last opening, while it lives.
    JournalEntryEditor *editor() const;

protected:
    QWidget *makeEditor() override;
    void fillEditor(QWidget *editor, const RecordPtr &record) override;
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterReload() override;

private:
    QLabel *m_total = nullptr;
};
