#pragma once

#include "widgets/RowDelegate.h"

#include <QAbstractListModel>

#include <functional>

// The rows of the settings panel's item, collection and location lists: each record's name,
// read on demand, and which row carries the selection mark.
class ChartSettingsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int MarkedRole = Qt::UserRole + 1;
    using NameAt = std::function<QString(int row)>;

    explicit ChartSettingsModel(QObject *parent = nullptr);

    // `count` rows whose names `nameAt` gives.
    void setRows(int count, NameAt nameAt);
    int markedRow() const { return m_markedRow; }
    void setMarkedRow(int row);
    // The rows are drawn faded while their list is not the chart's choice.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int m_count = 0;
    NameAt m_nameAt;
    int m_markedRow = -1;
    bool m_dimmed = false;
};

// The cell of those lists ("LnChartSettCell"): the name and, on the marked row, a check mark
// drawn here (the font glyph it stands for exists in no Linux font).
class ChartSettingsDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("LnChartSettCell");
    explicit ChartSettingsDelegate(QObject *parent = nullptr);

    QRect markRect(const QRect &cell) const;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
