#pragma once

#include <QWidget>

// The value-distribution chart screen; an empty view until the screen itself is built.
class BigPieChartViewController : public QWidget
{
    Q_OBJECT
public:
    explicit BigPieChartViewController(QWidget *parent = nullptr);
};
