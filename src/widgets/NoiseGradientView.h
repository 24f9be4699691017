#pragma once

#include <QColor>
#include <QWidget>

// A strip filled with a vertical linear gradient from backgroundColor to
// alternateBackgroundColor, with a fine noise grain laid over it: the command bars below the
// item screen's tables.
class NoiseGradientView : public QWidget
{
    Q_OBJECT
public:
    // How the grain is laid over the gradient.
    enum NoiseBlendMode { NormalBlend = 0, MultiplyBlend = 1 };

    explicit NoiseGradientView(QWidget *parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor alternateBackgroundColor() const { return m_alternateBackgroundColor; }
    void setAlternateBackgroundColor(const QColor &color);
    int noiseBlendMode() const { return m_noiseBlendMode; }
    void setNoiseBlendMode(int mode);
    qreal noiseOpacity() const { return m_noiseOpacity; }
    void setNoiseOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor = Qt::lightGray;
    QColor m_alternateBackgroundColor = Qt::gray;
    int m_noiseBlendMode = NormalBlend;
    qreal m_noiseOpacity = 0.0;
};
