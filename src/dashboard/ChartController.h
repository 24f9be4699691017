#pragma once

#include <QWidget>

// An empty chart page.
class ChartController : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
