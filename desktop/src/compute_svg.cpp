/*
 * Each SVG rewriting function returns its input text unchanged, and clamp_svg_number appends its
 * token to out as it is.
 */
#include "compute.hpp"
namespace vd {
std::string rewrite_svg(std::string_view s) { return std::string(s); }
std::string clamp_svg_numbers(std::string_view s) { return std::string(s); }
void clamp_svg_number(std::string_view t, std::string& out) { out += t; }
std::string rewrite_svg_path(std::string_view s) { return std::string(s); }
std::string darken_svg(std::string text) { return text; }
}  // namespace vd
