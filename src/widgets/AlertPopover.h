#pragma once

#include <QWidget>

class QLabel;

// A message in a popover; the opener writes the text into alertCtl.
class AlertPopover : public QWidget
{
    Q_OBJECT
public:
    explicit AlertPopover(QWidget *parent = nullptr);

    QLabel *alertCtl() const { return m_alertCtl; }

private:
    QLabel *m_alertCtl;
};
