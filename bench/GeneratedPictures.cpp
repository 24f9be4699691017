/*
 * Paints made-up pictures from a seed: room scenes, one-page bills as PDF, and round portraits
 * with initials. Each public painting function starts its own Draws from the seed and takes its
 * numbers in sequence, so a draw added or moved changes everything painted after it. photo()
 * returns an image for the caller to encode with jpeg() or png(), while pdfPage() and
 * portraitJpeg() return finished file bytes. Nothing is kept between calls.
 */
#include "GeneratedPictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>

#include <array>

namespace GeneratedPictures {

namespace {

// splitmix64, as the data generator draws: the same pictures on every machine.
class Draws
{
public:
    explicit Draws(quint64 seed) : m_state(seed) {}

    // The state moves on before it is mixed, so a seed of 0 works like any other. The arithmetic
    // must stay unsigned, as it depends on wrapping at 64 bits.
    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Both ends are included: between(-8, 8) takes a remainder from 0 to 16 and shifts it to -8 to
    // 8. high must not be below low; at low - 1 the divisor would be 0.
    int between(int low, int high) { return low + int(next() % quint64(high - low + 1)); }
    QColor colour(int saturationLow, int saturationHigh, int valueLow, int valueHigh)
    {
        // Hue and saturation get statements of their own because C++ does not fix the order in
        // which arguments are evaluated, and the order decides which number each one gets.
        const int hue = between(0, 359);
        const int saturation = between(saturationLow, saturationHigh);
        return QColor::fromHsv(hue, saturation, between(valueLow, valueHigh));
    }

private:
    quint64 m_state;
};

// pdfPage() picks from these two tables with the fixed bounds 0 to 5 and 0 to 7. Change the bounds
// along with the number of entries, or an index can run past the end.
constexpr std::array Sellers{"Main Street Furniture", "Hardware Depot",         "Gallery Ruiz",
                             "Department store",      "Riverstone Electronics", "Maison Öberg"};
constexpr std::array Lines{"Delivery",    "Assembly",      "Extended warranty", "Cable set",
                           "Spare parts", "Gift wrapping", "Cleaning kit",      "Mounting"};

// Takes four numbers from draws, three for the colour and one for the shape, whichever shape comes
// out. The box's lower edge is where the object meets the floor.
void drawObject(QPainter &painter, Draws &draws, const QRectF &box)
{
    const QColor body = draws.colour(80, 230, 90, 240);
    // The shadow first, on the floor under the object.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // Centred on the box's lower edge and 5% wider on each side, so a rim of shadow stays visible
    // once the object covers the middle.
    painter.drawEllipse(QRectF(box.left() - box.width() * 0.05, box.bottom() - box.height() * 0.06,
                               box.width() * 1.1, box.height() * 0.12));
    QLinearGradient shade(box.topLeft(), box.topRight());
    shade.setColorAt(0, body.lighter(135));
    shade.setColorAt(1, body.darker(150));
    painter.setBrush(shade);
    // Brings back the outline that the shadow had switched off. It grows with the object, 2 pixels
    // for a box 240 wide, and never gets thinner than 1.
    painter.setPen(QPen(body.darker(200), qMax(1.0, box.width() / 120)));
    switch (draws.between(0, 2)) {
    case 0:
        painter.drawRoundedRect(box, box.width() * 0.08, box.width() * 0.08);
        break;
    case 1:
        painter.drawEllipse(box);
        break;
    default: {
        // A vase or a lamp: narrow at the top, wide at the foot.
        QPainterPath outline;
        // The top edge spans the middle 30% of the box. One curve runs down the right side to the
        // bottom centre, the other back up the left to the starting point, which closes the shape.
        outline.moveTo(box.left() + box.width() * 0.35, box.top());
        outline.lineTo(box.left() + box.width() * 0.65, box.top());
        outline.cubicTo(box.right(), box.center().y(), box.right(), box.bottom(), box.center().x(),
                        box.bottom());
        outline.cubicTo(box.left(), box.bottom(), box.left(), box.center().y(),
                        box.left() + box.width() * 0.35, box.top());
        painter.drawPath(outline);
    }
    }
}

// A sensor's grain: without it a picture compresses and decodes far faster than a camera's.
void addGrain(QImage &image, quint64 seed)
{
    // One state runs through all rows, so the pattern does not restart at each line.
    quint64 state = seed;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs a format of 32 bits per pixel, such as the RGB32 that
        // photo() uses.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The top four bits give 0 to 15, so d is -8 to 7; the low bits of such a generator
            // repeat after short periods. All three channels get the same d, which changes
            // brightness more than hue, and the bounds stop 250 + 7 from wrapping round.
            const int d = int(state >> 60) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                           qBound(0, qBlue(p) + d, 255));
        }
    }
}

} // namespace

