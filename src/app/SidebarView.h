#pragma once

#include <QWidget>

// The 72-point strip on the left of the window that holds the screen buttons.
class SidebarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 72;

    explicit SidebarView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
