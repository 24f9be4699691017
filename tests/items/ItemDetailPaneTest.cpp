// The detail pane's arrangement in a narrow pane, and its colours across appearances.
#include "items/ItemDetailPane.h"
#include "items/ItemEditorBgView.h"
#include "support/StoreFixture.h"
#include "widgets/ColorCatalog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Builds on StoreFixture so that items can be inserted into a store. It supplies an item whose
// values are too long for a narrow pane, and a lookup that turns a widget into its place in the
// pane's grid, so the tests compare rows and columns instead of pixels.
class ItemDetailPaneTest : public StoreFixture
{
protected:
    std::shared_ptr<InventoryItem> longItem()
    {
        auto item = store().insertNewItem(QStringLiteral("Antique bicycle"), QString());
        item->serialNumber = QStringLiteral("SN-9000-1234-5678-9012-3456-7890");
        item->propertyAddress = QStringLiteral("7 Hauptstraße, Port Ellen, Isle of Islay, PA42");
        item->customA = 123456789.85;
        return item;
    }

    // The grid cell of a widget as (row, column).
    static std::pair<int, int> cellOf(const ItemDetailPane &pane, QWidget *widget)
    {
        auto *grid = pane.findChild<QGridLayout *>();
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // indexOf() finds only widgets placed directly in this grid, so a field wrapped in a
        // container of its own could not be looked up this way.
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        return {row, column};
    }
};

TEST_F(ItemDetailPaneTest, ANarrowPaneStacksThePairsAndShowsTheStartOfLongValues)
{
    ItemDetailPane pane;
    pane.resize(1100, 700);
    pane.show();
    pane.setInventoryDetails(longItem().get());
    EXPECT_TRUE(pane.isSideBySide());
    QLineEdit *quantity = pane.field("quantityCtl");
    QLineEdit *serial = pane.field("serialCtl");
    EXPECT_EQ(cellOf(pane, quantity).first, cellOf(pane, serial).first);

    pane.resize(360, 700);
    // Lets events still pending after the resize run before the arrangement is read.
    QTest::qWait(0);
    EXPECT_FALSE(pane.isSideBySide());
    // One value a row, in the order of the pairs, each within the pane.
    const char *const order[] = {"descriptionCtl", "quantityCtl", "serialCtl",    "makeCtl",
                                 "modelCtl",       "zillowIDCtl", "zillowURLCtl", "noteCtl",
                                 "customAValue",   "customBValue"};
    // Starting at -1 lets the first field sit in row 0. The strict comparison below then fails
    // when two fields share a row or come in another order.
    int previousRow = -1;
    for (const char *name : order) {
        const auto [row, column] = cellOf(pane, pane.field(name));
        EXPECT_GT(row, previousRow) << name;
        EXPECT_EQ(column, 1) << name;
        previousRow = row;
    }
    // Computes the geometry now, because the right edges read below are only meaningful once the
    // layout has been applied.
    pane.layout()->activate();
    for (const char *name : {"serialCtl", "propertyAddressCtl", "customAValue"}) {
        QLineEdit *edit = pane.field(name);
        // A line edit scrolls to keep its cursor visible, so a cursor at 0 is what makes the start
        // of an overlong value show instead of its end.
        EXPECT_EQ(edit->cursorPosition(), 0) << name;
        EXPECT_LE(edit->geometry().right(), pane.width()) << name;
    }
    // The button is not in the list above, so its row is checked separately: it must follow the
    // URL value when the pairs are stacked.
    EXPECT_EQ(cellOf(pane, pane.openInSafariBtn()).first,
              cellOf(pane, pane.field("zillowURLCtl")).first);

    // The event loop is not run after widening, so the switch back has to happen during the resize
    // itself.
    pane.resize(1100, 700);
    EXPECT_TRUE(pane.isSideBySide());
    EXPECT_EQ(cellOf(pane, quantity).first, cellOf(pane, serial).first);
}

TEST_F(ItemDetailPaneTest, AnAppearanceSwitchRecoloursTheNameUnlessArchived)
{
    ItemDetailPane pane;
    const auto item = longItem();
    pane.setInventoryDetails(item.get());
    // The palette changes after the item was loaded, and the item is not loaded again before the
    // colours are read. The name must therefore react to the palette change alone.
    QPalette dark = pane.palette();
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe8));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe8));
    pane.setPalette(dark);
    EXPECT_EQ(pane.nameCtl()->palette().color(QPalette::Text), QColor(0xe6, 0xe6, 0xe8));
    // rgb() leaves the alpha out of the comparison, so only the red, green and blue parts have to
    // agree.
    EXPECT_EQ(pane.nameLabel()->palette().color(QPalette::WindowText).rgb(),
              QColor(0xe6, 0xe6, 0xe8).rgb());

    item->archived = true;
    pane.setInventoryDetails(item.get());
    // The palette is replaced after the red was applied, so this fails if the recolouring ignores
    // the archived state.
    pane.setPalette(QPalette());
    EXPECT_EQ(pane.nameCtl()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(pane.nameLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(ItemEditorBgViewTest, TheFormIsWhiteOnlyInTheLightAppearance)
{
    ColorCatalog &colors = ColorCatalog::shared();
    // The catalogue is shared by the whole process, so its appearance is put back at the end to
    // keep later tests independent of this one.
    const auto previous = colors.appearance();
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    const std::pair<ColorCatalog::Appearance, QColor> cases[] = {
        {ColorCatalog::Appearance::Light, QColor(0xfe, 0xfe, 0xfe)},
        {ColorCatalog::Appearance::Dark, QColor(0x2d, 0x2d, 0x30)},
    };
    // Both cases use the same dark window colour. Light must ignore it and paint 0xfefefe, while
    // Dark must paint the palette's own 0x2d2d30.
    for (const auto &[appearance, fill] : cases) {
        colors.setAppearance(appearance);
        ItemEditorBgView view;
        view.setPalette(palette);
        view.resize(20, 20);
        // grab() paints the view without showing it, and the middle of the 20 by 20 area keeps
        // clear of the edges.
        EXPECT_EQ(view.grab().toImage().pixelColor(10, 10), fill);
    }
    colors.setAppearance(previous);
}

} // namespace
