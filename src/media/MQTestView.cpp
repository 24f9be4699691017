/*
 * A small test window that loads a picture by the name typed in and shows it unscaled or resized
 * through ProportionalScaling. The three buttons run the handlers; each fetches the picture anew
 * through the lookup, so an edited name takes effect at the next click. The two scaling tests also
 * log the size of their result.
 */
#include "media/MQTestView.h"

#include "media/ProportionalScaling.h"
#include "widgets/ClickableImageView.h"
#include "widgets/ImageCatalog.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The default lookup is a static function, so it can be handed over before the object is built.
MQTestView::MQTestView(QWidget *parent) : MQTestView(&MQTestView::catalogImage, parent) {}

MQTestView::MQTestView(ImageLookup lookup, QWidget *parent)
    : QWidget(parent), m_lookup(std::move(lookup))
{
    m_imageView = new ClickableImageView(this);
    m_imageView->setMinimumSize(360, 260);
    m_textCtl = new QLineEdit(this);
    m_textCtl->setText(QStringLiteral("1"));
    m_logCtl = new QLabel(this);
    m_logCtl->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QHBoxLayout;
    const struct
    {
        QString title;
        void (MQTestView::*action)();
    } tests[] = {{tr("Test 1"), &MQTestView::test1Handler},
                 {tr("Test 2"), &MQTestView::test2Handler},
                 {tr("Test 3"), &MQTestView::test3Handler}};
    // Each row pairs a title with its handler, so another test needs only another row.
    for (const auto &test : tests) {
        auto *button = new QPushButton(test.title, this);
        connect(button, &QPushButton::clicked, this, test.action);
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_imageView, 1);
    layout->addWidget(m_textCtl);
    layout->addLayout(buttons);
    layout->addWidget(m_logCtl);
}

QImage MQTestView::catalogImage(const QString &name)
{
    const QString path = ImageCatalog::path(name);
    // A name without a path and a file that cannot be read both give a null image.
    return path.isNull() ? QImage() : QImageReader(path).read();
}

QImage MQTestView::namedImage() const
{
    // An empty lookup is allowed and gives a null image, as calling it would not work.
    return m_lookup ? m_lookup(m_textCtl->text()) : QImage();
}

void MQTestView::test1Handler()
{
    // Unlike the other tests, this one leaves the log line as it was.
    m_imageView->setImage(namedImage());
}

void MQTestView::test2Handler()
{
    showResult(ProportionalScaling::imageByBestFitForSize(namedImage(), QSizeF(100, 300)));
}

void MQTestView::test3Handler()
{
    showResult(ProportionalScaling::resizedToSize(namedImage(), QSizeF(700, 500),
                                                  ProportionalScaling::ScalingMode::Fit));
}

void MQTestView::showResult(const QImage &result)
{
    m_imageView->setImage(result);
    const QSizeF size = ProportionalScaling::pointSize(result);
    // The conversion to int drops fractions: a width of 99.9 reads as 99.
    m_logCtl->setText(
        QStringLiteral("W = %1  H = %2").arg(int(size.width())).arg(int(size.height())));
}
