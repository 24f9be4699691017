#pragma once

#include <QPushButton>

// A button inside a window's title area: a press on it never starts moving the window
// (a Qt button never does, so it is a plain push button).
class WindowButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WindowButton(QWidget *parent = nullptr) : QPushButton(parent) {}
};
