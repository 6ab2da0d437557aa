// Superscripts, subscripts, primes and big operators with their limits.
#include <cmath>
#include <string>

#include "vd/shell/math.hpp"
#include "vo/core/text.hpp"

namespace vd {
namespace {

bool is_prime_leaf(const MathNode& v) {
  if (v.tag != MathTag::Roman) return false;
  const std::string& p = v.text;
  return p == "′" || p == "″" || p == "‴";
}

// Integrals are drawn larger and always take their limits at the side.
bool is_integral(std::string_view s) { return s == "∫" || s == "∬" || s == "∭" || s == "∮" || s == "∯"; }

}  // namespace

// Scripts on a big operator become its limits: the subscript is the lower limit and the
// superscript the upper. k is the superscript's kern, wider after a single italic letter.
MathBox layout_scripts(MathText& text, std::uint32_t color, const MathNode& base, const MathNode* sub,
                       const MathNode* sup, const MathStyle& style) {
  if (base.tag == MathTag::BigOp) return layout_big_operator(text, color, base.text, sub, sup, style);
  const float s = style.size;
  MathBox B = layout_node(text, color, base, style);
  float k = B.single_letter ? 0.06f : 0.02f;

  // A leading prime is set beside the base; the rest of a superscript group
  // after it stays a superscript.
  std::span<const MathNode> rest_sup;
  const MathNode* sup_node = sup;
  if (sup) {
    const MathNode* prime = nullptr;
    bool group = false;
    // A prime counts when it is the whole superscript or the first item of a superscript group.
    if (is_prime_leaf(*sup)) {
      prime = sup;
    } else if (sup->tag == MathTag::Group && !sup->args.empty() && is_prime_leaf(sup->args[0])) {
      prime = &sup->args[0];
      group = true;
    }
    if (prime) {
      // The prime is drawn at 0.92 size, raised 0.06 em and set beside the base, and the base is
      // widened to cover it. The italic kern is then dropped.
      const float c = B.single_letter ? 0.17f : 0.04f;
      MathBox p = layout_text_run(text, prime->text, MathFamily::Math, 0.92f * s, color);
      const float x = B.width + c * s;
      const float pw = p.width;
      append_box(B, std::move(p), x, -0.06f * s);
      B.width = x + pw;
      sup_node = nullptr;
      if (group && sup->args.size() > 1) rest_sup = std::span<const MathNode>(sup->args).subspan(1);
      B.single_letter = false;
      k = 0.02f;
      // A prime with nothing else to attach returns the widened base.
      if (!sup_node && rest_sup.empty() && !sub) return B;
    }
  }

  const float x0 = B.width;
  const MathStyle ss = script_style(style);
  std::optional<MathBox> P, Q;
  if (sup_node) P = layout_node(text, color, *sup_node, ss);
  // After a prime, the rest of the group replaces the superscript.
  if (!rest_sup.empty()) P = layout_row(text, color, rest_sup, ss);
  if (sub) Q = layout_node(text, color, *sub, ss);
  float u = 0.0f, d = 0.0f;
  // The superscript rises at least 0.42 em, at least to the base's top less 0.3 em, and far enough
  // that its bottom is 0.25 em above the baseline. The subscript drops at least 0.18 em, at least
  // to the base's depth plus 0.06 em, and far enough that its top is no more than 0.55 em above
  // the baseline.
  if (P) u = fmax_nan(fmax_nan(0.42f * s, B.ascent - 0.3f * s), P->descent + 0.25f * s);
  if (Q) d = fmax_nan(fmax_nan(0.18f * s, B.descent + 0.06f * s), Q->ascent - 0.55f * s);
  if (P && Q) {
    // With both scripts present, the subscript drops at least 0.25 em and keeps a 0.12 em gap
    // below the superscript. At s = 20, u = 8.4 with P's descent 0.4, and Q's ascent is 10.8. d
    // becomes 5, the gap is 8.0 − 5.8 = 2.2 < 2.4, so d ends at 5.2.
    d = fmax_nan(d, 0.25f * s);
    const float gap = (u - P->descent) - (Q->ascent - d);
    if (gap < 0.12f * s) d += 0.12f * s - gap;
  }
  float extent = 0.0f;
  MathBox box;
  box.width = 0.0f;
  const float bw = B.width;
  append_box(box, std::move(B), 0.0f, 0.0f);
  if (P) {
    extent = fmax_nan(extent, fmax_nan(k * s + P->width, 0.0f));
    append_box(box, std::move(*P), x0 + k * s, -u);
  }
  if (Q) {
    extent = fmax_nan(extent, 0.02f * s + Q->width);
    append_box(box, std::move(*Q), x0 + 0.02f * s, d);
  }
  (void)bw;
  // The width is the base plus the widest script's reach plus 0.04 em.
  box.width = x0 + extent + 0.04f * s;
  box.single_letter = false;
  return box;
}

MathBox layout_big_operator(MathText& text, std::uint32_t color, std::string_view symbol, const MathNode* lower,
                            const MathNode* upper, const MathStyle& style) {
  const float s = style.size;
  const MathStyle ss = script_style(style);
  std::optional<MathBox> lo, up;
  if (lower) lo = layout_node(text, color, *lower, ss);
  if (upper) up = layout_node(text, color, *upper, ss);

  MathBox nucleus;
  bool above_below;
  const bool integral = is_integral(symbol);
  // A symbol of two or more characters, such as a named operator, keeps the normal size and always
  // stacks its limits.
  if (vo::char_count(symbol) >= 2) {
    nucleus = layout_text_run(text, symbol, MathFamily::Math, s, color);
    above_below = true;
  } else {
    float f;
    if (style.display)
      f = integral ? 1.75f : 1.45f;
    else
      f = integral ? 1.25f : 1.1f;
    MathBox run = layout_text_run(text, symbol, MathFamily::Math, f * s, color);
    // A and D are fixed fractions of the scaled size. dy moves the glyph so that the midpoint of
    // its reach sits 0.3 em above the baseline. For a display sum at s = 20: f = 1.45, A = 22.33,
    // D = 7.25, dy = 1.54, which gives ascent 20.79 and descent 8.79.
    const float A = integral ? 0.93f * f * s : 0.77f * f * s;
    const float D = integral ? 0.26f * f * s : 0.25f * f * s;
    const float dy = (A - D) / 2.0f - 0.3f * s;
    const float rw = run.width;
    for (auto& item : run.items)
      if (auto* t = std::get_if<TextItem>(&item)) t->pos.y += dy;
    nucleus.items = std::move(run.items);
    nucleus.width = rw;
    nucleus.ascent = A - dy;
    nucleus.descent = D + dy;
    // Limits go above and below only for non-integrals in display style; otherwise they sit at the
    // side.
    above_below = !integral && style.display;
  }

  MathBox box;
  const float nw = nucleus.width, na = nucleus.ascent, nd = nucleus.descent;
  if (above_below) {
    // The nucleus and the limits are centred in the widest of the three, with a 0.12 em gap
    // between them.
    const float W = fmax_nan(fmax_nan(nw, lo ? lo->width : 0.0f), up ? up->width : 0.0f);
    append_box(box, std::move(nucleus), (W - nw) / 2.0f, 0.0f);
    if (up) {
      const float w = up->width, dsc = up->descent;
      append_box(box, std::move(*up), (W - w) / 2.0f, -(na + 0.12f * s + dsc));
    }
    if (lo) {
      const float w = lo->width, asc = lo->ascent;
      append_box(box, std::move(*lo), (W - w) / 2.0f, 0.12f * s + nd + asc);
    }
    box.width = W + 0.1f * s;
  } else {
    append_box(box, std::move(nucleus), 0.0f, 0.0f);
    // Side limits on an integral start at the glyph's edge, with the lower limit pulled 0.18 em
    // left to follow the slant. Other operators put both limits 0.04 em to the right.
    const float e = integral ? 0.0f : 0.04f * s;
    const float in = integral ? 0.18f * s : 0.0f;
    float wmax = 0.0f;
    if (up) {
      wmax = fmax_nan(wmax, up->width);
      const float dsc = up->descent;
      append_box(box, std::move(*up), nw + e, -(na - 0.35f * s + fmin_nan(dsc, 0.1f * s)));
    }
    if (lo) {
      wmax = fmax_nan(wmax, lo->width);
      const float asc = lo->ascent;
      append_box(box, std::move(*lo), nw - in, nd - 0.1f * s + 0.5f * asc);
    }
    box.width = nw + wmax + 0.12f * s;
  }
  box.single_letter = false;
  return box;
}

}  // namespace vd
