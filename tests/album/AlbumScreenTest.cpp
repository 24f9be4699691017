/*
 * Operates a real AlbumScreen as a user would, by mouse, keyboard, posted notifications and the
 * accessibility interface, and checks what its grid model, grid view and options popover then
 * show. A choice in the popover goes to the stored settings and reaches the grid through a rebuild
 * of the model. Typing and data notifications rebuild at once, while option changes wait for the
 * event loop, so the checks either follow directly or wait accordingly.
 */
#include "album/AlbumScreen.h"
#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumSearchOptions.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/Popover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "AlbumFixture.h"

namespace {

class AlbumScreenTest : public AlbumFixture
{
protected:
    void SetUp() override
    {
        AlbumFixture::SetUp();
        // UserDefaults::standard() is shared by the whole process, and one test below stores a
        // grouping and a sorting. Without this removal, a later test would find its tiles grouped
        // or reordered.
        for (const char *key : {"albumIncrementalSearchKey", "albumSortingKey",
                                "albumSortingOrderKey", "albumGroupByKey"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
        m_window.resize(900, 700);
        m_window.show();
    }

    QStringList shownNames() const
    {
        QStringList names;
        const AlbumGridModel *model = m_window.model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row).data().toString());
        return names;
    }

    // GoogleTest constructs the fixture before it calls SetUp, so the window exists before a test
    // adds its documents. That is why the tests reload it before they look at tiles.
    AlbumScreen m_window;
};

TEST_F(AlbumScreenTest, OptionsButtonTogglesTheSearchOptionsPopover)
{
    TitleBarButton *button = m_window.menuButton();
    EXPECT_EQ(button->toolTip(), "Search and sort options");
    QTest::mouseClick(button, Qt::LeftButton);
    Popover *popover = m_window.filterPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    EXPECT_TRUE(qobject_cast<AlbumSearchOptions *>(popover->contentWidget()));
    QTest::mouseClick(button, Qt::LeftButton);
    // Closing leaves no popover at all, not a hidden one, so pointers to it or its content must be
    // fetched again after the next opening.
    EXPECT_FALSE(m_window.filterPopover());
}

TEST_F(AlbumScreenTest, SearchRebuildsPerKeystrokeAndDataChangesRebuildAtOnce)
{
    addDocument("Receipt", addItem("Desk Lamp"));
    addDocument("Manual", addItem("Chair"));
    m_window.reloadCollectionViewData();
    EXPECT_EQ(shownNames(), QStringList({"Receipt", "Manual"}));

    // No wait stands between typing and the check, so the rebuild has to happen inside the key
    // events. The small m also finds Manual, as case does not count.
    QTest::keyClicks(m_window.searchField(), "man");
    EXPECT_EQ(shownNames(), QStringList({"Manual"}));
    m_window.searchField()->clear();

    addDocument("Photo", addItem("Sofa"));
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    EXPECT_EQ(shownNames(), QStringList({"Receipt", "Manual", "Photo"}));
}

TEST_F(AlbumScreenTest, EachOptionWritesItsKeyAndTheAlbumRebuildsOnceOnTheNextTurn)
{
    const QString den = addRoom("Den");
    const auto lamp = addItem("Lamp");
    lamp->roomID = den;
    addDocument("b", lamp);
    addDocument("a", addItem("Box"));
    m_window.reloadCollectionViewData();

    QTest::mouseClick(m_window.menuButton(), Qt::LeftButton);
    auto *options = qobject_cast<AlbumSearchOptions *>(m_window.filterPopover()->contentWidget());
    ASSERT_TRUE(options);
    // Created after the reload above, so the count starts at 0 and covers just the rebuilds that
    // the options cause.
    QSignalSpy resets(m_window.model(), &QAbstractItemModel::modelReset);
    SegmentedControl *groupBy = options->groupBy();
    QTest::mouseClick(groupBy, Qt::LeftButton, {}, groupBy->segmentRect(2).center());
    EXPECT_EQ(UserDefaults::standard().integerForKey("albumGroupByKey"), 2);
    EXPECT_EQ(resets.count(), 0); // queued, not at once
    // Runs the event loop until the queued rebuild arrives. Section 0 then holds a, whose item has
    // no room, and section 1 holds b under Den.
    QTRY_COMPARE(resets.count(), 1);
    EXPECT_EQ(m_window.model()->sectionCounts(), QList<int>({1, 1}));
    EXPECT_EQ(m_window.model()->album().headerTitle(1), "Den");
    EXPECT_TRUE(m_window.filterPopover()->isShown());

    SegmentedControl *sort = options->sortCriteria();
    QTest::mouseClick(sort, Qt::LeftButton, {}, sort->segmentRect(1).center());
    EXPECT_EQ(UserDefaults::standard().integerForKey("albumSortingKey"), 1);
    QTRY_COMPARE(resets.count(), 2);

    // A new popover starts from the stored settings.
    QTest::mouseClick(m_window.menuButton(), Qt::LeftButton);
    // The first click closed the open popover and this one makes another, so options has to be
    // fetched again before it is used.
    QTest::mouseClick(m_window.menuButton(), Qt::LeftButton);
    options = qobject_cast<AlbumSearchOptions *>(m_window.filterPopover()->contentWidget());
    EXPECT_EQ(options->groupBy()->selectedSegment(), 2);
    EXPECT_EQ(options->sortCriteria()->selectedSegment(), 1);
    EXPECT_EQ(options->searchSubject()->selectedSegment(), 0);
}

TEST_F(AlbumScreenTest, TilesAreHitOnlyInsideTheirCarriersAndSeveralCanBeSelected)
{
    const auto lamp = addItem("Lamp");
    for (int i = 0; i < 30; ++i)
        addDocument(QStringLiteral("doc %1").arg(i), lamp);
    m_window.reloadCollectionViewData();
    AlbumGridView *grid = m_window.collectionView();
    const QRect first = grid->visualRect(m_window.model()->index(0));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(grid->indexAt(first.center()).row(), 0);
    // Both points lie inside the visualRect of the tile but off its carrier. The rectangle is
    // larger than the area that reacts, so a hit test on the rectangle alone would be wrong.
    EXPECT_FALSE(grid->indexAt(first.topLeft() + QPoint(2, 2)).isValid());
    EXPECT_FALSE(grid->indexAt(first.topLeft() + QPoint(1, first.height() / 3)).isValid());

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    const QRect second = grid->visualRect(m_window.model()->index(1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 2);

    // The last tile is reached by scrolling, and drawn there.
    const QModelIndex last = m_window.model()->index(29);
    grid->scrollTo(last);
    // visualRect is relative to the viewport and changes with scrolling, so it is asked for again
    // here, not stored before scrollTo.
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last)));
    EXPECT_EQ(grid->indexAt(grid->visualRect(last).center()), last);
}

