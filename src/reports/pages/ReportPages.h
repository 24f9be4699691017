#pragma once

class ReportRegistry;

// The page layouts of the report kinds, laid out from the store they are given.
namespace ReportPages {

void registerAll(ReportRegistry &registry);

} // namespace ReportPages
