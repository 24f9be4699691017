#pragma once

#include "reports/ReportKind.h"
#include "reports/ReportOptions.h"

#include <functional>
#include <map>
#include <memory>

class Store;
class ReportPageView;

// Which document each report kind is laid out by. Kinds register their page layouts here; a
// kind with none yet gets the title-page frame alone, so every kind can be made and viewed.
class ReportRegistry
{
public:
    using Factory =
        std::function<std::unique_ptr<ReportPageView>(const ReportRequest &, const Store &)>;

    // The registry with every page layout the application has.
    static ReportRegistry withBuiltInKinds();

    void add(ReportKind kind, Factory factory);
    bool has(ReportKind kind) const { return m_factories.count(kind) > 0; }
    // Lays the report out from `store`, on the thread that alone uses it; never null.
    std::unique_ptr<ReportPageView> make(const ReportRequest &request, const Store &store) const;
    // The same from the shared store, on the main thread.
    std::unique_ptr<ReportPageView> make(const ReportRequest &request) const;

private:
    std::map<ReportKind, Factory> m_factories;
};
