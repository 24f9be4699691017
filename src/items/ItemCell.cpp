/*
 * Lays out and paints one list row from public fields that the owner fills first, and can make a
 * preview of an image file. The rectangle methods are the one source of geometry: paint() draws
 * into them and toolTipAt() tests the pointer against them, so both stay in step. Previews come
 * from an image source made on first use, either in the calling thread or on a shared pool that
 * hands the result back to the main thread. The mutex covers the URL, file type and source, but
 * not the fields that are painted.
 */
#include "items/ItemCell.h"

#include "media/ImageFileSource.h"
#include "widgets/TokenField.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QThreadPool>

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 10;
constexpr int kValueWidth = 120;
constexpr int kWeightWidth = 80;
constexpr int kLoanTagSize = 18;

// A font sized in pixels reports a point size of -1, hence the two branches. 10 points become 8.8,
// and 13 pixels become 11 by integer division; the lower bound of 1 keeps the pixel size valid.
QFont smallerFont(const QFont &font)
{
    QFont smaller = font;
    if (font.pointSizeF() > 0)
        smaller.setPointSizeF(font.pointSizeF() * 0.88);
    else
        smaller.setPixelSize(qMax(1, font.pixelSize() * 88 / 100));
    return smaller;
}

} // namespace

ItemCell::ItemCell(QObject *parent) : QObject(parent)
{
    thumbnailView.image = QImage();
    // An ImageField is visible by default, so the mark has to be hidden here and again in clear().
    loanTagView.hidden = true;
}

ItemCell::~ItemCell() = default;

QUrl ItemCell::url() const
{
    QMutexLocker locker(&m_mutex);
    return m_url;
}

void ItemCell::setUrl(const QUrl &url)
{
    QMutexLocker locker(&m_mutex);
    // Setting the same URL again keeps the source and whatever it has already read.
    if (m_url == url)
        return;
    m_url = url;
    // A new file needs a source of its own.
    m_source.reset();
}

QString ItemCell::fileType() const
{
    QMutexLocker locker(&m_mutex);
    return m_fileType;
}

void ItemCell::setFileType(const QString &type)
{
    QMutexLocker locker(&m_mutex);
    m_fileType = type;
}

QThreadPool *ItemCell::previewLoadingOperationQueue()
{
    // The pool is made once and belongs to the application object, which therefore has to exist
    // before the first call.
    static QThreadPool *queue = [] {
        auto *pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("IItemImageFile Preview Loading Queue"));
        return pool;
    }();
    return queue;
}

std::shared_ptr<ImageFileSource> ItemCell::source() const
{
    // Making the source under the lock gives callers on different threads the same object. They
    // use it after the lock is released, so a slow read does not block url() or setUrl().
    QMutexLocker locker(&m_mutex);
    if (!m_source)
        m_source = std::make_shared<ImageFileSource>(m_url, FileOrigin::Record);
    return m_source;
}

bool ItemCell::createImageSource()
{
    return source()->createImageSource();
}

bool ItemCell::loadMetadata()
{
    return source()->loadMetadata();
}

QVariantMap ItemCell::imageProperties() const
{
    return source()->imageProperties();
}

void ItemCell::requestPreviewImage()
{
    if (!thumbnailView.image.isNull())
        return;
    // The job holds its own reference, so the source outlives a change of URL or the end of the
    // cell while the file is being read.
    const std::shared_ptr<ImageFileSource> from = source();
    QPointer<ItemCell> guard(this);
    previewLoadingOperationQueue()->start([from, guard] {
        const QImage preview = from->thumbnail(PreviewMaxPixels);
        if (preview.isNull())
            return;
        // Views change on the main thread only; the cell may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, preview] {
                if (!guard)
                    return;
                guard->thumbnailView.image = preview;
                emit guard->previewImageChanged();
            },
            Qt::QueuedConnection);
    });
}

void ItemCell::getPreviewImage()
{
    const QImage preview = source()->thumbnail(PreviewMaxPixels);
    // A failed read leaves the old picture in place and sends no signal.
    if (preview.isNull())
        return;
    thumbnailView.image = preview;
    emit previewImageChanged();
}

// Resets colours and tooltips along with the texts, so nothing of one row shows in the next. The
// URL, file type and source are kept.
void ItemCell::clear()
{
    nameField = {};
    descField = {};
    valueField = {};
    weightField = {};
    tokenField = {};
    thumbnailView = {};
    loanTagView = {};
    loanTagView.hidden = true;
}

// Centred vertically: in a row 67 high, a picture of 51 starts 8 below the top.
QRect ItemCell::thumbnailRect(const QRect &cell) const
{
    return QRect(cell.left() + kMargin, cell.top() + (cell.height() - ThumbnailSize) / 2,
                 ThumbnailSize, ThumbnailSize);
}

// The +1 is there because QRect::right() is the last pixel inside. In a cell from 0 to 399 the
// value covers 263 to 382, leaving 17 pixels: the margin of 8 and half the loan mark.
QRect ItemCell::valueRect(const QRect &cell) const
{
    return QRect(cell.right() - kMargin - kLoanTagSize / 2 - kValueWidth + 1, cell.top() + 6,
                 kValueWidth, 18);
}

