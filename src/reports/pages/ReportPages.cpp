/*
 * Connects each report kind to a function that builds its page view. registerAll hands the
 * registry one factory per kind, and a factory makes a new view from the request and the store
 * each time it is called. The request's options must be of the type the chosen view reads, since
 * the kind alone selects the factory.
 */
#include "reports/pages/ReportPages.h"

#include "model/Store.h"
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
    registry.add(ReportKind::ItemList, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<ListReport>(request, store);
    });
    registry.add(ReportKind::Comprehensive, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<ComprehensiveReportPrintView>(request, store);
    });
    // The return type is spelled out because the two branches make different classes, and a lambda
    // cannot deduce one type from both.
    registry.add(
        ReportKind::Estate,
        [](const ReportRequest &request, const Store &store) -> std::unique_ptr<ReportPageView> {
            // Estate is the one kind here whose options choose between two views. std::get throws
            // if the request carries other options.
            const auto &options = std::get<EstateOptions>(request.options);
            if (options.variant == EstateVariant::ItemList)
                return std::make_unique<EstateListReport>(request, store);
            return std::make_unique<EstateReport>(request, store);
        });
    registry.add(ReportKind::Warranty, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<WarrantyReportPrintView>(request, store);
    });
    registry.add(ReportKind::Insurance, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<InsuranceReportPrintView>(request, store);
    });
    // PhotoReport reads PhotoOptions and places all its lines in its constructor, so the layout
    // cost falls here and not at the first drawing.
    registry.add(ReportKind::PhotoList, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<PhotoReport>(request, store);
    });
    registry.add(ReportKind::Summary, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<SummaryReportPrintView>(request, store);
    });
    registry.add(ReportKind::Loan, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<LoanReport>(request, store);
    });
    // PackingReport likewise needs PackingOptions and copies its rows from the store while being
    // built, so later changes to the store do not reach an existing view.
    registry.add(ReportKind::PackingList, [](const ReportRequest &request, const Store &store) {
        return std::make_unique<PackingReport>(request, store);
    });
}

} // namespace ReportPages
