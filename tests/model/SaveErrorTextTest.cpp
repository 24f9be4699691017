/*
 * Feeds a table of failure reasons and free-space figures to SaveErrorText::describe and checks
 * each message for text it must hold and, in some rows, text it must not.
 */
#include "model/SaveErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(SaveErrorText, SaysWhatWentWrongInPlainWords)
{
    const QString path = QStringLiteral("/home/ann/.local/share/Stowbook/Stowbook.json");
    const struct
    {
        const char *what;
        QString reason;
        // Decides how a cancelled write is told: 100, below the 4096 passed to describe, gives a
        // full disk, while 1 << 30 gives an incomplete file. The -1 rows must not be told as a
        // full disk, though -1 is below 4096 too.
        qint64 available;
        const char *contains;
        const char *absent;
    } cases[] = {
        {"a full disk names the folder", QStringLiteral("Writing canceled by application"), 100,
         "the disk is full. Make room on the disk that holds /home/ann/.local/share/Stowbook ",
         "canceled"},
        {"a full disk in the system's own words", QStringLiteral("No space left on device"), 0,
         "the disk is full", nullptr},
        {"the system's full disk with room left (a quota)",
         QString::fromLocal8Bit(std::strerror(ENOSPC)), 1 << 30, "the disk is full", nullptr},
        {"the system's reason otherwise", QStringLiteral("File too large"), -1,
         "could not be saved to /home/ann/.local/share/Stowbook/Stowbook.json: File too large.",
         nullptr},
        {"no reason from a cancelled write", QStringLiteral("Writing canceled by application"),
         1 << 30, "the file was not written completely", "canceled"},
        {"no reason at all", QString(), -1, "the file was not written completely", nullptr},
    };
    for (const auto &c : cases) {
        const QString text = SaveErrorText::describe(path, c.reason, c.available, 4096);
        EXPECT_TRUE(text.startsWith(QStringLiteral("The data could not be saved"))) << c.what;
        EXPECT_TRUE(text.contains(QLatin1String(c.contains)))
            << c.what << ": " << text.toStdString();
        // Null means nothing is ruled out; without this guard it would become an empty string,
        // which every text contains, and the check would fail.
        if (c.absent) {
            EXPECT_FALSE(text.contains(QLatin1String(c.absent))) << c.what;
        }
    }
}
