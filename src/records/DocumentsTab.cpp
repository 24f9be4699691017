#include "records/DocumentsTab.h"

#include "model/KSData.h"
#include "model/RecordListLocks.h"
#include "platform/NotificationNames.h"
#include "records/DocCellView.h"
#include "records/RecordTableModel.h"
#include "widgets/MQTableView.h"
#include "widgets/ZPWAskDeleteDocumentViewController.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMutexLocker>
#include <QToolButton>
#include <QtDebug>

namespace {

RecordTabSpec documentSpec()
{
    RecordTabSpec spec;
    spec.kind = QStringLiteral("document");
    spec.sortKeyDefaultsKey = QStringLiteral("sortDocumentBy");
    spec.directionKeyFormat = QStringLiteral("%@_socumentsSortOrderKey");
    spec.sortMenuTitles = {DocumentsTab::tr("Name"), DocumentsTab::tr("Date Added")};
    spec.addToolTip = DocumentsTab::tr("Add a new document");
    spec.editToolTip = DocumentsTab::tr("Edit selected document");
    spec.deleteToolTip = DocumentsTab::tr("Delete selected document");
    spec.saveNotification = Notifications::DocRecordSave;
    spec.deleteNotification = Notifications::DocDelete;
    return spec;
}

} // namespace

DocumentsTab::DocumentsTab(QWidget *parent)
    : RecordTab(documentSpec(), new RecordTableModelOf<KSP_InventoryDocument>, new DocCellDelegate,
                parent)
{
    setUp();
    // The menu in its stated order: open, move, reveal, then delete and edit.
    QMenu *menu = contextMenu();
    m_open = new QAction(tr("Open"), menu);
    m_move = new QAction(tr("Move to another item ..."), menu);
    m_reveal = new QAction(tr("Show in folder"), menu);
    menu->insertActions(m_editMenuEntry, {m_open, m_move, m_reveal});
    menu->removeAction(m_editMenuEntry);
    menu->addAction(m_editMenuEntry);
    connect(m_move, &QAction::triggered, this, [this] {
        if (m_selected)
            emit moveDocumentRequested(m_selected->ID);
    });
    connect(table()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (const auto document = std::dynamic_pointer_cast<KSP_InventoryDocument>(getSelected());
            document && owner().isValid())
            m_selected = document;
    });
    afterReload();
}

void DocumentsTab::menuWillOpen()
{
    const bool usable = m_selected && !m_selected->path.isEmpty();
    for (QAction *entry : {m_open, m_move, m_reveal, m_deleteMenuEntry, m_editMenuEntry}) {
        if (entry)
            entry->setEnabled(usable);
    }
}

ConfirmationDialog *DocumentsTab::makeDeleteDialog()
{
    auto *dialog = new ZPWAskDeleteDocumentViewController;
    dialog->setPropertiesWithNotificationName(Notifications::DocDelete, QString());
    return dialog;
}

void DocumentsTab::setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record)
{
    auto *ask = qobject_cast<ZPWAskDeleteDocumentViewController *>(dialog);
    if (const auto document = std::dynamic_pointer_cast<KSP_InventoryDocument>(record);
        ask && document)
        ask->setPropertiesWithNotificationName(Notifications::DocDelete, document->name);
}

void DocumentsTab::removeRecord(const RecordPtr &record)
{
    const auto document = std::dynamic_pointer_cast<KSP_InventoryDocument>(record);
    if (!document)
        return;
    qInfo().noquote() << QStringLiteral("DELETE document %1").arg(document->name);
    QMutexLocker locker(&RecordListLocks::events());
    KSData::shared().deleteInventoryDocument(document);
    if (m_selected == document)
        m_selected.reset();
}

void DocumentsTab::afterReload()
{
    sortOrderButton()->setToolTip(RecordRowsTexts::documentSortToolTip(sortBy()));
    auto *delegate = static_cast<DocCellDelegate *>(cellDelegate());
    DocCellView::Owner cellOwner;
    if (owner().isValid()) {
        if (const auto item = KSData::shared().getInventoryFromID(owner().ID)) {
            cellOwner.PrimaryDocumentID = item->PrimaryDocumentID;
            cellOwner.InvoiceDocumentID = item->InvoiceDocumentID;
        }
    }
    delegate->setOwner(cellOwner);
    const auto *documents = static_cast<const RecordTableModelOf<KSP_InventoryDocument> *>(model());
    m_selected = owner().isValid()
                     ? selectedDocumentAfterReload(m_selected, owner().ID, documents->rows().rows())
                     : nullptr;
    const int row = m_selected ? documents->rowOfRecord(m_selected.get()) : -1;
    if (row >= 0 && table())
        table()->selectionModel()->select(documents->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
}
