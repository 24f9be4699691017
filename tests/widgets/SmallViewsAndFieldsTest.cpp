/*
 * Exercises a set of small widgets and delegates one by one, each test building its own objects.
 * Input tests send key and mouse events to shown widgets, or hand an event straight to the method
 * under test, and read back text, clipboard or counters. Paint tests render into an image and
 * compare single pixels at positions worked out from the widget's size. The clipboard is shared by
 * the whole process, so the tests that paste or copy first put it into a known state.
 */
#include "widgets/BorderedLabel.h"
#include "widgets/BoxedTextField.h"
#include "widgets/ClickableImageView.h"
#include "widgets/ColoredView.h"
#include "widgets/MonthlyValueDelegate.h"
#include "widgets/PasswordField.h"
#include "widgets/RecordSelectionBgView.h"
#include "widgets/TxtLimitFormatter.h"

#include "ListTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using listtest::near;

TEST(TxtLimitFormatter, TypingPastTheLimitIsRefused)
{
    QLineEdit field;
    auto *limit = new TxtLimitFormatter(&field);
    EXPECT_EQ(limit->maxLength(), 256);
    field.setValidator(limit);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));

    // One short of the limit: the b makes it 256 and is accepted, the c would make it 257 and is
    // dropped.
    field.setText(QString(255, QLatin1Char('a')));
    field.end(false);
    QTest::keyClick(&field, Qt::Key_B);
    EXPECT_EQ(field.text().size(), 256);
    QTest::keyClick(&field, Qt::Key_C);
    EXPECT_EQ(field.text().size(), 256);
    EXPECT_FALSE(field.text().contains(QLatin1Char('c')));
}

