#pragma once

#include "widgets/GenericSelectionRecord.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

// The rows of a selection list: every choice while the search text is empty, otherwise the
// choices whose name contains the search text, ignoring case and accents, in list order.
class GenericSelectionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using RecordList = QList<std::shared_ptr<GenericSelectionRecord>>;
    // The avatar of a choice whose image is null, asked for as its row is drawn; a null
    // answer shows the placeholder until imagesChanged().
    using ImageProvider = std::function<QImage(const GenericSelectionRecord &)>;

    enum Role {
        SubtitleRole = Qt::UserRole + 1,
        ImageRole,
        IsSelectedRole,
    };

    explicit GenericSelectionModel(QObject *parent = nullptr);

    const RecordList &selectionRecords() const { return m_records; }
    // Takes effect at the next reload().
    void setSelectionRecords(const RecordList &records);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text) { m_searchText = text; }

    // Rebuilds the rows from the choices and the search text.
    void reload();
    bool isFiltered() const { return m_filtered.has_value(); }
    std::shared_ptr<GenericSelectionRecord> recordAt(int row) const;
    // Ticks or unticks the choice of a row.
    void setRecordSelected(int row, bool selected);
    void setImageProvider(ImageProvider provider) { m_imageProvider = std::move(provider); }
    // Some avatar arrived: the rows are drawn again.
    void imagesChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // `name` contains `searchText` as plain text, compared without regard to case and accents.
    static bool matches(const QString &name, const QString &searchText);

private:
    const RecordList &rows() const { return m_filtered ? *m_filtered : m_records; }
    const QString &foldedName(qsizetype i) const;

    RecordList m_records;
    // Each choice's name as last folded, so a search folds only names that changed.
    mutable QList<std::pair<QString, QString>> m_foldedNames;
    std::optional<RecordList> m_filtered;
    QString m_searchText;
    ImageProvider m_imageProvider;
};
