#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// An indeterminate spinner: twelve spokes whose brightness runs round while it is shown.
class ProgressSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressSpinner(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {36, 36}; }
    void setColor(const QColor &color);
    int step() const { return m_step; }
    bool isSpinning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    QColor m_color = Qt::white;
    int m_step = 0;
};