TEST(TxtLimitFormatter, AnOverlongPasteIsRefusedWhole)
{
    QLineEdit field;
    auto *limit = new TxtLimitFormatter(&field);
    field.setValidator(limit);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));

    // 300 characters are over the limit, and nothing at all goes in. A line edit's own maximum
    // length would instead cut the paste to fit.
    QApplication::clipboard()->setText(QString(300, QLatin1Char('x')));
    field.paste();
    EXPECT_EQ(field.text(), QString());

    // Exactly the limit is still accepted.
    QApplication::clipboard()->setText(QString(256, QLatin1Char('y')));
    field.paste();
    EXPECT_EQ(field.text().size(), 256);

    limit->setMaxLength(5);
    field.clear();
    field.insert(QStringLiteral("abc"));
    // The limit applies to the text as it would be after the edit: "def" alone fits into 5, but 3
    // + 3 = 6 doesn't, so "abc" stays as it was.
    QApplication::clipboard()->setText(QStringLiteral("def"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_TRUE(limit->isPartialStringValid(QStringLiteral("abcde")));
    EXPECT_FALSE(limit->isPartialStringValid(QStringLiteral("abcdef")));
}

TEST(BoxedTextField, ControlShortcutsEditTheFieldBeforeAnyWindowShortcut)
{
    QWidget window;
    auto *field = new BoxedTextField(&window);
    auto *button = new QPushButton(QStringLiteral("Other"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    int copies = 0;
    int shiftCopies = 0;
    // The window gets competing actions for Ctrl+C and Ctrl+Shift+C. The counters tell whether a
    // key press reached the window or was used up by the field.
    auto *copyAction = new QAction(&window);
    copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(copyAction, &QAction::triggered, [&copies] { ++copies; });
    auto *shiftAction = new QAction(&window);
    shiftAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QObject::connect(shiftAction, &QAction::triggered, [&shiftCopies] { ++shiftCopies; });
    window.addAction(copyAction);
    window.addAction(shiftAction);
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt triggers window shortcuts only in the active window, so the key presses must wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The window's shortcut works where no field claims it.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    // Asserted because the later check that copies is still 1 proves something only if the action
    // can fire at all.
    ASSERT_EQ(copies, 1);

    field->setFocus();
    field->setText(QStringLiteral("lamp"));
    // Emptied so that "lamp" can only get there through the field's own copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), QStringLiteral("lamp"));
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("lamp"));
    // Still 1 from the button: the field used the key press itself.
    EXPECT_EQ(copies, 1);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // With Shift added the field doesn't claim the key, so the window's action runs.
    EXPECT_EQ(shiftCopies, 1);

    // Copying left the text selected, so cutting removes all of it, and the paste brings it back
    // from the clipboard.
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("lamp"));
}

TEST(BoxedTextField, DrawsItsOwnBoxInTheDefaultColours)
{
    BoxedTextField field;
    field.resize(120, 24);
    EXPECT_EQ(field.ksBorderColor(), QColor::fromRgbF(0.9, 0.9, 0.9, 1.0));
    EXPECT_EQ(field.ksBackgroundColor(), QColor::fromRgbF(1.0, 1.0, 1.0, 0.394));
    field.setKsBorderColor(Qt::red);
    QImage image(field.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    // DrawChildren alone leaves out the window background, so the field's translucent white lies
    // directly on the black image.
    field.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_PRED2(near, image.pixelColor(60, 0), QColor(Qt::red));
    // White at alpha 0.394 over black gives 0.394 in each channel, about 100 of 255.
    EXPECT_PRED2(near, image.pixelColor(60, 12), QColor::fromRgbF(0.394, 0.394, 0.394));
}

TEST(BorderedLabel, UnsetColoursTakeTheDefaultsAndTheBorderIsOptional)
{
    BorderedLabel label;
    label.resize(100, 20);
    // Only the background is set. The border colour stays unset, so its getter must answer with
    // the default, though no border is drawn yet.
    label.setDVBackground(Qt::blue);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(label.DVBorder(), BoxedTextField::defaultBorderColor());
    EXPECT_EQ(label.DVBackground(), QColor(Qt::blue));
    // The top pixel row shows the background as long as the border is off.
    EXPECT_PRED2(near, image.pixelColor(50, 0), QColor(Qt::blue));

    label.setUseBorder(true);
    // Rendering paints over what is already there, so the first picture is wiped before the
    // second.
    image.fill(Qt::black);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_PRED2(near, image.pixelColor(50, 0), BoxedTextField::defaultBorderColor());
}

TEST(PasswordField, HidesTheTextInGrey)
{
    PasswordField field;
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_EQ(field.palette().color(QPalette::Text), QColor(Qt::gray));
}

TEST(MonthlyValueDelegate, AmountColourFollowsTheKindInOrder)
{
    struct Case
    {
        bool isAsset;
        bool isPrePopulated;
        QColor colour;
    };
    const QColor grey = QColor::fromRgbF(0.7, 0.7, 0.7);
    const QColor orange = QColor::fromRgbF(1.0, 0.67, 0.0);
    const QColor pink = QColor::fromRgbF(0.99, 0.31, 0.49);
    // Pre-populated is decided first: both such cases are grey, whether asset or not. Only the
    // others split into orange for assets and pink for the rest.
    const Case cases[] = {
        {true, true, grey}, {false, true, grey}, {true, false, orange}, {false, false, pink}};
    for (const Case &test : cases) {
        const QColor colour = MonthlyValueDelegate::valueColor(test.isAsset, test.isPrePopulated);
        EXPECT_EQ(colour, test.colour) << test.isAsset << test.isPrePopulated;
    }
}

TEST(MonthlyValueDelegate, ClickOnTheAmountEditsItUnlessShiftOrControlIsHeld)
{
    QTableView table;
    listtest::TextModel model(2);
    // A view opens an editor only for an index whose flags allow editing.
    model.allEditable = true;
    table.setModel(&model);
    MonthlyValueDelegate cells;
    table.setItemDelegate(&cells);
    table.resize(300, 120);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    const QModelIndex index = model.index(0, 0);
    const QRect cell = table.visualRect(index);
    // Both rectangles are in viewport coordinates, as is the click made from them.
    const QPoint onValue = cells.valueRect(cell).center();

    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
        const QMouseEvent click(QEvent::MouseButtonPress, onValue, table.mapToGlobal(onValue),
                                Qt::LeftButton, Qt::LeftButton, modifier);
        // The event is passed directly to the method, so the result depends on it alone and not on
        // how the table handles mouse presses.
        EXPECT_EQ(cells.mouseDownForTextFields(&table, &click, index),
                  MonthlyValueDelegate::Field::None);
    }
    // Shows that the modified clicks opened nothing, so an editor found further down must come
    // from the plain click.
    EXPECT_EQ(table.viewport()->findChild<QLineEdit *>(), nullptr);

    const QMouseEvent click(QEvent::MouseButtonPress, onValue, table.mapToGlobal(onValue),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(cells.mouseDownForTextFields(&table, &click, index),
              MonthlyValueDelegate::Field::Value);
    auto *editor = table.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Overlap is enough, as the editor's exact size may depend on the style.
    EXPECT_TRUE(cells.valueRect(cell).intersects(editor->geometry()));
}

TEST(ColoredView, TilesStartAtTheLowerLeftCornerOverTheColour)
{
    QImage tile(10, 10, QImage::Format_ARGB32);
    tile.fill(Qt::blue);
    // One odd pixel makes the tile's position and orientation visible.
    tile.setPixelColor(0, 9, Qt::yellow); // the tile's lower-left pixel
    ColoredView view;
    view.resize(30, 25);
    view.setBackgroundColor(Qt::red);
    view.setBackgroundImage(tile);
    const QImage image = view.grab().toImage();
    // The view is 25 high, so tiles counted from the bottom cover rows 15 to 24 and 5 to 14, with
    // the topmost cut off after row 4. The yellow pixel thus lands on 24, 14 and 4. Row 9, where
    // tiling from the top would put it, must be blue.
    EXPECT_EQ(image.pixelColor(0, 24), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(10, 14), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(0, 4), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(0, 9), QColor(Qt::blue));

    // An image name that names no image leaves only the colour.
    view.setBackgroundImage(QImage());
    view.setBackgroundImageName(QStringLiteral("NoSuchImage"));
    EXPECT_EQ(view.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(ColoredView().backgroundColor(), QColor(Qt::white));
}

namespace {
class ClickCounter : public QObject, public ClickableImageViewListener
{
public:
    void imageViewMouseClicked(ClickableImageView *imageView) override
    {
        ++clicks;
        last = imageView;
    }
    int clicks = 0;
    ClickableImageView *last = nullptr;
};
} // namespace

TEST(ClickableImageView, EveryClickGoesToTheDelegateAndNoneWithoutOne)
{
    ClickableImageView view;
    view.resize(40, 40);
    QTest::mouseClick(&view, Qt::LeftButton); // no delegate: ignored
    ClickCounter counter;
    view.setListener(&counter);
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.last, &view);
    QTest::mouseDClick(&view, Qt::LeftButton);
    // A double click adds just one to the count.
    EXPECT_EQ(counter.clicks, 2);
}

TEST(RecordSelectionBgView, ConnectorShowsOnlyWhileARecordIsSelected)
{
    RecordSelectionBgView view;
    view.resize(600, 300);
    view.setRecordPosition(40.0f);
    const QColor offWhite(0xFE, 0xFE, 0xFE);
    // Laid out from the bottom up: the arrow at height - 80, the row bar at height - 95 - 40,
    // which on a 300-pixel view puts them 80 and 135 pixels below the top.
    EXPECT_EQ(view.grab().toImage().pixelColor(510, 80), offWhite);
    // Before this the arrow's place shows plain background; the same pixel is read again
    // afterwards.
    view.setRecordSelected(true);
    const QImage image = view.grab().toImage();
    const QColor arrow = image.pixelColor(510, 80);
    EXPECT_FALSE(listtest::nearWithin(arrow, offWhite, 5));
    // More red than blue: the arrow has a warm tint and isn't just a grey.
    EXPECT_GT(arrow.red(), arrow.blue());
    EXPECT_FALSE(listtest::nearWithin(image.pixelColor(430, 135), offWhite, 5));
    // A point between the bar at 135 and the arrow at 80, on the piece that joins them.
    EXPECT_FALSE(listtest::nearWithin(image.pixelColor(470, 100), offWhite, 5));
    // Crossing the two positions, arrow height at the bar's x and bar height at the arrow's x,
    // must give background. The connector is therefore a shape running from one to the other and
    // not a filled block.
    EXPECT_EQ(image.pixelColor(430, 80), offWhite);
    EXPECT_EQ(image.pixelColor(510, 135), offWhite);
}
