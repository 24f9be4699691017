#pragma once

#include <QPointer>
#include <QWidget>

class ImageCanvas;
class QSlider;

// The small "Adjust" tool window: brightness, contrast and saturation of a canvas's picture.
// It tells when it is shown or hidden, so the button that opens it stays in step.
class ImageAdjustPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ImageAdjustPanel(QWidget *parent = nullptr);

    ImageCanvas *dataSource() const { return m_canvas; }
    // The canvas the sliders act on; the sliders take its present adjustments, and follow
    // them whenever the canvas changes them itself (a crop, a turn made final, an undo).
    void setDataSource(ImageCanvas *canvas);

    QSlider *brightnessSlider() const { return m_brightness; }
    QSlider *contrastSlider() const { return m_contrast; }
    QSlider *saturationSlider() const { return m_saturation; }

signals:
    void shown();
    void hidden();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void apply();
    void showCanvasAdjustments();

    QPointer<ImageCanvas> m_canvas;
    QMetaObject::Connection m_following;
    QSlider *m_brightness;
    QSlider *m_contrast;
    QSlider *m_saturation;
};
