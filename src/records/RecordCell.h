#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;

// What the cells of the record tables have in common: text fields and images they fill from a
// record and paint into a row, and the three fields of a date. A table keeps one cell, fills
// it for every row it draws and lets it paint; nothing is read from disk while painting.
class RecordCell
{
public:
    struct TextField
    {
        QString text;
        QString toolTip;
        QColor textColor; // invalid: the palette's text colour
        bool hidden = false;
    };
    struct ImageField
    {
        QString imageName; // an image of the catalogue, when `image` is null
        QImage image;
        qreal alpha = 1.0;
        bool hidden = false;
    };
    // An image of the catalogue by name.
    static ImageField named(const QString &name, qreal alpha = 1.0)
    {
        ImageField field;
        field.imageName = name;
        field.alpha = alpha;
        return field;
    }

    virtual ~RecordCell() = default;

    virtual void clear() = 0;
    virtual void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const = 0;
    // The tooltip of the part under `pos`, empty where there is none.
    virtual QString toolTipAt(const QRect &cell, const QPoint &pos) const;

    // Month (the locale's abbreviated name, upper case), day and year of `date`.
    static void setDate(const QDateTime &date, TextField &month, TextField &day, TextField &year);

protected:
    struct Tip
    {
        QRect rect;
        QString text;
    };
    // The parts with tooltips, in the coordinates of `cell`.
    virtual QList<Tip> tips(const QRect &cell) const;

    static void paintText(QPainter *painter, const QRect &rect, const TextField &field,
                          const QPalette &palette, int flags, bool bold = false, qreal scale = 1.0);
    static void paintImage(QPainter *painter, const QRect &rect, const ImageField &field);
    // White text on the calendar page's coloured head, kept inside it.
    static void paintOnBand(QPainter *painter, const QRect &band, const TextField &field);
    // A calendar page showing month and day, the year below it.
    static void paintCalendar(QPainter *painter, const QRect &rect, const ImageField &page,
                              const TextField &month, const TextField &day, const TextField &year,
                              const QPalette &palette);
    // The name on the first line and the description on the second.
    static void paintNameAndDesc(QPainter *painter, const QRect &rect, const TextField &name,
                                 const TextField &desc, const QPalette &palette);

    static constexpr int kMargin = 8;
    static constexpr int kCalendarWidth = 34;
};
