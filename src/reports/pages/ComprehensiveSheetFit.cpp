/*
 * Brings a list of report lines down to a given height in steps, each tried only while the lines
 * are still too high. The fit function works on its own copy of the list and hands the excess from
 * one helper to the next, each returning what is left of it. What a helper takes off must match
 * what heightOf counts for that type of line, or the later steps start from a wrong excess.
 */
#include "reports/pages/ComprehensiveSheetFit.h"

#include <algorithm>

namespace {

bool isPicture(const PDFReportLineInfo &line)
{
    return line.type == PDFReportLineType::Image || line.type == PDFReportLineType::ImageStrip;
}

// The field that heightOf counts: height for an image, maxH for a strip. Call it only for lines
// that pass isPicture, since every other type would get maxH as well.
double &pictureHeight(PDFReportLineInfo &line)
{
    return line.type == PDFReportLineType::Image ? line.height : line.maxH;
}

// Takes up to `excess` off the pictures, each kept at least `floorOf(its height)` high, in
// proportion to what each can give. Returns what is still too much.
template <typename Floor>
double shrinkPictures(QList<PDFReportLineInfo> &lines, double excess, Floor floorOf)
{
    double spare = 0;
    QList<std::pair<qsizetype, double>> floors;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isPicture(lines[i]))
            continue;
        const double h = pictureHeight(lines[i]);
        // A picture already below the floor keeps its height: with a floor of 40, one of 30 has 0
        // to give, not -10.
        const double floor = std::min(h, floorOf(h));
        floors.append({i, floor});
        spare += h - floor;
    }
    if (spare <= 0)
        return excess;
    // Pictures of 100 and 60 with half their height as floor can give 80; an excess of 40 makes
    // the share 0.5 and leaves them at 75 and 45.
    const double share = std::min(1.0, excess / spare);
    for (const auto &[i, floor] : std::as_const(floors)) {
        double &h = pictureHeight(lines[i]);
        h -= (h - floor) * share;
    }
    return excess - spare * share;
}

// Cuts the longest paragraphs a line at a time, down to one line each.
double cutParagraphs(QList<PDFReportLineInfo> &lines, double excess)
{
    while (excess > 0) {
        PDFReportLineInfo *longest = nullptr;
        for (auto &line : lines) {
            if (line.type == PDFReportLineType::Paragraph && line.numParagraphLines > 1 &&
                (!longest || line.numParagraphLines > longest->numParagraphLines))
                longest = &line;
        }
        if (!longest)
            break;
        longest->numParagraphLines -= 1;
        excess -= longest->height;
    }
    return excess;
}

// Leaves out the pictures with the gap and rule that set each apart.
void dropPictures(QList<PDFReportLineInfo> &lines)
{
    QList<PDFReportLineInfo> kept;
    kept.reserve(lines.size());
    // Stays set across pictures in a row and the gaps and rules after them. The first line of
    // another type clears it, so later gaps are kept.
    bool afterPicture = false;
    for (const auto &line : std::as_const(lines)) {
        if (isPicture(line)) {
            afterPicture = true;
            continue;
        }
        if (afterPicture &&
            (line.type == PDFReportLineType::Gap || line.type == PDFReportLineType::Separator))
            continue;
        afterPicture = false;
        kept.append(line);
    }
    lines = std::move(kept);
}

} // namespace

namespace ComprehensiveSheetFit {

double heightOf(const QList<PDFReportLineInfo> &lines)
{
    double height = 0;
    for (const auto &line : lines) {
        switch (line.type) {
        case PDFReportLineType::ImageStrip:
            height += line.maxH;
            break;
        case PDFReportLineType::Paragraph:
            height += line.numParagraphLines * line.height;
            break;
        default:
            height += line.height;
            break;
        }
    }
    return height;
}

Fitted fit(QList<PDFReportLineInfo> lines, double room)
{
    double excess = heightOf(lines) - room;
    if (excess > 0)
        excess = shrinkPictures(lines, excess, [](double h) { return h / 2; });
    if (excess > 0)
        excess = cutParagraphs(lines, excess);
    if (excess > 0)
        excess = shrinkPictures(lines, excess, [](double) { return smallestPicture; });
    // With a room of 400, lines of 480 would be drawn at 0.83 and keep their pictures, while lines
    // of 520 would need 0.77 and lose them.
    if (excess > 0 && room / heightOf(lines) < smallestScale)
        dropPictures(lines);
    // Measured afresh, because excess is out of date once pictures have been dropped.
    const double height = heightOf(lines);
    const double scale = height > room && height > 0 ? room / height : 1.0;
    return {std::move(lines), scale, height * scale};
}

} // namespace ComprehensiveSheetFit
