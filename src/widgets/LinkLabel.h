#pragma once

#include <QLabel>

// A text that reads as a link: the pointer turns into a pointing hand over it while its window
// is active.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
