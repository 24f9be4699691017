/*
 * Drives a tag field and the cell that draws one token, using mouse clicks, key presses, paste and
 * completion. The fixture gives the field three tags and a listener in the owner's place. The
 * field asks that listener for completions, for the tokens to accept and for cells of the owner's
 * making, and the tests compare what was asked with what the field then holds. In the typing tests
 * lower case marks what the field offered and capitals what the listener accepted. Tests that send
 * mouse or key events show the field first; the cell tests paint into an image or measure sizes
 * without a field.
 */
#include "widgets/TokenField.h"
#include "model/Store.h"
#include "widgets/TokenCell.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

std::shared_ptr<Tag> tag(const QString &name, const QString &colour)
{
    auto t = std::make_shared<Tag>();
    t->ID = Store::GetUUID();
    t->name = name;
    t->hexColorString = colour;
    return t;
}

// QColor stores channels as integers, so 0.25333333 does not come back exactly; the tolerance of
// 0.01 absorbs that. Validity is compared as well, because an invalid colour has zero channels and
// would otherwise pass for black. Alpha is not compared.
bool sameColour(const QColor &a, const QColor &b)
{
    return qAbs(a.redF() - b.redF()) < 0.01 && qAbs(a.greenF() - b.greenF()) < 0.01 &&
           qAbs(a.blueF() - b.blueF()) < 0.01 && a.isValid() == b.isValid();
}

// Records what the field asks of its owner; answers as configured.
class RecordingListener : public QObject, public TokenFieldListener
{
public:
    // The name is read during the call, so a test gets the right list only if the field marks the
    // clicked token before it tells the owner.
    void didClickOnToken(TokenField *field) override { clicks.append(field->selectedCellName()); }
    // The last argument is left unwritten, so any preselected entry would have to come from the
    // field itself.
    QStringList completionsForSubstring(TokenField *, const QString &substring, int, int *) override
    {
        asked.append(substring);
        return completions;
    }
    QStringList shouldAddObjects(TokenField *, const QStringList &tokens, int index) override
    {
        // Recorded before the refusals are applied, so a refused token still appears in `added`,
        // just as the field offered it.
        added.append(tokens);
        indexes.append(index);
        QStringList accepted;
        for (const QString &token : tokens) {
            if (!refused.contains(token))
                accepted.append(token.toUpper());
        }
        return accepted;
    }
    // Null for any other name leaves the field to build its own cell from the tags.
    std::unique_ptr<TokenCell> attachmentCellForRepresentedObject(TokenField *,
                                                                  const QString &name) override
    {
        if (name != ownCellName)
            return nullptr;
        auto cell = std::make_unique<TokenCell>(name);
        cell->setFillColor(Qt::magenta);
        return cell;
    }

    QStringList clicks;
    QStringList asked;
    QStringList completions;
    QList<QStringList> added;
    QList<int> indexes;
    QStringList refused;
    QString ownCellName;
};

class TokenFieldTest : public ::testing::Test
{
protected:
    // Runs before each test on a new fixture object, so the listener's records start empty. The
    // two Kitchen tags differ in colour only, which shows whether the first one decides.
    void SetUp() override
    {
        field.resize(400, 60);
        field.setListener(&delegate);
        field.setCategoryTags(
            {tag("Kitchen", "RED"), tag("Kitchen", "BLUE"), tag("Garage", "GREEN")});
    }

    // Waits until the window is really on screen, since the events that follow are aimed at
    // laid-out tokens. The assertion ends only this helper, not the test that called it.
    void showField()
    {
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    }

    // Declared before the field, so it is destroyed after it and the listener pointer held by the
    // field stays valid for the field's whole life.
    RecordingListener delegate;
    TokenField field;
};

} // namespace

