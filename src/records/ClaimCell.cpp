/*
 * Copies a claim into display fields, then paints and offers tooltips from those fields alone,
 * without going back to the record. The delegate's fill step finds the claim behind a model index
 * and loads it into the one cell it reuses.
 */
#include "records/ClaimCell.h"

#include "records/RecordCellText.h"
#include "records/RecordTableModel.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>

void ClaimCell::fill(const Claim &claim)
{
    // The cell is reused from row to row, and a null title or description is skipped below;
    // without this the previous claim's text would remain.
    clear();
    if (!claim.title.isNull())
        nameField.text =
            RecordCellText::nameWithNumber(claim.title.toString(), claim.policyNo.toString());
    if (!claim.desc.isNull()) {
        descField.text = claim.desc.toString();
        descField.toolTip = claim.desc.toString();
    }
    setDate(claim.date, monthField, dayField, yearField);
    amountSubmitted.text = RecordCellText::amount(claim.claimAmount);
    amountSubmitted.toolTip = QCoreApplication::translate("ClaimCell", "Amount claimed");
    amountPaid.text = RecordCellText::amount(claim.paidAmount);
    amountPaid.toolTip = QCoreApplication::translate("ClaimCell", "Amount paid");
}

void ClaimCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    const QRect calendar(cell.left() + kMargin, cell.top(), kCalendarWidth, cell.height());
    paintCalendar(painter, calendar, named(QStringLiteral("KSCalendar3")), monthField, dayField,
                  yearField, palette);
    const int amountWidth = 130;
    const QRect amounts(cell.right() - kMargin - amountWidth, cell.top(), amountWidth,
                        cell.height());
    const int half = cell.height() / 2;
    // In a row 45 high, half is 22: the claimed amount gets pixel rows 2 to 22 and the paid amount
    // 23 to 41, so the two never overlap.
    paintText(painter, amounts.adjusted(0, 2, 0, -half), amountSubmitted, palette,
              Qt::AlignRight | Qt::AlignBottom, true);
    // Works on a copy, since painting is const and the muted colour comes from the palette passed
    // to this call.
    TextField paid = amountPaid;
    paid.textColor = palette.color(QPalette::PlaceholderText);
    paintText(painter, amounts.adjusted(0, half + 1, 0, -3), paid, palette,
              Qt::AlignRight | Qt::AlignTop, false, 0.9);
    const int left = calendar.right() + 10;
    paintNameAndDesc(painter, QRect(left, cell.top(), amounts.left() - 8 - left, cell.height()),
                     nameField, descField, palette);
}

QList<RecordCell::Tip> ClaimCell::tips(const QRect &cell) const
{
    const int half = cell.height() / 2;
    // Has to match the amounts' rectangle in paint(), including the width of 130, or tips appear
    // beside the text they belong to.
    const QRect amounts(cell.right() - kMargin - 130, cell.top(), 130, cell.height());
    return {{amounts.adjusted(0, 0, 0, -half), amountSubmitted.toolTip},
            {amounts.adjusted(0, half, 0, 0), amountPaid.toolTip},
            {QRect(cell.left(), cell.top() + half, amounts.left() - cell.left(), half),
             descField.toolTip}};
}

void ClaimCellDelegate::fillCell(const QModelIndex &index) const
{
    // Comes first so that an index without a model, or a record that is not a claim, leaves a
    // blank row instead of the last one filled.
    m_cell.clear();
    if (const RecordTableModel *model = modelOf(index)) {
        if (const auto claim = std::dynamic_pointer_cast<Claim>(model->recordAt(index.row())))
            m_cell.fill(*claim);
    }
}
