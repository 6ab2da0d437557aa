// The figure document: numbering, ids, escaping and the style sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vo/figures/figures_svg.hpp"

using vo::Figure;
using vo::FigureDraft;

// The ampersand is replaced first, so the entities made for < > and " are not escaped again. Text
// that is already escaped is escaped a second time, and single quotes stay as they are.
TEST(FigureSvg, EscapesInOrder) {
  EXPECT_EQ(vo::xml_escape("a & b < c > d \"e\" 'f'"), "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'");
  EXPECT_EQ(vo::xml_escape("&amp;"), "&amp;amp;");
  EXPECT_EQ(vo::xml_escape(""), "");
}

TEST(FigureSvg, StyleSheetHasThirtyRules) {
  // The length and the rule count (one closing brace per rule) pin the sheet exactly, so any edit
  // to it must update this test.
  EXPECT_EQ(vo::FIGURE_STYLE_SHEET.size(), 1230u);
  std::size_t rules = 0;
  for (char c : vo::FIGURE_STYLE_SHEET) rules += c == '}';
  EXPECT_EQ(rules, 30u);
  EXPECT_TRUE(vo::FIGURE_STYLE_SHEET.starts_with(".vop-g{stroke:#8a879455;stroke-width:1}.vop-f{"));
  EXPECT_TRUE(vo::FIGURE_STYLE_SHEET.ends_with(".vop-ht{fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace}"));
}

TEST(FigureSvg, DocumentOfTheFirstFigure) {
  std::vector<Figure> figs;
  // The summary keeps its leading blank, so it is appended right after the draft's caption, as the
  // expected caption shows.
  vo::push_figure(" Your inputs: x = 1.", "colebrook-friction-factor", figs,
                  FigureDraft{"Friction <f> & \"Re\"", "<g clip-path=\"url(#CLIPID)\"/><clipPath id=\"CLIPID\"/>", "It's f."});
  ASSERT_EQ(figs.size(), 1u);
  const Figure& f = figs[0];
  // The slug gains "-live-" and the figure's 1-based number. The ids take the form
  // "vor-<slug>-<number>" with the suffixes -t, -d and -k.
  EXPECT_EQ(f.slug, "colebrook-friction-factor-live-1");
  EXPECT_EQ(f.title, "Friction <f> & \"Re\"");
  EXPECT_EQ(f.caption, "It's f. Your inputs: x = 1.");
  const std::string head =
      "<svg class=\"vop\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"vor-colebrook-friction-factor-1-t\" "
      "aria-describedby=\"vor-colebrook-friction-factor-1-d\" xmlns=\"http://www.w3.org/2000/svg\" "
      "font-family=\"system-ui, sans-serif\" font-size=\"12\" width=\"520\" height=\"340\"><style>";
  const std::string tail =
      "</style><title id=\"vor-colebrook-friction-factor-1-t\">Friction &lt;f&gt; &amp; &quot;Re&quot;</title>"
      "<desc id=\"vor-colebrook-friction-factor-1-d\">It's f. Your inputs: x = 1.</desc>"
      "<g clip-path=\"url(#vor-colebrook-friction-factor-1-k)\"/><clipPath id=\"vor-colebrook-friction-factor-1-k\"/></svg>";
  EXPECT_EQ(f.svg, head + std::string(vo::FIGURE_STYLE_SHEET) + tail);
}

TEST(FigureSvg, AtMostFourFiguresNumberedInOrder) {
  std::vector<Figure> figs;
  // An empty draft adds no figure and uses up no number.
  vo::push_figure("", "k", figs, std::nullopt);
  EXPECT_TRUE(figs.empty());
  for (int i = 1; i <= 6; ++i) vo::push_figure("", "k", figs, FigureDraft{"t" + std::to_string(i), "<g/>", "c."});
  // Only the first four drafts are kept. The fifth and sixth are dropped, and the kept figures are
  // numbered 1 to 4 in push order.
  ASSERT_EQ(figs.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(figs[i].title, "t" + std::to_string(i + 1));
    EXPECT_EQ(figs[i].slug, "k-live-" + std::to_string(i + 1));
    EXPECT_NE(figs[i].svg.find("id=\"vor-k-" + std::to_string(i + 1) + "-t\""), std::string::npos);
  }
  // A body without the placeholder is embedded unchanged.
  EXPECT_NE(figs[0].svg.find("</desc><g/></svg>"), std::string::npos);
}
