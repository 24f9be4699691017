#pragma once

#include "records/RecordTab.h"

// The loans tab: the owner's loans, with hide-returned and the return command. The loan
// editor comes with the loan Parts.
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

protected:
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterDeleteSaved() override;
    void afterReload() override;

private:
    QAction *m_returnMenuEntry = nullptr;
};
