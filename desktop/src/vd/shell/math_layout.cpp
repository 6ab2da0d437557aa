// The formula layout engine's core: text runs, the dispatch over the tags,
// groups with operator spacing, fractions and roots.
#include <cmath>
#include <span>
#include <string>
#include <type_traits>

#include <unicode/uchar.h>

#include "vd/shell/math.hpp"
#include "vo/core/text.hpp"

namespace vd {

// A max that ignores a NaN operand: when one side is NaN the other is returned, so one bad metric
// does not poison a box's extent.
float fmax_nan(float a, float b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a > b ? a : b;
}

float fmin_nan(float a, float b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a < b ? a : b;
}

// Each script level is 0.71 of the current size but never under half the base. With base 21: 21 →
// 14.91 → max(10.59, 10.5) = 10.59 → max(7.52, 10.5) = 10.5, so deep nesting settles at half the
// base.
float script_size(const MathStyle& style) { return fmax_nan(0.71f * style.size, 0.5f * style.base); }

// Scripts always lose the display flag and keep the base size, so their rows get the reduced
// spacing of row_of.
MathStyle script_style(const MathStyle& style) { return MathStyle{script_size(style), style.base, false}; }

// Child coordinates are relative to the child's baseline origin, with y growing downward. Each
// item is moved by (dx, dy) and moved into the parent. The parent's width is left alone; callers
// set it.
void append_box(MathBox& parent, MathBox child, float dx, float dy) {
  for (auto& item : child.items) {
    std::visit(
        [&](auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, TextItem>) {
            it.pos.x += dx;
            it.pos.y += dy;
          } else if constexpr (std::is_same_v<T, RectItem>) {
            it.min.x += dx;
            it.min.y += dy;
            it.max.x += dx;
            it.max.y += dy;
          } else if constexpr (std::is_same_v<T, PolylineItem>) {
            for (auto& p : it.points) {
              p.x += dx;
              p.y += dy;
            }
          } else {
            it.centre.x += dx;
            it.centre.y += dy;
          }
        },
        item);
    parent.items.push_back(std::move(item));
  }
  // A child raised by dy = -5 with ascent 10 reaches 15 above the parent's baseline; the descent
  // is handled the same way with the sign flipped.
  parent.ascent = fmax_nan(parent.ascent, child.ascent - dy);
  parent.descent = fmax_nan(parent.descent, child.descent + dy);
}

namespace {

// Calls `f` with each character of `s` until it returns false.
template <typename F>
void for_each_char(std::string_view s, F f) {
  // The loop has no increment, so it relies on utf8_next advancing i past one character.
  for (std::size_t i = 0; i < s.size();)
    if (!f(static_cast<UChar32>(vo::utf8_next(s, i)))) return;
}

bool char_in(UChar32 c, std::u32string_view set) { return set.find(static_cast<char32_t>(c)) != std::u32string_view::npos; }

// Characters that, besides uppercase letters and digits, get the tall ascent in layout_text_run.
constexpr std::u32string_view kTall = U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂";
// Characters that get the deep descent in layout_text_run.
constexpr std::u32string_view kDeep = U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋";
// Single-character operators that row_of spaces as binary operators, or not at all when they are
// unary.
constexpr std::u32string_view kJoining = U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔";

// The neighbour tags next to which a word gets a 0.2 em space. Besides "close" and "^_", only the
// single-character tags in the list count, so "o", "p", "r", "s", "t", "L" and "m" do not.
bool is_ordinary_class(std::string_view c) {
  if (c == "close" || c == "^_") return true;
  if (c.size() != 1) return false;
  return std::string_view("^_adfgiknq").find(c[0]) != std::string_view::npos;
}

// Matches upright runs of two or more letters such as function names; the walk stops at the first
// character that is not alphabetic.
bool is_word(const MathNode& node) {
  if (node.tag != MathTag::Roman) return false;
  std::string_view t = node.text;
  if (vo::char_count(t) < 2) return false;
  bool all = true;
  for_each_char(t, [&](UChar32 c) {
    if (!u_isUAlphabetic(c)) all = false;
    return all;
  });
  return all;
}

MathBox space_box(float w) {
  MathBox b;
  b.width = w;
  return b;
}

}  // namespace