QImage photo(const QSize &size, quint64 seed)
{
    Draws draws(seed);
    QImage image(size, QImage::Format_RGB32);
    const qreal width = size.width();
    const qreal height = size.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor wall = draws.colour(10, 90, 150, 245);
    QLinearGradient wallShade(0, 0, 0, height);
    wallShade.setColorAt(0, wall.lighter(115));
    wallShade.setColorAt(1, wall.darker(130));
    // A new QImage holds undefined pixels, so this first fill has to cover the whole picture.
    painter.fillRect(image.rect(), wallShade);

    const qreal floorTop = height * draws.between(55, 72) / 100.0;
    const QColor floor =
        QColor::fromHsv(draws.between(15, 40), draws.between(90, 200), draws.between(70, 190));
    QLinearGradient floorShade(0, floorTop, 0, height);
    floorShade.setColorAt(0, floor.darker(115));
    floorShade.setColorAt(1, floor.lighter(120));
    painter.fillRect(QRectF(0, floorTop, width, height - floorTop), floorShade);
    painter.setPen(QPen(floor.darker(160), qMax(1.0, height / 400)));
    // Draws a new step each time, so the boards differ in width. The lines start and end a full
    // width outside the picture because they close in towards the back: at width 640, x = -640
    // meets the floor's far edge at -64, still just outside.
    for (qreal x = -width; x < 2 * width; x += width / draws.between(5, 9))
        painter.drawLine(QPointF(x, height), QPointF(width / 2 + (x - width / 2) * 0.4, floorTop));

    const int objects = draws.between(1, 3);
    for (int i = 0; i < objects; ++i) {
        const qreal objectWidth = width * draws.between(18, 40) / 100.0;
        const qreal objectHeight = height * draws.between(25, 55) / 100.0;
        // Each object has an equal share of the width: at 640 with three objects the centres are
        // near 107, 320 and 533, each shifted by up to 51 either way.
        const qreal left =
            width * (i + 0.5) / objects - objectWidth / 2 + width * draws.between(-8, 8) / 100.0;
        const qreal bottom = floorTop + (height - floorTop) * draws.between(30, 80) / 100.0;
        drawObject(painter, draws, QRectF(left, bottom - objectHeight, objectWidth, objectHeight));
    }

    QRadialGradient light(QPointF(width * draws.between(0, 100) / 100.0, 0), width * 0.7);
    light.setColorAt(0, QColor(255, 250, 235, 120));
    light.setColorAt(1, QColor(255, 250, 235, 0));
    painter.fillRect(image.rect(), light);

    // The painter has to let go of the image before addGrain() writes to its pixels directly.
    // begin() then resets font and pen, so both are set afterwards, and the caption lies clean on
    // top of the grain.
    painter.end();
    addGrain(image, seed);
    painter.begin(&image);

    QFont font = painter.font();
    // Scales with the picture, 17 pixels at height 480 and 108 at 3024, with a floor of 8 for tiny
    // ones.
    font.setPixelSize(qMax(8, int(height / 28)));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(image.rect().adjusted(0, 0, -int(height / 40), -int(height / 40)),
                     Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("IMG_%1").arg(draws.between(1, 9999), 4, 10, QLatin1Char('0')));
    painter.end();
    return image;
}

