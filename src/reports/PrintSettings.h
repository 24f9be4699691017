#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

class PaperSource;

// The page settings every report is laid out and written with: a paper of 595 x 842 points
// when the current paper's name contains "A4", else US Letter, and fixed margins.
struct PrintSettings
{
    QString paperName;
    QSizeF paperSize;                          // points
    QMarginsF margins{18.0, 30.0, 18.0, 40.0}; // left, top, right, bottom, points

    static PrintSettings getPrinterInfo(const PaperSource &source);
    static QSizeF paperSizeForName(const QString &name);

    QSizeF printableSize() const;
    // Portrait, in points, with the margins.
    QPageLayout pageLayout() const;
};