// The walk stops at the first match.
bool has_tall_char(std::string_view s) {
  bool found = false;
  for_each_char(s, [&](UChar32 c) {
    if (u_isUUppercase(c) || (c >= '0' && c <= '9') || char_in(c, kTall)) found = true;
    return !found;
  });
  return found;
}

bool has_deep_char(std::string_view s) {
  bool found = false;
  for_each_char(s, [&](UChar32 c) {
    if (char_in(c, kDeep)) found = true;
    return !found;
  });
  return found;
}

// Ascent and descent are estimated from the characters, not taken from the font. At size 20, "x"
// gets ascent 10.8 and descent 0.4, while "y" gets descent 4.4.
MathBox layout_text_run(MathText& text, std::string_view s, MathFamily family, float size, std::uint32_t color) {
  auto run = text.layout(s, family, size, color);
  MathBox box;
  box.width = run->width;
  const float b = run->baseline;
  // The run is drawn from its top, so shifting it up by its baseline puts that baseline on the box
  // origin.
  box.items.push_back(TextItem{run, Point{0.0f, -b}});
  box.ascent = (has_tall_char(s) ? 0.74f : 0.54f) * size;
  box.descent = (has_deep_char(s) ? 0.22f : 0.02f) * size;
  return box;
}

namespace {

// A row's items by position, wherever they are held.
template <typename Item>
MathBox row_of(MathText& text, std::uint32_t color, std::span<Item> items, const MathStyle& style) {
  // Gives the row the same view of its items whether the span holds nodes or pointers to nodes.
  auto node = [&](std::size_t i) -> const MathNode& {
    if constexpr (std::is_pointer_v<std::remove_cv_t<Item>>)
      return *items[i];
    else
      return items[i];
  };
  const float L = style.size;
  MathBox row;
  // Besides tag texts, prev takes the values "open" and "close" for bracket leaves and "o" after
  // an operator.
  std::string_view prev;  // empty: none
  // Rows that are neither in display style nor within 1% of the base size are scripts, and their
  // operator spacing is cut to 60%.
  const bool full = L >= 0.99f * style.base || style.display;
  // Each box is placed at the current pen position, and the pen then moves by the box's width.
  auto add_box = [&](MathBox b) {
    const float w = b.width;
    append_box(row, std::move(b), row.width, 0.0f);
    row.width += w;
  };
  auto add_space = [&](float w) { add_box(space_box(w)); };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MathNode& el = node(i);
    const std::string_view tag = tag_text(el.tag);
    if (el.tag == MathTag::Operator) {
      std::string_view t = el.text;
      // An operator is unary at the start of the row or after an opening bracket, another
      // operator, punctuation or a space.
      const bool unary = prev.empty() || prev == "open" || prev == "o" || prev == "p" || prev == "s";
      // Relations and multi-character operators get 0.28 em on each side; a joining character gets
      // 0.22 em, or none when unary. At L = 20 in display style, a binary "+" gets 4.4 on each
      // side; in a script at L = 14.2 it gets 0.22 × 14.2 × 0.6 ≈ 1.87.
      float g = 0.28f;
      if (vo::char_count(t) == 1) {
        bool joining = false;
        for_each_char(t, [&](UChar32 c) {
          // The text has exactly one character, so returning false after it ends the walk.
          joining = char_in(c, kJoining);
          return false;
        });
        if (joining) g = unary ? 0.0f : 0.22f;
      }
      g = g * L;
      if (!full) g = g * 0.6f;
      add_space(g);
      // The operator is laid out here directly rather than through layout_node.
      add_box(layout_text_run(text, t, MathFamily::Math, L, color));
      add_space(g);
      prev = "o";
      continue;
    }
    const bool word = is_word(el);
    // Separates a word from an ordinary item before it, as in "2 sin".
    if (word && is_ordinary_class(prev)) add_space(0.2f * L);
    add_box(layout_node(text, color, el, style));
    if (el.tag == MathTag::Punct) add_space(0.17f * L);
    // The next item is judged by its raw tag, so a closing bracket leaf after a word counts as "r"
    // and gets no space.
    if (word && i + 1 < items.size() && is_ordinary_class(tag_text(node(i + 1).tag))) add_space(0.2f * L);
    prev = tag;
    if (el.tag == MathTag::Roman) {
      std::string_view t = el.text;
      if (t.size() == 1) {
        // Bracket leaves override prev, so an operator after "(" is unary and a word after ")" is
        // spaced.
        if (t == "(" || t == "[" || t == "{") prev = "open";
        if (t == ")" || t == "]" || t == "}") prev = "close";
      }
    }
  }
  // Clamping keeps the row's extent from going negative, for example when the row is empty.
  row.ascent = fmax_nan(row.ascent, 0.0f);
  row.descent = fmax_nan(row.descent, 0.0f);
  // A row never counts as a single letter, so scripts on a group use the narrower offsets.
  row.single_letter = false;
  return row;
}

}  // namespace

