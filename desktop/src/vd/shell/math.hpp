// Typesetting of formula layout trees (read into typed nodes by
// math_node.hpp): lays them out into positioned drawing items (text runs,
// rules, strokes, dots) and checks that a tree lays out to a finite,
// non-empty box.
//
// Layout is pure: text is measured through the `MathText` interface, so the
// same code runs with the GUI toolkit's fonts or with a test measurer.
// Coordinates are points, origin at the left end of the baseline, y down.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vd/shell/math_node.hpp"

namespace vd {

// ---------------------------------------------------------------------------
// Text measuring

// The font families formulas use: "prose" is the ordinary proportional text.
enum class MathFamily : std::uint8_t { Prose, Math, MathIt, MathBf };

// One piece of text laid out on one line by the text facility; shared by
// reference between boxes, never copied.
struct TextRun {
  std::string text;
  MathFamily family = MathFamily::Math;
  float size = 0.0f;
  std::uint32_t color = 0;  // RGBA, red in the low byte
  float width = 0.0f;       // width of the laid-out text's bounding rectangle
  float baseline = 0.0f;    // baseline of the first glyph below the run's top
  const void* font = nullptr;  // the toolkit's font that draws the run, if any
};

class MathText {
 public:
  virtual ~MathText() = default;
  // Lays out `text` on one line; the run's baseline is 0.93 * size when the
  // text has no glyph.
  virtual std::shared_ptr<const TextRun> layout(std::string_view text, MathFamily family, float size,
                                                std::uint32_t color) = 0;
};

// ---------------------------------------------------------------------------
// Boxes

struct MathStyle {
  float size = 0.0f;
  float base = 0.0f;
  bool display = false;
};

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

struct TextItem {
  std::shared_ptr<const TextRun> run;
  Point pos;  // top-left corner of the run
};
struct RectItem {
  Point min;
  Point max;
};
struct PolylineItem {
  std::vector<Point> points;
  float width = 0.0f;
};
struct DotItem {
  Point centre;
  float radius = 0.0f;
};
struct RingItem {
  Point centre;
  float radius = 0.0f;
  float width = 0.0f;
};
using MathItem = std::variant<TextItem, RectItem, PolylineItem, DotItem, RingItem>;

struct MathBox {
  std::vector<MathItem> items;
  float width = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
  bool single_letter = false;
};

// Maximum and minimum that ignore a NaN operand.
float fmax_nan(float a, float b);
float fmin_nan(float a, float b);

// The smaller style of scripts, limits and inline fraction parts.
float script_size(const MathStyle& style);
MathStyle script_style(const MathStyle& style);

// Moves the child's items into the parent at (dx, dy) and grows the parent's
// ascent and descent; the parent's width is left to the caller.
void append_box(MathBox& parent, MathBox child, float dx, float dy);

// ---------------------------------------------------------------------------
// Layout

MathBox layout_node(MathText& text, std::uint32_t color, const MathNode& node, const MathStyle& style);
MathBox layout_text_run(MathText& text, std::string_view s, MathFamily family, float size, std::uint32_t color);
MathBox layout_row(MathText& text, std::uint32_t color, std::span<const MathNode> items, const MathStyle& style);
// A row of nodes held elsewhere (the segments of a broken headline).
MathBox layout_row(MathText& text, std::uint32_t color, std::span<const MathNode* const> items, const MathStyle& style);
MathBox layout_fraction(MathText& text, std::uint32_t color, const MathNode& num, const MathNode& den, bool rule,
                        const MathStyle& style);
MathBox layout_root(MathText& text, std::uint32_t color, const MathNode& radicand, const MathNode* index,
                    const MathStyle& style);
MathBox layout_scripts(MathText& text, std::uint32_t color, const MathNode& base, const MathNode* sub,
                       const MathNode* sup, const MathStyle& style);
MathBox layout_big_operator(MathText& text, std::uint32_t color, std::string_view symbol, const MathNode* lower,
                            const MathNode* upper, const MathStyle& style);
MathBox layout_accent(MathText& text, std::uint32_t color, std::string_view name, const MathNode& body,
                      const MathStyle& style);
MathBox layout_delimited(MathText& text, std::uint32_t color, std::string_view open, std::string_view close,
                         float size, MathBox body);
MathBox layout_delimiter(MathText& text, std::uint32_t color, std::string_view delim, float ascent, float descent,
                         float size);
std::vector<Point> curved_delimiter_outline(float top, float bottom, float width, bool mirrored);
MathBox layout_matrix(MathText& text, std::uint32_t color, const std::vector<std::vector<MathNode>>& rows,
                      std::string_view open, std::string_view close, float size, float base, std::string_view align);

// Character classes of text runs (by Unicode character).
bool has_tall_char(std::string_view s);
bool has_deep_char(std::string_view s);

// ---------------------------------------------------------------------------
// Checking

struct MathExtent {
  float width = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
};

// Reads the tree and lays it out in display style at `size`; the box's
// extent, or the reader's problem, or "empty or not finite: W x A+D".
std::variant<MathExtent, std::string> check_math(MathText& text, const vo::Json& tree, float size);

// Shortest text that reads back to the same 32-bit float ("inf", "-inf",
// "NaN" for the non-finite values).
std::string float_text(float v);

}  // namespace vd
