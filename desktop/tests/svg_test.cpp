// The SVG rewrite before rasterising, the rasteriser's sizes, themes and
// alpha, and the reading of the engine's figure lists.

#include <gtest/gtest.h>

#include <string>

#include "vd/bridge/compute.hpp"

namespace {

// The viewBox matches the given width and height, so one user unit is one pixel at scale 1.
std::string svg_doc(const std::string& width, const std::string& height, const std::string& body) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + width + R"(" height=")" + height +
         R"(" viewBox="0 0 )" + width + " " + height + R"(">)" + body + "</svg>";
}

// A path whose numbers stay within the threshold comes back unchanged. Otherwise a path of moves
// and lines is rewritten in compact form, clipped to the range the cases show: 5000 becomes 4520
// and -5000 becomes -4000. A path lying wholly outside keeps only "M0,0", and numbers are rounded
// (1.005 to 1).
TEST(SvgPath, Rules) {
  const std::pair<const char*, const char*> cases[] = {
      {"M 10 20 L 3000,-3000 L 5 5", "M 10 20 L 3000,-3000 L 5 5"},  // within the threshold: unchanged
      {"M 0 0 L 5000 0", "M0,0 L4520,0"},
      {"M -5000 100 L 5000 100", "M-4000,100 L4520,100"},
      {"M 9000 9000 L 9500 9500", "M0,0"},
      {"", ""},
      {"M 0 0 5000 0", "M0,0 L4520,0"},  // further pairs of a move are lines
      {"M0,0L1e4,0", "M0,0 L4520,0"},
      {"M 1.005 2 L 9000 2", "M1,2 L4520,2"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(vd::rewrite_svg_path(in), want) << in;
  // Not plain: commands are copied and only numbers capped.
  EXPECT_EQ(vd::rewrite_svg_path("M 0 0 L 200000 5 Z"), "M 0 0 L 100000 5 Z");
  EXPECT_EQ(vd::rewrite_svg_path("M 0 0 L 200000"), "M 0 0 L 100000");
  EXPECT_EQ(vd::rewrite_svg_path("M 0 0 C 1 2 3 4 5 6"), "M 0 0 C 1 2 3 4 5 6");
}

// Each number is capped at 100000 in size, and one that overflows (1e999) becomes 0. Text that
// does not read as a number ("1.2.3", "e5") is kept, as is a unit after a number ("12px").
// "5-200000" reads as the two numbers 5 and -200000.
TEST(SvgNumbers, Clamping) {
  const std::pair<const char*, const char*> cases[] = {
      {"1e9", "100000"},   {"-250000", "-100000"}, {"1e999", "0"},       {"1.2.3", "1.2.3"},
      {"42", "42"},        {"5-200000", "5-100000"}, {"e5", "e5"},       {"100000", "100000"},
      {"12px", "12px"},    {"3e5 7", "100000 7"},  {"-1e999", "0"},      {"2E+6", "100000"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(vd::clamp_svg_numbers(in), want) << in;
  std::string out;
  // An empty number appends nothing to the output.
  vd::clamp_svg_number("", out);
  EXPECT_EQ(out, "");
}

// Only some attribute names are capped: x, y, width and height, not stroke-width or dx. An
// attribute counts only inside a tag and after a space, so x after a newline is left alone. Path
// data is rewritten, points are capped, and viewBox is not. A value left open at the end is kept
// unchanged.
TEST(SvgRewrite, AttributeNames) {
  EXPECT_EQ(vd::rewrite_svg(R"(<rect x="-200000" width="1e9" stroke-width="1e9" dx="1e9"/>)"),
            R"(<rect x="-100000" width="100000" stroke-width="1e9" dx="1e9"/>)");
  EXPECT_EQ(vd::rewrite_svg("<rect\nx=\"1e9\" y=\"1e9\"/>"), "<rect\nx=\"1e9\" y=\"100000\"/>");
  EXPECT_EQ(vd::rewrite_svg(R"(x="1e9" <path d="M 0 0 L 5000 0"/>)"), R"(x="1e9" <path d="M0,0 L4520,0"/>)");
  EXPECT_EQ(vd::rewrite_svg(R"(<g viewBox="0 0 1e9 1"/><a x="1e9)"), R"(<g viewBox="0 0 1e9 1"/><a x="1e9)");
  EXPECT_EQ(vd::rewrite_svg(R"(<p points="0,0 1e7,5"/>)"), R"(<p points="0,0 100000,5"/>)");
}

TEST(SvgRewrite, DarkColours) {
  // The match is on lower-case hex only, so "#85828F" stays. A two-digit alpha after a matched
  // colour is kept.
  EXPECT_EQ(vd::darken_svg(R"(.a{stroke:#85828f}<rect fill="#7f7c8a" stroke="#8a8794"/>#85828F #85828f55)"),
            R"(.a{stroke:#b4b1bf}<rect fill="#b9b6c4" stroke="#a19eac"/>#85828F #b4b1bf55)");
}

TEST(SvgRewrite, LightColours) {
  // The text greys darken; the green turns darker in the marker and value
  // text rules only, not in the marker itself.
  EXPECT_EQ(vd::light_theme_svg(R"(.vop-t{fill:#85828f}.vop-l{fill:#7f7c8a}.vop-m{fill:#18a874;stroke:#8a8794})"
                                R"(.vop-mt{fill:#18a874;font-size:15px}.vop-vt{fill:#18a874;font-size:13px})"),
            R"(.vop-t{fill:#605d6c}.vop-l{fill:#5b5867}.vop-m{fill:#18a874;stroke:#8a8794})"
            R"(.vop-mt{fill:#107952;font-size:15px}.vop-vt{fill:#107952;font-size:13px})");
}

// The image size is the document size times the scale. The width is capped at 4096 (3000 x 2)
// while the height stays 20, and sizes below one pixel round up to 1. Each pixel takes four bytes.
TEST(SvgRender, SizesFollowTheDocumentAndScale) {
  const std::string figure = svg_doc("520", "340", R"(<rect x="0" y="0" width="520" height="340" fill="#fff"/>)");
  struct Case {
    std::string doc;
    float scale;
    std::uint32_t w, h;
  };
  const Case cases[] = {
      {figure, 2.0f, 1040, 680},
      {figure, 1.0f, 520, 340},
      {svg_doc("3000", "10", ""), 2.0f, 4096, 20},
      {svg_doc("0.2", "0.2", ""), 1.0f, 1, 1},
  };
  for (const Case& c : cases) {
    auto img = vd::compute::render_svg(c.doc, false, c.scale);
    ASSERT_TRUE(img) << c.doc;
    EXPECT_EQ(img->width, c.w);
    EXPECT_EQ(img->height, c.h);
    EXPECT_EQ(img->pixels.size(), std::size_t{c.w} * c.h * 4);
  }
}

// The grey comes out as its light-theme colour in the light render and as its darkened colour in
// the dark one, so rendering applies the theme rewrite. The half-transparent red keeps full red
// with alpha near 128.
TEST(SvgRender, PixelsInBothThemes) {
  const std::string doc = svg_doc(
      "100", "50",
      R"(<rect x="0" y="0" width="50" height="50" fill="#85828f"/><rect x="50" y="0" width="50" height="50" fill="#ff0000" fill-opacity="0.5"/>)");
  auto light = vd::compute::render_svg(doc, false, 1.0f);
  auto dark = vd::compute::render_svg(doc, true, 1.0f);
  ASSERT_TRUE(light && dark);
  auto px = [](const vd::FigureImage& img, int x, int y) {
    const std::uint8_t* p = img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(px(*light, 10, 10), (std::array<int, 4>{0x60, 0x5d, 0x6c, 255}));
  EXPECT_EQ(px(*dark, 10, 10), (std::array<int, 4>{0xb4, 0xb1, 0xbf, 255}));
  auto half = px(*light, 75, 25);
  EXPECT_EQ(half[0], 255);  // straight alpha: the colour stays full red
  EXPECT_EQ(half[1], 0);
  EXPECT_NEAR(half[3], 128, 1);
}

// The unknown family must fall back to monospace. The test checks only that over 200 pixels carry
// any alpha.
TEST(SvgRender, TextUsesTheCompiledFonts) {
  const std::string doc = svg_doc(
      "200", "60",
      R"(<style>.t{font-family:'Nope',monospace;font-size:30px}</style><text x="5" y="40" class="t">Mono</text>)"
      R"(<text x="100" y="40" font-size="30">Sans</text>)");
  auto img = vd::compute::render_svg(doc, false, 1.0f);
  ASSERT_TRUE(img);
  std::size_t inked = 0;
  for (std::size_t i = 3; i < img->pixels.size(); i += 4) inked += img->pixels[i] != 0;
  EXPECT_GT(inked, 200u);
}

// Empty text, an unfinished tag and plain text all give no image.
TEST(SvgRender, RejectedDocuments) {
  EXPECT_FALSE(vd::compute::render_svg("", false, 1.0f));
  EXPECT_FALSE(vd::compute::render_svg("<svg", false, 1.0f));
  EXPECT_FALSE(vd::compute::render_svg("plain text", false, 1.0f));
}

// Premultiplied to straight: 64 at alpha 128 gives 64 x 255 / 128 = 127.5, rounded to 128. At
// alpha 0 the result is all zero, and at full alpha nothing changes. 200 at alpha 100 would be 510
// and is capped at 255.
TEST(StraightAlpha, Pixels) {
  EXPECT_EQ(vd::straight_alpha_pixel(64, 0, 0, 128), (std::array<std::uint8_t, 4>{128, 0, 0, 128}));
  EXPECT_EQ(vd::straight_alpha_pixel(9, 9, 9, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(vd::straight_alpha_pixel(1, 2, 3, 255), (std::array<std::uint8_t, 4>{1, 2, 3, 255}));
  EXPECT_EQ(vd::straight_alpha_pixel(200, 0, 0, 100), (std::array<std::uint8_t, 4>{255, 0, 0, 100}));
}

// Text that is not an array, or an array followed by more text, gives no figures. Each element,
// even the bare 5, yields a figure with whatever fields it has. Only an entry with svg is
// rendered, here at scale 2: 520 becomes 1040.
TEST(FigureList, ReadingTheEngineText) {
  EXPECT_TRUE(vd::compute::read_figures("[]", false, 1.0f).empty());
  EXPECT_TRUE(vd::compute::read_figures("{}", false, 1.0f).empty());
  EXPECT_TRUE(vd::compute::read_figures("[] x", false, 1.0f).empty());
  const std::string text = R"([{"slug":"s","title":"T","caption":"C"},5,{"slug":"g","svg":)" +
                           vo::json_quote(svg_doc("520", "340", "")) + "}]";
  auto figs = vd::compute::read_figures(text, false, 2.0f);
  ASSERT_EQ(figs.size(), 3u);
  EXPECT_EQ(figs[0].slug, "s");
  EXPECT_EQ(figs[0].title, "T");
  EXPECT_EQ(figs[0].caption, "C");
  EXPECT_EQ(figs[0].svg, "");
  EXPECT_FALSE(figs[0].image);
  EXPECT_EQ(figs[1].slug, "");
  EXPECT_FALSE(figs[1].image);
  ASSERT_TRUE(figs[2].image);
  EXPECT_EQ(figs[2].image->width, 1040u);
}

}  // namespace
