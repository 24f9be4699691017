#pragma once

#include "model/Tag.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class ImageFileSource;
class QPainter;
class QPalette;
class QThreadPool;

// The row of one inventory item in every list of items: its picture, name, description, tags,
// one value the list chooses, the corner mark of a loaned item and, on packing lists, its
// weight. A list keeps one cell, fills it for each row it draws (ItemCellDelegate does
// that from the model's roles) and lets it paint itself.
//
// The cell can also make a small preview of an image file (`url`) in the background; the
// preview lands in thumbnailView on the main thread and previewImageChanged() is emitted.
class ItemCell : public QObject
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 67;
    static constexpr int PreviewMaxPixels = 160;
    static constexpr int ThumbnailSize = 51;

    // What a model answers for one row of a list of items.
    enum Role {
        NameRole = Qt::DisplayRole,
        ArchivedRole = Qt::UserRole + 60,
        DescRole,
        ValueRole,
        ValueToolTipRole,
        // QStringList: absolute paths of the row's picture files in the order they are tried
        // (ItemThumbnailPaths); empty without a picture.
        PicturePathsRole,
        TagNamesRole,
        // QList<std::shared_ptr<Tag>>: the records that colour the tokens.
        TagRecordsRole,
        // True when the item is loaned out.
        LoanedRole,
        LoanToolTipRole,
        WeightRole,
    };

    struct TextField
    {
        QString text;
        QString toolTip;
        QColor textColor;
    };
    struct ImageField
    {
        QImage image;
        QString toolTip;
        bool hidden = false;
    };
    struct TagTokens
    {
        QStringList names;
        QList<std::shared_ptr<Tag>> categoryTags;
    };

    explicit ItemCell(QObject *parent = nullptr);
    ~ItemCell() override;

    // The parts of the cell, filled by the list.
    TextField nameField;
    TextField descField;
    TextField valueField;
    TextField weightField;
    TagTokens tokenField;
    ImageField thumbnailView;
    // The corner mark; its image is "CornerOrangeTag" while it is shown.
    ImageField loanTagView;

    // The image file to preview and its type (kept for the caller, not read here).
    QUrl url() const;
    void setUrl(const QUrl &url);
    QString fileType() const;
    void setFileType(const QString &type);

    // The queue on which every cell makes its previews.
    static QThreadPool *previewLoadingOperationQueue();
    // Whether `url` names a readable image; the reader is made on first need and kept.
    [[nodiscard]] bool createImageSource();
    // Whether the properties of the file's first image could be read; read once and kept.
    [[nodiscard]] bool loadMetadata();
    QVariantMap imageProperties() const;
    // Asks the queue for a preview unless the cell already shows a picture.
    void requestPreviewImage();
    // Makes the preview now and shows it, whatever the cell showed before.
    void getPreviewImage();

    // Where the parts lie in a cell of the rectangle `cell`.
    QRect thumbnailRect(const QRect &cell) const;
    QRect nameRect(const QRect &cell) const;
    QRect valueRect(const QRect &cell) const;
    QRect descRect(const QRect &cell) const;
    QRect tokenRect(const QRect &cell) const;
    QRect weightRect(const QRect &cell) const;
    QRect loanTagRect(const QRect &cell) const;

    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const;
    // The tooltip of the part under `pos`, empty where there is none.
    QString toolTipAt(const QRect &cell, const QPoint &pos) const;

    // Empties every part, as a new cell.
    void clear();

signals:
    void previewImageChanged();

private:
    // The image source of `url`, made on first need; shared with the preview jobs.
    std::shared_ptr<ImageFileSource> source() const;

    mutable QMutex m_mutex;
    QUrl m_url;
    QString m_fileType;
    mutable std::shared_ptr<ImageFileSource> m_source;
};
