/*
 * Copies a journal entry into text fields and paints them as calendar, name with description, and
 * amount. The delegate reuses one cell, so both its fillCell and fill clear it before anything is
 * set.
 */
#include "records/JournalCell.h"

#include "model/CurrencyFormatter.h"
#include "records/RecordTableModel.h"

#include <QPainter>

void JournalCell::fill(const JournalEntry &entry)
{
    clear();
    if (!entry.name.isNull())
        nameField.text = entry.name.toString();
    if (!entry.desc.isNull()) {
        descField.text = entry.desc.toString();
        descField.toolTip = entry.desc.toString();
    }
    setDate(entry.date, monthField, dayField, yearField);
    // An entry without an amount shows as zero, not as a blank.
    amountField.text =
        CurrencyFormatter::currencyFormattedString(entry.amount.value_or(0.0), false);
}

void JournalCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    const QRect calendar(cell.left() + kMargin, cell.top(), kCalendarWidth, cell.height());
    paintCalendar(painter, calendar, named(QStringLiteral("KSCalendar3")), monthField, dayField,
                  yearField, palette);
    const int amountWidth = 130;
    const QRect amount(cell.right() - kMargin - amountWidth, cell.top(), amountWidth,
                       cell.height());
    paintText(painter, amount, amountField, palette, Qt::AlignRight | Qt::AlignVCenter, true);
    const int left = calendar.right() + 10;
    // The name takes what is left between the two: with the calendar ending at 50 and the amount
    // starting at 300, it starts at 60 and is 300 - 8 - 60 = 232 wide.
    paintNameAndDesc(painter, QRect(left, cell.top(), amount.left() - 8 - left, cell.height()),
                     nameField, descField, palette);
}

QList<RecordCell::Tip> JournalCell::tips(const QRect &cell) const
{
    // The tip covers the lower half of the row, to the right of the calendar.
    return {{QRect(cell.left() + kCalendarWidth + 18, cell.center().y(), cell.width(),
                   cell.height() / 2),
             descField.toolTip}};
}

void JournalCellDelegate::fillCell(const QModelIndex &index) const
{
    m_cell.clear();
    if (const RecordTableModel *model = modelOf(index)) {
        if (const auto entry =
                std::dynamic_pointer_cast<JournalEntry>(model->recordAt(index.row())))
            m_cell.fill(*entry);
    }
}
