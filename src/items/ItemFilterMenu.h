#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One pop-up menu of an item filter: a first entry that chooses nothing, then one entry per
// record in the order given, titled by the record's name. The entry of a stored identifier is
// remembered, so that a filter kept in the user defaults is shown again; an identifier that
// names no record leaves the first entry chosen.
template <typename R> class ItemFilterMenu
{
public:
    using RecordPtr = std::shared_ptr<R>;

    void rebuild(const QString &firstTitle, const QList<RecordPtr> &records,
                 const QString &storedID)
    {
        m_titles = QStringList{firstTitle};
        m_records = QList<RecordPtr>{nullptr};
        m_storedIndex = 0;
        for (const RecordPtr &record : records) {
            if (!record)
                continue;
            m_titles.append(record->name.toString());
            m_records.append(record);
            // The identifier is compared whole; the first record that carries it wins.
            if (m_storedIndex == 0 && !storedID.isNull() && record->ID == storedID)
                m_storedIndex = int(m_records.size()) - 1;
        }
    }

    const QStringList &titles() const { return m_titles; }
    int count() const { return int(m_records.size()); }
    // The entry of the stored identifier; 0 when it named no record.
    int storedIndex() const { return m_storedIndex; }
    // The record of an entry; null for the first entry and outside the menu.
    RecordPtr recordAt(int index) const { return m_records.value(index); }

private:
    QStringList m_titles;
    QList<RecordPtr> m_records;
    int m_storedIndex = 0;
};
