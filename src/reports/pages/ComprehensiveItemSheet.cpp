/*
 * Turns one inventory item into a flat list of report lines and paints such a list onto a page.
 * build copies the item's texts, amounts and picture paths into the lines and sets their heights,
 * so drawing needs neither the store nor the item. draw then walks the list with one y cursor that
 * moves by those heights. The item's documents come from an index that indexDocuments makes
 * beforehand, so it has to run before build.
 */
#include "reports/pages/ComprehensiveItemSheet.h"

#include "media/ProportionalScaling.h"
#include "model/Contact.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"
#include "reports/TitlePageReport.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportPicture.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

QString trSheet(const char *text)
{
    return QCoreApplication::translate("ComprehensiveItemSheet", text);
}

QString intText(const Number &number)
{
    return QString::number(intValue(number));
}

QString decimalOrEmpty(const Number &number)
{
    return number ? ReportNumbers::decimal(*number) : QString();
}

// Least height at which drawLines still paints a picture; with less room the picture is left out
// instead of shrinking further.
constexpr double minimumPictureHeight = 40;

// Puts the primary document first, by its ID alone and without the file type test, then adds other
// image documents in stored order until `wanted` is reached. The pointers are borrowed, so
// `documents` must outlive the result.
QList<const ItemDocument *> pickPictures(const InventoryItem &item,
                                         const QList<std::shared_ptr<ItemDocument>> &documents,
                                         int wanted)
{
    QList<const ItemDocument *> pictures;
    for (const auto &document : documents) {
        if (document->ID == item.PrimaryDocumentID) {
            pictures << document.get();
            break;
        }
    }
    for (const auto &document : documents) {
        if (pictures.size() >= wanted)
            break;
        if (document->ID == item.PrimaryDocumentID)
            continue;
        const QString &path = document->path.toString();
        if (ProportionalScaling::isAnImageAtPath(path, QStringLiteral("jpg")) ||
            ProportionalScaling::isAnImageAtPath(path, QStringLiteral("png")) ||
            ProportionalScaling::isAnImageAtPath(path, QStringLiteral("heic")))
            pictures << document.get();
    }
    return pictures;
}

// A line of one picture, with its thumbnail file to print when the file has none.
PDFReportLineInfo pictureLine(const ItemDocument &document, double height)
{
    PDFReportLineInfo line = PDFReportLineInfo::initWithImage(document.path.toString(), height);
    // One entry, because drawLines reads index 0 for a single picture and the picture's own index
    // for a strip.
    line.imageThumbnails = {document.thumbnail.toString()};
    return line;
}

} // namespace

// With two sheets a page a row takes 16 instead of 20 and a picture 110 instead of 150. `unit` is
// the step for separators and gaps.
ComprehensiveItemSheet::Sizes ComprehensiveItemSheet::sizes(bool twoPerPage)
{
    return twoPerPage ? Sizes{20, 5, 16, 110} : Sizes{25, 8, 20, 150};
}

// Groups the documents in a single pass, so build need not search the whole store for each item.
// Appending keeps the stored order, which decides the order of the pictures. Null documents and
// those without an item ID are skipped.
ItemDocuments ComprehensiveItemSheet::indexDocuments(const Store &store)
{
    ItemDocuments index;
    if (!store.appData)
        return index;
    for (const auto &document : listOrEmpty(store.appData->documents)) {
        if (document && !document->itemID.isEmpty())
            index[document->itemID].append(document);
    }
    return index;
}

QString ComprehensiveItemSheet::customPrompt(const QString &label)
{
    // Cut at a character boundary so that no accent or surrogate pair is split.
    int end = label.size();
    // The 35 counts UTF-16 units. If a surrogate pair after plain letters sits at positions 34 and
    // 35, a cut at 35 would split it, so the finder steps back to 34. A label of exactly 35 units
    // stays whole.
    if (end > 35) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, label);
        finder.setPosition(35);
        end = finder.isAtBoundary() ? 35 : finder.toPreviousBoundary();
    }
    return label.left(end) + QLatin1Char(':');
}

