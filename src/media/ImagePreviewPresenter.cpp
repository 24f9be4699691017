/*
 * Turns a click on a list row into a picture in a popover. The path runs from the click through
 * showPreview() to a pool thread that decodes, then back through the application's event queue to
 * pictureArrived(), which swaps the picture or opens a new popover. The request number ties the
 * two halves together: the anchor and cell rectangle always belong to the newest request.
 */
#include "media/ImagePreviewPresenter.h"

#include "media/DragDropImageView.h"
#include "media/FilePreview.h"
#include "media/ImagePreviewPopover.h"
#include "widgets/Popover.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QThreadPool>

ImagePreviewPresenter::ImagePreviewPresenter(QObject *parent) : QObject(parent) {}

ImagePreviewPresenter::~ImagePreviewPresenter() = default;

Popover *ImagePreviewPresenter::popover() const
{
    return m_popover;
}

ImagePreviewPopover *ImagePreviewPresenter::previewPopover() const
{
    return m_popover ? qobject_cast<ImagePreviewPopover *>(m_popover->contentWidget()) : nullptr;
}

void ImagePreviewPresenter::thumbnailClicked(QAbstractItemView *view, const QPoint &position,
                                             int urlRole)
{
    if (!view)
        return;
    const QModelIndex index = view->indexAt(position);
    if (!index.isValid())
        return;
    showPreview(index.data(urlRole).toUrl(), view->viewport(), view->visualRect(index));
}

void ImagePreviewPresenter::showPreview(const QUrl &url, QWidget *anchor, const QRect &cellRect)
{
    m_anchor = anchor;
    m_cellRect = cellRect;
    const quint64 request = ++m_request;
    // A URL that is not a local file gives an empty path and so a null picture, which is reported
    // as a failure by the same queued route.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    const qreal ratio = anchor ? anchor->devicePixelRatioF() : 1.0;
    // The box is in device pixels: at a ratio of 2, 400 points become 800 pixels, and the ratio
    // set on the picture brings it back to 400 points.
    const QSize box(qRound(ImagePreviewPopover::PreviewSize.width() * ratio),
                    qRound(ImagePreviewPopover::PreviewSize.height() * ratio));
    const QPointer<ImagePreviewPresenter> presenter(this);
    QThreadPool::globalInstance()->start([presenter, request, path, box, ratio] {
        QImage picture =
            path.isEmpty() ? QImage() : FilePreview::decodeImage(path, FileOrigin::Record, box);
        picture.setDevicePixelRatio(ratio);
        // Posted to the application object because the presenter may be destroyed during the
        // decode; the guarded pointer is tested only once the call runs on the application's
        // thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [presenter, request, picture] {
                if (presenter)
                    presenter->pictureArrived(request, picture);
            },
            Qt::QueuedConnection);
    });
}

void ImagePreviewPresenter::pictureArrived(quint64 request, const QImage &picture)
{
    // Decodes can finish out of order: if picture 1 arrives after click 2, it is dropped without a
    // signal.
    if (request != m_request)
        return;
    // The anchor may have been destroyed meanwhile. A popover already shown stays open with its
    // earlier picture.
    if (picture.isNull() || !m_anchor) {
        emit previewSettled(false);
        return;
    }
    if (m_popover && m_popover->isShown()) {
        if (ImagePreviewPopover *shown = previewPopover())
            shown->previewImageV()->setImage(picture);
        emit previewSettled(true);
        return;
    }
    retirePopover();
    auto *content = new ImagePreviewPopover;
    auto *popover = new Popover(content, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesOnOutsideClick);
    popover->setWillShowBlock([picture](Popover *shown) {
        if (auto *preview = qobject_cast<ImagePreviewPopover *>(shown->contentWidget()))
            preview->previewImageV()->setImage(picture);
    });
    m_popover = popover;
    popover->showRelativeToRect(m_cellRect, m_anchor, LeftEdge);
    emit previewSettled(true);
}

void ImagePreviewPresenter::retirePopover()
{
    // The member is cleared first, so code that runs during the close finds no current popover.
    if (Popover *old = m_popover) {
        m_popover = nullptr;
        old->closeAndDeleteLater();
    }
}
