// Quitting with changes in memory that no save reached, no editor open: the quit question asks
// once, with what the last save said; Go Back keeps the program and the changes, Save writes
// them once the disk takes them and ends, Discard ends and leaves the data file as it was. A
// quit while a save still runs asks nothing once that save is written.
#include "ShellFixture.h"
#include "support/FailingSaves.h"
#include "support/UnsavedChangesAnswerer.h"

#include <QMessageBox>

namespace {

class QuitWithUnsavedChangesTest : public ShellFixture
{
protected:
    // A change whose save was refused, with the data file as it was before it.
    QByteArray refusedChange(const QString &name)
    {
        const QByteArray before = readFile(Store::dataFilePath());
        store().insertNewItem(name, QString());
        std::optional<QString> error;
        store().saveInBackground([&](const std::optional<QString> &e) { error = e; });
        store().finishSaves();
        EXPECT_TRUE(error.has_value());
        return before;
    }
};

} // namespace

TEST_F(QuitWithUnsavedChangesTest, AsksOnceAndDoesWhatWasAnswered)
{
    Application &delegate = launch();
    FailingSaves failing;
    const QByteArray before = refusedChange(QStringLiteral("Lamp"));
    {
        UnsavedChangesAnswerer answerer("goBackButton");
        EXPECT_FALSE(delegate.window()->close());
        EXPECT_EQ(answerer.asked, 1);
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_TRUE(store().getItemIdFromName(QStringLiteral("Lamp")).size() > 0);
        EXPECT_EQ(readFile(Store::dataFilePath()), before);
    }
    // The question names what the last save said: the disk is full.
    {
        QString informative;
        UnsavedChangesAnswerer answerer("goBackButton");
        answerer.onAsk = [&] {
            informative = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())
                              ->informativeText();
        };
        auto *quit = delegate.window()->findChild<QAction *>(QStringLiteral("quitAction"));
        ASSERT_NE(quit, nullptr);
        quit->trigger();
        EXPECT_EQ(answerer.asked, 1);
        EXPECT_TRUE(informative.contains(QStringLiteral("The disk is full.")))
            << informative.toStdString();
    }
    // Save while the disk still refuses asks again; once it takes them, they are written and
    // the program ends.
    UnsavedChangesAnswerer answerer("saveChangesButton");
    answerer.onAsk = [&answerer] {
        if (answerer.asked == 2)
            FailingSaves::fail(false);
    };
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_EQ(answerer.asked, 2);
    EXPECT_TRUE(readFile(Store::dataFilePath()).contains("Lamp"));
}

TEST_F(QuitWithUnsavedChangesTest, DiscardEndsAndLeavesTheDataFileAsItWas)
{
    Application &delegate = launch();
    store().insertNewItem(QStringLiteral("Saved"), QString());
    ASSERT_EQ(store().saveData(), std::nullopt);
    FailingSaves failing;
    const QByteArray before = refusedChange(QStringLiteral("Lamp"));
    UnsavedChangesAnswerer answerer("discardChangesButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_EQ(answerer.asked, 1);
    store().finishSaves();
    EXPECT_EQ(readFile(Store::dataFilePath()), before);
}

TEST_F(QuitWithUnsavedChangesTest, AQuitWhileASaveRunsAsksNothingOnceItIsWritten)
{
    Application &delegate = launch();
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    store().saveInBackground();
    ASSERT_TRUE(store().isSaving());
    UnsavedChangesAnswerer answerer("goBackButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_EQ(answerer.asked, 0);
    EXPECT_TRUE(readFile(Store::dataFilePath()).contains("Lamp"));
}
