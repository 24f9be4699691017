/*
 * Computes the rectangles of headers, tiles and footers in content coordinates, with y counted
 * down from the top of the first section. Both setters run relayout, which fixes the column count
 * and the top of each section; the queries derive their answers from those and the item counts.
 * Rectangles asked for an invalid section or item come back empty.
 */
#include "album/AlbumGridLayout.h"

#include <algorithm>

void AlbumGridLayout::setSections(const QList<int> &itemCounts, bool grouped)
{
    m_counts = itemCounts;
    m_grouped = grouped;
    relayout();
}

void AlbumGridLayout::setWidth(int width)
{
    m_width = width;
    relayout();
}

void AlbumGridLayout::relayout()
{
    // A row of n tiles has only n - 1 gaps, hence the one Spacing added. A width of 800 leaves
    // 782, and 782 / 182 gives 4 columns. At least one column must remain, since rowsOf and
    // tileRect divide by it.
    const int usable = m_width - 2 * Margin + Spacing;
    m_columns = std::max(1, usable / (TileSize.width() + Spacing));
    m_tops.resize(m_counts.size() + 1);
    int y = 0;
    for (int s = 0; s < m_counts.size(); ++s) {
        m_tops[s] = y;
        const int rows = rowsOf(s);
        // An empty section still takes its margins, so the tops strictly increase and
        // sectionsBetween finds one section for a given y.
        y += (m_grouped ? HeaderHeight + FooterHeight : 0) + 2 * Margin;
        if (rows > 0)
            y += rows * TileSize.height() + (rows - 1) * Spacing;
    }
    m_tops[m_counts.size()] = y;
}

int AlbumGridLayout::rowsOf(int section) const
{
    const int count = m_counts.value(section);
    return (count + m_columns - 1) / m_columns;
}

int AlbumGridLayout::tilesTop(int section) const
{
    return m_tops.value(section) + (m_grouped ? HeaderHeight : 0) + Margin;
}

QRect AlbumGridLayout::headerRect(int section) const
{
    if (!m_grouped || section < 0 || section >= sectionCount())
        return {};
    return {0, m_tops[section], m_width, HeaderHeight};
}

QRect AlbumGridLayout::footerRect(int section) const
{
    if (!m_grouped || section < 0 || section >= sectionCount())
        return {};
    return {0, m_tops[section + 1] - FooterHeight, m_width, FooterHeight};
}

QRect AlbumGridLayout::tileRect(Position p) const
{
    if (p.section < 0 || p.section >= sectionCount() || p.item < 0 || p.item >= m_counts[p.section])
        return {};
    const int row = p.item / m_columns;
    const int column = p.item % m_columns;
    return {Margin + column * (TileSize.width() + Spacing),
            tilesTop(p.section) + row * (TileSize.height() + Spacing), TileSize.width(),
            TileSize.height()};
}

std::pair<int, int> AlbumGridLayout::sectionsBetween(int top, int bottom) const
{
    if (m_counts.isEmpty())
        return {0, -1};
    const auto sectionOf = [&](int y) {
        // The last section whose top is at or above y.
        const auto after = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
        return std::clamp(int(after - m_tops.begin()) - 1, 0, sectionCount() - 1);
    };
    return {sectionOf(top), sectionOf(bottom)};
}

std::pair<int, int> AlbumGridLayout::itemsBetween(int section, int top, int bottom) const
{
    const int count = m_counts.value(section);
    if (count <= 0)
        return {0, -1};
    const int pitch = TileSize.height() + Spacing;
    const int first = std::max(0, (top - tilesTop(section)) / pitch);
    const int rowBottom = bottom - tilesTop(section);
    // Tested before dividing, because -5 / 218 is 0 and would claim the first row for a band that
    // ends above the tiles.
    if (rowBottom < 0)
        return {0, -1};
    const int last = std::min(rowsOf(section) - 1, rowBottom / pitch);
    // A band wholly below the tiles gets count and count - 1, which reads as none. Otherwise whole
    // rows are returned: with 9 items in 4 columns, rows 1 to 2 give items 4 to 8.
    return {std::min(count, first * m_columns), std::min(count - 1, (last + 1) * m_columns - 1)};
}

std::optional<AlbumGridLayout::Position> AlbumGridLayout::tileAt(const QPoint &point) const
{
    const auto [section, last] = sectionsBetween(point.y(), point.y());
    if (section > last)
        return std::nullopt;
    const int x = point.x() - Margin;
    const int y = point.y() - tilesTop(section);
    if (x < 0 || y < 0)
        return std::nullopt;
    const int column = x / (TileSize.width() + Spacing);
    const int row = y / (TileSize.height() + Spacing);
    // A remainder past the tile size lies in a gap: x 180 is column 0 with remainder 180, beyond
    // the tile's 172.
    if (column >= m_columns || x % (TileSize.width() + Spacing) >= TileSize.width() ||
        y % (TileSize.height() + Spacing) >= TileSize.height())
        return std::nullopt;
    const int item = row * m_columns + column;
    // Rejects the unfilled end of a short last row, and also points in the footer that work out to
    // a row below the tiles.
    if (item >= m_counts[section])
        return std::nullopt;
    return Position{section, item};
}
