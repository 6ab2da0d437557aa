// The formula layout engine's core: text runs, the dispatch over the tags,
// groups with operator spacing, fractions and roots.
#include <cmath>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "vd/shell/math.hpp"

namespace vd {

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

float script_size(const MathStyle& style) { return fmax_nan(0.71f * style.size, 0.5f * style.base); }

MathStyle script_style(const MathStyle& style) { return MathStyle{script_size(style), style.base, false}; }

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
  parent.ascent = fmax_nan(parent.ascent, child.ascent - dy);
  parent.descent = fmax_nan(parent.descent, child.descent + dy);
}

namespace {

// Decodes UTF-8 into code points; a malformed byte counts as U+FFFD.
template <typename F>
void for_each_char(std::string_view s, F f) {
  std::int32_t i = 0;
  const auto n = static_cast<std::int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    if (c < 0) c = 0xFFFD;
    if (!f(c)) return;
  }
}

bool char_in(UChar32 c, std::u32string_view set) { return set.find(static_cast<char32_t>(c)) != std::u32string_view::npos; }

constexpr std::u32string_view kTall = U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂";
constexpr std::u32string_view kDeep = U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋";
constexpr std::u32string_view kJoining = U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔";

bool is_node(const vo::Json& v) { return v.is_array() && !v.items().empty() && v.items()[0].is_string(); }

const std::string& node_tag(const vo::Json& v) { return v.items()[0].text(); }

// The text argument of a leaf node ("" when absent).
std::string_view arg_text(const vo::Json& node, std::size_t i) {
  const auto& a = node.items();
  if (a.size() > i && a[i].is_string()) return a[i].text();
  return {};
}

const vo::Json* arg(const vo::Json& node, std::size_t i) {
  const auto& a = node.items();
  return a.size() > i ? &a[i] : nullptr;
}

const vo::Json& null_json() {
  static const vo::Json n;
  return n;
}

bool is_ordinary_class(std::string_view c) {
  if (c == "close" || c == "^_") return true;
  if (c.size() != 1) return false;
  return std::string_view("^_adfgiknq").find(c[0]) != std::string_view::npos;
}

bool is_word(const vo::Json& node) {
  if (node_tag(node) != "r") return false;
  std::string_view t = arg_text(node, 1);
  if (utf8_length(t) < 2) return false;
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

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for_each_char(s, [&](UChar32) {
    ++n;
    return true;
  });
  return n;
}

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

MathBox layout_text_run(MathText& text, std::string_view s, MathFamily family, float size, std::uint32_t color) {
  auto run = text.layout(s, family, size, color);
  MathBox box;
  box.width = run->width;
  const float b = run->baseline;
  box.items.push_back(TextItem{run, Point{0.0f, -b}});
  box.ascent = (has_tall_char(s) ? 0.74f : 0.54f) * size;
  box.descent = (has_deep_char(s) ? 0.22f : 0.02f) * size;
  return box;
}

MathBox layout_row(MathText& text, std::uint32_t color, const vo::JsonArray& items, const MathStyle& style) {
  const float L = style.size;
  MathBox row;
  std::string_view prev;  // empty: none (tags live in the tree)
  const bool full = L >= 0.99f * style.base || style.display;
  auto add_box = [&](MathBox b) {
    const float w = b.width;
    append_box(row, std::move(b), row.width, 0.0f);
    row.width += w;
  };
  auto add_space = [&](float w) { add_box(space_box(w)); };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const vo::Json& el = items[i];
    if (!is_node(el)) continue;
    const std::string& tag = node_tag(el);
    if (tag == "o") {
      std::string_view t = arg_text(el, 1);
      const bool unary = prev.empty() || prev == "open" || prev == "o" || prev == "p" || prev == "s";
      float g = 0.28f;
      if (utf8_length(t) == 1) {
        bool joining = false;
        for_each_char(t, [&](UChar32 c) {
          joining = char_in(c, kJoining);
          return false;
        });
        if (joining) g = unary ? 0.0f : 0.22f;
      }
      g = g * L;
      if (!full) g = g * 0.6f;
      add_space(g);
      add_box(layout_text_run(text, t, MathFamily::Math, L, color));
      add_space(g);
      prev = "o";
      continue;
    }
    const bool word = is_word(el);
    if (word && is_ordinary_class(prev)) add_space(0.2f * L);
    add_box(layout_node(text, color, el, style));
    if (tag == "p") add_space(0.17f * L);
    if (word && i + 1 < items.size()) {
      const vo::Json& next = items[i + 1];
      if (next.is_array() && !next.items().empty() && next.items()[0].is_string() &&
          is_ordinary_class(next.items()[0].text()))
        add_space(0.2f * L);
    }
    prev = tag;
    if (tag == "r") {
      std::string_view t = arg_text(el, 1);
      if (t.size() == 1) {
        if (t == "(" || t == "[" || t == "{") prev = "open";
        if (t == ")" || t == "]" || t == "}") prev = "close";
      }
    }
  }
  row.ascent = fmax_nan(row.ascent, 0.0f);
  row.descent = fmax_nan(row.descent, 0.0f);
  row.single_letter = false;
  return row;
}

