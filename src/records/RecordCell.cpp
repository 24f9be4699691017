/*
 * Holds the drawing and tooltip code the record cells share. Text and images go through
 * paintText() and paintImage(), which skip hidden fields and restore the painter afterwards; the
 * calendar page and the two-line name block are put together from them. Only the month has its own
 * routine, because its band is too low for ordinary line metrics. The helpers keep no state, so
 * what appears depends on the fields the cell was filled with.
 */
#include "records/RecordCell.h"

#include "platform/LocaleProvider.h"
#include "widgets/ImageCatalog.h"

#include <QPainter>
#include <QPalette>

QString RecordCell::toolTipAt(const QRect &cell, const QPoint &pos) const
{
    const QList<Tip> parts = tips(cell);
    // The first match wins, so where parts overlap the one listed earlier gives the tooltip.
    for (const Tip &tip : parts) {
        if (tip.rect.contains(pos))
            return tip.text;
    }
    return QString();
}

QList<RecordCell::Tip> RecordCell::tips(const QRect &) const
{
    return {};
}

void RecordCell::setDate(const QDateTime &date, TextField &month, TextField &day, TextField &year)
{
    // An invalid date leaves the three fields as they were. As a cell is reused from row to row,
    // it must be cleared before filling, or the previous row's date would show.
    if (!date.isValid())
        return;
    const QDate d = date.date();
    const QLocale locale = LocaleProvider::current().locale();
    // For 5 March 2024 in an English locale the fields become "MAR", "5" and "2024"; day and year
    // are formatted without the locale, so the year gets no group separator.
    month.text = locale.toUpper(locale.monthName(d.month(), QLocale::ShortFormat));
    day.text = QString::number(d.day());
    year.text = QString::number(d.year());
}

namespace {

QFont scaledFont(QFont font, bool bold, qreal scale)
{
    font.setBold(bold);
    if (scale != 1.0) {
        // A font set in pixels reports a point size of -1, so the size is scaled in whichever unit
        // the font uses. 13 pixels at 0.9 give 11.7, rounded to 12; the lower limit of 1 is there
        // because Qt rejects a pixel size of zero.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else
            font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    }
    return font;
}

} // namespace

void RecordCell::paintText(QPainter *painter, const QRect &rect, const TextField &field,
                           const QPalette &palette, int flags, bool bold, qreal scale)
{
    if (field.hidden || field.text.isEmpty() || rect.width() <= 0)
        return;
    painter->save();
    painter->setFont(scaledFont(painter->font(), bold, scale));
    painter->setPen(field.textColor.isValid() ? field.textColor : palette.color(QPalette::Text));
    const QString shown =
        painter->fontMetrics().elidedText(field.text, Qt::ElideRight, rect.width());
    painter->drawText(rect, flags | Qt::TextSingleLine, shown);
    painter->restore();
}

void RecordCell::paintImage(QPainter *painter, const QRect &rect, const ImageField &field)
{
    if (field.hidden)
        return;
    painter->save();
    // Multiplied, not replaced, so a painter already at 0.5 draws a field with alpha 0.5 at 0.25.
    painter->setOpacity(painter->opacity() * field.alpha);
    if (!field.image.isNull()) {
        // Fits the image into the rectangle and centres it: 200 by 100 in a 40 by 40 rectangle
        // becomes 40 by 20, placed 10 below the top. Smaller images are enlarged the same way.
        const QSize size = field.image.size().scaled(rect.size(), Qt::KeepAspectRatio);
        const QRect target(rect.left() + (rect.width() - size.width()) / 2,
                           rect.top() + (rect.height() - size.height()) / 2, size.width(),
                           size.height());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, field.image);
    } else if (!field.imageName.isEmpty()) {
        ImageCatalog::icon(field.imageName).paint(painter, rect);
    }
    painter->restore();
}

