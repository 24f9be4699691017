/*
 * Checks that UnsharedImage gives images with the same content as ordinary ones, but with pixels
 * that a forked child can't read. The first test compares copies with QImage::copy over several
 * formats; the second forks and expects the child to die of SIGSEGV.
 */
#include "platform/gui/UnsharedImage.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QImage pattern(QImage::Format format)
{
    // At 37 pixels wide, an RGB888 row has 111 bytes and is padded to 112, so a copy that ignores
    // row padding shows up.
    QImage image(37, 23, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(3, 4, 20, 9, QColor(200, 30, 60));
    painter.drawLine(0, 22, 36, 0);
    return image;
}

} // namespace

TEST(UnsharedImageTest, ACopyHoldsWhatTheImageHoldsInItsArea)
{
    const QRect area(2, 3, 31, 17);
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, QImage::Format_RGB888,
          QImage::Format_RGB16, QImage::Format_Grayscale8, QImage::Format_Mono}) {
        QImage source = pattern(format);
        source.setDevicePixelRatio(2);
        const QImage copy = UnsharedImage::copy(source, area);
        EXPECT_EQ(copy, source.copy(area)) << format;
        EXPECT_EQ(copy.devicePixelRatio(), 2) << format;
    }
    // The area runs to x = 39 in an image 37 wide, so the answer is a null image.
    EXPECT_TRUE(UnsharedImage::copy(pattern(QImage::Format_RGB32), QRect(30, 0, 10, 5)).isNull());
    EXPECT_TRUE(UnsharedImage::make(QSize(0, 5), QImage::Format_RGB32).isNull());
}

TEST(UnsharedImageTest, AForkedChildHasNoneOfItsPixels)
{
    QImage image = UnsharedImage::make(QSize(640, 480), QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(image.isNull());
    image.fill(Qt::red);
    // Volatile keeps the read in the child from being optimised away.
    volatile const uchar *pixels = image.constBits();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Reading a page left out of the child faults; a sanitizer's own handler would end the
        // child with an exit code instead of the signal.
        ::signal(SIGSEGV, SIG_DFL);
        // Either exit code fails the test, as both mean the read succeeded.
        const uchar first = pixels[0];
        ::_exit(first == 0 ? 1 : 0);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    // The parent keeps its pixels.
    EXPECT_EQ(image.pixelColor(639, 479), QColor(Qt::red));
}
