/*
 * Checks that a splitter's pane widths and hidden flags are restored from saved entries, and that
 * saving and restoring round-trips through a settings file. Each test gets a fresh three-pane
 * splitter and a settings object in a temporary directory, so no real settings are touched. The
 * parsing of single fields is tested on its own at the end.
 */
#include "widgets/SplitViewUtils.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSplitter>
#include <QTemporaryDir>

namespace {

class SplitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        defaults = std::make_unique<UserDefaults>(dir.filePath("defaults.conf"));
        splitter.resize(600, 400);
        for (int i = 0; i < 3; ++i)
            splitter.addWidget(new QLabel(QString::number(i)));
        // Shown so that the splitter has laid out its panes and sizes() returns real widths.
        splitter.show();
    }

    // Declared first and so destroyed last: the settings object goes before the directory that
    // holds its file.
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    QSplitter splitter{Qt::Horizontal};
};

} // namespace

TEST_F(SplitFixture, RestoresWidthsAndHiddenPanesFromTheSavedEntry)
{
    // Sums the actual widths, which leave out the handles and so come to less than 600. Saved
    // widths with the same sum can be restored exactly, without rescaling.
    int total = 0;
    for (const int size : splitter.sizes())
        total += size;
    const int first = total / 6;
    const int second = total / 2;
    const QString key = SplitViewUtils::autosaveKey("Items");
    // The third field is the width and the fifth the hidden flag. The entries vary in number
    // format and field count, and the fourth has no pane to go with it; the result must still be
    // the three widths.
    defaults->setObject(key, QStringList{QString("0.000000, 0.000000, %1.000000, 400.000000, NO, "
                                                 "NO")
                                             .arg(first),
                                         QString("151, 0, %1, 400, NO").arg(second),
                                         QString("452, 0, %1, 400, NO").arg(total - first - second),
                                         "999, 0, 50, 400, YES"});
    SplitViewUtils::restoreAutosavedPositions(&splitter, "Items", *defaults);
    EXPECT_EQ(splitter.sizes(), (QList<int>{first, second, total - first - second}));

    // A hidden pane: the others share the room as saved.
    defaults->setObject(
        key, QStringList{"0, 0, 200, 400, NO", "201, 0, 300, 400, YES", "502, 0, 200, 400, NO"});
    SplitViewUtils::restoreAutosavedPositions(&splitter, "Items", *defaults);
    EXPECT_FALSE(splitter.widget(0)->isHidden());
    EXPECT_TRUE(splitter.widget(1)->isHidden());
    // Both visible panes were saved at 200, so they end up equal, whatever room the hidden one
    // gives up.
    EXPECT_EQ(splitter.sizes().at(0), splitter.sizes().at(2));
}

TEST_F(SplitFixture, SavedPositionsComeBackAndAMissingEntryChangesNothing)
{
    splitter.setSizes({100, 200, 300});
    // Read back rather than taken from the call, as the splitter may scale the requested widths to
    // the room it has.
    const QList<int> before = splitter.sizes();
    SplitViewUtils::restoreAutosavedPositions(&splitter, "Nothing saved", *defaults);
    EXPECT_EQ(splitter.sizes(), before);

    SplitViewUtils::autosavePositions(&splitter, "Items", *defaults);
    (void)defaults->synchronize(); // reading the file back below shows a failed write
    // Moves the panes away from the saved widths, so that a restore that did nothing would fail
    // the check.
    splitter.setSizes({300, 200, 100});
    // Read back from the file: the entries' commas survive the settings format.
    UserDefaults reread(dir.filePath("defaults.conf"));
    SplitViewUtils::restoreAutosavedPositions(&splitter, "Items", reread);
    EXPECT_EQ(splitter.sizes(), before);
}

TEST(SplitViewUtils, ReadsNumbersAndFlagsAsTheSavedEntriesWriteThem)
{
    EXPECT_DOUBLE_EQ(SplitViewUtils::leadingDouble("300.5"), 300.5);
    // Leading blanks are skipped and reading stops at the first character that can't belong to the
    // number; with no number in front the result is 0.
    EXPECT_DOUBLE_EQ(SplitViewUtils::leadingDouble(" 12px"), 12);
    EXPECT_DOUBLE_EQ(SplitViewUtils::leadingDouble("x12"), 0);
    EXPECT_TRUE(SplitViewUtils::leadingBool("YES"));
    EXPECT_TRUE(SplitViewUtils::leadingBool("true"));
    // Leading zeros are passed over, so the 1 decides.
    EXPECT_TRUE(SplitViewUtils::leadingBool("01"));
    EXPECT_FALSE(SplitViewUtils::leadingBool("NO"));
    EXPECT_FALSE(SplitViewUtils::leadingBool("0"));
    EXPECT_FALSE(SplitViewUtils::leadingBool(""));
}