void RecordCell::paintOnBand(QPainter *painter, const QRect &band, const TextField &field)
{
    if (field.hidden || field.text.isEmpty() || band.width() <= 0 || band.height() <= 0)
        return;
    // The band is only a few pixels high: centred by its line box, a capital's accent (MÄRZ)
    // would land on the white rings above it. The inked outline is centred instead, and the
    // face shrinks until that outline fits.
    QFont font = scaledFont(painter->font(), true, 0.6);
    QFontMetricsF metrics(font, painter->device());
    QString shown = metrics.elidedText(field.text, Qt::ElideRight, band.width());
    QRectF ink = metrics.tightBoundingRect(shown);
    if (ink.height() > band.height()) {
        // Ink 12 high in a band of 8 gives a factor of 2/3, so 9 points become 6. Pixel sizes are
        // cut down, not rounded, as rounding up could overflow the band again.
        const qreal factor = band.height() / ink.height();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(qMax(1.0, font.pointSizeF() * factor));
        else
            font.setPixelSize(qMax(1, int(font.pixelSize() * factor)));
        // Measured anew, because the smaller face may fit letters that were elided before.
        metrics = QFontMetricsF(font, painter->device());
        shown = metrics.elidedText(field.text, Qt::ElideRight, band.width());
        ink = metrics.tightBoundingRect(shown);
    }
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::white);
    const qreal x = band.left() + (band.width() - metrics.horizontalAdvance(shown)) / 2.0;
    // The ink's top is relative to the baseline and normally negative. With a band from 10, 8
    // high, and ink 6 high with its top at -6, the baseline is 10 + 1 + 6 = 17, leaving one pixel
    // free above and below.
    const qreal baseline = band.top() + (band.height() - ink.height()) / 2.0 - ink.top();
    painter->drawText(QPointF(x, baseline), shown);
    painter->restore();
}

void RecordCell::paintCalendar(QPainter *painter, const QRect &rect, const ImageField &page,
                               const TextField &month, const TextField &day, const TextField &year,
                               const QPalette &palette)
{
    // Leaves 11 pixels of height for the year. A rectangle of 34 by 50 gives a side of 34, with
    // the band from 3 to 11 and 23 pixels below it for the day.
    const int side = qMin(rect.width(), rect.height() - 11);
    const QRect pageRect(rect.left() + (rect.width() - side) / 2, rect.top() + 1, side, side);
    paintImage(painter, pageRect, page);
    // The page's coloured head runs from about a tenth to a third of its height.
    const int bandTop = side * 3 / 32;
    const int band = side * 11 / 32;
    paintOnBand(painter, QRect(pageRect.left(), pageRect.top() + bandTop, side, band - bandTop),
                month);
    // Copied to fix a dark colour, so that the day does not follow the palette on the page image.
    TextField onPage = day;
    onPage.textColor = QColor(40, 40, 40);
    paintText(painter, QRect(pageRect.left(), pageRect.top() + band, side, side - band), onPage,
              palette, Qt::AlignCenter, true, 1.05);
    paintText(painter, QRect(rect.left() - 4, pageRect.bottom() + 1, rect.width() + 8, 11), year,
              palette, Qt::AlignHCenter | Qt::AlignTop, false, 0.7);
}

void RecordCell::paintNameAndDesc(QPainter *painter, const QRect &rect, const TextField &name,
                                  const TextField &desc, const QPalette &palette)
{
    // At a height of 40 the name fills 2 to 20, aligned to the bottom, and the description starts
    // at 21, aligned to the top, so the two lines meet at the middle.
    const int half = rect.height() / 2;
    paintText(painter, QRect(rect.left(), rect.top() + 2, rect.width(), half - 2), name, palette,
              Qt::AlignLeft | Qt::AlignBottom, true);
    TextField secondary = desc;
    if (!secondary.textColor.isValid())
        secondary.textColor = palette.color(QPalette::PlaceholderText);
    paintText(painter, QRect(rect.left(), rect.top() + half + 1, rect.width(), half - 3), secondary,
              palette, Qt::AlignLeft | Qt::AlignTop, false, 0.9);
}
