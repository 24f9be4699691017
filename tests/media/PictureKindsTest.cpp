/*
 * Generates one file of each known picture kind and compares what the application makes of it with
 * a reference rendering of the same file. Each kind is checked first for the pixel size that two
 * separate readers report, then for its content when decoded into several boxes. Without
 * ImageMagick's converter the test is skipped and not failed.
 */
#include "media/FileOrigin.h"
#include "media/FilePreview.h"
#include "media/ImageFileSource.h"

#include "support/PictureKinds.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>

using namespace PictureKinds;

TEST(PictureKinds, EveryKindDecodesAsAnIndependentReaderSeesItUpright)
{
    if (!convertAvailable())
        GTEST_SKIP() << "ImageMagick is not installed";
    QTemporaryDir dir;
    for (const Kind &kind : kinds()) {
        const QString path = dir.filePath(kind.file);
        ASSERT_TRUE(make(QDir(dir.path()), kind)) << kind.file.toStdString();
        const QImage upright = reference(path);
        ASSERT_FALSE(upright.isNull()) << kind.file.toStdString();

        SCOPED_TRACE((kind.name + " " + kind.file).toStdString());
        // A palette file of just the depth named: a recipe that writes another fails here.
        if (kind.paletteBits) {
            // Colour type 3 is PNG's palette type.
            EXPECT_EQ(pngDepthAndColourType(path), std::make_pair(kind.paletteBits, 3));
        }
        const std::optional<CheckedFile> file = openChecked(path, FileOrigin::Outside);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(FilePreview::pixelSize(*file), upright.size());
        ImageFileSource fileSource(QUrl::fromLocalFile(path));
        EXPECT_EQ(QSize(fileSource.pixelsWide(), fileSource.pixelsHigh()), upright.size());

        // Its own size, a list cell's, the preview pane's and a report picture's box.
        for (const QSize box :
             {upright.size(), QSize(40, 40), QSize(102, 102), QSize(400, 500), QSize(450, 450)}) {
            const QImage decoded = FilePreview::decodeImage(path, FileOrigin::Outside, box);
            ASSERT_FALSE(decoded.isNull());
            // The reference takes on the decoded size, so this compares content alone and does not
            // check which size was chosen for the box.
            const QImage expected =
                upright.scaled(decoded.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_LT(meanDifference(decoded, expected), 8.0) << box.width();
        }
    }
}