// Adds the lines in the order in which they appear on the sheet. `entry.item` and `store.appData`
// must be set, as both are dereferenced here. Optional blocks such as warranty, property and notes
// are left out when empty, while the rows from location to current value are kept even if their
// fields are empty.
QList<PDFReportLineInfo> ComprehensiveItemSheet::build(const SelectedItem &entry,
                                                       const Store &store,
                                                       const ItemDocuments &documents,
                                                       const ReportValueIndex &values,
                                                       const Options &options)
{
    using L = PDFReportLineInfo;
    const InventoryItem &item = *entry.item;
    const Sizes s = sizes(options.twoPerPage);
    const auto itemDocuments = documents.value(item.ID);
    // Without a primary document ID the sheet shows no pictures at all, even when the item has
    // image documents.
    const bool hasPictures = !itemDocuments.isEmpty() && !item.PrimaryDocumentID.isEmpty();

    QList<L> lines;
    lines << L::initWithTitle(item.Name.toString(), QString(), s.title)
          << L::initWithSeparator(s.unit);
    if (options.includeImage && options.numberOfPhotos == 1 && hasPictures) {
        for (const auto &document : itemDocuments) {
            if (document->ID == item.PrimaryDocumentID) {
                lines << pictureLine(*document, s.picture) << L::initWithGap(s.unit)
                      << L::initWithSeparator(s.unit);
                break;
            }
        }
    }
    lines << L::initWithGap(2 * s.unit);
    if (!item.desc.isEmpty()) {
        lines << L::initWithSingle(QString(), trSheet("Description: "), s.row)
              << L::initWithParagraph(item.desc.toString(), QString(), s.row,
                                      options.twoPerPage ? 1 : 2);
    }
    lines << L::initWithDouble(entry.LocationName, trSheet("Location: "), entry.RoomName,
                               trSheet("Room: "), s.row)
          << L::initWithDouble(intText(item.quantity), trSheet("Quantity: "),
                               item.serialNumber.toString(), trSheet("Serial number: "), s.row)
          << L::initWithDouble(intText(item.yearBuilt), trSheet("Year made: "),
                               item.condition.toString(), trSheet("Condition: "), s.row);
    const QString purchaseDate =
        item.purchaseTS.isValid()
            ? LocaleDates::longDate(LocaleProvider::current().locale(), item.purchaseTS.date())
            : QString();
    lines << L::initWithDouble(purchaseDate, trSheet("Purchase date: "), item.make.toString(),
                               trSheet("Make: "), s.row)
          << L::initWithDouble(item.purchasedFrom.toString(), trSheet("Purchased from: "),
                               item.model.toString(), trSheet("Model: "), s.row);
    // A missing current value counts as zero, and zero leaves the cell blank. A missing purchase
    // price, in contrast, is printed as a zero amount.
    const double current = values.monthlyValue(item.ID).value_or(0.0);
    lines << L::initWithDouble(ReportNumbers::currency(item.purchasePrice.value_or(0.0)),
                               trSheet("Purchase price: "),
                               current == 0 ? QString() : ReportNumbers::currency(current),
                               trSheet("Current value: "), s.row);

    QString heir;
    // Looked up before the warranty block because the heir's place depends on it: beside the
    // warranty term when that block is shown, otherwise on a line of its own. Without a name there
    // is no heir entry.
    if (!item.heirID.isEmpty()) {
        if (const auto contact = store.getHeirFromID(item.heirID))
            heir = contact->name.toString();
    }
    const int term = intValue(item.warrantyTerm);
    // An issuer, a contract or a term above zero is enough to bring in the whole block, including
    // the prompts of the empty fields.
    if (!item.warrantyIssuer.isEmpty() || !item.warrantyContract.isEmpty() || term > 0) {
        const QString termText =
            QCoreApplication::translate("ComprehensiveItemSheet", "%n month(s)", nullptr, term);
        lines << L::initWithGap(s.unit)
              << L::initWithSingle(item.warrantyIssuer.toString(), trSheet("Warranty issuer: "),
                                   s.row)
              << L::initWithSingle(item.warrantyContract.toString(), trSheet("Warranty contract: "),
                                   s.row);
        if (!heir.isEmpty())
            lines << L::initWithDouble(termText, trSheet("Warranty term: "), heir,
                                       trSheet("Heir: "), s.row);
        else
            lines << L::initWithSingle(termText, trSheet("Warranty term: "), s.row);
    } else if (!heir.isEmpty()) {
        lines << L::initWithSingle(heir, trSheet("Heir: "), s.row);
    }

    const bool hasProperty = !item.propertyAddress.isEmpty() || !item.lotArea.isEmpty() ||
                             !item.floorArea.isEmpty() || !item.zillowURL.isEmpty() ||
                             !item.managerInfo.isEmpty();
    if (hasProperty) {
        lines << L::initWithGap(s.unit)
              << L::initWithSingle(item.propertyAddress.toString(), trSheet("Property address: "),
                                   s.row)
              << L::initWithDouble(item.lotArea.toString(), trSheet("Lot area: "),
                                   item.floorArea.toString(), trSheet("Floor area: "), s.row)
              << L::initWithSingle(item.zillowURL.toString(), trSheet("Property URL: "), s.row)
              << L::initWithSingle(item.managerInfo.toString(), trSheet("Property manager: "),
                                   s.row);
    }

    const StoreRoot &model = *store.appData;
    const qsizetype labels =
        model.customA.size() + model.customB.size() + model.customC.size() + model.customD.size();
    if (!item.notes.isEmpty()) {
        // Notes get four text lines, or two when the property block and the custom fields need
        // space as well.
        lines << L::initWithGap(s.unit)
              << L::initWithSingle(QString(), trSheet("Additional notes: "), s.row)
              << L::initWithParagraph(item.notes.toString(), QString(), s.row,
                                      hasProperty && labels > 0 ? 2 : 4);
    }
    // One label is enough to show both fields of its pair; a pair without labels is left out even
    // if the item holds values for it.
    if (labels > 0) {
        lines << L::initWithGap(s.unit);
        if (!model.customA.isEmpty() || !model.customB.isEmpty())
            lines << L::initWithDouble(
                decimalOrEmpty(item.customA), customPrompt(model.customA.toString()),
                decimalOrEmpty(item.customB), customPrompt(model.customB.toString()), s.row);
        if (!model.customC.isEmpty() || !model.customD.isEmpty())
            lines << L::initWithDouble(
                item.customC.toString(), customPrompt(model.customC.toString()),
                item.customD.toString(), customPrompt(model.customD.toString()), s.row);
    }

    if (options.includeImage && options.numberOfPhotos >= 2 && hasPictures) {
        const auto pictures = pickPictures(item, itemDocuments, options.numberOfPhotos);
        if (pictures.size() == 1) {
            lines << pictureLine(*pictures.first(), 2 * s.picture) << L::initWithGap(s.unit);
        } else if (pictures.size() > 1) {
            // Two or three pictures fill one row of 300. Four to six make two rows of 150, the
            // same height in all apart from the gaps.
            const double boxHeight = pictures.size() < 4 ? 300 : 150;
            const double content = options.pageWidth - 2 * TitlePageReport::headerStartX;
            for (qsizetype start = 0; start < pictures.size(); start += 3) {
                QStringList paths, thumbnails;
                for (const ItemDocument *picture : pictures.mid(start, 3)) {
                    paths << picture->path.toString();
                    thumbnails << picture->thumbnail.toString();
                }
                // Each picture's share includes its spacing of 10. With a content width of 570 and
                // three pictures, the width is (570 - 30) / 3 = 180 and they start at 0, 190 and
                // 380. A shorter last row gets wider pictures, since `k` counts this row alone.
                const auto k = double(paths.size());
                PDFReportLineInfo strip =
                    L::initWithImageStrip(paths, boxHeight, (content - k * 10) / k, 10);
                // Must keep the order of `paths`, as drawLines pairs pictures and thumbnails by
                // index.
                strip.imageThumbnails = thumbnails;
                lines << strip << L::initWithGap(s.unit);
            }
        }
    }
    return lines;
}

