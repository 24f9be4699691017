/*
 * Paints either the last frame handed over or a text on black, inside a border. showFrame and
 * showMessage each clear what the other set and ask for a repaint, so paintEvent finds at most one
 * of the two.
 */
#include "media/CameraPreviewView.h"

#include <QPainter>

CameraPreviewView::CameraPreviewView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videoPreview"));
    setMinimumSize(160, 120);
}

void CameraPreviewView::showFrame(const QImage &frame)
{
    m_frame = frame;
    m_message.clear();
    update();
}

void CameraPreviewView::showMessage(const QString &message)
{
    m_frame = QImage();
    m_message = message;
    update();
}

void CameraPreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        // A 640x480 frame in a 320x300 view is scaled to 320x240 and drawn from (0, 30).
        QSize drawn = m_frame.size();
        drawn.scale(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                           drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    } else if (!m_message.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
    painter.setPen(QPen(QColor::fromRgbF(1.0f, 0.67f, 0.0f), 1.0));
    // One pixel less each way, or the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
