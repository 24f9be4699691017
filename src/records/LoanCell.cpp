/*
 * Fills and paints the table row of a loan. For an index, fillCell() looks up the loan and its
 * borrower, and fill() copies their texts, dates and photo into the cell's fields. paint() and
 * tips() work from those fields alone and do not go back to the Store. One cell serves row after
 * row, which is why filling starts by clearing it.
 */
#include "records/LoanCell.h"

#include "media/RowImageLoader.h"
#include "model/Store.h"
#include "records/RecordTableModel.h"

#include <QPainter>
#include <QPainterPath>

void LoanCell::clear()
{
    *this = LoanCell();
    rmonthField.hidden = rdayField.hidden = ryearField.hidden = rcalendarImageView.hidden = true;
}

void LoanCell::fill(const Loan &loan, const Contact *borrower, const PhotoDecoder &photo)
{
    clear();
    if (!loan.name.isNull())
        nameField.text = loan.name.toString();
    if (!loan.note.isNull()) {
        descField.text = loan.note.toString();
        descField.toolTip = loan.note.toString();
    }
    if (loan.loanDate.isValid()) {
        setDate(loan.loanDate, monthField, dayField, yearField);
        calendarImageView.imageName =
            loan.returned ? QStringLiteral("KSCalendar3_OFF") : QStringLiteral("KSCalendar3");
    }
    if (loan.returnDate.isValid() && loan.returnDateSet) {
        setDate(loan.returnDate, rmonthField, rdayField, ryearField);
        rmonthField.hidden = rdayField.hidden = ryearField.hidden = false;
        // Replaces the whole field, hidden flag included; paint() tests that flag before drawing
        // the return date.
        rcalendarImageView = named(QStringLiteral("KSCalendar3"));
    }
    if (borrower && !borrower->photo.isEmpty() && photo)
        photoField.image = photo(*borrower);
}

void LoanCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    // In a 45 high row the photo starts (45 - 34) / 2 = 5 below the top.
    const QRect photoRect(cell.left() + kMargin, cell.top() + (cell.height() - PhotoSize) / 2,
                          PhotoSize, PhotoSize);
    painter->save();
    QPainterPath circle;
    circle.addEllipse(QRectF(photoRect));
    painter->setClipPath(circle);
    if (!photoField.image.isNull()) {
        // Filling the circle: the shorter side fits, the longer is cut.
        const QSize size =
            photoField.image.size().scaled(photoRect.size(), Qt::KeepAspectRatioByExpanding);
        // QRect::center() rounds down for even sizes, hence the + 1: a 34 wide photo area from x =
        // 0 has its center at 16, and an image 34 wide starts at 16 - 17 + 1 = 0.
        const QRect target(photoRect.center().x() - size.width() / 2 + 1,
                           photoRect.center().y() - size.height() / 2 + 1, size.width(),
                           size.height());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, photoField.image);
    } else {
        paintImage(painter, photoRect, named(photoField.placeholderName));
    }
    painter->restore();
    painter->save();
    painter->setPen(QPen(photoField.borderColor, photoField.borderWidth));
    painter->setBrush(Qt::NoBrush);
    // The pen straddles the outline, so half its width, 1 of 2, keeps the ring inside the photo
    // area.
    const qreal inset = photoField.borderWidth / 2;
    painter->drawEllipse(QRectF(photoRect).adjusted(inset, inset, -inset, -inset));
    painter->restore();

    const QRect calendar(photoRect.right() + 10, cell.top(), kCalendarWidth, cell.height());
    if (!monthField.text.isEmpty())
        paintCalendar(painter, calendar, calendarImageView, monthField, dayField, yearField,
                      palette);
    const QRect returnBy(cell.right() - kMargin - kCalendarWidth, cell.top(), kCalendarWidth,
                         cell.height());
    if (!rcalendarImageView.hidden)
        paintCalendar(painter, returnBy, rcalendarImageView, rmonthField, rdayField, ryearField,
                      palette);
    // Both calendar areas keep their width even when nothing is drawn in them, so names line up
    // from row to row.
    const int left = calendar.right() + 10;
    paintNameAndDesc(painter, QRect(left, cell.top(), returnBy.left() - 10 - left, cell.height()),
                     nameField, descField, palette);
}

QList<RecordCell::Tip> LoanCell::tips(const QRect &cell) const
{
    return {{QRect(cell.left() + PhotoSize + kCalendarWidth + 36, cell.center().y(), cell.width(),
                   cell.height() / 2),
             descField.toolTip}};
}

void LoanCellDelegate::fillCell(const QModelIndex &index) const
{
    // Cleared before the lookup, so an index without a loan leaves an empty cell and not the
    // previous row's.
    m_cell.clear();
    const RecordTableModel *model = modelOf(index);
    const auto loan =
        model ? std::dynamic_pointer_cast<Loan>(model->recordAt(index.row())) : nullptr;
    if (!loan)
        return;
    const std::shared_ptr<Contact> borrower =
        loan->loanedToID.isNull() ? nullptr : Store::shared().getHeirFromID(loan->loanedToID);
    RowImageLoader *cache = images();
    // fill() calls the decoder before it returns and keeps neither it nor the borrower, so the raw
    // pointer is needed for this call alone.
    m_cell.fill(*loan, borrower.get(), [cache](const Contact &contact) {
        const int side = 2 * LoanCell::PhotoSize;
        return cache->base64Image(contact.ID, contact.photo, QSize(side, side));
    });
}
