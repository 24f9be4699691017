#pragma once

#include <QIcon>
#include <QPushButton>

class SpringAnimation;

// A media source button: its picture over its label. Selecting springs the picture up to
// 1.6 times its size (bouncily), deselecting back to its own size; once the moving spring has
// settled, the picture becomes the one asked for and the label takes its selected or plain
// look.
class MediaSourceButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int PictureSide = 30;
    static constexpr qreal SelectedScale = 1.6;
    static constexpr qreal SelectedBounciness = 8;
    static constexpr qreal PlainBounciness = 1;

    MediaSourceButton(const QString &text, const QString &pictureName, QWidget *parent = nullptr);

    void animateClickSelect(const QString &imageName, bool isSelected);

    QString pictureName() const { return m_pictureName; }
    // The bold "B" label is shown in place of the plain one.
    bool isLabelEmphasised() const { return m_emphasised; }
    qreal zoom() const { return m_zoom; }
    qreal translation() const { return m_translation; }
    SpringAnimation *translateSpring() const { return m_translate; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The picture and the label have changed at the end of a spring.
    void springSettled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF pictureRect() const;

    QString m_pictureName;
    QIcon m_picture; // looked up once a name, not on every frame of a spring
    bool m_emphasised = false;
    qreal m_zoom = 1.0;
    qreal m_translation = 0.0;
    QString m_pendingPicture;
    bool m_pendingSelected = false;
    SpringAnimation *m_zoomSpring;
    SpringAnimation *m_translate;
};
