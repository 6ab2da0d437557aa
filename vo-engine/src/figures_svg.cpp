/*
 * Empty style sheet; xml_escape copies its text unchanged, and push_figure appends nothing.
 */
#include "figures_svg.hpp"

namespace vo {

const std::string_view FIGURE_STYLE_SHEET = "";
std::string xml_escape(std::string_view t) { return std::string(t); }
void push_figure(std::string_view, std::string_view, std::vector<Figure>&, std::optional<FigureDraft>) {}

}  // namespace vo
