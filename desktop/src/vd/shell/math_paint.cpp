/*
 * Paints laid-out formula boxes with ImGui's draw list and fits a capability's formulas into the
 * available width. The headline is first laid out whole in display style at 21. If it is wider
 * than the region (taken as at least 80), it is cut at its wide spaces into segments, and the
 * segments are packed greedily into lines. Each line is laid out as one row and shrunk, down to no
 * less than 70%, when it is still too wide. Condition formulas are laid out in text style at 15.5
 * and shrunk to no less than 75%. read_cap_formulas builds the trees once; the show functions run
 * inside a frame and fall back to plain text when a tree is absent.
 */
#include "vd/shell/math_paint.hpp"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include "vd/shell/labels.hpp"
#include "vd/shell/theme.hpp"

namespace vd {
namespace {

// Headline size and condition size in pixels, and the smallest width a formula is fitted into.
constexpr float kHeadline = 21.0f;
constexpr float kCondition = 15.5f;
constexpr float kMinFit = 80.0f;

// Places one laid-out box as a line of the layout, clipped 2 points beyond
// its allocated rectangle.
void place_line(const MathBox& box, float margin, float fit, std::uint32_t color) {
  const float w = std::min(box.width, fit);
  const float h = box.ascent + box.descent + 2.0f * margin;
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(std::max(w, 0.0f), std::max(h, 0.0f)));
  if (!ImGui::IsItemVisible()) return;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PushClipRect(ImVec2(pos.x - 2.0f, pos.y - 2.0f), ImVec2(pos.x + w + 2.0f, pos.y + h + 2.0f), true);
  paint_math_box(dl, box.items, color, pos.x, pos.y + margin + box.ascent);
  dl->PopClipRect();
}

// The space between the segments of a broken headline's line.
const MathNode& line_space() {
  static const MathNode space = [] {
    MathNode s;
    s.tag = MathTag::Space;
    s.em = 1.0;
    return s;
  }();
  return space;
}

// A line of a broken headline, in display style at `size`.
MathBox layout_line(std::uint32_t color, const std::vector<const MathNode*>& items, float size) {
  // The line is laid out in display style with base equal to size, so it gets full operator
  // spacing.
  ImGuiMathText text;
  return layout_row(text, color, std::span<const MathNode* const>(items), MathStyle{size, size, true});
}

}  // namespace

// Item coordinates are relative to the baseline origin (x, y). Text with no font or no characters
// is skipped, and a run colour of 0 falls back to the given colour. Polylines with fewer than two
// points or no width are skipped.
void paint_math_box(ImDrawList* dl, const std::vector<MathItem>& items, std::uint32_t color, float x, float y) {
  for (const auto& item : items) {
    if (const auto* t = std::get_if<TextItem>(&item)) {
      const TextRun& r = *t->run;
      ImFont* font = static_cast<ImFont*>(const_cast<void*>(r.font));
      if (!font || r.text.empty()) continue;
      dl->AddText(font, r.size, ImVec2(x + t->pos.x, y + t->pos.y), r.color ? r.color : color, r.text.data(),
                  r.text.data() + r.text.size());
    } else if (const auto* rc = std::get_if<RectItem>(&item)) {
      dl->AddRectFilled(ImVec2(x + rc->min.x, y + rc->min.y), ImVec2(x + rc->max.x, y + rc->max.y), color);
    } else if (const auto* pl = std::get_if<PolylineItem>(&item)) {
      if (pl->width <= 0.0f || pl->points.size() < 2) continue;
      std::vector<ImVec2> pts;
      pts.reserve(pl->points.size());
      for (const auto& p : pl->points) pts.emplace_back(x + p.x, y + p.y);
      dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), color, ImDrawFlags_None, pl->width);
    } else if (const auto* d = std::get_if<DotItem>(&item)) {
      dl->AddCircleFilled(ImVec2(x + d->centre.x, y + d->centre.y), d->radius, color, 16);
    } else if (const auto* rg = std::get_if<RingItem>(&item)) {
      dl->AddCircle(ImVec2(x + rg->centre.x, y + rg->centre.y), rg->radius, color, 16, rg->width);
    }
  }
}

MathBox layout_formula_display(std::uint32_t color, const MathNode& tree, float size) {
  ImGuiMathText text;
  return layout_node(text, color, tree, MathStyle{size, size, true});
}

// [a, s1, b, s0.5, c] gives [g(a), g(b, s0.5, c)]. A wide space that arrives while the current
// segment is empty is kept, so a leading space, or the second of two in a row, starts the next
// segment.
std::vector<MathNode> formula_segments(const MathNode& tree) {
  std::vector<MathNode> out;
  if (tree.tag != MathTag::Group) {
    out.push_back(tree);
    return out;
  }
  std::vector<MathNode> current;
  for (const auto& item : tree.args) {
    const bool wide = item.tag == MathTag::Space && item.em >= 0.99;
    if (wide && !current.empty()) {
      out.push_back(make_group_node(std::move(current)));
      current.clear();
      continue;
    }
    current.push_back(item);
  }
  if (!current.empty()) out.push_back(make_group_node(std::move(current)));
  return out;
}

