// Accents, delimiters that stretch with their body (drawn as strokes), and
// matrices.
#include <cmath>
#include <numbers>
#include <string>

#include "vd/shell/math.hpp"

namespace vd {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Clamps with the NaN-ignoring helpers, so a NaN `v` comes out as `lo` rather than NaN.
float clampf(float v, float lo, float hi) { return fmin_nan(fmax_nan(v, lo), hi); }

// Eases 0..1 to 0..1 with flat ends: 0 gives 0, 0.5 gives 0.5, 1 gives 1.
float smooth(float v) { return v * v * (3.0f - 2.0f * v); }

}  // namespace

MathBox layout_accent(MathText& text, std::uint32_t color, std::string_view name, const MathNode& body,
                      const MathStyle& style) {
  const float s = style.size;
  MathBox B = layout_node(text, color, body, style);
  // Half the accent's width, kept between 0.18 and 2 sizes: at s = 20 a body 10 wide gives 4.5,
  // inside [3.6, 40], so 4.5 stands.
  const float hw = clampf(0.45f * B.width, 0.18f * s, 2.0f * s);
  // The centre of a single-letter body moves right by 0.08 of the size.
  const float cx = 0.5f * B.width + (B.single_letter ? 0.08f * s : 0.0f);
  // F is the height above the baseline where each accent's lowest point sits (y is down, so the
  // accents are drawn at negative y).
  const float F = B.ascent + 0.1f * s;
  // Stroke width never below one point, so small sizes still draw a visible line.
  const float t = fmax_nan(0.05f * s, 1.0f);
  MathBox box;
  // The accent box keeps the body's items, width and descent; only its ascent can grow.
  box.items = std::move(B.items);
  if (name == "hat") {
    box.items.push_back(PolylineItem{{{cx - hw, -F}, {cx, -F - 0.16f * s}, {cx + hw, -F}}, t});
  } else if (name == "bar") {
    box.items.push_back(RectItem{{cx - hw, -F - t}, {cx + hw, -F}});
  } else if (name == "vec") {
    const float y = -F - 0.08f * s;
    box.items.push_back(PolylineItem{{{cx - hw, y}, {cx + hw, y}}, t});
    box.items.push_back(
        PolylineItem{{{cx + hw - 0.12f * s, y - 0.08f * s}, {cx + hw, y}, {cx + hw - 0.12f * s, y + 0.08f * s}}, t});
  } else if (name == "dot") {
    box.items.push_back(DotItem{{cx, -F - 0.06f * s}, 0.055f * s});
  } else if (name == "ddot") {
    box.items.push_back(DotItem{{cx - 0.12f * s, -F - 0.06f * s}, 0.055f * s});
    box.items.push_back(DotItem{{cx + 0.12f * s, -F - 0.06f * s}, 0.055f * s});
  } else if (name == "ring") {
    box.items.push_back(RingItem{{cx, -F - 0.09f * s}, 0.08f * s, 0.8f * t});
  } else {
    // Every name not matched above draws a wave: 13 points over one full sine period, 0.06 of the
    // size high, across the accent's width.
    PolylineItem wave{{}, t};
    for (int k = 0; k <= 12; ++k)
      wave.points.push_back({cx - hw + 2.0f * hw * static_cast<float>(k) / 12.0f,
                             -F - 0.08f * s - 0.06f * s * std::sin(2.0f * kPi * static_cast<float>(k) / 12.0f)});
    box.items.push_back(std::move(wave));
  }
  box.width = B.width;
  box.descent = B.descent;
  // Makes room for the tallest accent above the body, even when the body is shorter than that.
  box.ascent = fmax_nan(B.ascent, F + 0.22f * s);
  // An accented box no longer counts as a single letter, so an accent laid over it gets no extra
  // shift.
  box.single_letter = false;
  return box;
}

// Traces 17 points from top to bottom; the bulge is 0 at both ends and 0.45 of the width at the
// middle, so an unmirrored curve runs from x = 0.7w at the ends to 0.25w at the middle, and a
// mirrored one from 0.3w to 0.75w.
std::vector<Point> curved_delimiter_outline(float top, float bottom, float width, bool mirrored) {
  std::vector<Point> pts;
  pts.reserve(17);
  for (int k = 0; k <= 16; ++k) {
    const float f = static_cast<float>(k) / 16.0f;
    const float bulge = 0.45f * width * std::sin(kPi * f);
    const float x = mirrored ? 0.3f * width + bulge : 0.7f * width - bulge;
    pts.push_back({x, top + f * (bottom - top)});
  }
  return pts;
}

