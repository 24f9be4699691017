/*
 * Sets up the shared record tab for insurance policies on either of two screens, which differ here
 * just in the keys their sort and search settings go under. The base gets the spec, model and
 * delegate, and the overrides supply the editor, the delete dialog and the removal. Records come
 * in as general pointers and are cast to InsurancePolicy before use. After a delete the dashboard
 * is notified, and after a reload the sort button gets a matching tooltip.
 */
#include "records/InsuranceTab.h"

#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/InsuranceCell.h"
#include "records/PolicyEditor.h"
#include "records/RecordTableModel.h"
#include "widgets/DeletePolicyDialog.h"

#include <QLabel>
#include <QToolButton>

namespace {

RecordTabSpec insuranceSpec(RecordTabScreen screen)
{
    RecordTabSpec spec;
    spec.kind = QStringLiteral("insurance");
    spec.sortKeyDefaultsKey = QStringLiteral("sortInsuranceBy");
    spec.directionKey = QStringLiteral("InventoryViewController_insuranceSortOrderKey");
    spec.searchAllKey = QStringLiteral("InventoryViewController_insuranceSearchAllKey");
    spec.ascendingAtFirst = false;
    spec.sortMenuTitles = {InsuranceTab::tr("Company"), InsuranceTab::tr("Expiry Date")};
    spec.listName = InsuranceTab::tr("Insurance policies");
    spec.searchName = InsuranceTab::tr("Search insurance policies");
    spec.addToolTip = InsuranceTab::tr("Add a new insurance entry");
    spec.editToolTip = InsuranceTab::tr("Edit selected insurance entry");
    spec.deleteToolTip = InsuranceTab::tr("Delete selected insurance entry");
    spec.saveNotification = Notifications::InsuranceSave;
    spec.deleteNotification = DeletePolicyDialog::notificationName();
    spec.deleteKeyUsesDeleteButton = true;
    // The Locations screen replaces these three keys and keeps the rest, so a sort order chosen
    // there does not alter the one on the Items screen. A new setting that should differ by screen
    // needs its own key here.
    if (screen == RecordTabScreen::Locations) {
        spec.sortKeyDefaultsKey = QStringLiteral("sortInsuranceByLC");
        spec.directionKey = QStringLiteral("LocationsViewController_insuranceSortOrderKeyLC");
        spec.searchAllKey = QStringLiteral("LocationsViewController_insuranceSearchAllKeyLC");
    }
    return spec;
}

} // namespace

InsuranceTab::InsuranceTab(QWidget *parent) : InsuranceTab(RecordTabScreen::Items, parent) {}

InsuranceTab::InsuranceTab(RecordTabScreen screen, QWidget *parent)
    : RecordTab(insuranceSpec(screen), new RecordTableModelOf<InsurancePolicy>,
                new InsuranceCellDelegate, parent)
{
    // Runs after the base is built, so virtual calls made from it reach this class's overrides.
    setUp();
}

PolicyEditor *InsuranceTab::editor() const
{
    return editPopover() ? qobject_cast<PolicyEditor *>(editPopover()->contentWidget()) : nullptr;
}

QWidget *InsuranceTab::makeEditor()
{
    return new PolicyEditor;
}

void InsuranceTab::fillEditor(QWidget *editor, const RecordPtr &record)
{
    auto *form = qobject_cast<PolicyEditor *>(editor);
    if (!form)
        return;
    // A null record, or one of another type, gives the form a null policy. The record has to be
    // set before setValues, which comes last.
    form->setObjectRecord(std::dynamic_pointer_cast<InsurancePolicy>(record));
    form->setInventoryItemID(owner().ID);
    form->setInventoryItemName(owner().name);
    form->setValues();
}

ConfirmationDialog *InsuranceTab::makeDeleteDialog()
{
    return new DeletePolicyDialog;
}

void InsuranceTab::setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record)
{
    auto *ask = qobject_cast<DeletePolicyDialog *>(dialog);
    // The dialog's text stays as it is unless both the dialog and the record have the expected
    // type.
    if (const auto policy = std::dynamic_pointer_cast<InsurancePolicy>(record); ask && policy)
        ask->itemName()->setText(policy->company.toString());
}

void InsuranceTab::removeRecord(const RecordPtr &record)
{
    // Unlike a claim, a policy delete writes no log line.
    if (const auto policy = std::dynamic_pointer_cast<InsurancePolicy>(record))
        Store::shared().deleteInsurance(policy);
}

void InsuranceTab::afterDeleteSaved()
{
    NotificationCenter::defaultCenter().post(Notifications::DashboardInsuranceChange);
}

void InsuranceTab::afterReload()
{
    // A null text means there is no tip for this sort key, and the button then keeps the one it
    // has.
    const QString tip = RecordRowsTexts::insuranceSortToolTip(sortBy());
    if (!tip.isNull())
        sortOrderButton()->setToolTip(tip);
}
