#pragma once

#include <QWidget>

// The reports screen; an empty view until the screen itself is built.
class ReportsViewController : public QWidget
{
    Q_OBJECT
public:
    explicit ReportsViewController(QWidget *parent = nullptr);
};
