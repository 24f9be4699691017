#pragma once

#include "model/InsurancePolicy.h"
#include "records/RecordCell.h"
#include "records/RecordCellDelegate.h"

// The row of an insurance policy: the dates it runs from and to, the company (with the policy
// number), the description and the insured amount. Both calendars go grey once it expired.
class InsuranceCell : public RecordCell
{
public:
    static constexpr int RowHeight = 45;

    TextField nameField, descField, monthField, dayField, yearField;
    TextField monthFieldTO, dayFieldTO, yearFieldTO, insuredAmount;
    ImageField calendarView, calendarViewTO;

    // `now` decides whether the policy has expired.
    void fill(const InsurancePolicy &policy, const QDateTime &now);
    void clear() override { *this = InsuranceCell(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class InsuranceCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit InsuranceCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(InsuranceCell::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const InsuranceCell &insuranceCell() const { return m_cell; }

private:
    mutable InsuranceCell m_cell;
};
