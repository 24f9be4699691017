/*
 * DeferredReloads runs a requested reload at once while its screen is visible; while it is hidden,
 * requests wait for the next show.
 */
#include "widgets/DeferredReloads.h"

#include <gtest/gtest.h>

#include <QWidget>

TEST(DeferredReloadsTest, AHiddenScreenReloadsOnceAsItIsShown)
{
    QWidget window;
    auto *screen = new QWidget(&window);
    auto &reloads = *new DeferredReloads(screen);
    QStringList ran;
    window.show();
    reloads.request(0, [&] { ran.append("data"); });
    EXPECT_EQ(ran, QStringList{"data"});

    screen->hide();
    ran.clear();
    reloads.request(0, [&] { ran.append("data"); });
    reloads.request(1, [&] { ran.append("saved"); });
    // The same key again replaces the waiting reload but keeps its place, so "data again" runs
    // before "saved" and "data" is dropped.
    reloads.request(0, [&] { ran.append("data again"); });
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(reloads.hasPending());

    screen->show();
    EXPECT_EQ(ran, (QStringList{"data again", "saved"}));
    EXPECT_FALSE(reloads.hasPending());
    screen->hide();
    screen->show();
    EXPECT_EQ(ran.size(), 2);
}
