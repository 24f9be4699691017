#pragma once

#include "records/RecordTab.h"

class LoanEditor;

// The loans tab: the owner's loans, with hide-returned and the return command; loans are
// added and edited in LoanEditor.
class LoansTab : public RecordTab
{
    Q_OBJECT
public:
    explicit LoansTab(QWidget *parent = nullptr);

    QAction *loanEditMenu() const { return m_editMenuEntry; }
    QAction *loanDeleteMenu() const { return m_deleteMenuEntry; }
    QAction *loanReturnMenu() const { return m_returnMenuEntry; }

    // YES disables the three context-menu commands, NO enables them.
    void disableLoanMenuCommands(bool disable);
    void menuWillOpen() override;
    // Marks the loan a command means as returned and saves.
    void returnLoanMenuHandler();
    // The editor of the last opening, while it lives.
    LoanEditor *editor() const;

protected:
    QWidget *makeEditor() override;
    void fillEditor(QWidget *editor, const RecordPtr &record) override;
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterDeleteSaved() override;
    void afterReload() override;

private:
    QAction *m_returnMenuEntry = nullptr;
};
