/*
 * Pairs a cell, which holds the texts of one entry and paints them, with a delegate that loads the
 * cell from the model row by row.
 */
#pragma once

#include "model/JournalEntry.h"
#include "records/RecordCell.h"
#include "records/RecordCellDelegate.h"

// The row of a journal entry: its date, name, description and amount.
class JournalCell : public RecordCell
{
public:
    static constexpr int RowHeight = 45;

    TextField nameField, descField, monthField, dayField, yearField, amountField;

    void fill(const JournalEntry &entry);
    // Assigning a fresh cell resets every field, including ones added later.
    void clear() override { *this = JournalCell(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class JournalCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit JournalCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(JournalCell::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const JournalCell &journalCell() const { return m_cell; }

private:
    // Mutable because fillCell is const yet has to load the cell.
    mutable JournalCell m_cell;
};
