/*
 * Shows one picture, takes dropped pictures and files, and sends its own picture out as a drag.
 * Drops from elsewhere, the file chooser and takeFile() meet in takeDrop(), which sets the picture
 * and then emits dropComplete(). In the other direction a left press stores a position, and a long
 * enough move builds the drag data and runs the drag. The mark in that data lets dropEvent()
 * recognise the view's own picture. Highlight, focus and picture are state that paintEvent()
 * draws, so changing them requests a repaint.
 */
#include "media/DragDropImageView.h"

#include "media/ImageDrops.h"
#include "media/ProportionalScaling.h"
#include "platform/AtomicFile.h"
#include "platform/gui/FileDialogs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QUuid>

namespace {

const QString kDragOutFileName = QStringLiteral("test.png");

// The view's size in device pixels, at least 1 x 1 so that a collapsed view still gives a usable
// size: 100 x 80 points at a ratio of 1.5 give 150 x 120.
QSize pixelsOf(const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    return QSize(qMax(1, qRound(widget->width() * ratio)),
                 qMax(1, qRound(widget->height() * ratio)));
}

} // namespace

DragDropImageView::DragDropImageView(QWidget *parent)
    : QWidget(parent), m_dragMark(QUuid::createUuid().toByteArray(QUuid::WithoutBraces))
{
    // Stays on even after setAllowDrop(false); the drag handlers test m_allowDrop themselves and
    // ignore the event.
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Picture"));
    setAccessibleDescription(tr("Drop a file here, or press Enter to choose one"));
    m_chooseFileTitle = tr("Choose a file");
}

void DragDropImageView::setAllowDrop(bool allow)
{
    m_allowDrop = allow;
    // A well that takes nothing is only a picture.
    setFocusPolicy(allow ? Qt::StrongFocus : Qt::NoFocus);
    setAccessibleDescription(allow ? tr("Drop a file here, or press Enter to choose one")
                                   : QString());
}

void DragDropImageView::chooseFile()
{
    const QString path =
        FileDialogs::current().getOpenFileName(window(), m_chooseFileTitle, QString(), QString());
    // An empty path means nothing was chosen, so the picture stays and no signal goes out.
    if (!path.isEmpty())
        takeFile(path);
}

// Wraps the path as a file URL so that a chosen file runs through the same code as a dropped one,
// dropComplete() included. It enters below dropEvent(), so m_allowDrop is not consulted here.
void DragDropImageView::takeFile(const QString &path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    takeDrop(&mime);
}

void DragDropImageView::keyPressEvent(QKeyEvent *event)
{
    // The Enter key of the number pad arrives with KeypadModifier set, so that bit is masked out
    // before testing for a plain key press.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_allowDrop && plain &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space)) {
        event->accept();
        chooseFile();
        return;
    }
    // Keys not taken here, such as Shift+Enter, go to the base class, which leaves them for the
    // parent widget.
    QWidget::keyPressEvent(event);
}

void DragDropImageView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_allowDrop)
        return QWidget::contextMenuEvent(event);
    QMenu menu(this);
    menu.addAction(tr("Choose a File…"), this, &DragDropImageView::chooseFile);
    // A menu opened from the keyboard has no meaningful mouse position, so it appears at the
    // centre of the view.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(rect().center());
    menu.exec(at);
}

void DragDropImageView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void DragDropImageView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// Defined here because the header only forward-declares QTemporaryDir, and the unique_ptr needs
// the complete type to delete it.
DragDropImageView::~DragDropImageView() = default;

// Used both to write the mark and to look it up, so an override changes the two together.
QString DragDropImageView::privateDragType() const
{
    return QStringLiteral("application/x-stowbook-dragdropimageview");
}

void DragDropImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void DragDropImageView::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

// The source widget is known only for drags within this application; otherwise the mark decides.
// Data without the private type yields an empty array, which never equals the mark, a UUID made in
// the constructor.
bool DragDropImageView::isOwnDrag(const QDropEvent *event) const
{
    if (event->source() == this)
        return true;
    const QMimeData *mime = event->mimeData();
    return mime && mime->data(privateDragType()) == m_dragMark;
}

void DragDropImageView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_allowDrop) {
        event->ignore();
        return;
    }
    if (ImageDrops::canMakeImage(event->mimeData()) &&
        event->possibleActions().testFlag(Qt::CopyAction))
        setHighlighted(true);
    // Files of other kinds are taken too, only without the highlight.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragDropImageView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_allowDrop) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragDropImageView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setHighlighted(false);
    event->accept();
}

void DragDropImageView::dropEvent(QDropEvent *event)
{
    // A drop is not followed by a leave event, so the highlight has to be cleared here, before any
    // of the early returns.
    setHighlighted(false);
    if (!m_allowDrop) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Our own picture dropped back changes nothing.
    if (isOwnDrag(event))
        return;
    takeDrop(event->mimeData());
}

