/*
 * Turns one policy into ready texts and image names, and later paints them from left to right:
 * start date, end date, name with description, amount. The delegate keeps a single cell and
 * refills it for the index it is given, so nothing may remain from the row before. Whether a
 * policy has expired is settled while filling, not while painting.
 */
#include "records/InsuranceCell.h"

#include "platform/Clock.h"
#include "records/RecordCellText.h"
#include "records/RecordTableModel.h"

#include <QPainter>

void InsuranceCell::fill(const InsurancePolicy &policy, const QDateTime &now)
{
    clear();
    if (!policy.company.isNull())
        nameField.text =
            RecordCellText::nameWithNumber(policy.company.toString(), policy.policyNo.toString());
    if (!policy.desc.isNull()) {
        descField.text = policy.desc.toString();
        descField.toolTip = policy.desc.toString();
    }
    setDate(policy.dateFrom, monthField, dayField, yearField);
    setDate(policy.dateTo, monthFieldTO, dayFieldTO, yearFieldTO);
    if (policy.dateTo.isValid()) {
        // The comparison is strict and by instant: a policy that ends at 12:00 still runs at 12:00
        // exactly and has expired a millisecond later.
        const bool expired = now > policy.dateTo;
        calendarView.imageName =
            expired ? QStringLiteral("KSCalendar3_OFF") : QStringLiteral("KSCalendar4");
        calendarViewTO.imageName =
            expired ? QStringLiteral("KSCalendar3_OFF") : QStringLiteral("KSCalendar3");
    }
    insuredAmount.text = RecordCellText::amount(policy.policyLimit);
}

void InsuranceCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    const auto page = [](const ImageField &field) {
        // Without a valid end date fill sets no image names, and the plain calendar stands in.
        return field.imageName.isEmpty() ? named(QStringLiteral("KSCalendar3")) : field;
    };
    const QRect from(cell.left() + kMargin, cell.top(), kCalendarWidth, cell.height());
    paintCalendar(painter, from, page(calendarView), monthField, dayField, yearField, palette);
    // QRect::right() is the last pixel inside, so + 6 leaves a gap of 5 pixels.
    const QRect to(from.right() + 6, cell.top(), kCalendarWidth, cell.height());
    // A missing end date leaves this place empty, and the name still starts in the same column.
    if (!monthFieldTO.text.isEmpty())
        paintCalendar(painter, to, page(calendarViewTO), monthFieldTO, dayFieldTO, yearFieldTO,
                      palette);
    const int amountWidth = 130;
    const QRect amount(cell.right() - kMargin - amountWidth, cell.top(), amountWidth,
                       cell.height());
    paintText(painter, amount, insuredAmount, palette, Qt::AlignRight | Qt::AlignVCenter, true);
    const int left = to.right() + 10;
    paintNameAndDesc(painter, QRect(left, cell.top(), amount.left() - 8 - left, cell.height()),
                     nameField, descField, palette);
}

QList<RecordCell::Tip> InsuranceCell::tips(const QRect &cell) const
{
    return {{QRect(cell.left() + 2 * kCalendarWidth + 24, cell.center().y(), cell.width(),
                   cell.height() / 2),
             descField.toolTip}};
}

void InsuranceCellDelegate::fillCell(const QModelIndex &index) const
{
    m_cell.clear();
    if (const RecordTableModel *model = modelOf(index)) {
        if (const auto policy =
                std::dynamic_pointer_cast<InsurancePolicy>(model->recordAt(index.row())))
            m_cell.fill(*policy, Clock::current().now());
    }
}
