// Figure text widths from the fonts' advance widths, and labels cut to a
// room. Every glyph of DejaVu Sans Mono advances 1233 of its 2048 units per
// em, so monospace widths and cuts follow by hand.
#include <gtest/gtest.h>

#include "vo/figures/figures_text_width.hpp"

using vo::FontFace;

namespace {

constexpr double kMono14 = 1233.0 * 14.0 / 2048.0;  // one monospace character at 14 px

}  // namespace

TEST(FigureTextWidth, MonospaceWidths) {
  const std::pair<const char*, double> cases[] = {
      {"", 0.0},
      {"0.00035", 7 * kMono14},
      {"acetyl\u2026", 7 * kMono14},              // the ellipsis is one character wide
      {"\u03c1 = 998 kg/m\u00b3", 13 * kMono14},  // Greek and Latin-1 characters of the face
  };
  for (const auto& [text, want] : cases) EXPECT_NEAR(vo::text_width(text, FontFace::Mono, 14.0), want, 1e-9) << text;
  // A character outside the table counts one em; a face's width scales with the size.
  EXPECT_DOUBLE_EQ(vo::text_width("\u4e2d", FontFace::Sans, 10.0), 10.0);
  EXPECT_DOUBLE_EQ(vo::text_width("ab", FontFace::Sans, 26.0), 2.0 * vo::text_width("ab", FontFace::Sans, 13.0));
  // The proportional faces: a bold text is wider than the same plain text,
  // and an "i" is narrower than an "m".
  EXPECT_GT(vo::text_width("Heat flux", FontFace::SansBold, 15.0), vo::text_width("Heat flux", FontFace::Sans, 15.0));
  EXPECT_LT(vo::text_width("i", FontFace::Sans, 15.0), vo::text_width("m", FontFace::Sans, 15.0));
}

TEST(FigureTextWidth, FitToRoom) {
  struct Case {
    const char* text;
    double room;  // in monospace characters at 14 px
    const char* want;
  };
  const Case cases[] = {
      {"ethylene", 8.0, "ethylene"},        // exactly fits
      {"acetylene", 8.0, "acetyle\u2026"},  // 7 characters and the ellipsis
      {"acetylene", 7.5, "acetyl\u2026"},
      {"heat flux", 6.0, "heat\u2026"},                         // the blank before the cut goes
      {"abc", 0.5, "a\u2026"},                                  // never less than one character
      {"\u03c1\u03c1\u03c1\u03c1", 3.0, "\u03c1\u03c1\u2026"},  // cut between characters, not bytes
  };
  for (const Case& c : cases)
    EXPECT_EQ(vo::fit_text(c.text, FontFace::Mono, 14.0, c.room * kMono14 + 1e-9), c.want) << c.text << " " << c.room;
}
