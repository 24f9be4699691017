#pragma once

#include "album/AlbumTileLook.h"

#include <QItemSelectionModel>
#include <QPoint>
#include <QRect>

// A rubber band drawn over the album grid, in content coordinates. While it is drawn the
// selection stays as it was and each tile shows what releasing would do to it: blue where it
// would be selected, no border where it would be deselected. The release applies command().
class AlbumRubberBand
{
public:
    // Plain drag: the band becomes the selection; Shift adds to it; Ctrl toggles.
    enum class Mode { Replace, Extend, Toggle };

    void begin(const QPoint &origin, Qt::KeyboardModifiers modifiers);
    void moveTo(const QPoint &point);
    void end() { m_active = false; }

    bool isActive() const { return m_active; }
    Mode mode() const { return m_mode; }
    // Null until the pointer has moved, and once the band has ended.
    QRect rect() const;
    // The highlight of a tile whose cell is `cell` and which is `selected` now.
    AlbumTileLook::HighlightState highlightFor(const QRect &cell, bool selected) const;
    QItemSelectionModel::SelectionFlags command() const;

private:
    bool m_active = false;
    Mode m_mode = Mode::Replace;
    QPoint m_origin;
    QPoint m_point;
};