MathBox layout_row(MathText& text, std::uint32_t color, std::span<const MathNode> items, const MathStyle& style) {
  return row_of(text, color, items, style);
}

MathBox layout_row(MathText& text, std::uint32_t color, std::span<const MathNode* const> items,
                   const MathStyle& style) {
  return row_of(text, color, items, style);
}

// The parts keep the full size in display style and otherwise drop to script size. t is the rule's
// thickness, never under 1 px, and g is the clearance between each part and the rule. a is the
// axis: the rule's centre sits that far above the baseline. At s = 20 in display style: t = 1.1, g
// = 3.2, a = 6, and the rule spans y from -6.55 to -5.45.
MathBox layout_fraction(MathText& text, std::uint32_t color, const MathNode& num, const MathNode& den, bool rule,
                        const MathStyle& style) {
  const float s = style.size;
  const MathStyle part = style.display ? MathStyle{s, style.base, false} : script_style(style);
  MathBox n = layout_node(text, color, num, part);
  MathBox d = layout_node(text, color, den, part);
  const float t = fmax_nan(0.055f * s, 1.0f);
  const float h = t / 2.0f;
  const float g = style.display ? 0.16f * s : 0.10f * s;
  const float p = 0.12f * s;
  const float a = 0.3f * s;
  const float W = 2.0f * p + fmax_nan(n.width, d.width);
  MathBox box;
  // The metrics are copied first because append_box consumes the boxes.
  const float nw = n.width, nd = n.descent, dw = d.width, da = d.ascent;
  // The numerator's bottom sits g above the rule's top, and both parts are centred in W.
  append_box(box, std::move(n), (W - nw) / 2.0f, -(a + h + g + nd));
  append_box(box, std::move(d), (W - dw) / 2.0f, (h - a) + g + da);
  // The rule is inset by 0.06 em from each edge of W, so it stays within the padding p.
  if (rule) box.items.push_back(RectItem{Point{0.06f * s, -a - h}, Point{W - 0.06f * s, h - a}});
  box.width = W;
  box.ascent = fmax_nan(box.ascent, 0.0f);
  box.descent = fmax_nan(box.descent, 0.0f);
  return box;
}

