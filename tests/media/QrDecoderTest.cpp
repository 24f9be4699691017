// Reading QR codes and barcodes: drawn fixtures, crops, the symbologies left out, the
// completion's thread and a camera frame.
#include "media/QrDecoder.h"
#include "media/CameraBackend.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <qrencode.h>
#include <zbar.h>

// zbar.h puts its C interface in a namespace when compiled as C++.
using namespace zbar;

namespace {

constexpr int kModule = 4;

// Draws the code with a quiet zone of four modules on each side, which is where `side + 8` comes
// from. A 21-module code becomes (21 + 8) * 4 = 116 pixels square. The text ends at the first zero
// byte, since only a C string is passed on.
QImage qrCode(const QByteArray &text)
{
    // Version 0 lets libqrencode choose the smallest symbol that holds the text, so the side is
    // known only after encoding.
    QRcode *code = QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M);
    const int side = code->width;
    QImage image((side + 8) * kModule, (side + 8) * kModule, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Only the lowest bit of a module byte tells black from white. The higher bits describe the
    // module's role in the symbol, so they are masked off.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (code->data[y * side + x] & 1)
                painter.fillRect((x + 4) * kModule, (y + 4) * kModule, kModule, kModule, Qt::black);
    // The caller owns the QRcode, and `data` goes with it, so it is freed only after the last
    // module is drawn.
    QRcode_free(code);
    return image;
}

// Bars from a pattern of modules: '1' black, '0' white, each `width` pixels, quiet zones.
QImage bars(const QString &modules, int width = 3, int height = 120)
{
    // Ten white modules stand on each side. The 95 modules of an EAN-13 code give (95 + 20) * 3 =
    // 345 pixels of width.
    QImage image((int(modules.size()) + 20) * width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < modules.size(); ++i)
        if (modules.at(i) == QLatin1Char('1'))
            painter.fillRect((i + 10) * width, 10, width, height - 20, Qt::black);
    return image;
}

// Expects all 13 digits, the check digit included: it is drawn as given and not computed, so a new
// fixture needs a correct one.
QImage ean13(const QString &digits)
{
    static const char *const L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                    "0110001", "0101111", "0111011", "0110111", "0001011"};
    // The first digit has no bars of its own; it is carried by the choice of set L or G for the
    // next six. A leading 5 picks LGGLLG.
    static const char *const parity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                         "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    // Set R is L with its colours swapped, and G is R read backwards. For digit 0, L is 0001101, R
    // is 1110010 and G is 0100111.
    const auto code = [](int digit, char set) {
        QString l = QLatin1String(L[digit]);
        QString r = l;
        for (QChar &c : r)
            c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        if (set == 'L')
            return l;
        if (set == 'R')
            return r;
        std::reverse(r.begin(), r.end());
        return r;
    };
    const int first = digits.at(0).digitValue();
    QString modules = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        modules += code(digits.at(i).digitValue(), parity[first][i - 1]);
    modules += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        modules += code(digits.at(i).digitValue(), 'R');
    return bars(modules + QStringLiteral("101"));
}

// Digits are coded in pairs, the first in the widths of the bars and the second in the spaces
// between them. The pair "12" becomes 111 0 1 000 1 0 1 0 111 000. The loop leaves out an odd last
// digit.
QImage interleaved2of5(const QString &digits)
{
    static const char *const widths[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                         "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    const auto run = [](char width, QChar color) { return QString(width == 'w' ? 3 : 1, color); };
    QString modules = QStringLiteral("1010");
    for (int i = 0; i + 1 < digits.size(); i += 2) {
        const char *const black = widths[digits.at(i).digitValue()];
        const char *const white = widths[digits.at(i + 1).digitValue()];
        for (int k = 0; k < 5; ++k)
            modules += run(black[k], QLatin1Char('1')) + run(white[k], QLatin1Char('0'));
    }
    return bars(modules + QStringLiteral("11101"));
}

// Both pictures side by side on one white picture.
QImage sideBySide(const QImage &left, const QImage &right)
{
    // The white gap of 40 pixels keeps the two codes' quiet zones apart.
    QImage image(left.width() + right.width() + 40, qMax(left.height(), right.height()),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width() + 40, 0, right);
    return image;
}

TEST(QrDecoder, ReadsAQrCodeAndAnEanBarcodeIntoOneText)
{
    const QImage qr = qrCode("ABC");
    EXPECT_EQ(QrDecoder::decode(qr, qr.rect()).text, QStringLiteral("ABC"));
    const QImage ean = ean13(QStringLiteral("5901234123457"));
    EXPECT_EQ(QrDecoder::decode(ean, ean.rect()).text, QStringLiteral("5901234123457"));

    const QImage both = sideBySide(qr, ean);
    const QrDecoder::Result result = QrDecoder::decode(both, both.rect());
    EXPECT_FALSE(result.error);
    // Three characters plus thirteen: nothing separates the two texts, and the checks below leave
    // their order open.
    EXPECT_EQ(result.text.size(), 16);
    EXPECT_TRUE(result.text.contains(QStringLiteral("ABC")));
    EXPECT_TRUE(result.text.contains(QStringLiteral("5901234123457")));
    EXPECT_EQ(result.image.size(), both.size());
}

// Scanning with zbar directly comes first as a control. Without it, a badly drawn code would also
// give "no codes" and the test would pass for the wrong reason.
TEST(QrDecoder, LeavesInterleaved2Of5Unread)
{
    const QImage i25 = interleaved2of5(QStringLiteral("12345670"));
    // The drawing itself is readable when the symbology is on.
    const QImage grey = i25.convertToFormat(QImage::Format_Grayscale8);
    // QImage pads each scan line to a multiple of four bytes, while zbar's Y800 format expects
    // rows without gaps. This picture is 303 pixels wide, so each row has one padding byte to
    // drop.
    QByteArray tight;
    for (int y = 0; y < grey.height(); ++y)
        tight.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
    zbar_image_t *image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    // With no cleanup handler zbar does not free the data, so `tight` has to outlive the zbar
    // image.
    zbar_image_set_data(image, tight.constData(), size_t(tight.size()), nullptr);
    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_I25, ZBAR_CFG_ENABLE, 1);
    EXPECT_GT(zbar_scan_image(scanner, image), 0);
    zbar_image_scanner_destroy(scanner);
    zbar_image_destroy(image);

    const QrDecoder::Result result = QrDecoder::decode(i25, i25.rect());
    EXPECT_EQ(result.error, QrDecoder::noCodesError());
    EXPECT_TRUE(result.text.isEmpty());
    // A failed read gives an empty text that is not null. `isEmpty()` alone would accept both.
    EXPECT_FALSE(result.text.isNull());
    EXPECT_TRUE(result.image.isNull());
}

