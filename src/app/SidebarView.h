#pragma once

#include <QWidget>

// The 72-point strip on the left of the window that holds the screen buttons. The up and down
// arrows move the keyboard from one button to the next.
class SidebarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 72;

    explicit SidebarView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Moves the keyboard from `from` one button up or down; false when there is none.
    void moveFocus(QWidget *from, int step);
};
