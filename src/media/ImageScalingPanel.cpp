/*
 * Wires a name field and three buttons to the image scaling functions. Each press looks the typed
 * name up afresh through m_lookup, passes the image on unchanged or scaled, and puts it in the
 * image view; the two scaling tests go through showResult(), which also writes the size to the
 * label.
 */
#include "media/ImageScalingPanel.h"

#include "media/ProportionalScaling.h"
#include "widgets/ClickableImageView.h"
#include "widgets/ImageCatalog.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImageScalingPanel::ImageScalingPanel(QWidget *parent)
    : ImageScalingPanel(&ImageScalingPanel::catalogImage, parent)
{
}

ImageScalingPanel::ImageScalingPanel(ImageLookup lookup, QWidget *parent)
    : QWidget(parent), m_lookup(std::move(lookup))
{
    m_imageView = new ClickableImageView(this);
    m_imageView->setMinimumSize(360, 260);
    m_textCtl = new QLineEdit(this);
    m_textCtl->setText(QStringLiteral("1"));
    m_logCtl = new QLabel(this);
    m_logCtl->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QHBoxLayout;
    // Pairs each button title with its handler, so that one loop creates and connects them all.
    const struct
    {
        QString title;
        void (ImageScalingPanel::*action)();
    } tests[] = {{tr("Test 1"), &ImageScalingPanel::test1Handler},
                 {tr("Test 2"), &ImageScalingPanel::test2Handler},
                 {tr("Test 3"), &ImageScalingPanel::test3Handler}};
    for (const auto &test : tests) {
        auto *button = new QPushButton(test.title, this);
        connect(button, &QPushButton::clicked, this, test.action);
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    // Only the image view has a stretch factor, so it takes the spare height when the panel grows.
    layout->addWidget(m_imageView, 1);
    layout->addWidget(m_textCtl);
    layout->addLayout(buttons);
    layout->addWidget(m_logCtl);
}

QImage ImageScalingPanel::catalogImage(const QString &name)
{
    const QString path = ImageCatalog::path(name);
    return path.isNull() ? QImage() : QImageReader(path).read();
}

QImage ImageScalingPanel::namedImage() const
{
    // Calling an empty std::function would throw, so a panel given no lookup works with a null
    // image instead.
    return m_lookup ? m_lookup(m_textCtl->text()) : QImage();
}

void ImageScalingPanel::test1Handler()
{
    // The label is left alone here and keeps the size from an earlier scaling test.
    m_imageView->setImage(namedImage());
}

void ImageScalingPanel::test2Handler()
{
    showResult(ProportionalScaling::imageByBestFitForSize(namedImage(), QSizeF(100, 300)));
}

void ImageScalingPanel::test3Handler()
{
    showResult(ProportionalScaling::resizedToSize(namedImage(), QSizeF(700, 500),
                                                  ProportionalScaling::ScalingMode::Fit));
}

void ImageScalingPanel::showResult(const QImage &result)
{
    m_imageView->setImage(result);
    const QSizeF size = ProportionalScaling::pointSize(result);
    // The conversion to int cuts off the fraction: a width of 66.7 is written as 66.
    m_logCtl->setText(
        QStringLiteral("W = %1  H = %2").arg(int(size.width())).arg(int(size.height())));
}
