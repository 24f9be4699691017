/*
 * Opens the message box with a very long list of names and checks that it stays usable, then
 * checks how single names are made readable. The sentence and the names are separate: shownText()
 * gives the message back as it was passed, while shownNames() gives one line for each name,
 * changed by readableName() where needed.
 */
#include "widgets/FileListMessage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// A message naming ten thousand files is shown whole yet fits the screen, its OK button on it;
// the names list holds one line a name, whatever the names hold.
TEST(FileListMessage, AMessageNamingThousandsOfFilesFitsTheScreenWhole)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    QStringList names;
    for (int i = 0; i < 10000; ++i)
        names << QStringLiteral("folder/sub/a rather long file name number %1.jpg").arg(i);
    const QString message =
        QStringLiteral("The backup was saved, but these files were left out: ") +
        names.join(QStringLiteral(", ")) + QLatin1Char('.');
    FileListMessage *box = FileListMessage::open(&window, message, names);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE(box->frameGeometry().height(), screen.height());
    // geometry() leaves out the window frame, so the frame's height is compared separately above.
    EXPECT_TRUE(screen.contains(box->geometry())) << box->geometry().height();
    const auto *ok = box->findChild<QPushButton *>();
    ASSERT_NE(ok, nullptr);
    // A button's position is relative to its parent, so it is turned into screen coordinates
    // before the comparison.
    EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint()), ok->size())));
    EXPECT_EQ(box->shownText(), message);
    // Splitting at line breaks gives the list back only because no name holds one.
    EXPECT_EQ(box->shownNames().split(QLatin1Char('\n')), names);
    for (const auto *text : box->findChildren<QPlainTextEdit *>()) {
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    }
    // The key goes to the box, not to its button, and must close it all the same.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
}

TEST(FileListMessage, NamesThatWouldBreakALineOrTurnAroundAreShownByTheirCodes)
{
    // Line breaks, tabs and direction overrides become a backslash, u and four hex digits; markup,
    // accents and Hebrew stay as they are. Unescaped, U+202E would turn the rest of its name
    // around, so that "fdp.exe" reads as "exe.pdf".
    const struct
    {
        QString name;
        QString shown;
    } cases[] = {
        {QStringLiteral("two\nlines.pdf"), QStringLiteral("two\\u000alines.pdf")},
        {QStringLiteral("tab\there.pdf"), QStringLiteral("tab\\u0009here.pdf")},
        {QStringLiteral("invoice") + QChar(0x202E) + QStringLiteral("fdp.exe"),
         QStringLiteral("invoice\\u202efdp.exe")},
        {QStringLiteral("<b>bold</b> & more.jpg"), QStringLiteral("<b>bold</b> & more.jpg")},
        {QStringLiteral("Müller – Rechnung ✓.pdf"), QStringLiteral("Müller – Rechnung ✓.pdf")},
        {QStringLiteral("שלום.pdf"), QStringLiteral("שלום.pdf")},
    };
    QStringList names;
    QStringList shown;
    for (const auto &c : cases) {
        EXPECT_EQ(FileListMessage::readableName(c.name), c.shown) << c.name.toStdString();
        names << c.name;
        shown << c.shown;
    }
    // The line break in the message itself stays, as only names are escaped.
    FileListMessage box(QStringLiteral("Left out:\nsee below"), names, nullptr);
    EXPECT_EQ(box.shownNames(), shown.join(QLatin1Char('\n')));
    EXPECT_EQ(box.shownText(), QStringLiteral("Left out:\nsee below"));
}