MathBox layout_fraction(MathText& text, std::uint32_t color, const vo::Json& num, const vo::Json& den, bool rule,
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
  const float nw = n.width, nd = n.descent, dw = d.width, da = d.ascent;
  append_box(box, std::move(n), (W - nw) / 2.0f, -(a + h + g + nd));
  append_box(box, std::move(d), (W - dw) / 2.0f, (h - a) + g + da);
  if (rule) box.items.push_back(RectItem{Point{0.06f * s, -a - h}, Point{W - 0.06f * s, h - a}});
  box.width = W;
  box.ascent = fmax_nan(box.ascent, 0.0f);
  box.descent = fmax_nan(box.descent, 0.0f);
  return box;
}

MathBox layout_root(MathText& text, std::uint32_t color, const vo::Json& radicand, const vo::Json* index,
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
    const float ss = fmax_nan(0.71f * fmax_nan(0.71f * s, 0.5f * b), 0.5f * b);
    MathBox ix = layout_node(text, color, *index, MathStyle{ss, b, false});
    const float iw = ix.width, idsc = ix.descent;
    append_box(box, std::move(ix), 0.0f, -(0.1f * s + 0.15f * A + idsc));
    x0 = fmax_nan(iw - 0.35f * w, 0.0f);
  }
  const float rw = R.width;
  box.items.push_back(PolylineItem{{Point{x0, -0.3f * A}, Point{x0 + 0.18f * w, -0.4f * A}, Point{x0 + 0.48f * w, D},
                                    Point{x0 + w, -A}, Point{x0 + w + rw + 0.1f * s, -A}},
                                   t});
  append_box(box, std::move(R), x0 + w + 0.05f * s, 0.0f);
  box.ascent = fmax_nan(box.ascent, A + t);
  box.descent = fmax_nan(box.descent, D);
  box.width = x0 + w + rw + 0.16f * s;
  return box;
}

MathBox layout_node(MathText& text, std::uint32_t color, const vo::Json& node, const MathStyle& style) {
  if (!is_node(node)) return MathBox{};
  const std::string& tag = node_tag(node);
  const float size = style.size;
  if (tag == "n" || tag == "o" || tag == "p" || tag == "r")
    return layout_text_run(text, arg_text(node, 1), MathFamily::Math, size, color);
  if (tag == "i") {
    std::string_view t = arg_text(node, 1);
    MathBox b = layout_text_run(text, t, MathFamily::MathIt, size, color);
    b.single_letter = utf8_length(t) == 1;
    return b;
  }
  if (tag == "k") return layout_text_run(text, arg_text(node, 1), MathFamily::MathBf, size, color);
  if (tag == "t") return layout_text_run(text, arg_text(node, 1), MathFamily::Prose, 0.94f * size, color);
  if (tag == "s") {
    const vo::Json* v = arg(node, 1);
    double em = 0.0;
    if (v && v->is_number())
      if (auto d = v->as_f64()) em = *d;
    return space_box(static_cast<float>(em) * size);
  }
  if (tag == "g") {
    const vo::Json* items = arg(node, 1);
    if (!items || !items->is_array()) return MathBox{};
    return layout_row(text, color, items->items(), style);
  }
  if (tag == "f") {
    const vo::Json* n = arg(node, 1);
    const vo::Json* d = arg(node, 2);
    const vo::Json* flag = arg(node, 3);
    bool rule = true;
    if (flag && flag->is_number())
      if (auto i = flag->as_i64()) rule = *i != 0;
    return layout_fraction(text, color, n ? *n : null_json(), d ? *d : null_json(), rule, style);
  }
  if (tag == "q") {
    const vo::Json* r = arg(node, 1);
    return layout_root(text, color, r ? *r : null_json(), arg(node, 2), style);
  }
  if (tag == "^" || tag == "_" || tag == "^_") {
    const vo::Json* base = arg(node, 1);
    const vo::Json* sub = nullptr;
    const vo::Json* sup = nullptr;
    if (tag == "^") sup = arg(node, 2);
    if (tag == "_") sub = arg(node, 2);
    if (tag == "^_") {
      sub = arg(node, 2);
      sup = arg(node, 3);
    }
    return layout_scripts(text, color, base ? *base : null_json(), sub, sup, style);
  }
  if (tag == "a") {
    const vo::Json* body = arg(node, 2);
    return layout_accent(text, color, arg_text(node, 1), body ? *body : null_json(), style);
  }
  if (tag == "d") {
    const vo::Json* body = arg(node, 3);
    MathBox b = layout_node(text, color, body ? *body : null_json(), style);
    return layout_delimited(text, color, arg_text(node, 1), arg_text(node, 2), size, std::move(b));
  }
  if (tag == "L") {
    const vo::Json* lo = arg(node, 2);
    const vo::Json* up = arg(node, 3);
    if (lo && lo->is_null()) lo = nullptr;
    if (up && up->is_null()) up = nullptr;
    return layout_big_operator(text, color, arg_text(node, 1), lo, up, style);
  }
  if (tag == "m") {
    const vo::Json* rows = arg(node, 1);
    std::string_view align = "c";
    if (const vo::Json* al = arg(node, 4); al && al->is_string()) align = al->text();
    return layout_matrix(text, color, rows ? *rows : null_json(), arg_text(node, 2), arg_text(node, 3), size,
                         style.base, align);
  }
  return MathBox{};
}

}  // namespace vd