// The radicand keeps the current style. A and D are the sign's reach above and below the baseline,
// with clearance added. w is the sign's width, and t is its stroke, never under 1 px.
MathBox layout_root(MathText& text, std::uint32_t color, const MathNode& radicand, const MathNode* index,
                    const MathStyle& style) {
  const float s = style.size, b = style.base;
  MathBox R = layout_node(text, color, radicand, style);
  const float A = R.ascent + 0.16f * s;
  const float D = R.descent + 0.04f * s;
  const float w = 0.62f * s;
  const float t = fmax_nan(0.06f * s, 1.0f);
  MathBox box;
  float x0 = 0.0f;
  if (index) {
    // The index is two script steps down, each floored at half the base. At s = b = 21 this gives
    // 0.71 × 14.91 = 10.59.
    const float ss = fmax_nan(0.71f * fmax_nan(0.71f * s, 0.5f * b), 0.5f * b);
    MathBox ix = layout_node(text, color, *index, MathStyle{ss, b, false});
    const float iw = ix.width, idsc = ix.descent;
    append_box(box, std::move(ix), 0.0f, -(0.1f * s + 0.15f * A + idsc));
    // The sign moves right so that the index overlaps only the left 0.35 of it; a narrower index
    // does not move it.
    x0 = fmax_nan(iw - 0.35f * w, 0.0f);
  }
  const float rw = R.width;
  // The stroke starts at the tick, rises a little, drops to the depth D, climbs to the top at -A
  // and then runs over the radicand with 0.1 em to spare.
  box.items.push_back(PolylineItem{{Point{x0, -0.3f * A}, Point{x0 + 0.18f * w, -0.4f * A}, Point{x0 + 0.48f * w, D},
                                    Point{x0 + w, -A}, Point{x0 + w + rw + 0.1f * s, -A}},
                                   t});
  append_box(box, std::move(R), x0 + w + 0.05f * s, 0.0f);
  // The ascent includes the stroke thickness above the top line.
  box.ascent = fmax_nan(box.ascent, A + t);
  box.descent = fmax_nan(box.descent, D);
  box.width = x0 + w + rw + 0.16f * s;
  return box;
}

// Arguments are indexed without checks. The counts used here are the ones read() checks for each
// tag.
MathBox layout_node(MathText& text, std::uint32_t color, const MathNode& node, const MathStyle& style) {
  const float size = style.size;
  const auto& a = node.args;
  switch (node.tag) {
    case MathTag::Number:
    case MathTag::Operator:
    case MathTag::Punct:
    // An operator that reaches this point, for example as a script, is set without the spacing
    // row_of gives it.
    case MathTag::Roman: return layout_text_run(text, node.text, MathFamily::Math, size, color);
    case MathTag::Ident: {
      MathBox b = layout_text_run(text, node.text, MathFamily::MathIt, size, color);
      // Scripts use wider kerns next to a single italic letter.
      b.single_letter = vo::char_count(node.text) == 1;
      return b;
    }
    case MathTag::Bold: return layout_text_run(text, node.text, MathFamily::MathBf, size, color);
    case MathTag::Prose: return layout_text_run(text, node.text, MathFamily::Prose, 0.94f * size, color);
    // The width is em times size; a negative em pulls the following item back.
    case MathTag::Space: return space_box(static_cast<float>(node.em) * size);
    case MathTag::Group: return layout_row(text, color, std::span<const MathNode>(a), style);
    case MathTag::Fraction: return layout_fraction(text, color, a[0], a[1], node.rule, style);
    case MathTag::Root: return layout_root(text, color, a[0], a.size() > 1 ? &a[1] : nullptr, style);
    // For Sup, args holds the base and then the superscript.
    case MathTag::Sup: return layout_scripts(text, color, a[0], nullptr, &a[1], style);
    case MathTag::Sub: return layout_scripts(text, color, a[0], &a[1], nullptr, style);
    // For SubSup, args holds the base, the subscript and then the superscript.
    case MathTag::SubSup: return layout_scripts(text, color, a[0], &a[1], &a[2], style);
    case MathTag::Accent: return layout_accent(text, color, node.text, a[0], style);
    case MathTag::Delimited: {
      // The body is laid out first so the delimiters can be sized to it.
      MathBox b = layout_node(text, color, a[0], style);
      return layout_delimited(text, color, node.text, node.close, size, std::move(b));
    }
    case MathTag::BigOp: return layout_big_operator(text, color, node.text, node.lower(), node.upper(), style);
    case MathTag::Matrix:
      return layout_matrix(text, color, node.rows, node.text, node.close, size, style.base, node.align);
  }
  // Only reached for a tag value outside the enumeration; it yields an empty box.
  return MathBox{};
}

}  // namespace vd
