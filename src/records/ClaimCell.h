/*
 * Pairs the layout of a claim row with the delegate that supplies its data. One cell object serves
 * all rows of a delegate, so its contents belong to the index last filled.
 */
#pragma once

#include "model/Claim.h"
#include "records/RecordCell.h"
#include "records/RecordCellDelegate.h"

// The row of a claim: its date, title (with the policy number), description and the amounts
// claimed and paid.
class ClaimCell : public RecordCell
{
public:
    static constexpr int RowHeight = 45;

    TextField nameField, descField, monthField, dayField, yearField, amountSubmitted, amountPaid;

    void fill(const Claim &claim);
    // Assigning a fresh object resets every field at once, so a newly added field needs no line
    // here.
    void clear() override { *this = ClaimCell(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class ClaimCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit ClaimCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(ClaimCell::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const ClaimCell &claimCell() const { return m_cell; }

private:
    // Mutable because fillCell() and cell() are const yet must change it or give it out for
    // changing.
    mutable ClaimCell m_cell;
};
