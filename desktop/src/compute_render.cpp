/*
 * render_svg always yields no image, whatever SVG text, theme or scale it gets.
 */
#include "compute.hpp"
namespace vd::compute {
std::optional<FigureImage> render_svg(std::string_view, bool, float) { return std::nullopt; }
}
