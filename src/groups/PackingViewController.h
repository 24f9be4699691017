#pragma once

#include <QWidget>

// The packing-list screen; an empty view until the screen itself is built.
class PackingViewController : public QWidget
{
    Q_OBJECT
public:
    explicit PackingViewController(QWidget *parent = nullptr);
};
