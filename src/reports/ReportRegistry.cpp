/*
 * Keeps one factory per report kind and makes a document for whatever kind is asked, falling back
 * to a bare title page. The built-in layouts are added to a fresh registry that is handed out by
 * value, so each caller gets its own.
 */
#include "reports/ReportRegistry.h"

#include "model/Store.h"

#include "reports/TitlePageReport.h"
#include "reports/pages/ReportPages.h"

namespace {

// The title-page frame with no rows of its own.
class TitlePageOnlyReport : public TitlePageReport
{
public:
    explicit TitlePageOnlyReport(const ReportRequest &request)
        : TitlePageReport(request, PageHeightRule::A4Adjusted)
    {
        computeEntriesFromTableRecords();
    }
};

} // namespace

ReportRegistry ReportRegistry::withBuiltInKinds()
{
    ReportRegistry registry;
    ReportPages::registerAll(registry);
    return registry;
}

void ReportRegistry::add(ReportKind kind, Factory factory)
{
    // Adding a kind a second time replaces its earlier factory.
    m_factories[kind] = std::move(factory);
}

std::unique_ptr<ReportPageView> ReportRegistry::make(const ReportRequest &request) const
{
    return make(request, Store::shared());
}

std::unique_ptr<ReportPageView> ReportRegistry::make(const ReportRequest &request,
                                                     const Store &store) const
{
    const auto found = m_factories.find(request.kind);
    if (found != m_factories.end()) {
        // A factory may return null; that ends in the same title page as an unregistered kind.
        if (std::unique_ptr<ReportPageView> view = found->second(request, store))
            return view;
    }
    return std::make_unique<TitlePageOnlyReport>(request);
}
