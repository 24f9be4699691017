#include "model/SaveQueue.h"
#include "model/Store.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

TEST(SaveQueue, CommitThatThrowsStillCompletesWithTheReasonAndTheQueueGoesOn)
{
    int commits = 0;
    QStringList log;
    SaveQueue queue([] { return PendingSave(); },
                    [&](const PendingSave &, QString *) -> std::optional<QString> {
                        if (++commits == 1)
                            throw std::runtime_error("disk vanished");
                        return std::nullopt;
                    },
                    [&](const QString &line) { log.append(line); });

    std::optional<std::optional<QString>> first;
    queue.request([&](const std::optional<QString> &error) { first = error; });
    QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), 5000);
    ASSERT_TRUE(first->has_value());
    EXPECT_TRUE((*first)->contains(QStringLiteral("disk vanished"))) << (*first)->toStdString();
    EXPECT_FALSE(queue.isBusy());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("Save failed")));

    std::optional<std::optional<QString>> second;
    queue.request([&](const std::optional<QString> &error) { second = error; });
    QTRY_VERIFY_WITH_TIMEOUT(second.has_value(), 5000);
    EXPECT_EQ(*second, std::nullopt);
}
