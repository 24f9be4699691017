/*
 * Keeps a drag's two corners and its mode, and works out from them the band, each tile's highlight
 * and the selection command. begin() fixes the mode for the whole drag, and moveTo() shifts only
 * the free corner. After end() rect() is null, so the area has to be read before it, while
 * command() still answers.
 */
#include "album/AlbumRubberBand.h"

#include <algorithm>

void AlbumRubberBand::begin(const QPoint &origin, Qt::KeyboardModifiers modifiers)
{
    m_active = true;
    m_origin = m_point = origin;
    // Ctrl is tested first, so Ctrl and Shift together toggle.
    if (modifiers & Qt::ControlModifier)
        m_mode = Mode::Toggle;
    else if (modifiers & Qt::ShiftModifier)
        m_mode = Mode::Extend;
    else
        m_mode = Mode::Replace;
}

void AlbumRubberBand::moveTo(const QPoint &point)
{
    m_point = point;
}

QRect AlbumRubberBand::rect() const
{
    // A click that never moved draws no band and takes in no tile.
    if (!m_active || m_point == m_origin)
        return {};
    // Both corners inside whichever way it was drawn (normalized() shifts a backwards rect).
    return QRect(QPoint(std::min(m_origin.x(), m_point.x()), std::min(m_origin.y(), m_point.y())),
                 QPoint(std::max(m_origin.x(), m_point.x()), std::max(m_origin.y(), m_point.y())));
}

AlbumTileLook::HighlightState AlbumRubberBand::highlightFor(const QRect &cell, bool selected) const
{
    if (!m_active)
        return AlbumTileLook::None;
    // Before the first move the band is null and meets no cell, so in Replace mode selected tiles
    // already show deselection.
    const bool inBand = rect().intersects(cell);
    switch (m_mode) {
    case Mode::Replace:
        if (inBand)
            return selected ? AlbumTileLook::None : AlbumTileLook::ForSelection;
        return selected ? AlbumTileLook::ForDeselection : AlbumTileLook::None;
    case Mode::Extend:
        return inBand && !selected ? AlbumTileLook::ForSelection : AlbumTileLook::None;
    case Mode::Toggle:
        if (!inBand)
            return AlbumTileLook::None;
        return selected ? AlbumTileLook::ForDeselection : AlbumTileLook::ForSelection;
    }
    return AlbumTileLook::None;
}

QItemSelectionModel::SelectionFlags AlbumRubberBand::command() const
{
    switch (m_mode) {
    case Mode::Extend:
        return QItemSelectionModel::Select;
    case Mode::Toggle:
        return QItemSelectionModel::Toggle;
    case Mode::Replace:
        break;
    }
    return QItemSelectionModel::ClearAndSelect;
}
