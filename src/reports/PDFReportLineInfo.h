#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The kinds of line of an item's detail block.
enum class PDFReportLineType : quint64 {
    None = 0,
    Single = 1,
    Double = 2,
    Image = 3,
    Separator = 4,
    Title = 5,
    Paragraph = 6,
    Gap = 7,
    ImageStrip = 8,
};

// One line of an item's detail block: what it shows and how much room it takes. A plain
// value; it draws nothing. The four texts are never null: a missing one is the empty string.
class PDFReportLineInfo
{
public:
    PDFReportLineInfo() = default;

    // In every string initialiser the value comes first, the prompt second.
    static PDFReportLineInfo initWithTitle(const QString &value, const QString &prompt,
                                           double height);
    static PDFReportLineInfo initWithSingle(const QString &value, const QString &prompt,
                                            double height);
    static PDFReportLineInfo initWithDouble(const QString &value, const QString &prompt,
                                            const QString &value2, const QString &prompt2,
                                            double height);
    static PDFReportLineInfo initWithImage(const QString &path, double height);
    static PDFReportLineInfo initWithImageStrip(const QStringList &paths, double maxH, double maxW,
                                                double space);
    static PDFReportLineInfo initWithSeparator(double height);
    static PDFReportLineInfo initWithParagraph(const QString &text, const QString &prompt,
                                               double height, double lines);
    static PDFReportLineInfo initWithGap(double height);

    // Replaces every missing prompt and value by the empty string.
    void checkAllValues();

    PDFReportLineType type = PDFReportLineType::None;
    QString column1Prompt;
    QString column1Value;
    QString column2Prompt;
    QString column2Value;
    QString imagePath;                         // null when absent
    std::optional<QStringList> imagePathArray; // absent but for image strips
    // The thumbnail file of each picture, in the order of its paths, printed when the picture's
    // own file has none.
    QStringList imageThumbnails;
    double height = 0;
    double maxH = 0;
    double maxW = 0;
    double imageSpacing = 0;
    double numParagraphLines = 0;

private:
    explicit PDFReportLineInfo(PDFReportLineType lineType) : type(lineType) {}
    PDFReportLineInfo &finished();
};
