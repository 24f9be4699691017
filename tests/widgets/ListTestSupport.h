/*
 * Gives list and field tests a recorder for notifications, two small table models and colour
 * comparisons. Posted collects from its construction on, so it has to exist before the action
 * under test. TextModel stores its texts and can be edited, while CountingModel works each text
 * out from the position, which lets it stand for any number of rows at no cost. For colours,
 * blend() works out the expected result and near() compares it with a drawn pixel.
 */
#pragma once

// Helpers shared by the list and field tests.
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdlib>
#include <ostream>

namespace listtest {

// Every notification of one name, optionally only those of one sender.
struct Posted
{
    // A null sender leaves the notifications unfiltered. The callback keeps a pointer to this
    // object, which must therefore stay where it is.
    explicit Posted(NotificationName name, const void *sender = nullptr)
    {
        NotificationCenter::defaultCenter().addObserver(
            &owner, name, [this](const Notification &n) { received.append(n); }, sender);
    }

    int count() const { return int(received.size()); }
    // Needs at least one received notification, so check count() first.
    const Notification &last() const { return received.last(); }

    // Registered as the observer; as a QObject it also keeps Posted from being copied, which would
    // leave the callback with the wrong object.
    QObject owner;
    QList<Notification> received;
};

// A plain list of texts; rows listed in `editable` take edits.
class TextModel : public QAbstractTableModel
{
public:
    explicit TextModel(int rows, QObject *parent = nullptr) : QAbstractTableModel(parent)
    {
        for (int i = 0; i < rows; ++i)
            texts.append(QString());
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Only the invisible root has rows; a valid parent is a cell, and cells in a table have no
        // children.
        return parent.isValid() ? 0 : int(texts.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return texts.value(index.row());
        return {};
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // Needs a valid index, as the row is not checked here, whereas data() gives an empty text
        // for a row out of range.
        texts[index.row()] = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        // Either switch is enough: allEditable opens each row, whatever `editable` lists.
        if (allEditable || editable.contains(index.row()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    QStringList texts;
    QList<int> editable;
    bool allEditable = false;
};

// A model of `rows` rows that keeps nothing per row.
class CountingModel : public QAbstractTableModel
{
public:
    explicit CountingModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Row and column are added up: row 3, column 1 reads "Item 4", the same as row 4, column
        // 0.
        if (role == Qt::DisplayRole)
            return QStringLiteral("Item %1").arg(index.row() + index.column());
        return {};
    }

private:
    int m_rows;
};

// Two colours differ by at most `tolerance` in every channel.
inline bool nearWithin(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline bool near(const QColor &a, const QColor &b)
{
    // Leaves room for rounding: reds of 100 and 102 are near, 100 and 103 are not.
    return nearWithin(a, b, 2);
}

// `over` with its alpha laid on an opaque `under`.
inline QColor blend(const QColor &over, const QColor &under)
{
    const qreal a = over.alphaF();
    // Each channel is weighted by alpha: black at 0.5 on white gives 0 * 0.5 + 1 * 0.5 = 0.5, a
    // middle grey. The result is opaque, as fromRgbF() takes full alpha by default.
    return QColor::fromRgbF(over.redF() * a + under.redF() * (1 - a),
                            over.greenF() * a + under.greenF() * (1 - a),
                            over.blueF() * a + under.blueF() * (1 - a));
}

} // namespace listtest
