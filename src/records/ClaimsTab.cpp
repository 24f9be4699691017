/*
 * Sets up the shared RecordTab for claims and answers its hooks. The constructor hands over a spec
 * of keys, texts and notifications, chosen by screen, and then runs setUp(). For adding or
 * editing, the hooks make a ClaimEditor and fill it with the record and the owner; for deleting,
 * they make the dialog, put the claim's title in it and remove the claim from the Store. Records
 * arrive as the general RecordPtr, so each hook that takes one casts it to Claim first.
 */
#include "records/ClaimsTab.h"

#include "model/Store.h"
#include "platform/NotificationNames.h"
#include "records/ClaimCell.h"
#include "records/ClaimEditor.h"
#include "records/RecordTableModel.h"
#include "widgets/DeleteClaimDialog.h"

#include <QLabel>
#include <QToolButton>
#include <QtDebug>

namespace {

// Starts from the item screen's values and replaces three of them for the locations screen. Sort
// field, direction and search scope thus have separate keys, and a choice on one screen does not
// overwrite the other's.
RecordTabSpec claimSpec(RecordTabScreen screen)
{
    RecordTabSpec spec;
    spec.kind = QStringLiteral("claim");
    spec.sortKeyDefaultsKey = QStringLiteral("sortClaimBy");
    spec.directionKey = QStringLiteral("InventoryViewController_claimSortOrderKey");
    spec.searchAllKey = QStringLiteral("InventoryViewController_claimSearchAllKey");
    spec.ascendingAtFirst = false;
    spec.sortMenuTitles = {ClaimsTab::tr("Title"), ClaimsTab::tr("Date")};
    spec.listName = ClaimsTab::tr("Claims");
    spec.searchName = ClaimsTab::tr("Search claims");
    spec.addToolTip = ClaimsTab::tr("Add a new claim entry");
    spec.editToolTip = ClaimsTab::tr("Edit selected claim entry");
    spec.deleteToolTip = ClaimsTab::tr("Delete selected claim entry");
    spec.saveNotification = Notifications::ClaimSave;
    spec.deleteNotification = DeleteClaimDialog::notificationName();
    spec.deleteKeyUsesDeleteButton = true;
    if (screen == RecordTabScreen::Locations) {
        spec.sortKeyDefaultsKey = QStringLiteral("sortClaimByLC");
        spec.directionKey = QStringLiteral("LocationsViewController_claimSortOrderKeyLC");
        spec.searchAllKey = QStringLiteral("LocationsViewController_claimSearchAllKeyLC");
    }
    return spec;
}

} // namespace

ClaimsTab::ClaimsTab(QWidget *parent) : ClaimsTab(RecordTabScreen::Items, parent) {}

ClaimsTab::ClaimsTab(RecordTabScreen screen, QWidget *parent)
    : RecordTab(claimSpec(screen), new RecordTableModelOf<Claim>, new ClaimCellDelegate, parent),
      m_screen(screen)
{
    // Runs here rather than in the base constructor, where a virtual call would not yet reach this
    // class's overrides and m_screen would still be unset.
    setUp();
}

ClaimEditor *ClaimsTab::editor() const
{
    // Null before there is an edit popover, and also when its content is not a ClaimEditor.
    return editPopover() ? qobject_cast<ClaimEditor *>(editPopover()->contentWidget()) : nullptr;
}

QWidget *ClaimsTab::makeEditor()
{
    return new ClaimEditor;
}

void ClaimsTab::fillEditor(QWidget *editor, const RecordPtr &record)
{
    auto *form = qobject_cast<ClaimEditor *>(editor);
    if (!form)
        return;
    // A null record, or one that is not a claim, reaches the form as null. The record and the
    // owner go in before setValues(), which takes no arguments and works from what the form
    // already holds.
    form->setObjectRecord(std::dynamic_pointer_cast<Claim>(record));
    form->setInventoryItemID(owner().ID);
    form->setInventoryItemName(owner().name);
    form->setValues();
}

ConfirmationDialog *ClaimsTab::makeDeleteDialog()
{
    return new DeleteClaimDialog;
}

void ClaimsTab::setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record)
{
    auto *ask = qobject_cast<DeleteClaimDialog *>(dialog);
    if (const auto claim = std::dynamic_pointer_cast<Claim>(record); ask && claim)
        ask->itemName()->setText(claim->title.toString());
}

void ClaimsTab::removeRecord(const RecordPtr &record)
{
    if (const auto claim = std::dynamic_pointer_cast<Claim>(record)) {
        // The log line belongs to the item screen's deletes.
        if (m_screen == RecordTabScreen::Items)
            qInfo().noquote() << QStringLiteral("DELETE claim %1").arg(claim->title.toString());
        // Another kind of record fails the cast above and nothing is deleted.
        Store::shared().deleteClaim(claim);
    }
}

void ClaimsTab::afterReload()
{
    // A null text means there is no tip for this sort field, and the button keeps the one it has.
    const QString tip = RecordRowsTexts::claimSortToolTip(sortBy());
    if (!tip.isNull())
        sortOrderButton()->setToolTip(tip);
}
