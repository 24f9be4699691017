/*
 * Keeps a tag row's badge and its image name in step.
 */
#include "groups/TagCell.h"

#include "widgets/TagBadge.h"

void TagCell::setColorKey(const QString &colorKey, qreal devicePixelRatio)
{
    reservesBadge = true;
    m_tagImageName = TagBadge::imageName(colorKey);
    // Device pixels: size 16 at ratio 1.5 gives 24.
    const int side = qRound(badgeSize * devicePixelRatio);
    badge = TagBadge::image(colorKey, QSize(side, side));
}

void TagCell::clear()
{
    *this = TagCell();
}
