#pragma once

#include <QList>
#include <QWidget>

class DocumentListModel;
class ItemEditorDocuments;
class QPushButton;
class QTableView;

// The documents tab of the item editor: the documents assigned to the item beside those
// that can still be assigned, and the two buttons that move the selected ones across.
class ItemDocumentsPane : public QWidget
{
    Q_OBJECT
public:
    explicit ItemDocumentsPane(QWidget *parent = nullptr);

    QTableView *assetDocsTable() const { return m_assetDocsTable; }
    QTableView *availableDocsTable() const { return m_availableDocsTable; }
    QPushButton *assignDocumentButton() const { return m_assignDocumentButton; }
    QPushButton *removeDocumentButton() const { return m_removeDocumentButton; }

    // Shows both lists again, with nothing selected.
    void reloadData(const ItemEditorDocuments &documents);
    // The selected rows of a table, in row order.
    static QList<int> selectedRows(const QTableView *table);

signals:
    void assignClicked();
    void removeClicked();

private:
    QTableView *makeTable(DocumentListModel *model);
    // Enables a button exactly while its table has selected rows.
    void tableViewSelectionDidChange(QTableView *table);

    DocumentListModel *m_assignedModel;
    DocumentListModel *m_availableModel;
    QTableView *m_assetDocsTable;
    QTableView *m_availableDocsTable;
    QPushButton *m_assignDocumentButton;
    QPushButton *m_removeDocumentButton;
};
