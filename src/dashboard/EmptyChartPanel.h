#pragma once

#include <QWidget>

// An empty chart page.
class EmptyChartPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
