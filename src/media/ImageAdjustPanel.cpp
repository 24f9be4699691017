/*
 * Three sliders and a canvas are kept in step in both directions. A moved slider runs apply(),
 * which sends all three values to the canvas; the canvas's adjustmentsChanged signal runs
 * showCanvasAdjustments(), which sets the sliders with their signals blocked, so the round trip
 * ends there.
 */
#include "media/ImageAdjustPanel.h"

#include "media/ImageCanvas.h"

#include <QFormLayout>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Sliders run in hundredths: brightness -1 to 1, contrast and saturation 0 to 2.
QSlider *percentSlider(int minimum, int maximum, int value)
{
    auto slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setMinimumWidth(180);
    return slider;
}

} // namespace

ImageAdjustPanel::ImageAdjustPanel(QWidget *parent)
    : QWidget(parent, Qt::Tool), m_brightness(percentSlider(-100, 100, 0)),
      m_contrast(percentSlider(0, 200, 100)), m_saturation(percentSlider(0, 200, 100))
{
    setWindowTitle(tr("Adjust"));
    auto layout = new QFormLayout(this);
    layout->addRow(tr("Brightness"), m_brightness);
    layout->addRow(tr("Contrast"), m_contrast);
    layout->addRow(tr("Saturation"), m_saturation);
    for (QSlider *slider : {m_brightness, m_contrast, m_saturation})
        connect(slider, &QSlider::valueChanged, this, &ImageAdjustPanel::apply);
}

void ImageAdjustPanel::setDataSource(ImageCanvas *canvas)
{
    // Without this the panel would go on following the previous canvas as well as the new one.
    disconnect(m_following);
    m_canvas = canvas;
    if (canvas)
        m_following = connect(canvas, &ImageCanvas::adjustmentsChanged, this,
                              &ImageAdjustPanel::showCanvasAdjustments);
    showCanvasAdjustments();
}

void ImageAdjustPanel::showCanvasAdjustments()
{
    const ImageAdjustments adjustments = m_canvas ? m_canvas->adjustments() : ImageAdjustments();
    // Unblocked, the first setValue() would run apply() and send the canvas the old contrast and
    // saturation along with the new brightness.
    const QSignalBlocker b(m_brightness), c(m_contrast), s(m_saturation);
    // Rounded, not truncated: a slider at 29 gives 0.29, and 0.29 * 100 comes out just below 29 in
    // floating point.
    m_brightness->setValue(qRound(adjustments.brightness * 100));
    m_contrast->setValue(qRound(adjustments.contrast * 100));
    m_saturation->setValue(qRound(adjustments.saturation * 100));
}

void ImageAdjustPanel::apply()
{
    if (m_canvas)
        m_canvas->setAdjustments({m_brightness->value() / 100.0, m_contrast->value() / 100.0,
                                  m_saturation->value() / 100.0});
}

void ImageAdjustPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit shown();
}

void ImageAdjustPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit hidden();
}
