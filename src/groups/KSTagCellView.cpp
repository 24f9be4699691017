/*
 * Fills and resets a tag cell's badge, whose image is sized in device pixels: 10 points at ratio 2
 * give 20.
 */
#include "groups/KSTagCellView.h"

#include "widgets/TagBadge.h"

void KSTagCellView::setColorKey(const QString &colorKey, qreal devicePixelRatio)
{
    reservesBadge = true;
    m_tagImageName = TagBadge::imageName(colorKey);
    const int side = qRound(badgeSize * devicePixelRatio);
    badge = TagBadge::image(colorKey, QSize(side, side));
}

void KSTagCellView::clear()
{
    *this = KSTagCellView();
}
