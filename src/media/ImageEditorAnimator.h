#pragma once

#include <QLayout>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QGraphicsOpacityEffect;
class QVariantAnimation;

// The dimmed area under a presented editor: black at half alpha, taking every click so that
// none reaches the screen below.
class BackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// Holds one widget centred in its area, 25 narrower and 25 shorter, moved down by an offset.
class ImageEditorLayout : public QLayout
{
    Q_OBJECT
public:
    static constexpr int Inset = 25;

    explicit ImageEditorLayout(QWidget *parent = nullptr);
    ~ImageEditorLayout() override;

    double centerYOffset() const { return m_centerYOffset; }
    void setCenterYOffset(double offset);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return m_item ? 1 : 0; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QLayoutItem *m_item = nullptr;
    double m_centerYOffset = 0.0;
};

// Presents an editor over a screen: the screen but its top 40 pixels dims to half in a fade,
// the editor in the middle; dismissal fades the dimming and sinks the editor by 100.
class ImageEditorAnimator : public QObject
{
    Q_OBJECT
public:
    static constexpr int TopMargin = 40;
    static constexpr int SinkDistance = 100;
    static constexpr int DefaultDurationMs = 250;

    explicit ImageEditorAnimator(int durationMs = DefaultDurationMs, QObject *parent = nullptr);
    ~ImageEditorAnimator() override;

    BackgroundView *backgroundView() const { return m_backgroundView; }
    ImageEditorLayout *centerYConstraint() const { return m_layout; }
    double backgroundAlpha() const;

    // `didPresent` runs when the fade-in has ended.
    void animatePresentation(QWidget *presented, QWidget *presenter,
                             std::function<void()> didPresent);
    // Takes `presented` out again when the fade-out has ended, then runs `didDismiss`.
    void animateDismissal(std::function<void()> didDismiss);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void animate(double toAlpha, double toOffset, std::function<void()> done);
    void fitToPresenter();

    int m_durationMs;
    QPointer<QWidget> m_presenter;
    QPointer<QWidget> m_presented;
    QPointer<BackgroundView> m_backgroundView;
    QPointer<ImageEditorLayout> m_layout;
    QPointer<QGraphicsOpacityEffect> m_fade;
    QPointer<QVariantAnimation> m_animation;
};
