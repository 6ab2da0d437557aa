// Text stands out from what it is drawn on by at least 4.5 : 1, the WCAG
// contrast ratio for text of normal size, in both themes: the palette's
// text colours on its backgrounds, muted text on hovered and selected rows,
// the "Compute" button, and the text of the figures as each theme draws
// them on a card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vd/bridge/compute.hpp"
#include "vd/shell/theme.hpp"
#include "vo/figures/figures_svg.hpp"

namespace vd {
namespace {

constexpr double kNormalText = 4.5;

// WCAG 2 relative luminance and contrast ratio of two sRGB colours.
double luminance(Rgb c) {
  auto lin = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` drawn over `under` at `alpha` as the toolkit does: the alpha byte
// of the packed colour, each channel blended and rounded.
Rgb over(Rgb top, float alpha, Rgb under) {
  const double a = static_cast<int>(alpha * 255.0f + 0.5f) / 255.0;
  auto ch = [&](std::uint8_t t, std::uint8_t u) { return static_cast<std::uint8_t>(std::lround(t * a + u * (1 - a))); };
  return Rgb{ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b)};
}

std::string name(Rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

Rgb parse_hex(const std::string& h) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)); };
  return Rgb{byte(1), byte(3), byte(5)};
}

TEST(ThemeContrast, PaletteTextOnEveryBackground) {
  for (const bool dark : {false, true}) {
    const Palette& p = palette(dark);
    const std::pair<const char*, Rgb> texts[] = {
        {"ink", p.ink}, {"muted", p.muted}, {"accent", p.accent}, {"good", p.good}, {"bad", p.bad}};
    // The panels, the cards, the text boxes and result lines, and the
    // fills of hovered, pressed and selected rows and of the search hit
    // under the keyboard.
    std::vector<std::pair<std::string, Rgb>> grounds = {
        {"background", p.background}, {"panel", p.panel}, {"card", p.card}, {"inset", p.inset}};
    for (const auto& [text_name, text] : texts)
      for (const auto& [ground_name, ground] : grounds)
        EXPECT_GE(contrast(text, ground), kNormalText)
            << (dark ? "dark " : "light ") << text_name << " " << name(text) << " on " << ground_name;
    // A hovered topic header of the side panel (muted text), the search hit
    // under the keyboard (its name and, muted, its model and topic), a
    // selected row of the browser (its name).
    const Rgb hovered_header = p.border;
    const Rgb search_hit = over(p.accent, dark ? 0.22f : 0.10f, p.panel);
    const Rgb selected_row = over(p.accent, dark ? 0.45f : 0.25f, p.panel);
    const char* theme = dark ? "dark " : "light ";
    EXPECT_GE(contrast(p.muted, hovered_header), kNormalText) << theme << "muted on a hovered header";
    EXPECT_GE(contrast(p.muted, search_hit), kNormalText) << theme << "muted on the search hit";
    EXPECT_GE(contrast(p.ink, search_hit), kNormalText) << theme << "ink on the search hit";
    EXPECT_GE(contrast(p.ink, selected_row), kNormalText) << theme << "ink on a selected row";
  }
  for (const Rgb fill : {kComputeFill, kComputeHovered, kComputePressed})
    EXPECT_GE(contrast(kComputeText, fill), kNormalText) << "Compute on " << name(fill);
}

TEST(ThemeContrast, FigureTextOnTheCardsOfEachTheme) {
  for (const bool dark : {false, true}) {
    const std::string sheet = dark ? darken_svg(std::string(vo::FIGURE_STYLE_SHEET))
                                   : light_theme_svg(std::string(vo::FIGURE_STYLE_SHEET));
    // The rules of text classes: those that set a font.
    std::size_t texts = 0;
    for (std::size_t at = 0; (at = sheet.find('.', at)) != std::string::npos;) {
      const std::size_t open = sheet.find('{', at), close = sheet.find('}', at);
      ASSERT_NE(close, std::string::npos);
      const std::string selector = sheet.substr(at, open - at), rule = sheet.substr(open + 1, close - open - 1);
      at = close + 1;
      if (rule.find("font-") == std::string::npos) continue;
      const std::size_t fill = rule.find("fill:#");
      ASSERT_NE(fill, std::string::npos) << selector;
      ASSERT_EQ(rule.find(';', fill), fill + 12) << selector << ": an opaque #rrggbb fill";
      const Rgb colour = parse_hex(rule.substr(fill + 5, 7));
      EXPECT_GE(contrast(colour, palette(dark).card), kNormalText)
          << (dark ? "dark " : "light ") << selector << " " << name(colour);
      ++texts;
    }
    EXPECT_GE(texts, 7u);
  }
}

}  // namespace
}  // namespace vd
