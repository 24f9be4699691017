/*
 * Builds the line descriptions of a report, one factory per line type. Each factory makes a line
 * of its type, fills in the fields it takes as arguments and returns it through finished(), which
 * replaces null column texts with empty ones. A new factory should end the same way to keep that
 * rule.
 */
#include "reports/PDFReportLineInfo.h"

namespace {

// A default-made QString is null as well as empty; this makes it empty but not null and leaves
// other text as it is.
void emptyWhenNull(QString &text)
{
    if (text.isNull())
        text = QLatin1String("");
}

} // namespace

// Returns a reference to the line itself, so the factories, which return by value, copy it out
// before their local goes away.
PDFReportLineInfo &PDFReportLineInfo::finished()
{
    checkAllValues();
    return *this;
}

// Covers the four column texts only; an image path that is null stays null.
void PDFReportLineInfo::checkAllValues()
{
    emptyWhenNull(column1Prompt);
    emptyWhenNull(column1Value);
    emptyWhenNull(column2Prompt);
    emptyWhenNull(column2Value);
}

PDFReportLineInfo PDFReportLineInfo::initWithTitle(const QString &value, const QString &prompt,
                                                   double height)
{
    PDFReportLineInfo line(PDFReportLineType::Title);
    line.column1Value = value;
    line.column1Prompt = prompt;
    line.height = height;
    return line.finished();
}

PDFReportLineInfo PDFReportLineInfo::initWithSingle(const QString &value, const QString &prompt,
                                                    double height)
{
    PDFReportLineInfo line(PDFReportLineType::Single);
    line.column1Value = value;
    line.column1Prompt = prompt;
    line.height = height;
    return line.finished();
}

// Each value comes before its prompt, and both are plain strings, so swapped arguments would still
// compile.
PDFReportLineInfo PDFReportLineInfo::initWithDouble(const QString &value, const QString &prompt,
                                                    const QString &value2, const QString &prompt2,
                                                    double height)
{
    PDFReportLineInfo line(PDFReportLineType::Double);
    line.column1Value = value;
    line.column1Prompt = prompt;
    line.column2Value = value2;
    line.column2Prompt = prompt2;
    line.height = height;
    return line.finished();
}

PDFReportLineInfo PDFReportLineInfo::initWithImage(const QString &path, double height)
{
    PDFReportLineInfo line(PDFReportLineType::Image);
    line.imagePath = path;
    line.height = height;
    return line.finished();
}

// Takes limits for height and width in place of a fixed height, so `height` keeps what the
// constructor gave it.
PDFReportLineInfo PDFReportLineInfo::initWithImageStrip(const QStringList &paths, double maxH,
                                                        double maxW, double space)
{
    PDFReportLineInfo line(PDFReportLineType::ImageStrip);
    line.imagePathArray = paths;
    line.maxH = maxH;
    line.maxW = maxW;
    line.imageSpacing = space;
    return line.finished();
}

PDFReportLineInfo PDFReportLineInfo::initWithSeparator(double height)
{
    PDFReportLineInfo line(PDFReportLineType::Separator);
    line.height = height;
    return line.finished();
}

// The line count is a double, so a fraction of a line is kept and not rounded here.
PDFReportLineInfo PDFReportLineInfo::initWithParagraph(const QString &text, const QString &prompt,
                                                       double height, double lines)
{
    PDFReportLineInfo line(PDFReportLineType::Paragraph);
    line.column1Value = text;
    line.column1Prompt = prompt;
    line.height = height;
    line.numParagraphLines = lines;
    return line.finished();
}

// Sets no text, yet finished() still leaves all four column texts non-null.
PDFReportLineInfo PDFReportLineInfo::initWithGap(double height)
{
    PDFReportLineInfo line(PDFReportLineType::Gap);
    line.height = height;
    return line.finished();
}