MathBox layout_delimiter(MathText& text, std::uint32_t color, std::string_view delim, float ascent, float descent,
                         float size) {
  const float s = size;
  const float W = 0.45f * s;
  const float t = fmax_nan(0.075f * s, 1.3f);
  // T and B are the top and bottom y, M the middle: ascent 10 and descent 4 give T = -10, B = 4, M
  // = -3.
  const float T = -ascent, B = descent, M = (descent - ascent) / 2.0f;
  MathBox box;
  box.width = W;
  box.ascent = ascent;
  box.descent = descent;
  auto line = [&](std::vector<Point> pts) { box.items.push_back(PolylineItem{std::move(pts), t}); };
  if (delim == "(") {
    line(curved_delimiter_outline(T, B, W, false));
  } else if (delim == ")") {
    line(curved_delimiter_outline(T, B, W, true));
  } else if (delim == "[") {
    line({{0.8f * W, T}, {0.35f * W, T}, {0.35f * W, B}, {0.8f * W, B}});
  } else if (delim == "]") {
    line({{0.2f * W, T}, {0.65f * W, T}, {0.65f * W, B}, {0.2f * W, B}});
  } else if (delim == "⌈") {
    line({{0.8f * W, T}, {0.35f * W, T}, {0.35f * W, B}});
  } else if (delim == "⌊") {
    line({{0.35f * W, T}, {0.35f * W, B}, {0.8f * W, B}});
  } else if (delim == "⌉") {
    line({{0.2f * W, T}, {0.65f * W, T}, {0.65f * W, B}});
  } else if (delim == "⌋") {
    line({{0.65f * W, T}, {0.65f * W, B}, {0.2f * W, B}});
  } else if (delim == "|") {
    line({{0.5f * W, T}, {0.5f * W, B}});
  } else if (delim == "‖") {
    line({{0.35f * W, T}, {0.35f * W, B}});
    line({{0.65f * W, T}, {0.65f * W, B}});
  } else if (delim == "⟨") {
    line({{0.8f * W, T}, {0.25f * W, M}, {0.8f * W, B}});
  } else if (delim == "⟩") {
    line({{0.2f * W, T}, {0.75f * W, M}, {0.2f * W, B}});
  } else if (delim == "{" || delim == "}") {
    std::vector<Point> pts;
    const float half = (B - T) / 2.0f;
    for (int i = 0; i <= 48; ++i) {
      const float y = T + (static_cast<float>(i) / 48.0f) * (B - T);
      const float u = fmin_nan(std::fabs(y - M) / half, 1.0f);
      float g = 0.45f;
      if (u > 0.82f)
        g = 0.45f + 0.37f * smooth((u - 0.82f) / 0.18f);
      else if (u < 0.18f)
        g = 0.45f - 0.37f * smooth((0.18f - u) / 0.18f);
      pts.push_back({delim == "{" ? g * W : (1.0f - g) * W, y});
    }
    line(std::move(pts));
  } else {
    // An unknown delimiter is drawn as its glyph at its natural size, not stretched, and the text
    // run's box replaces the one built here.
    return layout_text_run(text, delim, MathFamily::Math, s, color);
  }
  return box;
}

MathBox layout_delimited(MathText& text, std::uint32_t color, std::string_view open, std::string_view close,
                         float size, MathBox body) {
  const float s = size;
  // Glyphs are used up to a body 1.15 sizes tall; above that the delimiters are drawn as strokes
  // reaching 0.08 of the size past the body.
  const bool tall = body.ascent + body.descent > 1.15f * s;
  const float a = fmax_nan(body.ascent, 0.74f * s);
  const float d = fmax_nan(body.descent, 0.22f * s);
  auto delim = [&](std::string_view t) {
    // An empty delimiter leaves only a thin space of 0.05 of the size.
    if (t.empty()) {
      MathBox b;
      b.width = 0.05f * s;
      return b;
    }
    if (tall) return layout_delimiter(text, color, t, a + 0.08f * s, d + 0.08f * s, s);
    return layout_text_run(text, t, MathFamily::Math, s, color);
  };
  const float gap = tall ? 0.1f * s : 0.04f * s;
  MathBox row;
  auto add = [&](MathBox b) {
    const float w = b.width;
    // Each piece goes at the row's current width on the shared baseline; the gaps only move that
    // width on.
    append_box(row, std::move(b), row.width, 0.0f);
    row.width += w;
  };
  add(delim(open));
  row.width += gap;
  add(std::move(body));
  row.width += gap;
  add(delim(close));
  row.single_letter = false;
  return row;
}

