#pragma once

#include "reports/PDFReportLineInfo.h"
#include "reports/ReportText.h"

#include <QHash>
#include <QList>

#include <memory>

class Store;
class ItemDocument;
class QPainter;
class ReportValueIndex;
struct SelectedItem;

// The item documents of every item, indexed once per report, in stored order.
using ItemDocuments = QHash<QString, QList<std::shared_ptr<ItemDocument>>>;

// One item's detail sheet in the comprehensive report: the lines it shows, built from copies
// of the item's fields, and their drawing.
class ComprehensiveItemSheet
{
public:
    struct Options
    {
        bool twoPerPage = false;
        bool includeImage = false;
        int numberOfPhotos = 0;
        double pageWidth = 0;
    };

    // The sizes of a sheet's lines.
    struct Sizes
    {
        double title, unit, row, picture;
    };
    static Sizes sizes(bool twoPerPage);

    static ItemDocuments indexDocuments(const Store &store);
    static QList<PDFReportLineInfo> build(const SelectedItem &entry, const Store &store,
                                          const ItemDocuments &documents,
                                          const ReportValueIndex &values, const Options &options);
    // A custom field's label as a prompt: its first 35 characters and a colon.
    static QString customPrompt(const QString &label);

    ComprehensiveItemSheet();

    // Draws the lines of record `index` at `scale` from `y` down and returns the y below them.
    // Nothing is drawn below `bottom`: pictures shrink to the room above it and text past it is
    // left out.
    double draw(QPainter &painter, const QList<PDFReportLineInfo> &lines, int index, double y,
                double pageWidth, double bottom, double scale = 1) const;

private:
    double drawLines(QPainter &painter, const QList<PDFReportLineInfo> &lines, int index, double y,
                     double pageWidth, double bottom) const;

    ReportTextStyle m_itemTitleAttributeL, m_columnPromptAttributeL, m_columnAttributeL,
        m_paragraphAttributeL;
};
