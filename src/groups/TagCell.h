#pragma once

#include "groups/GroupCell.h"

#include <optional>

// A row of the tags list ("TagCell"): the tag's name, its description (also the
// description's tooltip), the number of items that carry it with their value as the count's
// tooltip, and the badge of its colour key.
class TagCell : public GroupCell
{
public:
    static inline const QString identifier = QStringLiteral("TagCell");

    // The badge shown for the tag; null when its colour key is none of the eight.
    const QImage &tagView() const { return badge; }
    // The badge image's name ("redTag"), none when there is no badge.
    const std::optional<QString> &tagImageName() const { return m_tagImageName; }

    // Shows the badge of `colorKey`, rendered for `devicePixelRatio` so that it stays sharp on
    // a dense screen. The badge's place is kept free without one, so that names line up.
    void setColorKey(const QString &colorKey, qreal devicePixelRatio);

    void clear() override;

private:
    std::optional<QString> m_tagImageName;
};
