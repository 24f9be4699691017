/*
 * Drives the panel's three handlers by direct calls and reads the result from its image view and
 * log label. The images come from a lookup function given to the constructor, so the test decides
 * which names exist.
 */
#include "media/ImageScalingPanel.h"

#include "widgets/ClickableImageView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

TEST(ImageScalingPanelTest, ShowsTheNamedImageFittedOrResizedWithItsSize)
{
    const QImage wide(QSize(800, 400), QImage::Format_RGB32);
    ImageScalingPanel view(
        [&wide](const QString &name) { return name == QLatin1String("wide") ? wide : QImage(); });
    EXPECT_EQ(view.textCtl()->text(), "1");

    view.textCtl()->setText(QStringLiteral("wide"));
    view.test1Handler();
    EXPECT_EQ(view.imageView()->image().size(), QSize(800, 400));
    EXPECT_TRUE(view.logCtl()->text().isEmpty());
    view.test2Handler();
    // Fitting keeps the 2:1 shape, so 600 wide gives 300 high; the third handler's 700 x 500 does
    // not keep it.
    EXPECT_EQ(view.logCtl()->text(), "W = 600  H = 300");
    EXPECT_EQ(view.imageView()->image().size(), QSize(600, 300));
    view.test3Handler();
    EXPECT_EQ(view.logCtl()->text(), "W = 700  H = 500");

    view.textCtl()->setText(QStringLiteral("nothing by that name"));
    view.test1Handler();
    EXPECT_TRUE(view.imageView()->image().isNull());
    // The first handler leaves the log alone, so the text of the previous resize is still there.
    EXPECT_EQ(view.logCtl()->text(), "W = 700  H = 500");
    view.test2Handler();
    EXPECT_EQ(view.logCtl()->text(), "W = 0  H = 0");
    view.test3Handler();
    EXPECT_EQ(view.logCtl()->text(), "W = 0  H = 0");
}

TEST(ImageScalingPanelTest, NamesAreTheApplicationsOwnImages)
{
    EXPECT_FALSE(ImageScalingPanel::catalogImage(QStringLiteral("EmptyImage")).isNull());
    EXPECT_TRUE(ImageScalingPanel::catalogImage(QStringLiteral("1")).isNull());
}
