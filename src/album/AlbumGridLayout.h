#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>
#include <utility>

// Where the album grid puts its section headers, tiles and footers, by arithmetic on the
// section sizes alone, so that finding what a rectangle or a point covers costs the same for a
// hundred tiles as for a hundred thousand.
class AlbumGridLayout
{
public:
    static constexpr int HeaderHeight = 39;
    static constexpr int FooterHeight = 28;
    static constexpr QSize TileSize{172, 208};
    static constexpr int CarrierSide = 172;
    static constexpr int Spacing = 10;
    static constexpr int Margin = 14;

    struct Position
    {
        int section = 0;
        int item = 0;
        bool operator==(const Position &) const = default;
    };

    // Headers and footers exist only when `grouped`.
    void setSections(const QList<int> &itemCounts, bool grouped);
    void setWidth(int width);

    int columns() const { return m_columns; }
    int sectionCount() const { return int(m_counts.size()); }
    int itemCount(int section) const { return m_counts.value(section); }
    bool isGrouped() const { return m_grouped; }
    int contentHeight() const { return m_tops.isEmpty() ? 0 : m_tops.last(); }

    QRect headerRect(int section) const;
    QRect footerRect(int section) const;
    QRect tileRect(Position position) const;
    // The tile whose cell holds the point, if any.
    std::optional<Position> tileAt(const QPoint &point) const;
    // The sections that a band of content from `top` to `bottom` touches, first and last.
    std::pair<int, int> sectionsBetween(int top, int bottom) const;
    // The items of a section whose rows a band touches, first and last (last < first: none).
    std::pair<int, int> itemsBetween(int section, int top, int bottom) const;

private:
    int rowsOf(int section) const;
    int tilesTop(int section) const;
    void relayout();

    QList<int> m_counts;
    QList<int> m_tops; // the top of each section, and the content height last
    bool m_grouped = false;
    int m_width = 0;
    int m_columns = 1;
};