TEST_F(TokenFieldTest, TokensTakeTheColoursOfTheFirstTagOfTheirNameOrWhite)
{
    struct Case
    {
        QString name;
        bool selected;
        QColor fill, stroke, text;
        qreal weight;
    };
    const QColor red = QColor::fromRgbF(0.99, 0.38, 0.36);
    // Each border channel is two thirds of the fill: 0.99 gives 0.66, 0.38 gives 0.2533 and 0.36
    // gives 0.24. The white pair follows the same ratio, 0.9 to 0.6.
    const QColor redLine = QColor::fromRgbF(0.66, 0.25333333, 0.24);
    const QColor white = QColor::fromRgbF(0.9, 0.9, 0.9);
    const QColor whiteLine = QColor::fromRgbF(0.6, 0.6, 0.6);
    const QColor whiteText = QColor::fromRgbF(0.56, 0.56, 0.57);
    const Case cases[] = {
        {"Kitchen", false, red, redLine, Qt::white, 1.0},
        {"Kitchen", true, red, redLine, Qt::white, 3.0},
        // Not among the field's tags: white, and no heavier border when selected.
        {"Attic", false, white, whiteLine, whiteText, 1.0},
        {"Attic", true, white, whiteLine, whiteText, 1.0},
        // Names are compared exactly.
        {"kitchen", false, white, whiteLine, whiteText, 1.0},
    };
    for (const Case &c : cases) {
        // An unselected case selects another name instead of none, so the cell must compare names
        // and not merely check that something is selected.
        field.setSelectedCellName(c.selected ? c.name : QStringLiteral("Garage"));
        const auto cell = field.tokenFieldCell(c.name);
        EXPECT_TRUE(sameColour(cell->fillColor(), c.fill)) << c.name.toStdString();
        EXPECT_TRUE(sameColour(cell->strokeColor(), c.stroke)) << c.name.toStdString();
        EXPECT_TRUE(sameColour(cell->textColor(), c.text)) << c.name.toStdString();
        EXPECT_EQ(cell->strokeWeight(), c.weight) << c.name.toStdString();
        // Bold follows the selection alone. A selected Attic is bold although its border stays at
        // 1.0, because only names among the field's tags get the heavier border.
        EXPECT_EQ(cell->textFont().bold(), c.selected) << c.name.toStdString();
        EXPECT_EQ(cell->baselineOffset(), 2.0);
        EXPECT_TRUE(cell->isSelectable());
    }
}

TEST_F(TokenFieldTest, TheOwnersCellWinsWhenItGivesOne)
{
    delegate.ownCellName = QStringLiteral("Garage");
    EXPECT_EQ(field.tokenFieldCell(QStringLiteral("Garage"))->fillColor(), QColor(Qt::magenta));
    // The listener returns null for Kitchen, so the field falls back to the colours of its first
    // Kitchen tag.
    EXPECT_TRUE(sameColour(field.tokenFieldCell(QStringLiteral("Kitchen"))->fillColor(),
                           QColor::fromRgbF(0.99, 0.38, 0.36)));
}

TEST_F(TokenFieldTest, ClickingATokenMarksItAndTellsTheOwnerEachTime)
{
    // Values set this way do not pass through shouldAddObjects: the names keep their case, where
    // typed ones would come back in capitals.
    field.setObjectValue({QStringLiteral("Kitchen"), QStringLiteral("Garage")});
    showField();
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.tokenFrame(0).center().toPoint());
    EXPECT_EQ(field.selectedCellName(), QStringLiteral("Kitchen"));
    EXPECT_EQ(field.tokenFieldCell(QStringLiteral("Kitchen"))->strokeWeight(), 3.0);

    // The mark moves instead of adding up: Kitchen drops back to a border of 1.0 and a normal font
    // once Garage is clicked.
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.tokenFrame(1).center().toPoint());
    EXPECT_EQ(field.selectedCellName(), QStringLiteral("Garage"));
    EXPECT_EQ(field.tokenFieldCell(QStringLiteral("Kitchen"))->strokeWeight(), 1.0);
    EXPECT_FALSE(field.tokenFieldCell(QStringLiteral("Kitchen"))->textFont().bold());
    EXPECT_TRUE(field.tokenFieldCell(QStringLiteral("Garage"))->textFont().bold());
    EXPECT_EQ(delegate.clicks, QStringList({"Kitchen", "Garage"}));
}

TEST_F(TokenFieldTest, ShiftClickSelectsTheTokensBetween)
{
    field.setObjectValue({"A", "B", "C", "D"});
    showField();
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.tokenFrame(1).center().toPoint());
    QTest::mouseClick(&field, Qt::LeftButton, Qt::ShiftModifier,
                      field.tokenFrame(3).center().toPoint());
    // The plain click on index 1 is the anchor and the shift click on index 3 the other end. Both
    // ends count, so the range starts at 1 with length 3 and covers B, C and D.
    const auto ranges = field.selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].location, 1);
    EXPECT_EQ(ranges[0].length, 3);
    // Delete removes the selected tokens.
    QTest::keyClick(field.fieldEditor(), Qt::Key_Delete);
    EXPECT_EQ(field.objectValue(), QStringList({"A"}));
}