// Read errors are dropped. conditions keeps one entry per condition, with nothing for absent, null
// or unreadable trees, so its indices match cap.cond_math.
CapFormulas read_cap_formulas(const CapData& cap) {
  auto read = [](const vo::Json& tree) -> std::optional<MathNode> {
    std::variant<MathNode, std::string> node = read_math_node(tree);
    if (auto* n = std::get_if<MathNode>(&node)) return std::move(*n);
    return std::nullopt;
  };
  CapFormulas out;
  if (cap.math) out.headline = read(*cap.math);
  if (out.headline) out.segments = formula_segments(*out.headline);
  for (const auto& tree : cap.cond_math)
    out.conditions.push_back(tree && !tree->is_null() ? read(*tree) : std::nullopt);
  return out;
}

// S is the gap between neighbouring segments, and a segment wider than F gets a line of its own.
// With widths [50, 60, 40], S = 21 and F = 140: 21 + 50 + 60 = 131 fits, but 21 + 131 + 40 = 192
// does not, giving [[0, 1], [2]].
std::vector<std::vector<std::size_t>> fill_formula_lines(const std::vector<float>& widths, float S, float F) {
  std::vector<std::vector<std::size_t>> lines;
  std::vector<std::size_t> line;
  float lw = 0.0f;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (line.empty()) {
      line.push_back(i);
      lw = widths[i];
    } else if (S + lw + widths[i] <= F) {
      line.push_back(i);
      lw += S + widths[i];
    } else {
      lines.push_back(std::move(line));
      line = {i};
      lw = widths[i];
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void show_formula(const CapData& cap, const CapFormulas& formulas, std::uint32_t color) {
  const float avail = ImGui::GetContentRegionAvail().x;
  if (formulas.headline) {
    const float F = std::max(avail, kMinFit);
    MathBox whole = layout_formula_display(color, *formulas.headline, kHeadline);
    if (whole.width <= F) {
      place_line(whole, 2.0f, F, color);
      return;
    }
    const std::vector<MathNode>& segs = formulas.segments;
    std::vector<float> widths;
    // Each segment is measured on its own, which ignores the spacing row_of would add between
    // neighbouring segments.
    for (const auto& s : segs) widths.push_back(layout_formula_display(color, s, kHeadline).width);
    // The gap of kHeadline pixels matches the 1 em line_space at headline size.
    for (const auto& line : fill_formula_lines(widths, kHeadline, F)) {
      // The line's segments, one em apart, as the items of one row.
      std::vector<const MathNode*> items;
      for (std::size_t k = 0; k < line.size(); ++k) {
        if (k > 0) items.push_back(&line_space());
        items.push_back(&segs[line[k]]);
      }
      MathBox box = layout_line(color, items, kHeadline);
      // The line shrinks in proportion but not below 70%; a line that still overflows is clipped
      // by place_line.
      if (box.width > F) box = layout_line(color, items, kHeadline * std::max(F / box.width, 0.7f));
      place_line(box, 2.0f, F, color);
    }
    return;
  }
  // Plain-text fallback: the equation's fragments, raised and lowered.
  const Fonts& f = fonts();
  ImGui::PushStyleColor(ImGuiCol_Text, color);
  bool first = true;
  for (const auto& frag : cap.eq) {
    if (!first) ImGui::SameLine(0.0f, 0.0f);
    first = false;
    const float size = frag.style == 1 || frag.style == 2 ? 13.2f : 20.0f;
    const float base_y = ImGui::GetCursorPosY();
    if (frag.style == 2) ImGui::SetCursorPosY(base_y + 20.0f - 13.2f);
    ImGui::PushFont(f.body);
    // The body font is scaled to the fragment's size and then reset, so the next widget is not
    // affected.
    ImGui::SetWindowFontScale(size / kBodySize);
    ImGui::TextUnformatted(frag.text.c_str());
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
  }
  // An empty equation still emits an empty line so the layout advances.
  if (cap.eq.empty()) ImGui::TextUnformatted("");
  ImGui::PopStyleColor();
}

void show_condition_formula(std::uint32_t color, std::uint32_t bullet, const MathNode* tree,
                            const vo::Json& condition) {
  ImGui::PushStyleColor(ImGuiCol_Text, bullet);
  ImGui::TextUnformatted("•");
  ImGui::PopStyleColor();
  ImGui::SameLine();
  if (tree) {
    const float F = std::max(ImGui::GetContentRegionAvail().x, kMinFit);
    ImGuiMathText text;
    MathBox box = layout_node(text, color, *tree, MathStyle{kCondition, kCondition, false});
    if (box.width > F) {
      // At F = 200 and a width of 250, the size becomes 15.5 × 0.8 = 12.4, above the floor of
      // 11.625.
      const float s = std::max(kCondition * F / box.width, 0.75f * kCondition);
      box = layout_node(text, color, *tree, MathStyle{s, s, false});
    }
    place_line(box, 1.0f, F, color);
    return;
  }
  // A condition that is not a string is shown as its JSON text.
  const std::string t = condition.is_string() ? condition.text() : condition.dump();
  wrapped_text(t);
}

}  // namespace vd