QByteArray pdfPage(const QString &heading, const QDateTime &created, quint64 seed)
{
    Draws draws(seed);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block makes sure the painter and then the writer are destroyed before the
        // buffer is read, since the PDF is only complete once they have finished.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // At 72 dpi one unit is one point, so positions and font sizes share a scale. The A4 page
        // within its margins is about 510 units wide.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("stowbook-generate"));
        writer.setTitle(heading);
        QPainter painter(&writer);
        const qreal width = painter.viewport().width();
        QFont font = painter.font();
        // One face only: the writer keeps its fonts in a hash whose order changes from run
        // to run, and so would the file's bytes with a second face.
        font.setPointSize(20);
        painter.setFont(font);
        painter.drawText(QPointF(0, 30), heading);
        font.setPointSize(10);
        painter.setFont(font);
        const QString seller = QString::fromUtf8(Sellers[std::size_t(draws.between(0, 5))]);
        painter.drawText(QPointF(0, 55), seller);
        painter.drawText(QPointF(0, 70), QStringLiteral("No. %1 of %2")
                                             .arg(draws.between(10000, 99999))
                                             .arg(created.date().toString(Qt::ISODate)));
        painter.drawLine(QPointF(0, 85), QPointF(width, 85));
        qreal y = 105;
        // Whole cents keep the printed total equal to the sum of the rows, with no rounding.
        int cents = 0;
        // Counts down so that the number of rows is drawn once, not at every test. Three rows
        // leave y at 159, with the rule at 153 and the total's baseline at 171.
        for (int row = draws.between(3, 9); row > 0; --row, y += 18) {
            const int amount = draws.between(500, 90000);
            cents += amount;
            painter.drawText(QPointF(0, y),
                             QString::fromUtf8(Lines[std::size_t(draws.between(0, 7))]));
            // Text drawn at a point sits on its baseline, but in a rectangle it hangs from the
            // top, so the rectangle starts 12 higher to line the amount up with its label. Padding
            // the cents makes 12305 read 123.05 and not 123.5.
            painter.drawText(QRectF(0, y - 12, width, 16), Qt::AlignRight,
                             QStringLiteral("%1.%2")
                                 .arg(amount / 100)
                                 .arg(amount % 100, 2, 10, QLatin1Char('0')));
        }
        painter.drawLine(QPointF(0, y - 6), QPointF(width, y - 6));
        painter.drawText(QPointF(0, y + 12), QStringLiteral("Total"));
        painter.drawText(
            QRectF(0, y, width, 16), Qt::AlignRight,
            QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')));
        painter.setPen(QPen(QColor(30, 80, 160), 2));
        painter.drawEllipse(QPointF(width - 70, y + 90), 50, 30);
    }
    // The writer stamps the file with the time it was made; the page's own date keeps the
    // bytes the same from run to run. Same length, so no offset in the file moves.
    QByteArray bytes = buffer.data();
    const QByteArray mark = "/CreationDate (D:";
    const qsizetype at = bytes.indexOf(mark);
    const QByteArray stamp = created.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    // An invalid date formats to an empty string, which fails the length test and leaves the
    // writer's own time in place, as does a file without the mark.
    if (at >= 0 && stamp.size() == 14 && bytes.size() >= at + mark.size() + 14)
        bytes.replace(at + mark.size(), 14, stamp);
    return bytes;
}

QByteArray portraitJpeg(const QString &name, quint64 seed)
{
    Draws draws(seed);
    constexpr int Side = 160;
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(draws.colour(90, 200, 110, 210));
    painter.drawEllipse(QRectF(4, 4, Side - 8, Side - 8));
    QString initials;
    // Skipping empty parts keeps at(0) valid when a name has double spaces. Only two initials are
    // shown, so "A B C" gives AB, and an empty name leaves a plain disc.
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts))
        initials += part.at(0);
    QFont font = painter.font();
    font.setPixelSize(Side / 3);
    font.setBold(true);
    painter.setFont(font);
    // The pen was switched off for the disc, and text needs one to show.
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, initials.left(2));
    painter.end();
    return jpeg(image);
}

// An empty array means the encoding failed; GeneratedDocumentFiles::draw() turns that into an
// error. The same holds for png().
QByteArray jpeg(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    return writer.write(image) ? buffer.data() : QByteArray();
}

QByteArray png(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? buffer.data() : QByteArray();
}

} // namespace GeneratedPictures
