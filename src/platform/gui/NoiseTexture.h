#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

// A fine grey grain laid over flat fills so that they look less synthetic.
class NoiseTexture
{
public:
    // The tile that is repeated; the same grain on every run.
    static const QImage &tile();
    // Covers `rect` with the grain at `opacity` (0 draws nothing).
    static void draw(QPainter &painter, const QRectF &rect, qreal opacity);
};
