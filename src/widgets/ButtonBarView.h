#pragma once

#include <QWidget>

// The container of a row of buttons; it draws nothing of its own.
class ButtonBarView : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonBarView(QWidget *parent = nullptr) : QWidget(parent) {}
};
