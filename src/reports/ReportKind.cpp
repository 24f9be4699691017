/*
 * Keeps the fixed texts and file names of each report kind in one table and answers lookups on it.
 * The lookups go through info(), which takes the tile number less one as the row, so the rows must
 * stand in the order of the enum. Shown texts are stored in English and translated at each call,
 * which lets them follow a translator installed later; file names and PDF titles are used
 * untranslated.
 */
#include "reports/ReportKind.h"

#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <array>

namespace {

// The context must be the one given in the marks below, or the translations are not found.
QString trReport(const char *text)
{
    return QCoreApplication::translate("ReportsScreen", text);
}

// QT_TRANSLATE_NOOP only marks a text for extraction and leaves it as it is. A new kind needs its
// row at its place in the enum and a higher count: a row too many does not compile, but a missing
// one would leave null texts at the end.
const std::array<ReportKindInfo, ReportKinds::count> kinds{{
    {ReportKind::ItemList, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Item List Report"), "ItemListReport.pdf",
     "Stowbook Item List Report", "StowbookReport_Inevntory.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Item List Report")},
    {ReportKind::Comprehensive, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Comprehensive Report"), "ComprehensiveReport.pdf",
     "Stowbook Comprehensive Report", "StowbookReport_Comprehensive.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Comprehensive Report")},
    {ReportKind::Warranty, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Warranty Report"), "WarrantyReport.pdf",
     "Stowbook Warranty Report", "StowbookReport_Warranty.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Warranty Report")},
    {ReportKind::Summary, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Summary Report"), "SummaryReport.pdf",
     "Stowbook Summary Report", "StowbookReport_Summary.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Summary Report")},
    {ReportKind::PhotoList, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Photo/Document Report"), "PhotoListReport.pdf",
     "Stowbook Photo/Document Report", "StowbookReport_PhotoList.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Photo List Report")},
    {ReportKind::Estate, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Estate Report - Item List"), "EstateReport.pdf",
     "Stowbook Estate Report", "StowbookReport_Estate.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Estate Report")},
    {ReportKind::Insurance, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Insurance Report:   %1 - %2"), "InsuranceReport.pdf",
     "Stowbook Insurance Report", "StowbookReport_Insurance.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Insurance Report")},
    {ReportKind::Loan, QT_TRANSLATE_NOOP("ReportsScreen", "Stowbook Report"),
     QT_TRANSLATE_NOOP("ReportsScreen", "Loaned Items"), "LoanReport.pdf", "Stowbook Loaned Items",
     "StowbookReport_Loan.pdf", QT_TRANSLATE_NOOP("ReportsScreen", "Loan Report")},
    {ReportKind::PackingList, QT_TRANSLATE_NOOP("ReportsScreen", "Packing List Report"), "",
     "PackingListReport.pdf", "Packing List Report", "StowbookReport_PackingList.pdf",
     QT_TRANSLATE_NOOP("ReportsScreen", "Packing List Report")},
}};

} // namespace

namespace ReportKinds {

const ReportKindInfo &info(ReportKind kind)
{
    // Insurance, tile 7, is row 6. The kind must be a real enumerator, as the index is not checked
    // here.
    return kinds[static_cast<std::size_t>(tag(kind) - 1)];
}

std::optional<ReportKind> fromTag(int tag)
{
    // Numbers are tested before the cast because info() relies on a valid kind: 0 and 10 give
    // nothing.
    if (tag < 1 || tag > count)
        return std::nullopt;
    return static_cast<ReportKind>(tag);
}

QString tempFilePath(ReportKind kind)
{
    // Each kind has one fixed name, so its path stays the same from report to report.
    return QDir(DataFolder::reportsPath()).filePath(QLatin1String(info(kind).tempFile));
}

QString mainTitle(ReportKind kind)
{
    return trReport(info(kind).mainTitle);
}

QString subTitle(ReportKind kind)
{
    const char *text = info(kind).subTitle;
    // The packing list's empty text yields a null string without a lookup. The insurance text is
    // returned with its %1 and %2 still to be filled.
    return *text ? trReport(text) : QString();
}

QString mailSubject(ReportKind kind)
{
    // Pattern and name are translated separately; in English, Estate gives "Stowbook Report -
    // Estate Report".
    return QCoreApplication::translate("ReportsScreen", "Stowbook Report - %1")
        .arg(trReport(info(kind).mailName));
}

} // namespace ReportKinds
