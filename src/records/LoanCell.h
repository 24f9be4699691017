#pragma once

#include "model/Contact.h"
#include "model/Loan.h"
#include "records/RecordCell.h"
#include "records/RecordCellDelegate.h"

#include <functional>

// The row of a loan: the borrower's round photo, the loan date, the borrower's name, the note
// and, when one was set, the date the item is to come back.
class LoanCell : public RecordCell
{
public:
    static constexpr int RowHeight = 45;
    static constexpr int PhotoSize = 34;

    struct PhotoField
    {
        QImage image; // null: the placeholder
        QString placeholderName = QStringLiteral("UnknownContact");
        qreal borderWidth = 2.0;
        QColor borderColor = QColor::fromRgbF(1.0, 149.0 / 255.0, 0.0, 0.5);
    };

    TextField nameField, descField, monthField, dayField, yearField;
    TextField rmonthField, rdayField, ryearField;
    ImageField calendarImageView, rcalendarImageView;
    PhotoField photoField;

    // `photo` turns a borrower's Base64 photo into an image; a null image keeps the placeholder.
    using PhotoDecoder = std::function<QImage(const Contact &)>;
    void fill(const Loan &loan, const Contact *borrower, const PhotoDecoder &photo);
    void clear() override;
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class LoanCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit LoanCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(LoanCell::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const LoanCell &loanCell() const { return m_cell; }

private:
    mutable LoanCell m_cell;
};
