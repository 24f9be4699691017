/*
 * Declares the table row of a journal entry and the delegate that supplies it. The delegate keeps
 * one cell, refilled through fillCell() for an index and handed out by cell().
 */
#pragma once

#include "model/JournalEntry.h"
#include "records/RecordCellDelegate.h"
#include "records/RecordCellView.h"

// The row of a journal entry: its date, name, description and amount.
class KSJournalCellView : public RecordCellView
{
public:
    static constexpr int RowHeight = 45;

    TextField nameField, descField, monthField, dayField, yearField, amountField;

    void fill(const JournalEntry &entry);
    // Assigning a fresh cell resets every field at once, including ones added later.
    void clear() override { *this = KSJournalCellView(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class KSJournalCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit KSJournalCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(KSJournalCellView::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCellView *cell() const override { return &m_cell; }
    const KSJournalCellView &journalCell() const { return m_cell; }

private:
    // mutable, since the const cell() hands out a writable pointer to it.
    mutable KSJournalCellView m_cell;
};
