#pragma once

#include <QWidget>

// The light grey ground of event lists.
class EventsBgView : public QWidget
{
    Q_OBJECT
public:
    explicit EventsBgView(QWidget *parent = nullptr) : QWidget(parent) {}
    static QColor groundColor();

protected:
    void paintEvent(QPaintEvent *event) override;
};
