#pragma once

#include "reports/PDFReportLineInfo.h"

// A line of a detail block without picture strips: the seven kinds that need one picture at
// most. Made by the detail lines' own initialisers, so both kinds of line record agree.
class SummaryPDFReportLineInfo
{
public:
    SummaryPDFReportLineInfo() = default;

    static SummaryPDFReportLineInfo initWithTitle(const QString &value, const QString &prompt,
                                                  double height);
    static SummaryPDFReportLineInfo initWithSingle(const QString &value, const QString &prompt,
                                                   double height);
    static SummaryPDFReportLineInfo initWithDouble(const QString &value, const QString &prompt,
                                                   const QString &value2, const QString &prompt2,
                                                   double height);
    static SummaryPDFReportLineInfo initWithImage(const QString &path, double height);
    static SummaryPDFReportLineInfo initWithSeparator(double height);
    static SummaryPDFReportLineInfo initWithParagraph(const QString &text, const QString &prompt,
                                                      double height, double lines);
    static SummaryPDFReportLineInfo initWithGap(double height);

    // Replaces every missing prompt and value by the empty string.
    void checkAllValues();

    PDFReportLineType type = PDFReportLineType::None;
    QString column1Prompt;
    QString column1Value;
    QString column2Prompt;
    QString column2Value;
    QString imagePath; // null when absent
    double height = 0;
    double numParagraphLines = 0;

private:
    explicit SummaryPDFReportLineInfo(const PDFReportLineInfo &line);
};
