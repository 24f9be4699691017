/*
 * Fits the generic record tab to journal entries. journalSpec() supplies the setting keys, texts
 * and notifications, the constructor adds the model and cell delegate, and the overrides give
 * RecordTab its editor, delete dialog and removal through the Store. A RecordPtr is cast to
 * JournalEntry before use, and one of another type is treated as no entry. afterReload() brings
 * the sort tooltip and the total up to date.
 */
#include "records/JournalTab.h"

#include "model/CurrencyFormatter.h"
#include "model/Store.h"
#include "platform/NotificationNames.h"
#include "records/JournalCell.h"
#include "records/JournalEntryEditor.h"
#include "records/RecordTableModel.h"
#include "widgets/DeleteJournalEntryDialog.h"
#include "widgets/Popover.h"

#include <QLabel>
#include <QToolButton>
#include <QtDebug>

namespace {

RecordTabSpec journalSpec()
{
    RecordTabSpec spec;
    spec.kind = QStringLiteral("journal");
    spec.sortKeyDefaultsKey = QStringLiteral("sortJournalBy");
    spec.directionKey = QStringLiteral("InventoryViewController_journalSortOrderKey");
    spec.searchAllKey = QStringLiteral("InventoryViewController_journalSearchAllKey");
    spec.sortMenuTitles = {JournalTab::tr("Name"), JournalTab::tr("Date"),
                           JournalTab::tr("Amount")};
    spec.listName = JournalTab::tr("Journal entries");
    spec.searchName = JournalTab::tr("Search journal entries");
    spec.addToolTip = JournalTab::tr("Add a new journal entry");
    spec.editToolTip = JournalTab::tr("Edit selected journal entry");
    spec.deleteToolTip = JournalTab::tr("Delete selected journal entry");
    spec.saveNotification = Notifications::JournalCategorySave;
    spec.deleteNotification = DeleteJournalEntryDialog::notificationName();
    spec.deleteKeyUsesDeleteButton = true;
    return spec;
}

} // namespace

JournalTab::JournalTab(QWidget *parent)
    : RecordTab(journalSpec(), new RecordTableModelOf<JournalEntry>, new JournalCellDelegate,
                parent)
{
    // setUp() is called from this body, where virtual calls reach JournalTab's overrides; from the
    // RecordTab constructor they would not. The footer label is made after it, so afterReload() is
    // called by hand at the end to give the label its first text.
    setUp();
    m_total = addFooterLabel();
    m_total->setObjectName(QStringLiteral("totalJournalAmountPaid"));
    afterReload();
}

JournalEntryEditor *JournalTab::editor() const
{
    return editPopover() ? qobject_cast<JournalEntryEditor *>(editPopover()->contentWidget())
                         : nullptr;
}

QWidget *JournalTab::makeEditor()
{
    return new JournalEntryEditor;
}

void JournalTab::fillEditor(QWidget *editor, const RecordPtr &record)
{
    auto *form = qobject_cast<JournalEntryEditor *>(editor);
    if (!form)
        return;
    if (const auto entry = std::dynamic_pointer_cast<JournalEntry>(record)) {
        form->setObjectRecord(entry);
        form->setInventoryItemID(entry->itemID);
        form->setValues();
    } else {
        // No entry means the form adds one: the record is cleared so that the form does not hold
        // on to an earlier entry, and the item comes from the tab's owner.
        form->setObjectRecord(nullptr);
        form->setValues();
        form->setInventoryItemID(owner().ID);
    }
}

ConfirmationDialog *JournalTab::makeDeleteDialog()
{
    return new DeleteJournalEntryDialog;
}

void JournalTab::setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record)
{
    auto *ask = qobject_cast<DeleteJournalEntryDialog *>(dialog);
    if (const auto entry = std::dynamic_pointer_cast<JournalEntry>(record); ask && entry)
        ask->itemNameCtl()->setText(entry->name.toString());
}

void JournalTab::removeRecord(const RecordPtr &record)
{
    const auto entry = std::dynamic_pointer_cast<JournalEntry>(record);
    if (!entry)
        return;
    qInfo().noquote() << QStringLiteral("DELETE journal %1").arg(entry->name.toString());
    Store::shared().deleteJournalEntry(entry);
}

void JournalTab::afterReload()
{
    // The tooltip does not need the label, so it is set ahead of the null test, which covers a
    // reload before m_total exists.
    sortOrderButton()->setToolTip(RecordRowsTexts::journalSortToolTip(sortBy()));
    if (!m_total)
        return;
    // Without an owner the label shows a bare zero, without the words.
    if (!owner().isValid()) {
        m_total->setText(CurrencyFormatter::currencyFormattedString(0.0, false));
        return;
    }
    // This cast is unchecked and relies on the model type passed to RecordTab in the constructor;
    // change both together.
    const auto *journal = static_cast<const RecordTableModelOf<JournalEntry> *>(model());
    m_total->setText(RecordRowsTexts::journalTotal(journal->rows().rows()));
}
