/*
 * Defines each vd compute entry point with a fixed result: "0" for any number, and empty requests,
 * views, outputs and figure lists whatever the input.
 */
#include "compute.hpp"
namespace vd {
std::string format_trimmed_number(double) { return "0"; }
BuiltRequest build_request(const ComputeRequest&) { return {}; }
ResultView read_answer(std::string_view, const ComputeRequest&, const vo::Json&, const CapData*, const Explain*) { return {}; }
namespace compute {
ComputeOutput compute(const tf::InstalledModel&, const ComputeRequest&) { return {}; }
std::vector<RenderedFigure> figures(const vo::Pack& (*)(), std::string_view, bool, float) { return {}; }
std::vector<RenderedFigure> read_figures(std::string_view, bool, float) { return {}; }
}
}  // namespace vd