ComprehensiveItemSheet::ComprehensiveItemSheet()
    : m_itemTitleAttributeL(ReportText::style(ReportFace::Bold, 14)),
      m_columnPromptAttributeL(ReportText::style(ReportFace::Bold, 11)),
      m_columnAttributeL(ReportText::style(ReportFace::Thin, 11)),
      m_paragraphAttributeL(ReportText::style(ReportFace::Thin, 11, Qt::black, Qt::AlignJustify))
{
}

double ComprehensiveItemSheet::draw(QPainter &painter, const QList<PDFReportLineInfo> &lines,
                                    int index, double y, double pageWidth, double bottom,
                                    double scale) const
{
    if (scale == 1.0)
        return drawLines(painter, lines, index, y, pageWidth, bottom);
    // Smaller, but still across the whole width of the page.
    painter.save();
    // The origin moves to `y`, and width and bottom are divided by the scale to match. At scale
    // 0.8 with y 100, bottom 700 and page width 600, drawLines sees a width of 750 and a bottom of
    // 750; an end at 500 there comes back as 100 + 500 * 0.8 = 500.
    painter.translate(0, y);
    painter.scale(scale, scale);
    const double end = drawLines(painter, lines, index, 0, pageWidth / scale, (bottom - y) / scale);
    painter.restore();
    return y + end * scale;
}

