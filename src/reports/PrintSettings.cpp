/*
 * Derives the paper size and page layout of a report from the paper's name, in points throughout.
 */
#include "reports/PrintSettings.h"

#include "reports/PaperSource.h"

#include <QPageSize>

PrintSettings PrintSettings::getPrinterInfo(const PaperSource &source)
{
    PrintSettings settings;
    settings.paperName = source.paperName();
    settings.paperSize = paperSizeForName(settings.paperName);
    return settings;
}

QSizeF PrintSettings::paperSizeForName(const QString &name)
{
    // Case-sensitive on purpose: every other paper prints as Letter.
    return name.contains(QLatin1String("A4")) ? QSizeF(595.0, 842.0) : QSizeF(612.0, 792.0);
}

QSizeF PrintSettings::printableSize() const
{
    // With the default margins A4 leaves 559 x 772 points and Letter 576 x 722.
    return {paperSize.width() - margins.left() - margins.right(),
            paperSize.height() - margins.top() - margins.bottom()};
}

QPageLayout PrintSettings::pageLayout() const
{
    // ExactMatch keeps the given size in points rather than snapping it to a standard paper of
    // nearly that size.
    const QPageSize size(paperSize, QPageSize::Point, paperName, QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}
