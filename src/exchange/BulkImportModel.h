#pragma once

#include "exchange/BulkImportEngine.h"

#include <QAbstractTableModel>

class RowImageLoader;

// The rows of the bulk import: the picture, the editable item name and the item button.
// Pictures are decoded off the main thread and appear as they come.
class BulkImportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { PictureColumn, NameColumn, ItemColumn, ColumnCount };
    static constexpr QSize PictureSize{80, 40};

    explicit BulkImportModel(QObject *parent = nullptr);
    ~BulkImportModel() override;

    QList<BulkImportItem> &rows() { return m_rows; }
    void setRows(QList<BulkImportItem> rows);
    // The automatic naming switch decides the hint of an empty name.
    void setAutomaticNaming(bool automatic);
    // A name edit ended (or an item was chosen) for `row`.
    void finishNameEdit(int row, const std::optional<QString> &text);
    void chooseItem(int row, const QString &ID, const QString &name);
    RowImageLoader *loader() const { return m_loader; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void rowChanged(int row);

    QList<BulkImportItem> m_rows;
    RowImageLoader *m_loader = nullptr;
    bool m_automaticNaming = false;
};
