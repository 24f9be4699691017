// Enter in an editor shown in a popover: a one-line field presses the editor's Save, a
// multi-line field makes a new line; the field the editor chose as it showed keeps the keyboard.
#include "widgets/OpenEditor.h"
#include "widgets/Popover.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

class SmallEditor : public QWidget, public OpenEditor
{
public:
    SmallEditor() : line(new QLineEdit(this)), notes(new QPlainTextEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        // A control before the name, as the document dialog's picture well is.
        layout->addWidget(new QPushButton(QStringLiteral("Picture"), this));
        layout->addWidget(line);
        layout->addWidget(notes);
        auto *save = new QPushButton(QStringLiteral("Save"), this);
        save->setDefault(true);
        layout->addWidget(save);
        connect(save, &QPushButton::clicked, this, [this] { ++saves; });
        answerKeys(this);
    }
    bool hasUnsavedChanges() const override { return false; }
    void discardChanges() override {}

    QLineEdit *line;
    QPlainTextEdit *notes;
    int saves = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        line->setFocus(Qt::OtherFocusReason);
    }
    void pressSave() override { ++saves; }
    bool isSaveRunning() const override { return false; }
};

} // namespace

TEST(EditorEnterTest, EnterSavesFromALineAndBreaksTheLineOfNotes)
{
    QWidget window;
    window.resize(600, 500);
    auto *anchor = new QPushButton(QStringLiteral("Open"), &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *editor = new SmallEditor;
    Popover popover(editor);
    popover.setCanBecomeKey(true);
    popover.setAnimates(false);
    anchor->setFocus();
    popover.showRelativeToRect(anchor->rect(), anchor, BottomEdge);
    ASSERT_TRUE(popover.isShown());
    EXPECT_EQ(QApplication::focusWidget(), editor->line);

    QTest::keyClick(editor->line, Qt::Key_Return);
    EXPECT_EQ(editor->saves, 1);
    editor->notes->setFocus();
    QTest::keyClicks(editor->notes, QStringLiteral("a"));
    QTest::keyClick(editor->notes, Qt::Key_Return);
    QTest::keyClicks(editor->notes, QStringLiteral("b"));
    EXPECT_EQ(editor->notes->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(editor->saves, 1);
}
