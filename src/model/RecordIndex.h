#pragma once

#include "model/Record.h"

#include <QHash>
#include <QString>

#include <memory>

// Finds the record of one list by identifier without walking the list. The index remembers the
// position of each identifier; a position is trusted only while the record there still carries
// that identifier, so a record removed or moved is never returned. An identifier the index does
// not know is looked for again, by building the index anew, only when the list looks changed:
// another list object or buffer, another size, other first or last record or identifier there,
// or another stamp.
// Appends, removals and replaced lists are thus followed without being told; a change that
// keeps all of these (an identifier rewritten in place) must change the stamp.
class RecordIndex
{
public:
    template <typename T>
    std::shared_ptr<T> find(const RecordList<T> &list, const QString &ID, quint64 stamp)
    {
        const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
        const Shape shape = shapeOf(list, stamp);
        if (!(shape == m_shape))
            rebuild(records, shape);
        if (const auto found = at(records, ID))
            return found;
        // Known but moved: the list changed in a way its shape does not show.
        if (m_positions.contains(ID)) {
            rebuild(records, shape);
            return at(records, ID);
        }
        return nullptr;
    }

    void clear()
    {
        m_shape = Shape();
        m_positions.clear();
    }

private:
    struct Shape
    {
        const void *list = nullptr;
        const void *data = nullptr;
        qsizetype size = -1;
        const void *first = nullptr;
        const void *last = nullptr;
        // A record freed and another made at its address differ here.
        QString firstID;
        QString lastID;
        quint64 stamp = 0;

        bool operator==(const Shape &) const = default;
    };

    template <typename T> static Shape shapeOf(const RecordList<T> &list, quint64 stamp)
    {
        const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
        Shape shape;
        shape.list = &list;
        shape.data = records.constData();
        shape.size = list ? records.size() : -1;
        shape.stamp = stamp;
        if (const T *first = records.isEmpty() ? nullptr : records.constFirst().get()) {
            shape.first = first;
            shape.firstID = first->ID;
        }
        if (const T *last = records.isEmpty() ? nullptr : records.constLast().get()) {
            shape.last = last;
            shape.lastID = last->ID;
        }
        return shape;
    }

    template <typename T> void rebuild(const QList<std::shared_ptr<T>> &records, const Shape &shape)
    {
        m_shape = shape;
        m_positions.clear();
        m_positions.reserve(records.size());
        // The first record with an identifier is the one found, as a walk from the start would.
        for (qsizetype i = records.size() - 1; i >= 0; --i) {
            if (const auto &record = records.at(i))
                m_positions.insert(record->ID, i);
        }
    }

    template <typename T>
    std::shared_ptr<T> at(const QList<std::shared_ptr<T>> &records, const QString &ID) const
    {
        const qsizetype position = m_positions.value(ID, -1);
        if (position < 0 || position >= records.size())
            return nullptr;
        const std::shared_ptr<T> &record = records.at(position);
        return record && record->ID == ID ? record : nullptr;
    }

    Shape m_shape;
    QHash<QString, qsizetype> m_positions;
};
