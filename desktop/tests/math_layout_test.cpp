// Layout of formula trees, measured with a fake text facility whose runs
// are half an em per character; expected numbers follow from the layout
// rules by hand.
#include <gtest/gtest.h>

#include "vd/shell/math.hpp"
#include "math_fake_text.hpp"

namespace vd {
namespace {

using test::J;
using test::N;

MathBox lay(const char* tree, float size = 20.0f, bool display = true, float base = 0.0f) {
  test::FakeText t;
  return layout_node(t, 0xFF000000u, N(tree), MathStyle{size, base > 0 ? base : size, display});
}

std::vector<const TextItem*> texts(const MathBox& b) {
  std::vector<const TextItem*> out;
  for (const auto& i : b.items)
    if (auto* t = std::get_if<TextItem>(&i)) out.push_back(t);
  return out;
}

template <typename T>
std::size_t count(const MathBox& b) {
  std::size_t n = 0;
  for (const auto& i : b.items) n += std::holds_alternative<T>(i) ? 1 : 0;
  return n;
}

TEST(MathLayout, SingleLetterAndRunMetrics) {
  EXPECT_TRUE(lay(R"j(["i","x"])j").single_letter);
  EXPECT_FALSE(lay(R"j(["i","xy"])j").single_letter);
  EXPECT_TRUE(lay(R"j(["i","é"])j").single_letter);
  EXPECT_FALSE(lay(R"j(["r","x"])j").single_letter);
  EXPECT_FALSE(lay(R"j(["g",[["i","x"]]])j").single_letter);

  struct Case {
    const char* text;
    float ascent, descent;
  } cases[] = {{"Ay", 14.8f, 4.4f}, {"ace", 10.8f, 0.4f}, {"", 10.8f, 0.4f}, {"7", 14.8f, 0.4f},
               {"θ", 10.8f, 0.4f},  {"β", 10.8f, 4.4f},  {"∂", 14.8f, 0.4f}};
  for (const auto& c : cases) {
    test::FakeText t;
    MathBox b = layout_text_run(t, c.text, MathFamily::Math, 20.0f, 0);
    EXPECT_FLOAT_EQ(b.ascent, c.ascent) << c.text;
    EXPECT_FLOAT_EQ(b.descent, c.descent) << c.text;
    ASSERT_EQ(b.items.size(), 1u);
    // The run's baseline sits on the box's baseline.
    EXPECT_FLOAT_EQ(std::get<TextItem>(b.items[0]).pos.y, c.text[0] ? -16.0f : -18.6f);
  }
  // Prose is set at 0.94 of the size.
  EXPECT_FLOAT_EQ(lay(R"j(["t","ab"])j").width, 0.5f * 0.94f * 20.0f * 2.0f);
}

TEST(MathLayout, RowSpacing) {
  struct Case {
    const char* tree;
    float width;
  } cases[] = {
      {R"j(["g",[["o","−"],["n","1"]]])j", 20.0f},              // unary minus: no space
      {R"j(["g",[["n","2"],["o","−"],["n","1"]]])j", 38.8f},    // joining: 0.22 em each side
      {R"j(["g",[["o","="],["n","1"]]])j", 31.2f},              // relation: 0.28 em even at start
      {R"j(["g",[["r","("],["o","−"],["n","1"]]])j", 30.0f},    // unary after "("
      {R"j(["g",[["r",")"],["o","−"],["n","1"]]])j", 38.8f},    // binary after ")"
      {R"j(["g",[["i","x"],["r","sin"],["i","y"]]])j", 58.0f},  // word spaces both sides
      {R"j(["g",[["o","="],["r","sin"]]])j", 51.2f},            // no word space after an operator
      {R"j(["g",[["p",","],["i","x"]]])j", 23.4f},              // punctuation space
      {R"j(["g",[["s",-0.5]]])j", -10.0f},
      {R"j(["s",-0.5])j", -10.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(lay(c.tree).width, c.width, 1e-4) << c.tree;
  // Script sizes in inline style reduce operator spaces by 0.6 (not word spaces).
  MathBox small = lay(R"j(["g",[["n","2"],["o","−"],["n","1"]]])j", 14.2f, false, 20.0f);
  EXPECT_NEAR(small.width, 3 * 7.1f + 2 * 0.22f * 14.2f * 0.6f, 1e-4);
}

TEST(MathLayout, Fractions) {
  // Inline: parts at the script size; display: full size.
  MathBox inl = lay(R"j(["f",["i","a"],["i","b"]])j", 20.0f, false);
  EXPECT_NEAR(inl.width, 2 * 2.4f + 0.5f * 14.2f, 1e-4);
  MathBox disp = lay(R"j(["f",["i","a"],["i","b"]])j");
  EXPECT_NEAR(disp.width, 2 * 2.4f + 10.0f, 1e-4);
  EXPECT_EQ(count<RectItem>(disp), 1u);
  EXPECT_EQ(count<RectItem>(lay(R"j(["f",["i","a"],["i","b"],0])j")), 0u);
  EXPECT_EQ(count<RectItem>(lay(R"j(["f",["i","a"],["i","b"],0.0])j")), 1u);
  EXPECT_EQ(count<RectItem>(lay(R"j(["f",["i","a"],["i","b"],"no"])j")), 1u);
  // The rule is centred on the axis at 0.3 em, 1.1 thick.
  const auto& rule = std::get<RectItem>(disp.items.back());
  EXPECT_NEAR(rule.min.y, -6.0f - 0.55f, 1e-4);
  EXPECT_NEAR(rule.max.y, 0.55f - 6.0f, 1e-4);
  EXPECT_NEAR(rule.min.x, 1.2f, 1e-4);
}

TEST(MathLayout, Roots) {
  MathBox plain = lay(R"j(["q",["i","x"]])j");
  EXPECT_NEAR(plain.width, 12.4f + 10.0f + 3.2f, 1e-4);
  ASSERT_EQ(count<PolylineItem>(plain), 1u);
  // A narrow index leaves the sign at 0; a wide one pushes it right.
  MathBox narrow = lay(R"j(["q",["i","x"],["n",""]])j");
  EXPECT_NEAR(narrow.width, plain.width, 1e-4);
  MathBox wide = lay(R"j(["q",["i","x"],["n","123"]])j");
  const float index_size = 0.71f * 14.2f;  // the script size taken twice
  const float x0 = 1.5f * index_size - 0.35f * 12.4f;
  EXPECT_NEAR(wide.width, x0 + 12.4f + 10.0f + 3.2f, 1e-3);
}

TEST(MathLayout, ScriptsAndPrimes) {
  MathBox it = lay(R"j(["^",["i","x"],["n","2"]])j");
  EXPECT_NEAR(texts(it)[1]->pos.x, 11.2f, 1e-4);
  MathBox up = lay(R"j(["^",["r","x"],["n","2"]])j");
  EXPECT_NEAR(texts(up)[1]->pos.x, 10.4f, 1e-4);

  MathBox prime = lay(R"j(["^",["i","f"],["r","′"]])j");
  ASSERT_EQ(prime.items.size(), 2u);
  EXPECT_NEAR(texts(prime)[1]->pos.x, 13.4f, 1e-4);
  EXPECT_NEAR(texts(prime)[1]->pos.y, -1.2f - 0.8f * 18.4f, 1e-4);
  EXPECT_NEAR(prime.width, 13.4f + 9.2f, 1e-4);
  EXPECT_NEAR(texts(lay(R"j(["^",["r","f"],["r","′"]])j"))[1]->pos.x, 10.8f, 1e-4);

  // Prime then a superscript: the script follows the prime at 0.02 em.
  MathBox both = lay(R"j(["^",["i","f"],["g",[["r","″"],["n","2"]]]])j");
  ASSERT_EQ(texts(both).size(), 3u);
  EXPECT_NEAR(texts(both)[2]->pos.x, 13.4f + 9.2f + 0.4f, 1e-4);
  // A prime with a subscript: the subscript goes after the prime.
  MathBox sub = lay(R"j(["^_",["i","f"],["n","0"],["r","′"]])j");
  EXPECT_NEAR(texts(sub)[2]->pos.x, 13.4f + 9.2f + 0.4f, 1e-4);
  // Not primes: ["t","′"] and a double prime written as two characters.
  EXPECT_NEAR(texts(lay(R"j(["^",["i","f"],["t","′"]])j"))[1]->pos.x, 11.2f, 1e-4);
  EXPECT_NEAR(texts(lay(R"j(["^",["i","f"],["r","′′"]])j"))[1]->pos.x, 11.2f, 1e-4);

  // Both scripts on a small base: the subscript drops at least 0.25 em and
  // the gap between the scripts is at least 0.12 em.
  MathBox ss = lay(R"j(["^_",["i","x"],["n","1"],["n","2"]])j");
  const float sup_baseline = texts(ss)[1]->pos.y + 0.8f * 14.2f;
  const float sub_baseline = texts(ss)[2]->pos.y + 0.8f * 14.2f;
  EXPECT_GE(sub_baseline, 5.0f - 1e-4);
  EXPECT_GE((-sup_baseline - 0.4f * 0.71f) - (0.74f * 14.2f - sub_baseline), 2.4f - 1e-3);
}

TEST(MathLayout, BigOperators) {
  MathBox sum = lay(R"j(["L","∑",null,null])j");
  EXPECT_NEAR(sum.width, 14.5f + 2.0f, 1e-4);
  const float A = 0.77f * 29.0f, D = 0.25f * 29.0f, dy = (A - D) / 2.0f - 6.0f;
  EXPECT_NEAR(sum.ascent, A - dy, 1e-4);
  EXPECT_NEAR(sum.descent, D + dy, 1e-4);

  // Scripts on an operator become its limits, replacing the node's own.
  MathBox limits = lay(R"j(["_",["L","∑",["n","1"],["n","2"]],["i","i"]])j");
  ASSERT_EQ(texts(limits).size(), 2u);
  EXPECT_EQ(texts(limits)[1]->run->text, "i");

  // "lim": not enlarged, limit below in either style.
  MathBox lim = lay(R"j(["L","lim",["i","x"],null])j", 20.0f, false);
  EXPECT_NEAR(lim.width, 30.0f + 2.0f, 1e-4);
  EXPECT_NEAR(texts(lim)[1]->pos.y + 0.8f * 14.2f, 2.4f + 0.4f + 0.54f * 14.2f, 1e-4);

  // Integral: limits at the side in display style, the lower tucked in.
  MathBox integral = lay(R"j(["L","∫",["n","0"],["n","1"]])j");
  const float nw = 0.5f * 1.75f * 20.0f;
  EXPECT_NEAR(texts(integral)[2]->pos.x, nw - 3.6f, 1e-4);
  EXPECT_NEAR(texts(integral)[1]->pos.x, nw, 1e-4);
  // A sum takes them at the side in inline style.
  MathBox inline_sum = lay(R"j(["L","∑",["n","0"],null])j", 20.0f, false);
  EXPECT_NEAR(texts(inline_sum)[1]->pos.x, 0.5f * 1.1f * 20.0f, 1e-4);
}

TEST(MathLayout, Accents) {
  MathBox hat = lay(R"j(["a","hat",["i","x"]])j");
  const auto& p = std::get<PolylineItem>(hat.items.back());
  EXPECT_NEAR(p.points[1].x, 6.6f, 1e-4);
  EXPECT_NEAR(hat.ascent, 10.8f + 2.0f + 4.4f, 1e-4);
  EXPECT_NEAR(std::get<PolylineItem>(lay(R"j(["a","hat",["r","x"]])j").items.back()).points[1].x, 5.0f, 1e-4);
  // Half width clamped to [0.18, 2] em.
  const MathBox narrow_box = lay(R"j(["a","hat",["r",""]])j");
  const auto& narrow = std::get<PolylineItem>(narrow_box.items.back());
  EXPECT_NEAR(narrow.points[2].x - narrow.points[0].x, 7.2f, 1e-4);
  const MathBox wide_box = lay(R"j(["a","hat",["r","abcdefghijkl"]])j");
  const auto& wide = std::get<PolylineItem>(wide_box.items.back());
  EXPECT_NEAR(wide.points[2].x - wide.points[0].x, 80.0f, 1e-3);
  // Names outside the table draw a wave of 13 points; "Hat" too.
  EXPECT_EQ(std::get<PolylineItem>(lay(R"j(["a","Hat",["i","x"]])j").items.back()).points.size(), 13u);
  EXPECT_EQ(count<DotItem>(lay(R"j(["a","ddot",["i","x"]])j")), 2u);
  EXPECT_EQ(count<RingItem>(lay(R"j(["a","ring",["i","x"]])j")), 1u);
  EXPECT_EQ(count<RectItem>(lay(R"j(["a","bar",["i","x"]])j")), 1u);
  EXPECT_EQ(count<PolylineItem>(lay(R"j(["a","vec",["i","x"]])j")), 2u);
}

TEST(MathLayout, Delimiters) {
  MathBox small = lay(R"j(["d","(",")",["i","x"]])j");
  EXPECT_NEAR(small.width, 31.6f, 1e-4);
  EXPECT_EQ(count<PolylineItem>(small), 0u);
  MathBox tall = lay(R"j(["d","(",")",["f",["i","a"],["i","b"]]])j");
  EXPECT_EQ(count<PolylineItem>(tall), 2u);
  EXPECT_NEAR(tall.width, 9.0f + 2.0f + 14.8f + 2.0f + 9.0f, 1e-4);
  MathBox angle = lay(R"j(["d","<",">",["f",["i","a"],["i","b"]]])j");
  EXPECT_EQ(count<PolylineItem>(angle), 0u);
  MathBox empty_open = lay(R"j(["d","",")",["i","x"]])j");
  EXPECT_NEAR(empty_open.width, 1.0f + 0.8f + 10.0f + 0.8f + 10.0f, 1e-4);

  test::FakeText t;
  MathBox d = layout_delimiter(t, 0, "‖", 30.0f, 10.0f, 10.0f);
  EXPECT_EQ(count<PolylineItem>(d), 2u);
  EXPECT_FLOAT_EQ(d.width, 4.5f);
  EXPECT_FLOAT_EQ(std::get<PolylineItem>(d.items[0]).width, 1.3f);
  MathBox brace = layout_delimiter(t, 0, "{", 10.0f, 10.0f, 20.0f);
  const auto& bp = std::get<PolylineItem>(brace.items[0]).points;
  ASSERT_EQ(bp.size(), 49u);
  EXPECT_NEAR(bp[0].x, 0.82f * 9.0f, 1e-4);
  EXPECT_NEAR(bp[24].x, 0.08f * 9.0f, 1e-4);
  EXPECT_NEAR(bp[12].x, 0.45f * 9.0f, 1e-4);
  auto paren = curved_delimiter_outline(-10.0f, 10.0f, 9.0f, false);
  ASSERT_EQ(paren.size(), 17u);
  EXPECT_NEAR(paren[8].x, 0.25f * 9.0f, 1e-4);
  EXPECT_EQ(layout_delimiter(t, 0, "((", 10.0f, 10.0f, 20.0f).items.size(), 1u);
}

TEST(MathLayout, Matrices) {
  MathBox m = lay(R"j(["m",[[["n","1"],["n","2"]],[["n","3"]]],"(",")"])j");
  EXPECT_NEAR(m.width, 9.0f + 3.6f + 36.0f + 3.6f + 9.0f, 1e-4);
  MathBox empty = lay(R"j(["m",[],"(",")"])j");
  EXPECT_NEAR(empty.width, 25.2f, 1e-4);
  MathBox bare = lay(R"j(["m",[[["n","1"],["n","2"]]],"",""])j");
  EXPECT_NEAR(bare.width, 36.0f, 1e-4);
  MathBox open_only = lay(R"j(["m",[[["n","1"]]],"[",""])j");
  EXPECT_NEAR(open_only.width, 9.0f + 3.6f + 10.0f + 3.6f, 1e-4);
  MathBox rl = lay(R"j(["m",[[["n","1"],["n","2"],["n","3"],["n","4"]]],"","","rl"])j");
  EXPECT_NEAR(rl.width, 80.0f, 1e-4);
  auto t = texts(rl);
  EXPECT_NEAR(t[1]->pos.x, 30.0f, 1e-4);
  EXPECT_NEAR(t[2]->pos.x, 40.0f, 1e-4);
  EXPECT_NEAR(t[3]->pos.x, 70.0f, 1e-4);
  MathBox empty_block;
  test::FakeText ft;
  empty_block = layout_matrix(ft, 0, {}, "", "", 20.0f, 20.0f, "c");
  EXPECT_NEAR(empty_block.ascent, 6.0f, 1e-4);
  EXPECT_NEAR(empty_block.descent, 0.0f, 1e-4);
}

TEST(MathCheck, NonFiniteWidth) {
  test::FakeText t;
  auto r = check_math(t, J(R"j(["s", 1e38])j"), 21.0f);
  EXPECT_EQ(std::get<std::string>(r), "empty or not finite: inf x 0+0");
}

}  // namespace
}  // namespace vd
