// Figures drawn from the answer alone: heat-map cells, the matrix map, the
// letter shift, the answer-map bars, the values side by side and the list
// entries.
#include <gtest/gtest.h>

#include <cmath>

#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "figures_kinds_fixture.hpp"

namespace vo {
namespace {

using test::ContextBuilder;
using test::count_of;

// Value labels written over bars or in cells that read exactly `text`.
std::size_t bar_labels(std::string_view body, std::string_view text) {
  // Counts matches only; bodies without any vop-bt text give 0.
  std::size_t n = 0;
  const std::string open = "<text class=\"vop-bt\"";
  // Restarting the search at p + 1 moves past the tag just matched.
  for (std::size_t p = body.find(open); p != std::string_view::npos; p = body.find(open, p + 1)) {
    const std::size_t gt = body.find('>', p);
    const std::size_t end = body.find("</text>", gt);
    if (body.substr(gt + 1, end - gt - 1) == text) ++n;
  }
  return n;
}

// r rows of c copies of v.
std::vector<std::vector<double>> table(std::size_t r, std::size_t c, double v = 1.0) {
  return std::vector<std::vector<double>>(r, std::vector<double>(c, v));
}

TEST(FigureHeatMap, ThreeByThreeLayout) {
  auto rows = table(3, 3);
  rows[0][0] = -2.0;
  const std::string body = heat_map_cells(rows, {"a", "b", "c"}, {"x", "y", "z"}, "");
  // Cells sit on a 70 pitch (x 202, 272) but are drawn 69 wide, and text x 237 is the middle of
  // the 70 slot. The largest magnitude, |-2|, gets the top opacity 0.90.
  EXPECT_NE(body.find("<rect class=\"vop-hn\" x=\"202.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" "
                      "fill-opacity=\"0.90\"/><text class=\"vop-ht\" x=\"237.0\" y=\"91.9\" text-anchor=\"middle\" "
                      "font-size=\"14\">-2</text>"),
            std::string::npos)
      << body;
  // |1| of 2: 0.39 + 0.12.
  EXPECT_NE(body.find("x=\"272.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" fill-opacity=\"0.51\""), std::string::npos);
  // Row labels end 5 units left of the grid's first column at 202; column labels sit below the
  // grid at y 277.
  EXPECT_NE(body.find("<text class=\"vop-lt\" x=\"197.0\" y=\"91.0\" text-anchor=\"end\" font-size=\"12\">a</text>"),
            std::string::npos);
  EXPECT_NE(body.find("<text class=\"vop-lt\" x=\"237.0\" y=\"277.0\" text-anchor=\"middle\" font-size=\"12\">x</text>"),
            std::string::npos);
  // A 3 x 3 table writes all nine values.
  EXPECT_EQ(count_of(body, "class=\"vop-ht\""), 9u);
}

TEST(FigureHeatMap, ValuesOnlyInSmallTables) {
  // 12 x 12 writes 144 values; one more row (13 x 12) is expected to drop every value label.
  EXPECT_EQ(count_of(heat_map_cells(table(12, 12), {}, {}, ""), "vop-ht"), 144u);
  EXPECT_EQ(count_of(heat_map_cells(table(13, 12), {}, {}, ""), "vop-ht"), 0u);
}

TEST(FigureHeatMap, LabelThinningZerosAndGaps) {
  std::vector<std::string> labels;
  for (int i = 0; i < 40; ++i) labels.push_back("r" + std::to_string(i));
  const std::string tall = heat_map_cells(table(40, 2), labels, {}, "");
  // Forty row labels thinned to every third (0, 3, ..., 39) give 14; r39 is kept and r38 is not.
  EXPECT_EQ(count_of(tall, "text-anchor=\"end\""), 14u);  // 0, 3, ..., 39
  EXPECT_NE(tall.find(">r39<"), std::string::npos);
  EXPECT_EQ(tall.find(">r38<"), std::string::npos);

  const std::string zeros = heat_map_cells(table(2, 2, 0.0), {}, {}, "");
  // All-zero cells are expected to share class vop-hp and the lowest opacity, 0.12.
  EXPECT_EQ(count_of(zeros, "class=\"vop-hp\""), 4u);
  EXPECT_EQ(count_of(zeros, "fill-opacity=\"0.12\""), 4u);

  auto gap = table(3, 3);
  gap[1][1] = NAN;
  // The NaN cell is drawn as a full 70 x 70 vop-f rectangle with no value.
  EXPECT_NE(heat_map_cells(gap, {}, {}, "").find("<rect class=\"vop-f\" x=\"272.0\" y=\"122.0\" width=\"70.0\" "
                                                  "height=\"70.0\"/>"),
            std::string::npos);

  // Eight columns: cells of 49.25, so column labels keep 6 characters.
  const std::string wide = heat_map_cells(table(1, 8), {}, {"temperature"}, "");
  // "temperature" becomes ".." plus its last four characters, 6 in all.
  EXPECT_NE(wide.find(">..ture</text>"), std::string::npos) << wide;
}

TEST(FigureMatrixMap, Shapes) {
  ContextBuilder one;
  one.out("K", "[[1]]");
  // A 1 x 1 matrix gives no figure.
  EXPECT_FALSE(matrix_heat_map_figure(one.ctx));

  ContextBuilder two;
  // Of the two matrix outputs, the figure is expected for M (1 x 2), not edge_weights.
  two.out("edge_weights", "[[1,2],[3,4]]").out("M", "[[1,2]]");
  auto d = matrix_heat_map_figure(two.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The computed M (1 x 2)");
  EXPECT_EQ(d->caption, "Each cell is one entry of M for your inputs (row by row; shade by size and sign).");
  // One row, so one right-aligned row label.
  EXPECT_EQ(count_of(d->body, "text-anchor=\"end\""), 1u);
  EXPECT_NE(d->body.find(">2</text>"), std::string::npos);

  ContextBuilder stiff;
  // The description, when given, replaces the symbol in the title.
  stiff.out("K", "[[1,2,3],[4,5,6],[7,8,9]]", "", "stiffness matrix");
  auto s = matrix_heat_map_figure(stiff.ctx);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->title, "The computed stiffness matrix (3 x 3)");
}

TEST(FigureLetterShift, Pairs) {
  ContextBuilder b;
  // "Hello" against "Khoor" moves each letter 3 places; the numeric output n plays no part.
  b.text("msg", "text", "Hello").out("n", "5").out("enc", "\"Khoor\"");
  auto d = letter_shift_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "How far each letter of msg moves");
  EXPECT_EQ(d->caption,
            "For each letter of msg and the same position of enc: how many places along the alphabet (A to Z, "
            "wrapping round) it moved.");
  for (const char* cat : {">HK<", ">eh<", ">lo<", ">or<"}) EXPECT_NE(d->body.find(cat), std::string::npos) << cat;
  EXPECT_EQ(bar_labels(d->body, "3"), 5u);

