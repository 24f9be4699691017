/*
 * Checks the plain records from which report pages are laid out: lines made by one initialiser per
 * kind, and table and column definitions as they start out. Each initialiser has to set its own
 * type and fields and leave the others at their defaults. The tests keep null, empty and absent
 * values apart, since code reading the records can tell them from one another.
 */
#include "reports/PDFReportLineInfo.h"
#include "reports/PDFReportTableDefinition.h"

#include <gtest/gtest.h>

TEST(PDFReportLineInfo, InitialisersSetTheirKindAndFieldsValueFirst)
{
    const PDFReportLineInfo single = PDFReportLineInfo::initWithSingle(QString(), "Heir: ", 14);
    EXPECT_EQ(single.type, PDFReportLineType::Single);
    EXPECT_EQ(single.column1Value, "");
    // A null QString also equals "", so only this check shows that the null value passed in was
    // turned into an empty one.
    EXPECT_FALSE(single.column1Value.isNull());
    EXPECT_EQ(single.column1Prompt, "Heir: ");
    EXPECT_FALSE(single.column2Prompt.isNull());
    EXPECT_FALSE(single.column2Value.isNull());

    const PDFReportLineInfo separator = PDFReportLineInfo::initWithSeparator(5);
    EXPECT_EQ(separator.type, PDFReportLineType::Separator);
    EXPECT_EQ(separator.height, 5);
    EXPECT_EQ(separator.column1Value, "");
    // Unlike the text fields, the image path stays null where a line has no image.
    EXPECT_TRUE(separator.imagePath.isNull());
    EXPECT_FALSE(separator.imagePathArray.has_value());

    const PDFReportLineInfo strip =
        PDFReportLineInfo::initWithImageStrip({"/a.jpg", "/b.jpg", "/c.jpg"}, 300, 158, 10);
    EXPECT_EQ(strip.type, PDFReportLineType::ImageStrip);
    EXPECT_EQ(strip.maxH, 300);
    EXPECT_EQ(strip.maxW, 158);
    EXPECT_EQ(strip.imageSpacing, 10);
    // The strip's limits are in maxH and maxW; the line height is not derived from them here.
    EXPECT_EQ(strip.height, 0);
    EXPECT_EQ(strip.imagePathArray->size(), 3);

    const PDFReportLineInfo paragraph =
        PDFReportLineInfo::initWithParagraph("Some long notes", "Notes: ", 12, 2);
    EXPECT_EQ(paragraph.type, PDFReportLineType::Paragraph);
    EXPECT_EQ(paragraph.numParagraphLines, 2.0);
    EXPECT_EQ(paragraph.column1Value, "Some long notes");

    const PDFReportLineInfo pair =
        PDFReportLineInfo::initWithDouble("v1", "p1", QString(), "p2", 9);
    EXPECT_EQ(pair.type, PDFReportLineType::Double);
    EXPECT_EQ(pair.column1Value, "v1");
    EXPECT_EQ(pair.column1Prompt, "p1");
    EXPECT_EQ(pair.column2Value, "");
    EXPECT_EQ(pair.column2Prompt, "p2");

    const struct
    {
        PDFReportLineInfo line;
        PDFReportLineType type;
    } kinds[] = {
        {PDFReportLineInfo::initWithTitle("Lamp", "", 20), PDFReportLineType::Title},
        {PDFReportLineInfo::initWithImage("/x.png", 100), PDFReportLineType::Image},
        {PDFReportLineInfo::initWithGap(8), PDFReportLineType::Gap},
    };
    for (const auto &k : kinds)
        EXPECT_EQ(k.line.type, k.type);
    EXPECT_EQ(PDFReportLineInfo().type, PDFReportLineType::None);
}

TEST(PDFReportTableDefinition, StartsEmptyWithoutColumns)
{
    const PDFReportTableDefinition table;
    // The columns are absent, which is not the same as an empty list, so a reader has to test for
    // them first.
    EXPECT_FALSE(table.Columns.has_value());
    EXPECT_FALSE(table.HasSummaryLine);
    EXPECT_EQ(table.RowSeparatorLineThickness, 0);
    const PDFReportColumnDefinition column;
    EXPECT_EQ(column.NumberOfLines, 0);
    EXPECT_TRUE(column.Name.isNull());
    EXPECT_FALSE(column.FgColor.has_value());
}
