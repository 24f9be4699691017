#pragma once

#include <QList>
#include <QString>

#include <memory>

class ImageFile;

// One tag of a folder collection with the image files that carry it, sorted by their name
// without extension, case-insensitively.
class ImageTag
{
public:
    explicit ImageTag(const QString &name);

    QString name() const { return m_name; }
    const QList<std::shared_ptr<ImageFile>> &imageFiles() const { return m_imageFiles; }
    QString description() const;

    // Sorted insertion.
    void insertImageFile(const std::shared_ptr<ImageFile> &imageFile);
    // True when the record was in the list.
    bool removeImageFile(const std::shared_ptr<ImageFile> &imageFile);

private:
    const QString m_name;
    QList<std::shared_ptr<ImageFile>> m_imageFiles;
};

// The position at which a sorted insertion puts `key` among `keys` compared
// case-insensitively: after the equal ones. A null key compares as an empty one.
template <typename List, typename KeyOf>
qsizetype sortedInsertionIndex(const List &list, const QString &key, KeyOf keyOf)
{
    qsizetype low = 0;
    qsizetype high = list.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (QString::compare(keyOf(list.at(middle)), key, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