TEST_F(TokenFieldTest, TypedTextBecomesTheTokensTheOwnerAccepts)
{
    showField();
    QSignalSpy changed(&field, &TokenField::objectValueChanged);
    // The comma commits at once: "shed" is offered alone, and "gar" stays in the line as
    // unfinished text until Return.
    QTest::keyClicks(field.fieldEditor(), QStringLiteral("shed,gar"));
    EXPECT_EQ(delegate.added, QList<QStringList>({{"shed"}}));
    EXPECT_EQ(field.objectValue(), QStringList({"SHED"}));
    EXPECT_EQ(field.fieldEditor()->text(), QStringLiteral("gar"));

    QTest::keyClick(field.fieldEditor(), Qt::Key_Return);
    EXPECT_EQ(field.objectValue(), QStringList({"SHED", "GAR"}));
    // The index is the place where the new token goes: 0 in the empty field, then 1 behind SHED.
    EXPECT_EQ(delegate.indexes, QList<int>({0, 1}));
    EXPECT_TRUE(field.fieldEditor()->text().isEmpty());
    // One signal per commit, not one per key: the comma and Return each gave one.
    EXPECT_EQ(changed.count(), 2);

    // A refused token is not shown; blank pieces are no tokens.
    delegate.refused = QStringList{QStringLiteral("no")};
    QTest::keyClicks(field.fieldEditor(), QStringLiteral("no, ,"));
    EXPECT_EQ(field.objectValue(), QStringList({"SHED", "GAR"}));

    // Backspace in an empty line removes the last token.
    QTest::keyClick(field.fieldEditor(), Qt::Key_Backspace);
    EXPECT_EQ(field.objectValue(), QStringList({"SHED"}));
}

TEST_F(TokenFieldTest, APastedListBecomesOneTokenPerPiece)
{
    showField();
    QApplication::clipboard()->setText(QStringLiteral("attic, barn\ncellar"));
    // Typed before the paste, so the first pasted piece joins it as "xattic" while the later
    // pieces stand alone.
    QTest::keyClicks(field.fieldEditor(), QStringLiteral("x"));
    QTest::keySequence(field.fieldEditor(), QKeySequence::Paste);
    // The whole paste reaches the owner in a single call. Comma and line break both separate
    // pieces, and the space before "barn" is trimmed.
    ASSERT_EQ(delegate.added.size(), 1);
    EXPECT_EQ(delegate.added[0], QStringList({"xattic", "barn", "cellar"}));
    EXPECT_EQ(field.objectValue(), QStringList({"XATTIC", "BARN", "CELLAR"}));
    EXPECT_TRUE(field.fieldEditor()->text().isEmpty());
}

TEST_F(TokenFieldTest, EndEditingTurnsTheTypedTextIntoATokenOnce)
{
    showField();
    QTest::keyClicks(field.fieldEditor(), QStringLiteral("loft"));
    // The first call commits "loft" and leaves nothing to commit, so the second also succeeds but
    // does not ask the owner again.
    EXPECT_TRUE(field.endEditing());
    EXPECT_TRUE(field.endEditing());
    EXPECT_EQ(field.objectValue(), QStringList({"LOFT"}));
    EXPECT_EQ(delegate.added.size(), 1);
}

TEST_F(TokenFieldTest, CompletionsComeFromTheOwnerWithNothingPreselected)
{
    showField();
    // Set before typing, because the field asks for completions while the keys arrive.
    delegate.completions = QStringList{"Kitchen", "Kitchenware"};
    QTest::keyClicks(field.fieldEditor(), QStringLiteral("ki"));
    EXPECT_EQ(delegate.asked.last(), QStringLiteral("ki"));
    QAbstractItemView *popup = field.completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(field.completer()->completionModel()->rowCount(), 2);
    EXPECT_FALSE(popup->currentIndex().isValid());

    // Choosing an entry makes it the token.
    field.completer()->activated(QStringLiteral("Kitchenware"));
    // The chosen entry replaces the typed "ki" instead of following it, and it still goes through
    // shouldAddObjects, as the capitals show.
    EXPECT_EQ(field.objectValue(), QStringList({"KITCHENWARE"}));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(TokenFieldTest, AReadOnlyFieldHasNoTypingLineButStillReportsClicks)
{
    field.setEditable(false);
    field.setObjectValue({QStringLiteral("Garage")});
    showField();
    EXPECT_FALSE(field.fieldEditor()->isVisible());
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.tokenFrame(0).center().toPoint());
    EXPECT_EQ(delegate.clicks, QStringList({"Garage"}));
}

