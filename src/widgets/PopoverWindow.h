#pragma once

#include <QPointer>
#include <QWidget>

// The frame of a shown popover: a borderless overlay child of the window it is shown in, so it
// is placed the same way on every windowing system. Its content is the background view.
class PopoverWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PopoverWindow(QWidget *hostWindow);
    ~PopoverWindow() override;

    bool canBeKey() const { return m_canBeKey; }
    void setCanBeKey(bool canBeKey) { m_canBeKey = canBeKey; }
    bool canBecomeKeyWindow() const { return m_canBeKey; }

    QWidget *contentView() const { return m_contentView; }
    // Takes `view` as the one child that fills the window.
    void setContentView(QWidget *view);
    // Shown, it remembers the control that had the focus; hidden with the focus inside, it
    // gives the focus back to that control.
    void setVisible(bool visible) override;

signals:
    // Sent first thing in the destructor, while the window is still whole: its children are
    // deleted next, and whoever watches their events must let go of it before that.
    void destroying();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Input that lands on the popover never falls through to the window beneath it.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Tab and Shift+Tab go round the popover's own controls and never leave it while it shows.
    bool focusNextPrevChild(bool next) override;

private:
    bool m_canBeKey = false;
    QWidget *m_contentView = nullptr;
    QPointer<QWidget> m_opener;
};
