#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class ClickableImageView;
class QLabel;
class QLineEdit;

// A bench for trying the image scaling by hand: the name of one of the application's images,
// and three buttons that show it unchanged, fitted by best fit to 100 × 300, or resized to
// 700 × 500 in fit mode, the last two with the result's size.
class ImageScalingPanel : public QWidget
{
    Q_OBJECT
public:
    // Finds a named image; the application's image catalogue unless a test gives another.
    using ImageLookup = std::function<QImage(const QString &name)>;

    explicit ImageScalingPanel(QWidget *parent = nullptr);
    ImageScalingPanel(ImageLookup lookup, QWidget *parent = nullptr);

    ClickableImageView *imageView() const { return m_imageView; }
    QLineEdit *textCtl() const { return m_textCtl; }
    QLabel *logCtl() const { return m_logCtl; }

    void test1Handler();
    void test2Handler();
    void test3Handler();

    // The named image of the application's catalogue at its own size; null when none.
    static QImage catalogImage(const QString &name);

private:
    QImage namedImage() const;
    void showResult(const QImage &result);

    ImageLookup m_lookup;
    ClickableImageView *m_imageView = nullptr;
    QLineEdit *m_textCtl = nullptr;
    QLabel *m_logCtl = nullptr;
};
