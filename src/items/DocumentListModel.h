/*
 * Presents shared documents to Qt views as a one-column table under a given title, replaced as a
 * whole by setDocuments.
 */
#pragma once

#include "model/ListedDocument.h"

#include <QAbstractTableModel>
#include <QList>

#include <memory>

// One row per document, every column showing the document's name.
class DocumentListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using DocumentList = QList<std::shared_ptr<ListedDocument>>;

    DocumentListModel(const QString &title, QObject *parent = nullptr);

    void setDocuments(const DocumentList &documents);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString m_title;
    // Entries must not be null: data() dereferences them unchecked. The documents are shared with
    // the caller, not cloned.
    DocumentList m_documents;
};
