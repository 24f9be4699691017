/*
 * Fits the shared record tab to loans: loanSpec() hands the base its keys, titles and
 * notifications, and the overrides supply the editor, the delete dialog and the removal. Records
 * arrive as RecordPtr, so the overrides that take one cast it to Loan before using it. The tab
 * adds one context-menu command of its own, which flags the selected loan as returned, repaints
 * the table and saves. Whether the menu entries are enabled is decided again on a selection
 * change, after a reload and when the menu opens.
 */
#include "records/LoansTab.h"

#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/LoanCell.h"
#include "records/LoanEditor.h"
#include "records/RecordTableModel.h"
#include "widgets/DeleteLoanDialog.h"
#include "widgets/TableView.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QtDebug>

namespace {

RecordTabSpec loanSpec()
{
    RecordTabSpec spec;
    spec.kind = QStringLiteral("loan");
    spec.sortKeyDefaultsKey = QStringLiteral("sortLoanBy");
    spec.directionKey = QStringLiteral("InventoryViewController_loansSortOrderKey");
    spec.searchAllKey = QStringLiteral("InventoryViewController_loansSearchAllKey");
    spec.hideReturnedKey = QStringLiteral("InventoryViewController_loansHideReturnedKey");
    spec.sortMenuTitles = {LoansTab::tr("Name"), LoansTab::tr("Date")};
    spec.markSortMenuAtSetUp = false;
    spec.listName = LoansTab::tr("Loans");
    spec.searchName = LoansTab::tr("Search loans");
    spec.addToolTip = LoansTab::tr("Add a new loan record");
    spec.editToolTip = LoansTab::tr("Edit selected loan record");
    spec.deleteToolTip = LoansTab::tr("Delete selected loan record");
    spec.saveNotification = Notifications::LoanCategorySave;
    spec.deleteNotification = DeleteLoanDialog::notificationName();
    return spec;
}

} // namespace

LoansTab::LoansTab(QWidget *parent)
    : RecordTab(loanSpec(), new RecordTableModelOf<Loan>, new LoanCellDelegate, parent)
{
    // Called from this constructor's body, where virtual calls already reach the overrides of
    // LoansTab; from the base constructor they would not.
    setUp();
    m_returnMenuEntry = contextMenu()->addAction(tr("Mark as returned"));
    connect(m_returnMenuEntry, &QAction::triggered, this, &LoansTab::returnLoanMenuHandler);
    // The connection belongs to the selection model the table has now; a model set on the table
    // later would bring a new one that is not connected.
    connect(table()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        disableLoanMenuCommands(table()->selectionModel()->selectedRows().isEmpty());
    });
    disableLoanMenuCommands(true);
}

void LoansTab::disableLoanMenuCommands(bool disable)
{
    // The return entry is null until the constructor has added it, so a call made before then has
    // to skip it.
    for (QAction *entry : {m_editMenuEntry, m_deleteMenuEntry, m_returnMenuEntry}) {
        if (entry)
            entry->setEnabled(!disable);
    }
}

void LoansTab::menuWillOpen()
{
    const auto loan = std::dynamic_pointer_cast<Loan>(getSelected());
    disableLoanMenuCommands(!loan);
    // Comes after the general enabling, which would switch the entry on again: a returned loan can
    // still be edited and deleted, but not returned twice.
    if (loan && loan->returned)
        m_returnMenuEntry->setEnabled(false);
}

void LoansTab::returnLoanMenuHandler()
{
    int row = -1;
    const auto loan = std::dynamic_pointer_cast<Loan>(getSelected(&row));
    if (!loan || loan->returned)
        return;
    loan->returned = true;
    // The row stays as it is until the next reload, even while returned loans are hidden.
    table()->viewport()->update();
    // The lambda holds its own shared pointer, so the loan lives until the notification is posted.
    saveShowingErrors(
        [loan] { NotificationCenter::defaultCenter().post(Notifications::LoansUpdated, loan); });
}

LoanEditor *LoansTab::editor() const
{
    return editPopover() ? qobject_cast<LoanEditor *>(editPopover()->contentWidget()) : nullptr;
}

QWidget *LoansTab::makeEditor()
{
    return new LoanEditor;
}

void LoansTab::fillEditor(QWidget *editor, const RecordPtr &record)
{
    auto *form = qobject_cast<LoanEditor *>(editor);
    if (!form)
        return;
    if (const auto loan = std::dynamic_pointer_cast<Loan>(record)) {
        form->setObjectRecord(loan);
        form->setInventoryItemID(loan->itemID);
        form->setValues();
        return;
    }
    // Without a loan the form starts a new one. The record is reset explicitly, since a form used
    // before would still hold its last loan, and the item ID comes from the tab's owner instead of
    // a loan.
    form->setObjectRecord(nullptr);
    form->setValues();
    form->setInventoryItemID(owner().ID);
}

ConfirmationDialog *LoansTab::makeDeleteDialog()
{
    return new DeleteLoanDialog;
}

void LoansTab::setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record)
{
    auto *ask = qobject_cast<DeleteLoanDialog *>(dialog);
    if (const auto loan = std::dynamic_pointer_cast<Loan>(record); ask && loan)
        ask->itemNameCtl()->setText(loan->name.toString());
}

void LoansTab::removeRecord(const RecordPtr &record)
{
    if (const auto loan = std::dynamic_pointer_cast<Loan>(record)) {
        qInfo().noquote() << QStringLiteral("DELETE loan %1").arg(loan->name.toString());
        Store::shared().deleteLoan(loan);
    }
}

void LoansTab::afterDeleteSaved()
{
    NotificationCenter::defaultCenter().post(Notifications::LoanDeleted);
}

void LoansTab::afterReload()
{
    // Disabled until a selection change or the opening of the menu finds a loan again.
    disableLoanMenuCommands(true);
}