  ContextBuilder z;
  // z to a wraps round the alphabet, giving 1; the other four letters stay at 0.
  z.text("w", "text", "zebra").out("o", "\"aebra\"");
  auto dz = letter_shift_figure(z.ctx);
  ASSERT_TRUE(dz);
  EXPECT_EQ(bar_labels(dz->body, "1"), 1u);
  EXPECT_EQ(bar_labels(dz->body, "0"), 4u);

  ContextBuilder p;
  // Two text outputs; the caption is expected to pair the input with o rather than "longer".
  p.text("w", "text", "Hello, world").out("longer", "\"Khoorr zruog\"").out("o", "\"Khoor zruog\"");
  auto dp = letter_shift_figure(p.ctx);
  ASSERT_TRUE(dp);
  EXPECT_NE(dp->caption.find("same position of o:"), std::string::npos);

  ContextBuilder many;
  // Each of the 45 a's moves 2 places to c, but only the first 40 get bars.
  const std::string a(45, 'a'), c(45, 'c');
  many.text("w", "text", a).out("o", "\"" + c + "\"");
  auto dm = letter_shift_figure(many.ctx);
  ASSERT_TRUE(dm);
  EXPECT_EQ(count_of(dm->body, "<rect class=\"vop-b"), 40u);
  EXPECT_NE(dm->caption.find("it moved (first 40 letters)."), std::string::npos);

