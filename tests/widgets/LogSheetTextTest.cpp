/*
 * Checks how four lists of log lines become one sequence of styled runs: a header for each list,
 * followed by its lines in their order. The style of a line comes from its text alone, through
 * styleForLine(), and not from the list it is in. plainText() then joins the runs again without
 * their styles.
 */
#include "widgets/LogSheetText.h"

#include <gtest/gtest.h>

using Style = LogSheetText::Style;
using LogRun = LogSheetText::Run;

TEST(LogSheetTextTest, FourHeadersInOrderWithTheirLines)
{
    // The lists are passed in the order open, save, backup or export, restore. The blank lines
    // before the last two headers belong to the text of those headers.
    const QList<LogRun> runs = LogSheetText::runs(
        {QStringLiteral("Open start\n")}, {QStringLiteral("Saved 10 bytes to x\n")},
        {QStringLiteral("Backup written\n"), QStringLiteral("Error: disk full\n")},
        {QStringLiteral("===== restore =====\n")});
    const QList<LogRun> expected = {
        {QStringLiteral("-------------- OPEN LOG ----------------\n"), Style::Header},
        {QStringLiteral("Open start\n"), Style::Plain},
        {QStringLiteral("-------------- SAVE LOG ----------------\n"), Style::Header},
        {QStringLiteral("Saved 10 bytes to x\n"), Style::Plain},
        {QStringLiteral("\n\n-------------- BACKUP/EXPORT LOG ----------------\n"), Style::Header},
        {QStringLiteral("Backup written\n"), Style::Plain},
        {QStringLiteral("Error: disk full\n"), Style::Alert},
        {QStringLiteral("\n\n-------------- RESTORE LOG ----------------\n"), Style::Header},
        {QStringLiteral("===== restore =====\n"), Style::Alert},
    };
    EXPECT_EQ(runs, expected);
}

TEST(LogSheetTextTest, EmptyListsLeaveOnlyTheHeaders)
{
    // A header is made even for an empty list, so there are four runs in any case.
    const QList<LogRun> runs = LogSheetText::runs({}, {}, {}, {});
    ASSERT_EQ(runs.size(), 4);
    for (const LogRun &run : runs)
        EXPECT_EQ(run.style, Style::Header);
    // The runs are joined with nothing between them; each line break comes from the runs.
    EXPECT_EQ(LogSheetText::plainText(runs),
              QStringLiteral("-------------- OPEN LOG ----------------\n"
                             "-------------- SAVE LOG ----------------\n"
                             "\n\n-------------- BACKUP/EXPORT LOG ----------------\n"
                             "\n\n-------------- RESTORE LOG ----------------\n"));
}

TEST(LogSheetTextTest, FailureMarksAnywhereInTheLineTurnItRed)
{
    // Two marks count, wherever they stand: "Error" with a capital E, and five equals signs in a
    // row, where four are not enough. "Save failed" has neither and stays plain.
    const struct
    {
        const char *line;
        Style style;
    } cases[] = {
        {"Error at start\n", Style::Alert},
        {"read failed: Error 5\n", Style::Alert},
        {"before=====after\n", Style::Alert},
        {"====\n", Style::Plain},
        {"error in lower case\n", Style::Plain},
        {"Save failed: disk full\n", Style::Plain},
        {"", Style::Plain},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LogSheetText::styleForLine(QLatin1String(c.line)), c.style) << c.line;
}
