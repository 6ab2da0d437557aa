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

MathBox layout_formula_display(std::uint32_t color, const vo::Json& tree, float size);

// The segments of a headline tree: a group is cut at its spaces of at least
// 0.99 em (dropped, except at a segment's start); other trees are one
// segment. Each segment is a group node.
std::vector<vo::Json> formula_segments(const vo::Json& tree);

// Greedy line filling of segment widths at size S into width F: the
// segments of each line, in order.
std::vector<std::vector<std::size_t>> fill_formula_lines(const std::vector<float>& widths, float S, float F);

void show_formula(const CapData& cap, std::uint32_t color);
void show_condition_formula(std::uint32_t color, std::uint32_t bullet, const vo::Json* tree,
                            const vo::Json& condition);

}  // namespace vd