QRect ItemCell::nameRect(const QRect &cell) const
{
    const int left = thumbnailRect(cell).right() + 1 + kGap;
    // Lists that show no value (the grouping screens' items) give the name its place.
    const QRect value = valueRect(cell);
    // Here right is the first pixel past the name. In a cell from 0 to 399 the name starts at 69
    // and is 184 wide beside a value, or 314 without one.
    const int right = valueField.text.isEmpty() ? value.right() + 1 : value.left() - kGap;
    return QRect(left, cell.top() + 6, qMax(0, right - left), 18);
}

QRect ItemCell::descRect(const QRect &cell) const
{
    const int left = thumbnailRect(cell).right() + 1 + kGap;
    return QRect(left, cell.top() + 25, qMax(0, cell.right() - kMargin - left + 1), 16);
}

QRect ItemCell::weightRect(const QRect &cell) const
{
    return QRect(cell.right() - kMargin - kWeightWidth + 1, cell.top() + 43, kWeightWidth, 18);
}

QRect ItemCell::tokenRect(const QRect &cell) const
{
    const int left = thumbnailRect(cell).right() + 1 + kGap;
    int right = cell.right() - kMargin;
    // The tags give way only when a weight is shown: in a cell from 0 to 399 they are 234 wide
    // beside it and 323 without.
    if (!weightField.text.isEmpty())
        right = weightRect(cell).left() - kGap;
    return QRect(left, cell.top() + 43, qMax(0, right - left + 1), 18);
}

QRect ItemCell::loanTagRect(const QRect &cell) const
{
    return QRect(cell.right() - kLoanTagSize + 1, cell.top(), kLoanTagSize, kLoanTagSize);
}

void ItemCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    const QRect thumb = thumbnailRect(cell);
    if (thumbnailView.image.isNull()) {
        QColor frame = palette.color(QPalette::Mid);
        frame.setAlphaF(0.35);
        painter->setPen(QPen(frame, 1.0));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the
        // antialiased frame sharp.
        painter->drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    } else {
        // Fits the whole picture and centres it: 160 by 80 becomes 51 by 25, placed 13 below the
        // top of the square.
        const QSize fitted = thumbnailView.image.size().scaled(thumb.size(), Qt::KeepAspectRatio);
        const QRect target(thumb.left() + (thumb.width() - fitted.width()) / 2,
                           thumb.top() + (thumb.height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        QPainterPath clip;
        clip.addRoundedRect(QRectF(target), 3, 3);
        painter->setClipPath(clip, Qt::IntersectClip);
        painter->drawImage(target, thumbnailView.image);
        // Text drawn later lies outside the picture and would be cut away if the clip stayed on.
        painter->setClipping(false);
    }

    const QFont baseFont = painter->font();
    QFont nameFont = baseFont;
    nameFont.setBold(true);
    const QColor textColor = palette.color(QPalette::Text);
    const QColor secondary = palette.color(QPalette::PlaceholderText);

    painter->setFont(nameFont);
    // An invalid colour in a field means that the palette decides.
    painter->setPen(nameField.textColor.isValid() ? nameField.textColor : textColor);
    const QRect name = nameRect(cell);
    painter->drawText(
        name, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(nameField.text, Qt::ElideRight, name.width()));

    painter->setFont(baseFont);
    painter->setPen(valueField.textColor.isValid() ? valueField.textColor : textColor);
    const QRect value = valueRect(cell);
    painter->drawText(
        value, Qt::AlignRight | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(valueField.text, Qt::ElideLeft, value.width()));

    painter->setFont(smallerFont(baseFont));
    painter->setPen(descField.textColor.isValid() ? descField.textColor : secondary);
    const QRect desc = descRect(cell);
    // Line breaks are replaced in a copy, so the field itself keeps them.
    const QString oneLine = QString(descField.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter->drawText(desc, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(oneLine, Qt::ElideRight, desc.width()));

    if (!weightField.text.isEmpty()) {
        painter->setPen(weightField.textColor.isValid() ? weightField.textColor : secondary);
        painter->drawText(weightRect(cell), Qt::AlignRight | Qt::AlignVCenter, weightField.text);
    }
    // The weight shares the description's smaller font; the tags need the base font back.
    painter->setFont(baseFont);

    if (!tokenField.names.isEmpty())
        TokenField::drawTokens(painter, tokenRect(cell), tokenField.names, tokenField.categoryTags);

    // Drawn last so that the mark lies on top of whatever reaches into its corner.
    if (!loanTagView.hidden && !loanTagView.image.isNull())
        painter->drawImage(loanTagRect(cell), loanTagView.image);
    painter->restore();
}

QString ItemCell::toolTipAt(const QRect &cell, const QPoint &pos) const
{
    // The mark is tested first because it overlaps the value: in a cell from 0 to 399, the point
    // 382, 10 lies in both.
    if (!loanTagView.hidden && loanTagRect(cell).contains(pos))
        return loanTagView.toolTip;
    if (valueRect(cell).contains(pos))
        return valueField.toolTip;
    if (descRect(cell).contains(pos))
        return descField.toolTip;
    return QString();
}