TEST(QrDecoder, StretchesTheCropOntoTheWholeBuffer)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The temporary painter ends with this statement, so nothing is still painting on the picture
    // when it is read below.
    QPainter(&picture).fillRect(0, 0, 100, 50, Qt::black);
    const QImage whole = QrDecoder::prepareImage(picture, picture.rect());
    EXPECT_EQ(whole.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(whole.size(), picture.size());
    EXPECT_EQ(qGray(whole.pixel(10, 10)), 0);
    EXPECT_EQ(qGray(whole.pixel(150, 80)), 255);
    // The 100 by 50 crop is doubled to 200 by 100, so pixel (190, 90) comes from about (95, 45),
    // inside the black part. In the whole picture that spot is white.
    const QImage quarter = QrDecoder::prepareImage(picture, QRectF(0, 0, 100, 50));
    EXPECT_EQ(quarter.size(), picture.size());
    EXPECT_EQ(qGray(quarter.pixel(190, 90)), 0);

    // A code in the crop is read, and the whole picture comes back.
    const QImage qr = qrCode("crop");
    QImage blank(400, qr.height(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    // The code starts at 440: the 400 blank pixels plus the gap of 40.
    const QImage wide = sideBySide(blank, qr);
    const QrDecoder::Result result =
        QrDecoder::decode(wide, QRectF(440, 0, qr.width(), qr.height()));
    EXPECT_EQ(result.text, QStringLiteral("crop"));
    EXPECT_EQ(result.image.size(), wide.size());
}

TEST(QrDecoder, RefusesEmptyAndHugePictures)
{
    EXPECT_TRUE(QrDecoder::decode(QImage(), QRectF()).error);
    EXPECT_TRUE(QrDecoder::prepareImage(QImage(20, 20, QImage::Format_RGB32), QRectF()).isNull());
    EXPECT_EQ(QrDecoder::scan(nullptr, 10, 10), QStringLiteral(""));
    // The size claims twice MaxPixels over a buffer of one byte, so the refusal has to come before
    // any pixel is read.
    QByteArray one(1, '\xff');
    EXPECT_EQ(
        QrDecoder::scan(reinterpret_cast<const uchar *>(one.constData()), QrDecoder::MaxPixels, 2),
        QStringLiteral(""));
}

TEST(QrDecoder, CompletesOnTheMainThreadWithACameraFrame)
{
    FakeCameraBackend camera;
    camera.deviceList = {{QStringLiteral("cam"), QStringLiteral("Camera")}};
    const QImage qr = qrCode("frame 7");
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter(&frame).drawImage(500, 200, qr);
    camera.frames = {frame};
    QImage received;
    // Connected before `start()` because `received` is used right after it with no event loop in
    // between: the fake's frame has to arrive during the call.
    QObject::connect(&camera, &CameraBackend::frameAvailable,
                     [&received](const QImage &image) { received = image; });
    ASSERT_FALSE(camera.start(QStringLiteral("cam")));

    bool done = false;
    QString text;
    QThread *thread = nullptr;
    QrDecoder::decodeImage(
        received, received.rect(),
        [&](const QImage &, const QString &read, const std::optional<QString> &error) {
            EXPECT_FALSE(error);
            text = read;
            thread = QThread::currentThread();
            done = true;
        });
    // QTRY_VERIFY processes events while it polls, which lets a completion queued for the main
    // thread run. A plain check here would come too early.
    QTRY_VERIFY(done);
    EXPECT_EQ(text, QStringLiteral("frame 7"));
    EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

} // namespace
