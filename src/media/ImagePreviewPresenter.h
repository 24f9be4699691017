#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>

class ImagePreviewPopover;
class QAbstractItemView;
class Popover;

// Shows the picture of a clicked list row in one preview popover beside the row: a second
// click while it is shown swaps the picture in place; a row whose file cannot be read opens
// nothing. The picture is decoded in the background at the size the popover shows.
class ImagePreviewPresenter : public QObject
{
    Q_OBJECT
public:
    explicit ImagePreviewPresenter(QObject *parent = nullptr);
    ~ImagePreviewPresenter() override;

    // A click at `position` (viewport coordinates) of `view`: the row's file URL is read from
    // the clicked index's `urlRole`. A click outside any row does nothing.
    void thumbnailClicked(QAbstractItemView *view, const QPoint &position, int urlRole);
    // Shows the picture of `url` beside `cellRect` of `anchor`, on its left edge.
    void showPreview(const QUrl &url, QWidget *anchor, const QRect &cellRect);

    Popover *popover() const;
    ImagePreviewPopover *previewPopover() const;

signals:
    // A requested picture has been decoded (`shown`) and put in place, or could not be read.
    void previewSettled(bool shown);

private:
    void pictureArrived(quint64 request, const QImage &picture);
    void retirePopover();

    QPointer<Popover> m_popover;
    QPointer<QWidget> m_anchor;
    QRect m_cellRect;
    // Only the newest click's picture is shown.
    quint64 m_request = 0;
};