MathBox layout_matrix(MathText& text, std::uint32_t color, const std::vector<std::vector<MathNode>>& rows,
                      std::string_view open, std::string_view close, float size, float base, std::string_view align) {
  const float s = size;
  // Cells are laid out in text style, not display style, whatever the enclosing style.
  const MathStyle cs{s, base, false};
  std::vector<std::vector<MathBox>> cells;
  for (const auto& row : rows) {
    std::vector<MathBox> r;
    for (const auto& cell : row) r.push_back(layout_node(text, color, cell, cs));
    cells.push_back(std::move(r));
  }
  std::size_t ncols = 0;
  // Rows may differ in length: the widest row sets the column count, and shorter rows leave their
  // last columns empty.
  for (const auto& r : cells) ncols = std::max(ncols, r.size());
  std::vector<float> colw(ncols, 0.0f);
  for (const auto& r : cells)
    for (std::size_t c = 0; c < r.size(); ++c) colw[c] = fmax_nan(colw[c], r[c].width);
  std::vector<float> ra, rd;
  for (const auto& r : cells) {
    // Each row is at least 0.7 of the size high and 0.2 deep, even when its cells are smaller or
    // the row is empty.
    float a = 0.7f * s, d = 0.2f * s;
    for (const auto& c : r) {
      a = fmax_nan(a, c.ascent);
      d = fmax_nan(d, c.descent);
    }
    ra.push_back(a);
    rd.push_back(d);
  }
  float T = 0.0f;
  for (std::size_t r = 0; r < cells.size(); ++r) T += ra[r] + rd[r];
  if (cells.size() > 1) T += 0.28f * s * static_cast<float>(cells.size() - 1);

  // Column gaps and alignment.
  std::vector<float> gap(ncols, 0.0f);
  std::vector<int> how(ncols, 0);  // -1 left, 0 centre, 1 right
  for (std::size_t c = 0; c < ncols; ++c) {
    const bool last = c + 1 == ncols;
    if (align == "l") {
      how[c] = -1;
      gap[c] = last ? 0.0f : s;
    } else if (align == "rl") {
      // Under "rl" the columns at even indexes are right-aligned and the others left-aligned; a
      // gap of one size follows each right-aligned column except the last, and none follows a
      // left-aligned one.
      const bool odd = c % 2 == 0;  // first, third, ... column
      how[c] = odd ? 1 : -1;
      gap[c] = (odd && !last) ? s : 0.0f;
    } else {
      how[c] = 0;
      gap[c] = last ? 0.0f : 0.8f * s;
    }
  }
  std::vector<float> colx(ncols, 0.0f);
  float width = 0.0f;
  for (std::size_t c = 0; c < ncols; ++c) {
    colx[c] = width;
    width += colw[c] + gap[c];
  }

  MathBox block;
  // The block is centred 0.3 of the size above the baseline. For two rows of ascent 14 and descent
  // 4 at s = 20: T = 41.6, y starts at -26.8, the baselines fall at -12.8 and 10.8, and the block
  // ends at 14.8 below the baseline.
  float y = -(T / 2.0f + 0.3f * s);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    const float baseline = y + ra[r];
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      const float cw = cells[r][c].width;
      float off = 0.0f;
      if (how[c] == 1) off = colw[c] - cw;
      if (how[c] == 0) off = (colw[c] - cw) / 2.0f;
      append_box(block, std::move(cells[r][c]), colx[c] + off, baseline);
    }
    y += ra[r] + rd[r] + 0.28f * s;
  }
  block.width = width;
  // The centred extents are kept even when the cells lie inside them, so the box covers the whole
  // block.
  block.ascent = fmax_nan(block.ascent, T / 2.0f + 0.3f * s);
  block.descent = fmax_nan(block.descent, T / 2.0f - 0.3f * s);
  block.single_letter = false;
  if (open.empty() && close.empty()) return block;

  // Delimiters always stretch 0.06 of the size past the block, however short it is.
  const float da = block.ascent + 0.06f * s, dd = block.descent + 0.06f * s;
  MathBox row;
  auto add = [&](MathBox b) {
    const float w = b.width;
    append_box(row, std::move(b), row.width, 0.0f);
    row.width += w;
  };
  if (!open.empty()) add(layout_delimiter(text, color, open, da, dd, s));
  // The 0.18-size padding is added on both sides even when one delimiter is empty.
  row.width += 0.18f * s;
  add(std::move(block));
  row.width += 0.18f * s;
  if (!close.empty()) add(layout_delimiter(text, color, close, da, dd, s));
  row.single_letter = false;
  return row;
}

}  // namespace vd
