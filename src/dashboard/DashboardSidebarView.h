#pragma once

#include "widgets/ColoredView.h"

#include <QPixmap>

class QPainter;

// A dark sidebar background with a fine grain over it. The grain is lightened onto the fill,
// so that it brightens the dark colour without greying it. With a background image name set it
// draws as any coloured view does.
class DashboardSidebarView : public ColoredView
{
    Q_OBJECT
public:
    explicit DashboardSidebarView(QWidget *parent = nullptr);

    // The strength of the grain; 0 leaves the plain fill.
    double noiseAlpha() const { return m_noiseAlpha; }
    void setNoiseAlpha(double noiseAlpha);

    // Fills `rect` with the background colour and lays the grain over it, anchored at the
    // view's top-left corner wherever the rectangle lies.
    void drawBackground(QPainter &painter, const QRect &rect) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeNoise();

    double m_noiseAlpha = 0.06;
    // The shared grain already weakened to noiseAlpha: added as it is, it lightens each pixel
    // by noiseAlpha of the grain. Drawing the grain at an opacity instead would add first and
    // then blend, which clips bright grain on the fill.
    QPixmap m_noise;
};
