#pragma once

#include "model/KSP_InventoryDocument.h"
#include "records/RecordTab.h"

// The documents tab: the owner's documents, the first of them selected while none is. Adding,
// opening and revealing files come with the document Parts; moving a document to another item
// is the screen's (moveDocumentRequested).
class DocumentsTab : public RecordTab
{
    Q_OBJECT
public:
    explicit DocumentsTab(QWidget *parent = nullptr);

    std::shared_ptr<KSP_InventoryDocument> selectedDocumentRecord() const { return m_selected; }

    QAction *openDocumentMenuItem() const { return m_open; }
    QAction *moveDocumentMenuItem() const { return m_move; }
    QAction *revealInFinderMenuItem() const { return m_reveal; }
    QAction *deleteDocumentMenuItem() const { return m_deleteMenuEntry; }
    QAction *editDocumentMenuItem() const { return m_editMenuEntry; }

    // The five entries are usable only for a document with a stored file.
    void menuWillOpen() override;
    // Has no effect: the table selects a document itself while it is filled.
    void selectFirstDocument() {}

signals:
    // The user asked to move the document with `documentID` to another item.
    void moveDocumentRequested(const QString &documentID);

protected:
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterReload() override;

private:
    std::shared_ptr<KSP_InventoryDocument> m_selected;
    QAction *m_open = nullptr;
    QAction *m_move = nullptr;
    QAction *m_reveal = nullptr;
};
