#pragma once

#include <QWidget>

// The locations screen; an empty view until the screen itself is built.
class LocationsViewController : public QWidget
{
    Q_OBJECT
public:
    explicit LocationsViewController(QWidget *parent = nullptr);
};
