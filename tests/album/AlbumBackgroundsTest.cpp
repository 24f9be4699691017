/*
 * Checks the album's backgrounds by the geometry they compute and the settings they hand to the
 * noise view, without painting anything.
 */
#include "album/AlbumBackgrounds.h"
#include "widgets/NoiseGradientView.h"

#include <gtest/gtest.h>

TEST(AlbumBackgroundsTest, AnImageCoversTheBackgroundCentredAndCutOff)
{
    // The larger of the two scales wins: 400/200 is 2 and 400/100 is 4, so the image becomes 800
    // by 400 and the 400 points too many are split into 200 on each side.
    EXPECT_EQ(AlbumGradientBackground::imageRect({400, 400}, {200, 100}),
              QRectF(-200, 0, 800, 400));
    EXPECT_EQ(AlbumGradientBackground::imageRect({400, 100}, {100, 100}),
              QRectF(0, -150, 400, 400));
    EXPECT_TRUE(AlbumGradientBackground::imageRect({400, 400}, {0, 0}).isNull());
}

TEST(AlbumBackgroundsTest, ConnectorBarsFollowTheRecordPosition)
{
    // Height 500: top 430; position 100 gives row 305, below the top, so the bar rises.
    const QList<QPainterPath> low = AlbumBgView::connectorPaths(500, 100);
    ASSERT_EQ(low.size(), 3);
    EXPECT_TRUE(low[0].contains(QPointF(430, 305)));
    // 360 lies between the row at 305 and the top at 430, the stretch the upright has to span.
    EXPECT_TRUE(low[1].contains(QPointF(470.5, 360)));
    EXPECT_TRUE(low[2].contains(QPointF(500, 430)));
    // Position -200 gives row 605, above the top.
    const QList<QPainterPath> high = AlbumBgView::connectorPaths(500, -200);
    EXPECT_TRUE(high[1].contains(QPointF(470.5, 500)));
    EXPECT_FALSE(high[1].contains(QPointF(470.5, 420)));
}

TEST(AlbumBackgroundsTest, CollectionItemStylesItsNoiseBackground)
{
    AlbumCollectionItem item;
    ASSERT_TRUE(item.backgroundView());
    EXPECT_EQ(item.backgroundView()->noiseBlendMode(), NoiseGradientView::MultiplyBlend);
    EXPECT_DOUBLE_EQ(item.backgroundView()->noiseOpacity(), 0.03);
    EXPECT_FALSE(item.backgroundView()->isVisible());
}
