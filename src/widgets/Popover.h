#pragma once

#include "widgets/PopoverGeometry.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QVariantAnimation;
class PopoverBackgroundView;
class PopoverClippingView;
class PopoverShadow;
class PopoverWindow;

// When a popover closes by itself. Escape closes it only while the behaviour is not
// ClosesWhenTold.
enum PopoverBehavior : unsigned {
    ClosesWhenTold = 0,
    // Also on a mouse press outside it.
    ClosesOnOutsideClick = 1,
};

// The popover in which editors, prompts, lists and menus open: the content widget shown in an
// arrow-shaped overlay above the window of the anchor view, on the side where it fits.
class Popover : public QObject
{
    Q_OBJECT
public:
    using Block = std::function<void(Popover *)>;

    // Takes ownership of `contentWidget`.
    explicit Popover(QWidget *contentWidget, QObject *parent = nullptr);
    ~Popover() override;

    void showRelativeToRect(const QRect &rect, QWidget *view, RectEdge preferredEdge);
    // A close nobody asked for (a reload after another save, a notification): a changed
    // editor in the popover stays open with what was typed. Only its own save (after which it
    // is unchanged) or the person's answer close it.
    void close();
    // The person asked for the close (the opener pressed again, a command on the record the
    // editor edits): a changed editor asks whether to save, discard or go back first. Answers
    // whether the popover is closing; a Save or Discard that is still writing closes the editor
    // itself once written.
    bool closeOnRequest();
    void performClose(QObject *sender = nullptr);
    // Closes the popover when it is shown and deletes it once its fade-out has run, so that
    // its close and close blocks complete; one not shown is deleted on the next turn of the
    // event loop. Not asked for, as close(): a popover keeping a changed editor stays, shown
    // or held with its screen; answers false then.
    bool closeAndDeleteLater();
    // The same, asked for by the person, as closeOnRequest().
    bool closeAndDeleteOnRequest();
    // The popover holds an open editor with changes (shown, or held with its screen).
    bool keepsChangedEditor() const;
    // Closes the popover window that holds `content`, as the content's own Cancel does: at
    // once, without the close blocks. A content that is a window of its own is closed.
    static void closeWindowContaining(QWidget *content);
    void removeEventMonitor();
    void removeContentWidget();
    // Where the keyboard goes once the popover closes, in place of the control that opened it:
    // the list, for instance, whose new row an editor just saved.
    void returnFocusTo(QWidget *widget) { m_previousFocus = widget; }
    bool isShown() const;
    // Shown still, while its fade-out runs.
    bool isClosing() const { return m_closing; }

    QWidget *contentWidget() const { return m_contentWidget; }
    void setContentWidget(QWidget *contentWidget);
    PopoverBackgroundView *backgroundView() const;
    PopoverWindow *popoverWindow() const;
    // The shadow beneath the window, while there is a window.
    PopoverShadow *shadow() const;

    // (0, 0) stands for the content's own size.
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize &size) { m_contentSize = size; }
    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    PopoverBehavior behavior() const { return m_behavior; }
    void setBehavior(PopoverBehavior behavior) { m_behavior = behavior; }
    double fadeDuration() const { return m_fadeDuration; }
    void setFadeDuration(double seconds) { m_fadeDuration = seconds; }
    bool canBecomeKey() const { return m_canBecomeKey; }
    void setCanBecomeKey(bool canBecomeKey) { m_canBecomeKey = canBecomeKey; }
    bool closeOnESCKey() const { return m_closeOnESCKey; }
    void setCloseOnESCKey(bool close) { m_closeOnESCKey = close; }
    // A popover built afresh for each opening (a filter, a menu, a pick list) goes once it has
    // closed, by whatever route, as one holding an editor does, instead of lying hidden in the
    // window with what it showed until its next opening. Its holders keep it by a QPointer.
    bool isForgottenWhenClosed() const { return m_forgottenWhenClosed; }
    void setForgottenWhenClosed(bool forgotten) { m_forgottenWhenClosed = forgotten; }
    // Kept for callers only: the popover is always drawn in the palette's window colour.
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }

    void setWillShowBlock(Block block) { m_willShowBlock = std::move(block); }
    void setDidShowBlock(Block block) { m_didShowBlock = std::move(block); }
    void setWillCloseBlock(Block block) { m_willCloseBlock = std::move(block); }
    void setDidCloseBlock(Block block) { m_didCloseBlock = std::move(block); }

    bool hasEventMonitor() const { return m_monitorInstalled; }
    // The popover window's opacity, 0 to 1, as the fades leave it.
    qreal windowAlpha() const;

signals:
    // The close has ended: the window is hidden.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize contentViewSize() const;
    void installEventMonitor();
    void buildWindow(QWidget *host, const PopoverPlacement &placement, const QRectF &anchor);
    void applyFrame(const QRectF &frame, const QRectF &anchor);
    // The anchor of the last showing, in the coordinates of `host`.
    QRectF anchorIn(const QWidget *host) const;
    // Fits the shown popover to what its content now needs (text that arrives later).
    void refitToContent();
    void focusContent(bool rememberFocus);
    void fade(qreal from, qreal to, std::function<void()> done);
    void stopFade();
    void finishFadeIn();
    void finishClose();
    void setSteadyLook();
    bool isInsidePopover(const QWidget *widget) const;
    bool holdsEditor() const;
    bool holdsChangedEditor() const;
    // The editor with changes in the content, or null.
    QWidget *changedEditor() const;
    // The anchor's screen went out of view: the popover goes with it, and comes back with it.
    void holdWithAnchor(bool held);
    // The window of a popover holding an editor, or of one forgotten when closed, was hidden
    // for good: the popover deletes itself.
    void forgetClosed();

    QPointer<QWidget> m_contentWidget;
    QPointer<PopoverBackgroundView> m_backgroundView;
    QPointer<PopoverClippingView> m_clippingView;
    QPointer<PopoverWindow> m_popoverWindow;
    QPointer<PopoverShadow> m_shadow;
    QPointer<QVariantAnimation> m_fadeAnimation;
    QPointer<QWidget> m_previousFocus;
    std::function<void()> m_fadeDone;

    QSize m_contentSize{0, 0};
    QSize m_originalViewSize;
    QPointer<QWidget> m_anchorView;
    QRect m_anchorRect;
    RectEdge m_preferredEdge = BottomEdge;
    bool m_refitQueued = false;
    bool m_animates = true;
    PopoverBehavior m_behavior = ClosesWhenTold;
    double m_fadeDuration = 0.3;
    bool m_canBecomeKey = false;
    bool m_closeOnESCKey = true;
    bool m_forgottenWhenClosed = false;
    QColor m_fillColor;
    bool m_monitorInstalled = false;
    bool m_fadingIn = false;
    bool m_closing = false;
    bool m_deleteAfterClose = false;
    bool m_heldWithAnchor = false;
    bool m_forgetQueued = false;

    Block m_willShowBlock;
    Block m_didShowBlock;
    Block m_willCloseBlock;
    Block m_didCloseBlock;
};
