// The self-test's formula check: a tree must read and lay out to a box
// of finite, positive size.
#include <charconv>
#include <cmath>

#include "vd/shell/math.hpp"

namespace vd {

std::string float_text(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::variant<MathExtent, std::string> check_math(MathText& text, const vo::Json& tree, float size) {
  std::variant<MathNode, std::string> node = read_math_node(tree);
  if (auto* problem = std::get_if<std::string>(&node)) return std::move(*problem);
  MathBox box = layout_node(text, 0xFFFFFFFFu, std::get<MathNode>(node), MathStyle{size, size, true});
  if (!std::isfinite(box.width) || !std::isfinite(box.ascent) || !std::isfinite(box.descent) || !(box.width > 0.0f))
    return "empty or not finite: " + float_text(box.width) + " x " + float_text(box.ascent) + "+" +
           float_text(box.descent);
  return MathExtent{box.width, box.ascent, box.descent};
}

}  // namespace vd
