#pragma once

#include "dashboard/DashboardLists.h"
#include "model/MonthlyValues.h"
#include "records/EventsCellView.h"
#include "records/LoanCellView.h"
#include "records/RecordCellDelegate.h"
#include "records/RecordCellView.h"

#include <QHash>

// A monthly value record's row: month and year, the net value and the note.
class KSCellView : public RecordCellView
{
public:
    static constexpr int RowHeight = 60;

    TextField ksField, monthField, yearField, commentField;
    ImageField calendarImageView = named(QStringLiteral("KSCalendar3"));

    void fill(const MonthlyValues &record);
    void clear() override { *this = KSCellView(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;

protected:
    QList<Tip> tips(const QRect &cell) const override;
};

class KSCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit KSCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(KSCellView::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCellView *cell() const override { return &m_cell; }
    const KSCellView &ksCell() const { return m_cell; }

private:
    mutable KSCellView m_cell;
};

// The events tab's row with the owner after the event's name and overdue one-off events in red.
class DashEventCellDelegate : public EventCellDelegate
{
    Q_OBJECT
public:
    using EventCellDelegate::EventCellDelegate;
    void fillCell(const QModelIndex &index) const override;
    // The name's colour of a one-off event; invalid: the standard colour.
    static QColor nameColor(const ItemEvent &event);
};

// An item whose warranty ends soon: its name, description, warranty text and end date.
class DashWarrantyCellView : public RecordCellView
{
public:
    static constexpr int RowHeight = 45;

    TextField nameField, descField, warrantyInfoField, expireTSField;

    void fill(const ExpireWarrantyClass &row);
    void clear() override { *this = DashWarrantyCellView(); }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;
};

class DashWarrantyCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit DashWarrantyCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(DashWarrantyCellView::RowHeight, parent)
    {
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCellView *cell() const override { return &m_cell; }
    const DashWarrantyCellView &warrantyCell() const { return m_cell; }

private:
    mutable DashWarrantyCellView m_cell;
};

// The loan row of the dashboard: the item's name and thumbnail with the borrower's name below.
class DashLoanCellView : public LoanCellView
{
public:
    static constexpr int ThumbnailSize = 36;

    ImageField itemImageView;

    void clear() override
    {
        LoanCellView::clear();
        itemImageView = ImageField();
    }
    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const override;
};

class DashLoanCellDelegate : public RecordCellDelegate
{
    Q_OBJECT
public:
    explicit DashLoanCellDelegate(QObject *parent = nullptr)
        : RecordCellDelegate(LoanCellView::RowHeight, parent)
    {
    }
    // The thumbnail documents of the rows, by item (DashboardLists::loanThumbnails).
    void setThumbnails(QHash<QString, std::shared_ptr<ItemDocument>> thumbnails)
    {
        m_thumbnails = std::move(thumbnails);
    }
    void fillCell(const QModelIndex &index) const override;
    RecordCellView *cell() const override { return &m_cell; }
    const DashLoanCellView &loanCell() const { return m_cell; }

private:
    QHash<QString, std::shared_ptr<ItemDocument>> m_thumbnails;
    mutable DashLoanCellView m_cell;
};