  ContextBuilder list;
  // w holds a JSON list rather than text, and no figure is expected even though v and o would
  // pair.
  list.json("w", "text", "[\"ab\"]").text("v", "text", "Hello").out("o", "\"Khoor\"");
  EXPECT_FALSE(letter_shift_figure(list.ctx));
}

TEST(FigureAnswerMap, MembersAndLimits) {
  ContextBuilder b;
  b.out("x", R"({"CO2": 0.1, "H2O": 0.2, "note": "dry"})", "1", "mole fractions");
  // The second argument behaves as a minimum count of numeric members: "note" is text, so two
  // members pass with 2 and fail with 3.
  auto d = answer_map_bars_figure(b.ctx, 2);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The computed mole fractions");
  EXPECT_EQ(d->caption, "Mole fractions for your inputs: CO2 0.1, H2O 0.2.");
  EXPECT_FALSE(answer_map_bars_figure(b.ctx, 3));

  auto members = [](int n) {
    std::string s = "{";
    for (int i = 0; i < n; ++i) s += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i + 1);
    return s + "}";
  };
  ContextBuilder big;
  // 31 members are refused; 30 are accepted.
  big.out("y", members(31));
  EXPECT_FALSE(answer_map_bars_figure(big.ctx, 1));
  ContextBuilder ok;
  ok.out("y", members(30));
  EXPECT_TRUE(answer_map_bars_figure(ok.ctx, 1));

  ContextBuilder complex;
  // A map of exactly re and im is refused; re with any other key is drawn.
  complex.out("z", R"({"re": 1, "im": 2})");
  EXPECT_FALSE(answer_map_bars_figure(complex.ctx, 1));
  ContextBuilder half;
  half.out("z", R"({"re": 1, "x": 2})");
  EXPECT_TRUE(answer_map_bars_figure(half.ctx, 2));

  ContextBuilder longname;
  longname.out("f", R"({"abcdefghijklmn": 1, "b": 2})");
  auto dl = answer_map_bars_figure(longname.ctx, 2);
  ASSERT_TRUE(dl);
  // Bar labels cut a long member name to 7 characters plus "...", while the caption keeps it
  // whole.
  EXPECT_NE(dl->body.find(">abcdefg...<"), std::string::npos);
  EXPECT_NE(dl->caption.find("abcdefghijklmn 1"), std::string::npos);
}

TEST(FigureSideBySide, Groups) {
  ContextBuilder b;
  b.out("Q", "1500", "W").out("Th_out", "350", "K", "hot outlet").out("Tc_out", "310", "K");
  // Grouped by unit: the two K outputs are drawn and Q in W is left out. The caption uses the
  // description, or the symbol when there is none.
  auto d = values_side_by_side_figure(b.ctx, 2);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The computed values side by side");
  EXPECT_EQ(d->caption,
            "Every answer of one unit for your inputs: Th_out (hot outlet) = 350; Tc_out (Tc_out) = 310.");
  EXPECT_NE(d->body.find("Value (K)"), std::string::npos);

  ContextBuilder two;
  two.out("a", "1", "K").out("b", "2", "W");
  // No unit has two outputs, so a group of 2 fails; with 1 the first output alone is drawn, its
  // title capitalised to "A".
  EXPECT_FALSE(values_side_by_side_figure(two.ctx, 2));
  auto one = values_side_by_side_figure(two.ctx, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->title, "The computed A");
  EXPECT_EQ(one->caption, "The answer for your inputs: a (a) = 1.");

  ContextBuilder many;
  for (int i = 0; i < 13; ++i) many.out("v" + std::to_string(i), std::to_string(i + 1), "1");
  auto dm = values_side_by_side_figure(many.ctx, 2);
  ASSERT_TRUE(dm);
  // Thirteen outputs share unit "1" but the caption names only 12. The axis label for unit "1" is
  // a bare "Value".
  EXPECT_EQ(count_of(dm->caption, ") = "), 12u);
  EXPECT_EQ(dm->title, "The computed values side by side");
  EXPECT_NE(dm->body.find(">Value</text>"), std::string::npos);
}