TEST_F(TokenFieldTest, TheFieldGrowsWhenTokensWrap)
{
    // Measured with no tokens, as the baseline. The width is passed in, so the fixture's own width
    // of 400 plays no part.
    const int oneLine = field.heightForWidth(200);
    field.setObjectValue({"Kitchen", "Garage", "Kitchen", "Garage", "Kitchen", "Garage"});
    EXPECT_GT(field.heightForWidth(200), oneLine);
}

TEST(TokenCellTest, DrawsARoundedTokenFilledInItsColour)
{
    TokenCell cell(QStringLiteral("Tools"));
    // Fill, border and text share one colour, so the pixel sampled in the middle is red even if it
    // falls on a letter.
    cell.setFillColor(Qt::red);
    cell.setStrokeColor(Qt::red);
    cell.setTextColor(Qt::red);
    QImage image(80, 30, QImage::Format_ARGB32);
    const QRectF frame(10, 5, 60, 20);

    image.fill(Qt::white);
    {
        // The block ends the painter, so drawing is finished before the pixels are read.
        QPainter painter(&image);
        cell.drawWithFrame(&painter, frame);
    }
    EXPECT_EQ(image.pixelColor(40, 15), QColor(Qt::red));
    // The corners of a round end stay outside the token.
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::white));
    // The frame covers x 10 to 69 and y 5 to 24, so this is the corner opposite to (10, 5) and
    // both ends are checked.
    EXPECT_EQ(image.pixelColor(69, 24), QColor(Qt::white));

    // Between two selected neighbours both ends are square.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Index 1 lies inside the range of tokens 0 to 2, so it has a selected neighbour on each
        // side.
        cell.drawWithFrame(&painter, frame, 1, {{0, 3}});
    }
    // The style is worked out while drawing and kept in the cell, so it is read after
    // drawWithFrame.
    EXPECT_EQ(cell.joinStyle(),
              TokenFieldGeometry::JoinLeftSquare | TokenFieldGeometry::JoinRightSquare);
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(69, 24), QColor(Qt::red));
}

TEST(TokenCellTest, ACellOfItsOwnSizeShowsTheWholeTitle)
{
    // Short names were cut ("office" showed "offi…") by the rounding of the cell's size.
    for (const char *name : {"office", "Fragile 5", "Jewellery 15", "A", "Électronique 8"}) {
        for (const bool bold : {false, true}) {
            TokenCell cell(QString::fromUtf8(name));
            cell.setTextFont(TokenCell::tokenFont(bold));
            // The fractional origin puts the frame's edges between whole pixels, where rounding
            // could take away part of the title's width.
            const QRectF bounds(QPointF(0.5, 0.25), cell.cellSize());
            EXPECT_EQ(cell.shownTitle(cell.titleRectForBounds(bounds)), QString::fromUtf8(name))
                << name << (bold ? " bold" : "");
        }
    }
    // A cell squeezed below its size still cuts its title.
    TokenCell cell(QStringLiteral("Jewellery 15"));
    // Taking 20 off the width leaves too little for the title, which then ends in the single
    // ellipsis character U+2026.
    const QSizeF size = cell.cellSize();
    const QString cut =
        cell.shownTitle(cell.titleRectForBounds(QRectF(0, 0, size.width() - 20, size.height())));
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
}

TEST(TokenCellTest, CellSizeFollowsTheTitle)
{
    TokenCell shortCell(QStringLiteral("A"));
    TokenCell longCell(QStringLiteral("A much longer tag name"));
    EXPECT_GT(longCell.cellSize().width(), shortCell.cellSize().width());
    // Height depends on the font and not on the text, so tokens in one line match.
    EXPECT_EQ(longCell.cellSize().height(), shortCell.cellSize().height());
    const QSizeF size = shortCell.cellSize();
    // Room for both round ends: the title plus the height plus 6.
    EXPECT_GE(size.width(), size.height() + 6);
}
