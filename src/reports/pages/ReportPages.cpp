#include "reports/pages/ReportPages.h"

#include "model/KSData.h"
#include "reports/ReportRegistry.h"
#include "reports/pages/ComprehensiveReportPrintView.h"
#include "reports/pages/EstateListReport.h"
#include "reports/pages/EstateReport.h"
#include "reports/pages/InsuranceReportPrintView.h"
#include "reports/pages/ListReport.h"
#include "reports/pages/LoanReport.h"
#include "reports/pages/PackingReport.h"
#include "reports/pages/PhotoReport.h"
#include "reports/pages/SummaryReportPrintView.h"
#include "reports/pages/WarrantyReportPrintView.h"

namespace ReportPages {

void registerAll(ReportRegistry &registry)
{
    registry.add(ReportKind::ItemList, [](const ReportRequest &request) {
        return std::make_unique<ListReport>(request, KSData::shared());
    });
    registry.add(ReportKind::Comprehensive, [](const ReportRequest &request) {
        return std::make_unique<ComprehensiveReportPrintView>(request, KSData::shared());
    });
    registry.add(ReportKind::Estate,
                 [](const ReportRequest &request) -> std::unique_ptr<ReportPageView> {
                     const auto &options = std::get<EstateOptions>(request.options);
                     if (options.variant == EstateVariant::ItemList)
                         return std::make_unique<EstateListReport>(request, KSData::shared());
                     return std::make_unique<EstateReport>(request, KSData::shared());
                 });
    registry.add(ReportKind::Warranty, [](const ReportRequest &request) {
        return std::make_unique<WarrantyReportPrintView>(request, KSData::shared());
    });
    registry.add(ReportKind::Insurance, [](const ReportRequest &request) {
        return std::make_unique<InsuranceReportPrintView>(request, KSData::shared());
    });
    registry.add(ReportKind::PhotoList, [](const ReportRequest &request) {
        return std::make_unique<PhotoReport>(request, KSData::shared());
    });
    registry.add(ReportKind::Summary, [](const ReportRequest &request) {
        return std::make_unique<SummaryReportPrintView>(request, KSData::shared());
    });
    registry.add(ReportKind::Loan, [](const ReportRequest &request) {
        return std::make_unique<LoanReport>(request, KSData::shared());
    });
    registry.add(ReportKind::PackingList, [](const ReportRequest &request) {
        return std::make_unique<PackingReport>(request, KSData::shared());
    });
}

} // namespace ReportPages
