#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The camera's live picture, fitted into the view inside an orange border; without a
// picture, a message in its place.
class CameraPreviewView : public QWidget
{
    Q_OBJECT
public:
    explicit CameraPreviewView(QWidget *parent = nullptr);

    void showFrame(const QImage &frame);
    // Drops the picture and shows `message` (may be empty) instead.
    void showMessage(const QString &message);
    QImage frame() const { return m_frame; }
    QString message() const { return m_message; }
    QSize sizeHint() const override { return {320, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_frame;
    QString m_message;
};
