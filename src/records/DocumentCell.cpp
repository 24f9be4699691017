/*
 * Turns an item document into the texts and images of one table row and paints them. The delegate
 * keeps a single cell and refills it for the row asked for: fillCell() clears it, finds the
 * document in the model and calls fill() with the owner's document IDs and an image loader.
 * paint() and tips() then work from the filled fields alone, so a fill must come before them.
 */
#include "records/DocumentCell.h"

#include "media/RowImageLoader.h"
#include "platform/LocaleProvider.h"
#include "records/RecordTableModel.h"

#include <QPainter>

// Assigning a fresh cell drops the texts, colours and pictures of the previous row. The star loses
// its name and hidden state with them, so both are set again.
void DocumentCell::clear()
{
    *this = DocumentCell();
    primaryDocStar = named(QStringLiteral("PrimaryDocStar"));
    primaryDocStar.hidden = true;
}

void DocumentCell::fill(const ItemDocument &document, const Owner &owner,
                        const ThumbnailLoader &thumbnail)
{
    clear();
    nameField.text = document.name.toString();
    descField.text = document.desc.toString();
    descField.toolTip = document.desc.toString();
    // These four words are shown as written, in every language.
    static const QString kinds[] = {QStringLiteral("photo"), QStringLiteral("document"),
                                    QStringLiteral("receipt")};
    // The type is a number that may be missing or have a fraction. 2.0 gives "receipt"; 1.5 is cut
    // to 1, no longer equals the stored value and leaves the word blank, as does 3.
    const int type = document.type ? int(*document.type) : -1;
    if (document.type && *document.type == type && type >= 0 && type <= 2)
        typeField.text = kinds[type];
    // Two null strings compare equal, so without the null check a document without an ID would
    // pass for the invoice of an owner who has none. The star below needs the same check.
    if (!document.ID.isNull() && document.ID == owner.InvoiceDocumentID) {
        typeField.text = QStringLiteral("invoice");
        typeField.textColor = invoiceColor();
    }
    primaryDocStar.hidden = document.ID.isNull() || document.ID != owner.PrimaryDocumentID;
    if (document.dateAdded.isValid())
        dateField.text = LocaleProvider::current().locale().toString(document.dateAdded.date(),
                                                                     QLocale::ShortFormat);
    const QStringList pictures = RowImageLoader::thumbnailFirst(document.thumbnail, document.path);
    if (thumbnail && !pictures.isEmpty())
        iconField.image = thumbnail(pictures);
}

void DocumentCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    const QRect icon(cell.left() + kMargin, cell.top() + (cell.height() - IconHeight) / 2,
                     IconWidth, IconHeight);
    if (!iconField.image.isNull()) {
        paintImage(painter, icon, iconField);
    } else {
        painter->save();
        painter->setPen(palette.color(QPalette::Mid));
        painter->setBrush(palette.color(QPalette::Base));
        painter->drawRoundedRect(QRectF(icon).adjusted(4.5, 2.5, -4.5, -2.5), 2, 2);
        painter->restore();
    }
    const int sideWidth = 110;
    const QRect side(cell.right() - kMargin - sideWidth, cell.top(), sideWidth, cell.height());
    // A copy, since paint() is const and the grey default must not stay in the cell. The invoice's
    // green is a valid colour and is kept.
    TextField kind = typeField;
    if (!kind.textColor.isValid())
        kind.textColor = palette.color(QPalette::PlaceholderText);
    // In a row 58 high, half is 29: the kind's box runs from 4 to 29 with its text at the bottom,
    // and the date's from 31 to 56 with its text at the top, so the two lines meet around the
    // middle. The kind's box is 22 narrower to leave room for the 16-pixel star.
    const int half = cell.height() / 2;
    paintText(painter, QRect(side.left(), side.top() + 4, side.width() - 22, half - 4), kind,
              palette, Qt::AlignRight | Qt::AlignBottom, false, 0.9);
    paintImage(painter, QRect(side.right() - 16, side.top() + half - 16, 16, 16), primaryDocStar);
    paintText(painter, QRect(side.left(), side.top() + half + 2, side.width(), half - 4), dateField,
              palette, Qt::AlignRight | Qt::AlignTop, false, 0.9);
    const int left = icon.right() + 10;
    paintNameAndDesc(painter, QRect(left, cell.top(), side.left() - 8 - left, cell.height()),
                     nameField, descField, palette);
}

QList<RecordCell::Tip> DocumentCell::tips(const QRect &cell) const
{
    // Covers the lower half of the row between icon and side column. In a cell 400 wide it starts
    // at 58 and is 220 wide, which leaves 122 at the right.
    return {{QRect(cell.left() + IconWidth + 18, cell.center().y(), cell.width() - IconWidth - 140,
                   cell.height() / 2),
             descField.toolTip}};
}

void DocumentCellDelegate::fillCell(const QModelIndex &index) const
{
    // Comes before the early return, so that a row without a document shows blank rather than the
    // row filled before it.
    m_cell.clear();
    const RecordTableModel *model = modelOf(index);
    const auto document =
        model ? std::dynamic_pointer_cast<ItemDocument>(model->recordAt(index.row())) : nullptr;
    if (!document)
        return;
    RowImageLoader *cache = images();
    // The pictures are asked for at twice the icon's size, 80 by 98. fill() calls the loader at
    // once and does not keep it, so the captured pointer is not used later.
    m_cell.fill(*document, m_owner, [cache](const QStringList &paths) {
        return cache->firstFileImage(
            paths, QSize(2 * DocumentCell::IconWidth, 2 * DocumentCell::IconHeight),
            FileOrigin::Record);
    });
}
