// Typeset formulas on screen: painting a laid-out box with the toolkit's
// draw list, the capability's headline formula (fitted by breaking at wide
// spaces and shrinking) and one condition line. GUI thread, inside a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vd/bridge/data.hpp"
#include "vd/shell/math.hpp"

struct ImDrawList;

namespace vd {

void paint_math_box(ImDrawList* painter, const std::vector<MathItem>& items, std::uint32_t color, float x, float y);

MathBox layout_formula_display(std::uint32_t color, const MathNode& tree, float size);

// The segments of a headline tree: a group is cut at its spaces of at least
// 0.99 em (dropped, except at a segment's start); other trees are one
// segment. Each segment of a group is a group node.
std::vector<MathNode> formula_segments(const MathNode& tree);

// Greedy line filling of segment widths at size S into width F: the
// segments of each line, in order.
std::vector<std::vector<std::size_t>> fill_formula_lines(const std::vector<float>& widths, float S, float F);

// A capability's formula trees, read once when its page opens: the headline
// with its segments for line breaking, and one tree per condition. A tree
// that is absent or does not read is nothing, and its plain text shows
// instead.
struct CapFormulas {
  std::optional<MathNode> headline;
  std::vector<MathNode> segments;
  std::vector<std::optional<MathNode>> conditions;
};
CapFormulas read_cap_formulas(const CapData& cap);

// The headline formula, or the plain-text equation when it has no tree.
void show_formula(const CapData& cap, const CapFormulas& formulas, std::uint32_t color);
void show_condition_formula(std::uint32_t color, std::uint32_t bullet, const MathNode* tree, const vo::Json& condition);

}  // namespace vd
