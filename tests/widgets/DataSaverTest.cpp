/*
 * Runs DataSaver::saveBehindOverlay() against the store of the fixture and reads the data file
 * back to see what was saved. Requests and completions both happen on the main thread, so the
 * tests must let events run, which the QTRY macros do while they wait. The first test pins down
 * which changes a save contains, the second that no request loses its completion, the third that a
 * save done within the overlay delay never shows one.
 */
#include "widgets/DataSaver.h"
#include "model/Store.h"
#include "platform/gui/ProgressOverlay.h"
#include "support/StoreFixture.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using DataSaverTest = StoreFixture;

TEST_F(DataSaverTest, SavesInTheBackgroundAndReportsOnTheMainThread)
{
    QMainWindow window;
    window.resize(400, 300);
    window.show();
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    // The outer optional stays empty until the completion runs, the inner one is empty when there
    // was no error.
    std::optional<std::optional<QString>> result;
    QThread *completedOn = nullptr;
    DataSaver::saveBehindOverlay(&window, [&](const std::optional<QString> &error) {
        result = error;
        completedOn = QThread::currentThread();
    });
    // The save starts in the next turn, with what the asking turn did; later changes are not
    // part of it.
    store().insertNewItem(QStringLiteral("Stool"), QString());
    // Delivers what the request posted, so the save starts here, after Stool and before Chair.
    QCoreApplication::sendPostedEvents();
    store().insertNewItem(QStringLiteral("Chair"), QString());
    QTRY_VERIFY(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(completedOn, QCoreApplication::instance()->thread());
    const QByteArray saved = readFile(store().dataFilePath());
    EXPECT_TRUE(saved.contains("Lamp"));
    EXPECT_TRUE(saved.contains("Stool"));
    EXPECT_FALSE(saved.contains("Chair"));
    EXPECT_FALSE(store().lastSaveLog.isEmpty());
}

TEST_F(DataSaverTest, TheNewestOfSeveralSavesWins)
{
    QMainWindow window;
    window.show();
    int done = 0;
    // The loop never returns to the event loop, so all five requests are made in one turn; each
    // must still get its completion.
    for (int i = 0; i < 5; ++i) {
        store().insertNewItem(QStringLiteral("Item %1").arg(i), QString());
        DataSaver::saveBehindOverlay(&window, [&](const std::optional<QString> &) { ++done; });
    }
    QTRY_COMPARE(done, 5);
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Item 4"));
}

TEST_F(DataSaverTest, AQuickSaveShowsNoOverlay)
{
    QMainWindow window;
    window.show();
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    bool done = false;
    DataSaver::saveBehindOverlay(&window, [&](const std::optional<QString> &) { done = true; });
    const auto shownOverlay = [&window] {
        const auto *overlay = window.findChild<ProgressOverlay *>();
        return overlay && overlay->isVisible();
    };
    EXPECT_FALSE(shownOverlay());
    QTRY_VERIFY(done);
    // A timer started after the saver's own, with the same delay, fires after it.
    bool momentPassed = false;
    QTimer::singleShot(DataSaver::OverlayDelayMs, &window, [&] { momentPassed = true; });
    QTRY_VERIFY(momentPassed);
    EXPECT_FALSE(shownOverlay());
}