// The cursor moves by a line's full height even when the line is cut short or not painted, so the
// returned y depends on the lines and the starting y, not on `bottom`.
double ComprehensiveItemSheet::drawLines(QPainter &painter, const QList<PDFReportLineInfo> &lines,
                                         int index, double y, double pageWidth, double bottom) const
{
    const double x0 = TitlePageReport::headerStartX;
    const double w = pageWidth - 2 * x0;
    // Reads `y` by reference, so it follows the cursor. The value starts 8 units after the
    // measured prompt and gets the rest of the width.
    auto promptAndValue = [&](double x, double width, const QString &prompt, const QString &value) {
        ReportText::drawLine(painter, QPointF(x, y), width, prompt, m_columnPromptAttributeL);
        const double pw = ReportText::width(prompt, m_columnPromptAttributeL);
        ReportText::drawLine(painter, QPointF(x + pw + 8, y), width - (pw + 8), value,
                             m_columnAttributeL);
    };
    // The room left for a picture above the page bottom, or nothing when too little is left.
    auto pictureHeight = [&](double wanted) -> std::optional<double> {
        // With 100 left above the bottom, a picture of 150 is drawn 100 high; with 30 left it is
        // dropped.
        const double room = qMin(wanted, bottom - y);
        return room >= minimumPictureHeight ? std::optional(room) : std::nullopt;
    };

    for (const PDFReportLineInfo &line : lines) {
        const bool textFits = y <= bottom;
        switch (line.type) {
        case PDFReportLineType::Title:
            if (textFits)
                ReportText::drawLine(painter, QPointF(x0, y), w,
                                     QString::number(index + 1) + QStringLiteral(" - ") +
                                         ReportText::isolated(line.column1Value),
                                     m_itemTitleAttributeL);
            y += line.height;
            break;
        case PDFReportLineType::Separator:
            if (textFits) {
                painter.save();
                painter.setPen(QPen(QColor::fromRgbF(0.2, 0.2, 0.2, 1.0), 0.3));
                const double ruleY = std::trunc(y);
                painter.drawLine(QPointF(0, ruleY), QPointF(pageWidth, ruleY));
                painter.restore();
            }
            y += line.height;
            break;
        case PDFReportLineType::Gap:
            y += line.height;
            break;
        case PDFReportLineType::Image:
            if (const auto h = pictureHeight(line.height))
                ReportPicture::drawInBox(painter, line.imagePath, QRectF(x0, y, w, *h),
                                         line.imageThumbnails.value(0));
            y += line.height;
            break;
        case PDFReportLineType::ImageStrip:
            if (const auto h = pictureHeight(line.maxH)) {
                double x = x0;
                const QStringList paths = line.imagePathArray.value_or(QStringList());
                for (qsizetype i = 0; i < paths.size(); ++i) {
                    ReportPicture::drawInBox(painter, paths.at(i), QRectF(x, y, line.maxW, *h),
                                             line.imageThumbnails.value(i));
                    x += line.maxW + line.imageSpacing;
                }
            }
            y += line.maxH;
            break;
        case PDFReportLineType::Single:
            if (textFits)
                promptAndValue(x0, w, line.column1Prompt, line.column1Value);
            y += line.height;
            break;
        case PDFReportLineType::Double: {
            // Each value ends at its column's edge instead of running into the next column.
            const double c = pageWidth / 2 - x0 - 8;
            // The left column ends 8 units before the middle of the page, and the right one runs
            // from 8 units after it to the right margin.
            if (textFits) {
                promptAndValue(x0, c, line.column1Prompt, line.column1Value);
                promptAndValue(pageWidth / 2 + 8, c, line.column2Prompt, line.column2Value);
            }
            y += line.height;
            break;
        }
        case PDFReportLineType::Paragraph: {
            const double pw = ReportText::width(line.column1Prompt, m_columnPromptAttributeL);
            // The box starts 12 above the cursor, so the room is measured from there too. With
            // four lines of 20, y at 690 and bottom at 700, the box is min(80, 22) = 22 high, yet
            // the cursor moves on by 80.
            const double height = qMin(line.numParagraphLines * line.height, bottom - (y - 12));
            if (height > 0)
                ReportText::drawClipped(painter, QRectF(x0 + pw + 8, y - 12, w - (pw + 8), height),
                                        line.column1Value, m_paragraphAttributeL, 3);
            y += line.numParagraphLines * line.height;
            break;
        }
        case PDFReportLineType::None:
            break;
        }
    }
    return y;
}
