#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;

// The master row of a grouping screen: a record's name, its description below, and on the
// right one figure (an item count, a value total). Members may show a badge before the name.
// A screen keeps one cell, fills it for each row drawn and lets it paint itself.
class GroupCell
{
public:
    struct TextField
    {
        QString text;
        QString toolTip;
    };

    // The side of the badge's square.
    static constexpr int BadgeSide = 28;

    virtual ~GroupCell() = default;

    TextField nameField;
    TextField descField;
    // The count or total on the right.
    TextField countField;
    // A second figure below the first (a location's estimate); the description makes room.
    TextField lowerCountField;
    // Drawn before the name when set (a tag's colour, a contact's photo), as a square of
    // badgeSize points, or a circle with a border when round.
    QImage badge;
    // Keeps the badge's place free when there is none, so that the names of a list that shows
    // badges line up.
    bool reservesBadge = false;
    // The badge's side, and whether it is drawn as a circle with a border.
    int badgeSize = BadgeSide;
    bool roundBadge = false;
    QColor badgeBorderColor;
    qreal badgeBorderWidth = 0;

    QRect badgeRect(const QRect &cell) const;
    QRect nameRect(const QRect &cell) const;
    QRect descRect(const QRect &cell) const;
    QRect countRect(const QRect &cell) const;
    QRect lowerCountRect(const QRect &cell) const;

    void paint(QPainter *painter, const QRect &cell, const QPalette &palette) const;
    // The tooltip of the part under `pos`, empty where there is none.
    QString toolTipAt(const QRect &cell, const QPoint &pos) const;
    // Empties the cell before it is filled for another row.
    virtual void clear();
};