// A screen reader meets the grid as a named list whose entries are the tiles, named by their
// documents, placed where they are drawn, selected as the grid is, and opened on request.
TEST_F(AlbumScreenTest, AScreenReaderMeetsTheTilesAsAListOfDocuments)
{
    const auto lamp = addItem("Lamp");
    for (const char *name : {"Receipt", "Front"})
        addDocument(QLatin1String(name), lamp);
    m_window.reloadCollectionViewData();
    AlbumGridView *grid = m_window.collectionView();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
    QStringList names;
    QList<QAccessibleInterface *> tiles;
    // The list may have children that are no tiles, or null ones, so they are filtered by role
    // before the order is compared with the model.
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface *child = list->child(index);
        if (child && child->role() == QAccessible::ListItem) {
            tiles.append(child);
            names.append(child->text(QAccessible::Name));
        }
    }
    EXPECT_EQ(names, shownNames());
    ASSERT_EQ(tiles.size(), 2);
    const QRect drawn = grid->visualRect(m_window.model()->index(1));
    // Accessibility rectangles are in screen coordinates and visualRect is in viewport
    // coordinates, hence the mapping of the corner; the size stays the same.
    EXPECT_EQ(tiles[1]->rect(),
              QRect(grid->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
    // Selecting through the grid's own selection model, not the accessible interface, shows that
    // the tiles read their state from the grid.
    grid->selectionModel()->select(m_window.model()->index(1), QItemSelectionModel::Select);
    EXPECT_TRUE(tiles[1]->state().selected);
    EXPECT_FALSE(tiles[0]->state().selected);
    QSignalSpy opened(grid, &AlbumGridView::tileActivated);
    tiles[0]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().toModelIndex().row(), 0);
}

} // namespace
