#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The 40-point strip along the top of the window's content that carries the title image and
// the toolbar buttons. Views are placed by frame; a button with a flexible left margin keeps
// its distance from the right edge as the window is resized.
class TitleBarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 40;

    explicit TitleBarView(QWidget *parent = nullptr);

    void addSubview(QWidget *view, const QRect &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct RightAnchored
    {
        QPointer<QWidget> view;
        int distanceFromRight;
    };
    QList<RightAnchored> m_rightAnchored;
};
