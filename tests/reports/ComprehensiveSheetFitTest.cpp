/*
 * Builds sheets with known heights and checks what the fitting gives up as the room shrinks: first
 * picture height, then note lines, then text size, and the picture itself last. The value lines
 * must survive every step. The helpers read the picture height and note count back from the fitted
 * lines.
 */
#include "reports/pages/ComprehensiveSheetFit.h"

#include <gtest/gtest.h>

namespace {

using L = PDFReportLineInfo;

// A sheet of a title, a picture of `picture` points, `rows` value lines of 16 and notes of
// `notes` lines.
QList<L> sheet(double picture, int rows, double notes)
{
    QList<L> lines{L::initWithTitle("Name", {}, 20), L::initWithSeparator(5)};
    if (picture > 0)
        lines << L::initWithImage("/p.png", picture) << L::initWithGap(5)
              << L::initWithSeparator(5);
    for (int i = 0; i < rows; ++i)
        lines << L::initWithDouble("v", "p: ", "w", "q: ", 16);
    if (notes > 0)
        lines << L::initWithParagraph("notes", {}, 16, notes);
    return lines;
}

// Returns 0 when no image line is left, which is how the table states that the picture was
// dropped.
double pictureOf(const QList<L> &lines)
{
    for (const auto &line : lines) {
        if (line.type == PDFReportLineType::Image)
            return line.height;
    }
    return 0;
}

// Looks only at the last line, where sheet() puts the notes; the list must not be empty.
double notesOf(const QList<L> &lines)
{
    return lines.last().type == PDFReportLineType::Paragraph ? lines.last().numParagraphLines : 0;
}

} // namespace

TEST(ComprehensiveSheetFit, GivesUpPictureSizeThenNoteLinesThenTextSize)
{
    // Natural height: 25 + picture + 10 + 16 a row + 16 a note line; 305 for the first.
    const struct
    {
        const char *what;
        double picture;
        int rows;
        double notes, room;
        double fittedPicture, fittedNotes, scale;
    } cases[] = {
        {"fits", 110, 6, 4, 310, 110, 4, 1},
        {"picture shrinks", 110, 6, 4, 270, 75, 4, 1},
        {"picture at half, notes cut", 110, 6, 4, 220, 55, 2, 1},
        {"notes at one line, picture smaller", 110, 6, 4, 190, 43, 1, 1},
        {"smaller text with the smallest picture", 110, 6, 4, 150, 40, 1, 150.0 / 187},
        {"picture left out below the smallest scale", 110, 6, 4, 100, 0, 1, 100.0 / 137},
        {"no picture, text smaller", 0, 20, 1, 200, 0, 1, 200.0 / 361},
    };
    // At 220 the picture stops at half, 55, which leaves 250, so two note lines of 16 go and 218
    // fits. At 150 the least sheet is 187 high and is scaled by 0.80. At 100 that scale would be
    // 0.53, so the picture goes with its gap and separator, leaving 137 and 0.73.
    for (const auto &c : cases) {
        const auto fitted = ComprehensiveSheetFit::fit(sheet(c.picture, c.rows, c.notes), c.room);
        EXPECT_NEAR(pictureOf(fitted.lines), c.fittedPicture, 0.01) << c.what;
        EXPECT_EQ(notesOf(fitted.lines), c.fittedNotes) << c.what;
        EXPECT_NEAR(fitted.scale, c.scale, 0.001) << c.what;
        EXPECT_LE(fitted.height, c.room + 0.001) << c.what;
        // Every value line stays.
        EXPECT_EQ(std::count_if(fitted.lines.begin(), fitted.lines.end(),
                                [](const L &l) { return l.type == PDFReportLineType::Double; }),
                  c.rows)
            << c.what;
    }
}
