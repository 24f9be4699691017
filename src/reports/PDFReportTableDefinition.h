#pragma once

#include <QColor>
#include <QString>
#include <QTextDocument>

#include <memory>
#include <optional>
#include <vector>

// One column of a report table, described declaratively.
struct PDFReportColumnDefinition
{
    quint64 ColumnType = 0;
    QString FormatDescriptor;
    qint32 NumFractionDigits = 0;
    QString Name;
    double Width = 0;
    bool Hidden = false;
    qint32 NumberOfLines = 0;
    QString FontName;
    std::optional<QColor> FgColor;
    std::optional<QColor> BgColor;
    qint64 Alignment = 0;
    quint64 LineBreak = 0;
    std::shared_ptr<QTextDocument> AS; // prepared styled text, or none
};

// A report table as a whole: position, spacing, rows, summary line, row rules and columns.
struct PDFReportTableDefinition
{
    double LeftMargin = 0;
    double Width = 0;
    double ColumnSpacing = 0;
    double RowHeight = 0;
    double RowSpacing = 0;
    bool HasSummaryLine = false;
    double SummaryLineLabelOffset = 0;
    double SummaryLineLabelWidth = 0;
    double SummaryLineValueOffset = 0;
    double SummaryLineValueWidth = 0;
    quint64 SummaryLineColumnType = 0;
    QString SummaryLineFormatDescriptor;
    std::optional<QColor> RowSeparatorLineColor;
    double RowSeparatorLineThickness = 0;
    // No column list until one is set.
    std::optional<std::vector<PDFReportColumnDefinition>> Columns;
};
