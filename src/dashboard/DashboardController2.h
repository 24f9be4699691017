#pragma once

#include <QWidget>

// The dashboard screen; an empty view until the screen itself is built.
class DashboardController2 : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardController2(QWidget *parent = nullptr);
};
