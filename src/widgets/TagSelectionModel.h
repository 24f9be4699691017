#pragma once

#include "model/Tag.h"

#include <QAbstractListModel>
#include <QSet>

#include <memory>

// The rows of a list in which the user ticks tags, as TagSelectionDelegate shows them: each
// tag's name and colour key, ticked when the owner's chosen identifiers hold the tag's ID.
class TagSelectionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using TagPtr = std::shared_ptr<Tag>;

    explicit TagSelectionModel(QObject *parent = nullptr);

    void setTags(const QList<TagPtr> &tags);
    const QList<TagPtr> &tags() const { return m_tags; }
    // Null for a row beyond the list.
    TagPtr tagAt(int row) const;

    const QSet<QString> &chosenIDs() const { return m_chosenIDs; }
    // Repaints the ticks; the rows stay.
    void setChosenIDs(const QSet<QString> &IDs);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<TagPtr> m_tags;
    QSet<QString> m_chosenIDs;
};
