#pragma once

#include "model/ItemDocument.h"
#include "records/RecordCell.h"
#include "records/RecordCellDelegate.h"

#include <functional>

// The row of a document: its thumbnail, name, description, kind ("photo", "document",
// "receipt", or "invoice" in green for the owner's invoice), the date it was added and a star
// on the owner's main document.
class DocumentCell : public RecordCell
{
public:
    static constexpr int RowHeight = 58;
    static constexpr int IconWidth = 40;
    static constexpr int IconHeight = 49;

    static QColor invoiceColor() { return QColor(40, 167, 69); }

    TextField nameField, descField, typeField, dateField;
    ImageField primaryDocStar, iconField;

    // The owner's main and invoice documents decide the star and the word "invoice".
    struct Owner
    {
        QString PrimaryDocumentID;
        QString InvoiceDocumentID;
    };
    // The picture of the first of the paths that decodes.
    using ThumbnailLoader = std::function<QImage(const QStringList &paths)>;
    void fill(const ItemDocument &document, const Owner &owner, const ThumbnailLoader &thumbnail);
    void clear() override;
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class DocumentCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit DocumentCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(DocumentCell::RowHeight, parent)
    {
    }
    void setOwner(const DocumentCell::Owner &owner) { m_owner = owner; }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const DocumentCell &docCell() const { return m_cell; }

private:
    DocumentCell::Owner m_owner;
    mutable DocumentCell m_cell;
};