// Tries the picture in the data first, then a preview of the dropped file. If neither gives a
// picture, the old one stays, but dropComplete() is emitted all the same.
void DragDropImageView::takeDrop(const QMimeData *mime)
{
    const QString path = ImageDrops::droppedFilePath(mime);
    QImage shown;
    if (ImageDrops::canMakeImage(mime))
        shown = ImageDrops::imageFromMimeData(mime, pixelsOf(this));
    if (shown.isNull() && !path.isNull())
        shown = ImageDrops::previewOfDroppedFile(path, devicePixelRatioF());
    if (!shown.isNull())
        setImage(shown);
    // Comes after setImage(), so a slot that asks for image() already gets the new picture.
    emit dropComplete(path);
}

// Builds the data in three forms: the mark, the picture itself and a file URL. When the folder or
// the file cannot be made, only the URL is left out and the drag still works for targets that take
// a picture.
std::unique_ptr<QMimeData> DragDropImageView::dragOutMimeData()
{
    if (m_image.isNull())
        return nullptr;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(privateDragType(), m_dragMark);
    mime->setImageData(m_image);
    // The file goes into a folder of our own; a file manager copies it to where it is dropped.
    if (!m_dragFolder)
        m_dragFolder = std::make_unique<QTemporaryDir>();
    // The folder is a member because QTemporaryDir removes its directory when destroyed, and a
    // drop target may still be copying after the drag returns. Later drags reuse the folder and
    // overwrite the same file name.
    if (m_dragFolder->isValid()) {
        const QString path = m_dragFolder->filePath(kDragOutFileName);
        if (!AtomicFile::write(path, ProportionalScaling::PNGData(m_image)))
            mime->setUrls({QUrl::fromLocalFile(path)});
    }
    return mime;
}

QPixmap DragDropImageView::dragOutPixmap() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(pixelsOf(this));
    // With the ratio set, the painter below works in the widget's points although the pixmap holds
    // device pixels.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (m_image.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(0.5);
    painter.drawImage(QRectF(rect()), m_image);
    return pixmap;
}

void DragDropImageView::startDragOut()
{
    std::unique_ptr<QMimeData> mime = dragOutMimeData();
    if (!mime)
        return;
    // QDrag deletes itself after exec(); it must live on the heap.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime.release());
    drag->setPixmap(dragOutPixmap());
    // The point pressed becomes the hot spot, so the pixmap keeps its place under the pointer, as
    // it has the size of the view.
    drag->setHotSpot(m_pressPosition.value_or(QPoint()));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void DragDropImageView::mousePressEvent(QMouseEvent *event)
{
    // Without drag-out a press does nothing at all.
    event->accept();
    if (m_allowDrag && event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
}

void DragDropImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_allowDrag || !m_pressPosition || !(event->buttons() & Qt::LeftButton))
        return;
    // Movement below the platform's drag distance counts as a shaky click and starts nothing.
    if ((event->position().toPoint() - *m_pressPosition).manhattanLength() <
        QApplication::startDragDistance())
        return;
    startDragOut();
    // Reset only after the drag, since startDragOut() reads the position for the hot spot. Further
    // moves with the button held then need a new press to start another drag.
    m_pressPosition.reset();
}

void DragDropImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QColor frame = palette().color(QPalette::Mid);
    frame.setAlphaF(0.5);
    painter.setPen(QPen(frame, 1.0));
    // The half-point inset puts the 1-point pen on pixel centres, which keeps the line sharp and
    // inside the view.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!m_image.isNull()) {
        // Scaled down to fit, never up, centred.
        const QSizeF picture = m_image.deviceIndependentSize();
        // Sizes are compared in points, not pixels. A 400 x 200 picture in a 200 x 200 view is
        // drawn at 200 x 100, starting 50 points down; a 50 x 50 one keeps its size.
        const QSizeF shown = (picture.width() > width() || picture.height() > height())
                                 ? picture.scaled(QSizeF(size()), Qt::KeepAspectRatio)
                                 : picture;
        QRectF target(QPointF(), shown);
        target.moveCenter(QRectF(rect()).center());
        painter.drawImage(target, m_image);
    }
    paintHighlight(painter);
    QPainterPath outline;
    outline.addRect(QRectF(rect()));
    paintFocus(painter, outline);
}

void DragDropImageView::paintFocus(QPainter &painter, const QPainterPath &outline) const
{
    if (!hasFocus())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outline);
    painter.setBrush(Qt::NoBrush);
    // Twice the pen's width, of which the clip keeps the inner half.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 6));
    painter.drawPath(outline);
    painter.restore();
}

void DragDropImageView::paintHighlight(QPainter &painter) const
{
    if (!m_highlighted)
        return;
    // The whole frame lies inside the view.
    const qreal w = HighlightWidth;
    // The path's default odd-even rule leaves the inner rectangle unfilled, so only a band
    // remains: a 100 x 80 view keeps a clear area of 90 x 70.
    QPainterPath frame;
    frame.addRect(QRectF(rect()));
    frame.addRect(QRectF(rect()).adjusted(w, w, -w, -w));
    painter.fillPath(frame, QColor(128, 128, 128));
}
