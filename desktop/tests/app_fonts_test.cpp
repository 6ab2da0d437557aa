// The compiled-in fonts build one atlas that any OpenGL 2 driver can hold,
// and formula text measures through them.
#include <gtest/gtest.h>

#include <imgui.h>
#include "vd/shell/theme.hpp"

namespace vd {
namespace {

TEST(AppFonts, AtlasFitsAndMathTextMeasures) {
  ImGuiContext* ctx = ImGui::CreateContext();
  install_fonts();
  ImGuiIO& io = ImGui::GetIO();
  EXPECT_LE(io.Fonts->TexWidth, 8192);
  EXPECT_LE(io.Fonts->TexHeight, 8192);
  ASSERT_NE(fonts().math[1][0], nullptr);
  // Greek and operators have glyphs of their own (not the fallback '?').
  ImFont* it = fonts().math[1][0];
  EXPECT_NE(it->FindGlyphNoFallback(0x03C1), nullptr);  // rho
  EXPECT_NE(fonts().math[0][0]->FindGlyphNoFallback(0x2211), nullptr);  // n-ary sum
  EXPECT_NE(fonts().body->FindGlyphNoFallback(0x263E), nullptr);  // the theme switch's moon
  ImGuiMathText text;
  auto narrow = text.layout("i", MathFamily::MathIt, 21.0f, 0);
  auto wide = text.layout("iii", MathFamily::MathIt, 21.0f, 0);
  EXPECT_GT(narrow->width, 0.0f);
  EXPECT_NEAR(wide->width, 3.0f * narrow->width, 0.01f);
  EXPECT_GT(narrow->baseline, 0.5f * 21.0f);
  EXPECT_FLOAT_EQ(text.layout("", MathFamily::Math, 20.0f, 0)->baseline, 0.93f * 20.0f);
  ImGui::DestroyContext(ctx);
}

}  // namespace
}  // namespace vd
