#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A report tile: shows its normal picture, its pressed picture while the mouse button is down
// on it, and its selected picture while its kind is the chosen one. A release reports the
// tile's kind. The tiles are one group of which one is chosen: Tab reaches each of them, and
// Space or Return chooses one.
class ReportImageView : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ReportImageView(int reportID, QWidget *parent = nullptr);

    int reportID() const { return m_reportID; }
    void setImages(const QPixmap &normal, const QPixmap &press, const QPixmap &select);
    QPixmap normalImage() const { return m_normalImage; }
    QPixmap pressImage() const { return m_pressImage; }
    QPixmap selectImage() const { return m_selectImage; }
    // The picture shown now.
    QPixmap image() const { return m_image; }

    void resetImage();
    void setSelected();

    QSize sizeHint() const override;

    // The three pictures of tile `reportID`, drawn by the application.
    static QPixmap art(int reportID, int state, qreal devicePixelRatio);

signals:
    void reportChanged(int reportID);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void show(const QPixmap &image);

    int m_reportID;
    QPixmap m_normalImage, m_pressImage, m_selectImage, m_image;
};