TEST(FigureEntries, ComputedTitle) {
  // The first letter is lowercased after "The computed"; a title already starting with "The" gets
  // ", as computed" instead; an all-capital NTU is kept.
  EXPECT_EQ(computed_title("Pressure drop"), "The computed pressure drop");
  EXPECT_EQ(computed_title("The overall coefficient"), "The overall coefficient, as computed");
  EXPECT_EQ(computed_title("NTU"), "The computed NTU");
}

TEST(FigureEntries, AgainstAndByEntry) {
  ContextBuilder b;
  b.out("x", "[0, 1, 2, 3]").out("T", "[20.5, 21, 22, 23]");
  // With x as a list output, T is plotted against it as points.
  auto d = vector_entries_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "T against X");  // labels are capitalised; one letter stays
  EXPECT_EQ(d->caption, "The computed T plotted against x (4 points, from your inputs).");
  EXPECT_EQ(count_of(d->body, "<circle class=\"vop-d\""), 4u);
  // Zero lies below the value axis (20.35 to 23.15): the stems rise from the
  // bottom of the plot area, not from far outside the figure.
  EXPECT_EQ(count_of(d->body, "y1=\"278.0\" x2="), 4u);
  EXPECT_EQ(d->body.find("1978.7"), std::string::npos);
  ContextBuilder around;
  around.out("x", "[0, 1, 2, 3]").out("T", "[-1.5, 0.5, 1, 2]");
  // Value axis -1.71 to 2.21: zero at 278 - 234 * 1.71 / 3.92 = 175.92.
  const std::string body = vector_entries_figure(around.ctx)->body;
  // Each stem starts at the zero line y 175.9, which also carries one grid line.
  EXPECT_EQ(count_of(body, "y1=\"175.9\" x2="), 5u);  // four stems and the grid line at 0
  // Only the grid line runs to x 504.
  EXPECT_EQ(count_of(body, "y1=\"175.9\" x2=\"504\""), 1u);

  ContextBuilder whole;
  whole.out("x", "[0, 1, 2, 3]").out("T", "[20, 21, 22, 23]");
  // With whole-number T values the test expects entries side by side rather than a plot against x.
  auto e = vector_entries_figure(whole.ctx);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title, "The computed x, T");
  EXPECT_EQ(e->caption, "Every entry of x, T as computed for your inputs (4 entries, x first: 0, 1, 2, 3).");

  ContextBuilder three;
  three.out("x", "[0, 1, 2]").out("T", "[20.5, 21, 22]");
  // Three points give the entries form even with a fractional T.
  auto f = vector_entries_figure(three.ctx);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption.rfind("Every entry of x", 0), 0u);
}

TEST(FigureEntries, LongListsAndLabels) {
  std::string list41 = "[", list12 = "[";
  for (int i = 0; i < 41; ++i) list41 += (i ? "," : "") + std::to_string(i * i);
  for (int i = 0; i < 12; ++i) list12 += (i ? "," : "") + std::to_string(i + 1);
  ContextBuilder b;
  b.out("sq", list41 + "]", "", "squares");
  // Forty-one entries are drawn as a curve path, with no bars.
  auto d = vector_entries_figure(b.ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title, "The computed squares");
  EXPECT_NE(d->body.find("<path class=\"vop-c\""), std::string::npos);
  EXPECT_EQ(d->body.find("<rect class=\"vop-b"), std::string::npos);

  ContextBuilder c;
  c.out("v", list12 + "]");
  auto e = vector_entries_figure(c.ctx);
  ASSERT_TRUE(e);
  // Twelve entries are counted, but only the first eight are listed before "...".
  EXPECT_NE(e->caption.find("(12 entries: 1, 2, 3, 4, 5, 6, 7, 8, ...)."), std::string::npos) << e->caption;

  ContextBuilder named;
  named.out("v", "[3, 4]").out("names", R"(["first", "second"])");
  // A "names" text list labels each entry in the body; the caption still lists the two values.
  auto g = vector_entries_figure(named.ctx);
  ASSERT_TRUE(g);
  EXPECT_NE(g->body.find(">first<"), std::string::npos);
  EXPECT_NE(g->caption.find("(2 entries: 3, 4)."), std::string::npos);
}

}  // namespace
}  // namespace vo
