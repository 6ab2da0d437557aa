// The unit boxes of every form of the installed model show each unit that
// the form gives its fields whole, measured in the font the page draws
// them in.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <string_view>

#include "vd/bridge/data.hpp"
#include "vd/shell/theme.hpp"
#include "vd/shell/unit_box.hpp"

namespace vd {
namespace {

TEST(UnitBox, EveryUnitOfTheModelShowsWhole) {
  ImGuiContext* ctx = ImGui::CreateContext();
  install_fonts();
  // The input boxes are drawn in the body font.
  ImFont* font = fonts().body;
  ASSERT_NE(font, nullptr);
  const auto measure = [font](std::string_view t) {
    return font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, t.data(), t.data() + t.size()).x;
  };
  // What a box shows of its text: its width less the frame padding on both
  // sides and the cursor's room after the last character.
  const auto shown = [](float box) { return box - 2.0f * kUnitBoxPadding - kUnitBoxCursorRoom; };

  const ModelData& data = model_data(0);
  ASSERT_FALSE(data.caps.empty());
  std::size_t units = 0;
  float widest = 0.0f;
  std::string widest_unit;
  for (const auto& [key, cap] : data.caps) {
    const auto form = data::load_capability(key);
    ASSERT_TRUE(form) << key;
    const float box = unit_box_width(*form, measure);
    for (const InputField& in : form->inputs) {
      if (!in.has_unit()) continue;
      for (const std::string& unit : {in.kind_unit, in.example_unit, in.unit}) {
        ++units;
        EXPECT_LE(measure(unit), shown(box)) << key << " " << in.symbol << ": \"" << unit << "\"";
        if (measure(unit) > widest) {
          widest = measure(unit);
          widest_unit = unit;
        }
      }
    }
  }
  EXPECT_GT(units, 0u);
  // The Stefan-Boltzmann constant's unit is among them, and it is wider
  // than a box of the narrowest width shows: the width follows the units.
  const float sigma = measure("W/(m^2*K^4)");
  EXPECT_GT(sigma, shown(kUnitBoxMinWidth));
  EXPECT_GE(widest, sigma) << widest_unit;
  ImGui::DestroyContext(ctx);
}

// A form without unit boxes, or with short units only, keeps the narrowest
// width; a long unit widens every box of its form alike.
TEST(UnitBox, WidthFollowsTheLongestUnitOfTheForm) {
  const auto chars = [](std::string_view t) { return 7.0f * static_cast<float>(t.size()); };
  CapabilityForm form;
  EXPECT_EQ(unit_box_width(form, chars), kUnitBoxMinWidth);
  InputField plain;
  plain.kind_unit = "1";
  plain.example_unit = "a very long unit text that has no box";
  form.inputs.push_back(plain);
  InputField length;
  length.kind_unit = "m";
  length.example_unit = "mm";
  form.inputs.push_back(length);
  EXPECT_EQ(unit_box_width(form, chars), kUnitBoxMinWidth);
  InputField flux;
  flux.kind_unit = "W/(m^2*K^4)";  // 11 characters, 77 wide
  flux.example_unit = "W/(m^2*K^4)";
  form.inputs.push_back(flux);
  EXPECT_EQ(unit_box_width(form, chars), 77.0f + 2.0f * kUnitBoxPadding + kUnitBoxCursorRoom);
}

}  // namespace
}  // namespace vd
