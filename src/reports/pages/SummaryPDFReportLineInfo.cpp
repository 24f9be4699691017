/*
 * Wraps the detail line record in a smaller one. Each initialiser lets PDFReportLineInfo build the
 * line and then narrows it through the private constructor, so heights and types are decided in
 * one place. Filling in missing texts goes the other way, through a temporary detail line.
 */
#include "reports/pages/SummaryPDFReportLineInfo.h"

// Takes over just these eight fields; whatever else a detail line carries is dropped. A field
// added to this class must be copied here too, or it keeps its default in lines made by the
// initialisers.
SummaryPDFReportLineInfo::SummaryPDFReportLineInfo(const PDFReportLineInfo &line)
    : type(line.type), column1Prompt(line.column1Prompt), column1Value(line.column1Value),
      column2Prompt(line.column2Prompt), column2Value(line.column2Value), imagePath(line.imagePath),
      height(line.height), numParagraphLines(line.numParagraphLines)
{
}

void SummaryPDFReportLineInfo::checkAllValues()
{
    // Only the four texts make the round trip. The image path is left out, so a null path still
    // means that there is no picture.
    PDFReportLineInfo line;
    line.column1Prompt = column1Prompt;
    line.column1Value = column1Value;
    line.column2Prompt = column2Prompt;
    line.column2Value = column2Value;
    line.checkAllValues();
    column1Prompt = line.column1Prompt;
    column1Value = line.column1Value;
    column2Prompt = line.column2Prompt;
    column2Value = line.column2Value;
}

SummaryPDFReportLineInfo
SummaryPDFReportLineInfo::initWithTitle(const QString &value, const QString &prompt, double height)
{
    return SummaryPDFReportLineInfo(PDFReportLineInfo::initWithTitle(value, prompt, height));
}

SummaryPDFReportLineInfo
SummaryPDFReportLineInfo::initWithSingle(const QString &value, const QString &prompt, double height)
{
    return SummaryPDFReportLineInfo(PDFReportLineInfo::initWithSingle(value, prompt, height));
}

// Each value comes before its prompt. All four are strings, so swapped arguments would compile
// unnoticed.
SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithDouble(const QString &value,
                                                                  const QString &prompt,
                                                                  const QString &value2,
                                                                  const QString &prompt2,
                                                                  double height)
{
    return SummaryPDFReportLineInfo(
        PDFReportLineInfo::initWithDouble(value, prompt, value2, prompt2, height));
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithImage(const QString &path, double height)
{
    return SummaryPDFReportLineInfo(PDFReportLineInfo::initWithImage(path, height));
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithSeparator(double height)
{
    return SummaryPDFReportLineInfo(PDFReportLineInfo::initWithSeparator(height));
}

// Height and line count are both doubles side by side; the compiler does not catch a swap.
SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithParagraph(const QString &text,
                                                                     const QString &prompt,
                                                                     double height, double lines)
{
    return SummaryPDFReportLineInfo(
        PDFReportLineInfo::initWithParagraph(text, prompt, height, lines));
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithGap(double height)
{
    return SummaryPDFReportLineInfo(PDFReportLineInfo::initWithGap(height));
}
