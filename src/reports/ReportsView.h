#pragma once

#include "widgets/RotationView.h"

// The report screen's background. Tells "ReportsViewResized" when first drawn and whenever its
// size changes.
class ReportsView : public RotationView
{
    Q_OBJECT
public:
    explicit ReportsView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_initialDraw = true;
};
