#pragma once

#include "dashboard/DashboardLists.h"
#include "model/MonthlyValues.h"
#include "records/EventCell.h"
#include "records/LoanCell.h"
#include "records/RecordCell.h"
#include "records/RecordCellDelegate.h"

#include <QHash>

// A monthly value record's row: month and year, the net value and the note.
class MonthlyValuesCell : public RecordCell
{
public:
    static constexpr int RowHeight = 60;

    TextField ksField, monthField, yearField, commentField;
    ImageField calendarImageView = named(QStringLiteral("KSCalendar3"));

    void fill(const MonthlyValues &record);
    void clear() override { *this = MonthlyValuesCell(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class MonthlyValuesCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit MonthlyValuesCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(MonthlyValuesCell::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const MonthlyValuesCell &ksCell() const { return m_cell; }

private:
    mutable MonthlyValuesCell m_cell;
};

// The events tab's row with the owner after the event's name and overdue one-off events in red.
class DashboardEventCellDelegate : public EventCellDelegate
{
    Q_OBJECT
public:
    using EventCellDelegate::EventCellDelegate;
    void fillCell(const QModelIndex &index) const override;
    // The name's colour of a one-off event; invalid: the standard colour.
    static QColor nameColor(const ItemEvent &event);
};

// An item whose warranty ends soon: its name, description, warranty text and end date.
class WarrantyCell : public RecordCell
{
public:
    static constexpr int RowHeight = 45;

    TextField nameField, descField, warrantyInfoField, expireTSField;

    void fill(const ExpireWarrantyClass &row);
    void clear() override { *this = WarrantyCell(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;
};

class WarrantyCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit WarrantyCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(WarrantyCell::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const WarrantyCell &warrantyCell() const { return m_cell; }

private:
    mutable WarrantyCell m_cell;
};

// The loan row of the dashboard: the item's name and thumbnail with the borrower's name below.
class DashboardLoanCell : public LoanCell
{
public:
    static constexpr int ThumbnailSize = 36;

    ImageField itemImageView;

    void clear() override
    {
        LoanCell::clear();
        itemImageView = ImageField();
    }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;
};

class DashboardLoanCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit DashboardLoanCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(LoanCell::RowHeight, parent)
    {
    }
    // The thumbnail documents of the rows, by item (DashboardLists::loanThumbnails).
    void setThumbnails(QHash<QString, std::shared_ptr<ItemDocument>> thumbnails)
    {
        m_thumbnails = std::move(thumbnails);
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCell *cell() const override { return &m_cell; }
    const DashboardLoanCell &loanCell() const { return m_cell; }

private:
    QHash<QString, std::shared_ptr<ItemDocument>> m_thumbnails;
    mutable DashboardLoanCell m_cell;
};
