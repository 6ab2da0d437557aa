// Every figure of every worked example of the installed model, built and
// rasterised as the desktop builds them, has its texts laid out clear of one
// another and inside the figure. Each text's box is measured by the same
// SVG renderer and font configuration that draw the figure on screen.

#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vd/bridge/compute.hpp"
#include "vd/bridge/data.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/figures/figures_text_width.hpp"

namespace {

constexpr double kWidth = 520.0;
constexpr double kHeight = 340.0;

struct TextBox {
  std::string text;  // the markup between the tags, for the failure message
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// The SVG with an id on every text element, and the texts' contents in
// document order.
std::string with_text_ids(std::string_view svg, std::vector<std::string>& contents) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t open; (open = svg.find("<text", at)) != std::string_view::npos;) {
    const std::size_t tag_end = svg.find('>', open);
    const std::size_t close = svg.find("</text>", tag_end);
    if (tag_end == std::string_view::npos || close == std::string_view::npos) break;
    out.append(svg.substr(at, open + 5 - at));
    out += " id=\"layout-" + std::to_string(contents.size()) + "\"";
    out.append(svg.substr(open + 5, close - (open + 5)));
    contents.emplace_back(svg.substr(tag_end + 1, close - tag_end - 1));
    at = close;
  }
  out.append(svg.substr(at));
  return out;
}

// The logical box of every text of a figure in figure units, as the
// renderer lays it out (transforms applied). Fails the test when the
// renderer cannot measure one.
std::vector<TextBox> measure_texts(std::string_view svg) {
  std::vector<std::string> contents;
  const std::string marked = with_text_ids(svg, contents);
  std::vector<TextBox> boxes;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(marked.data()), marked.size(), &error);
  if (!handle) {
    ADD_FAILURE() << "the renderer rejects the figure: " << (error ? error->message : "");
    if (error) g_error_free(error);
    return boxes;
  }
  rsvg_handle_set_dpi(handle, 96.0);
  const RsvgRectangle viewport{0.0, 0.0, kWidth, kHeight};
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const std::string id = "#layout-" + std::to_string(i);
    RsvgRectangle ink{}, logical{};
    if (!rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &viewport, &ink, &logical, &error)) {
      ADD_FAILURE() << "no geometry for text " << contents[i] << ": " << (error ? error->message : "");
      if (error) g_error_free(error);
      error = nullptr;
      continue;
    }
    boxes.push_back({contents[i], logical.x, logical.y, logical.x + logical.width, logical.y + logical.height});
  }
  g_object_unref(handle);
  return boxes;
}

// One text element of the figures' style sheet in a figure document.
std::string text_document(const char* cls, std::string_view text) {
  return "<svg class=\"vop\" viewBox=\"0 0 520 340\" xmlns=\"http://www.w3.org/2000/svg\" "
         "font-family=\"system-ui, sans-serif\" font-size=\"12\" width=\"520\" height=\"340\"><style>" +
         std::string(vo::FIGURE_STYLE_SHEET) + "</style><text class=\"" + cls + "\" x=\"20\" y=\"100\">" +
         std::string(text) + "</text></svg>";
}

// Makes the renderer's font configuration current, as the first figure
// drawn in the desktop does.
void load_figure_fonts() { vd::compute::render_svg(text_document("vop-t", "0"), false, 1.0f); }

std::string describe(const TextBox& b) {
  char where[96];
  std::snprintf(where, sizeof where, " [%.1f, %.1f to %.1f, %.1f]", b.x0, b.y0, b.x1, b.y1);
  return "\"" + b.text + "\"" + where;
}

}  // namespace

// The engine's widths, taken from the fonts' advance widths, against the
// renderer's own setting of the text: the drawn ink lies within the advance
// box, narrower only by the outer glyphs' side bearings (at most 0.15 em
// each; no pair here is kerned).
TEST(FigureTextLayout, AdvanceWidthsHoldTheRenderedText) {
  load_figure_fonts();
  struct Face {
    const char* cls;
    vo::FontFace face;
    double size;
  };
  const Face faces[] = {{"vop-t", vo::FontFace::Mono, 14.0},
                        {"vop-mt", vo::FontFace::Mono, 15.0},
                        {"vop-l", vo::FontFace::SansBold, 15.0},
                        {"vop-bt", vo::FontFace::SansBold, 13.0},
                        {"vop-lt", vo::FontFace::Sans, 13.0}};
  const char* const texts[] = {
      "ethylene",        "acetylene", "0.00035", "3.5e+05", "Heat transfer rate (W)", "Darcy friction factor",
      "ρ = 998.2 kg/m³", "acetyl…"};
  for (const Face& f : faces)
    for (const char* text : texts) {
      std::vector<TextBox> boxes = measure_texts(text_document(f.cls, text));
      ASSERT_EQ(boxes.size(), 1u);
      const double ink = boxes[0].x1 - boxes[0].x0;
      const double estimate = vo::text_width(text, f.face, f.size);
      EXPECT_LE(ink, estimate) << f.cls << " " << text;
      EXPECT_GE(ink, estimate - 0.3 * f.size) << f.cls << " " << text;
      EXPECT_GE(boxes[0].x0, 20.0 - 0.1) << f.cls << " " << text;
    }
}

// Every figure of every worked example: every text keeps kEdge from the
// figure's edges (a glyph in the outermost pixel column looks cut), and no
// two texts come closer than kClearance.
TEST(FigureTextLayout, EveryWorkedExample) {
  constexpr double kEdge = 1.0;
  constexpr double kClearance = 4.0;
  const tf::InstalledModel& model = tf::INSTALLED_MODELS[0];
  const vd::ModelData& data = vd::model_data(0);
  std::vector<std::string> keys;
  for (const auto& entry : data.caps) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  ASSERT_EQ(keys.size(), 99u);
  std::size_t figures = 0;
  for (const std::string& key : keys) {
    auto form = vd::data::load_capability(key);
    ASSERT_TRUE(form) << key;
    vd::ComputeOutput out = vd::compute::compute(model, *form);
    if (!out.view.solved) {
      ADD_FAILURE() << key << " does not solve its worked example";
      continue;
    }
    for (const vd::RenderedFigure& fig : vd::compute::figures(model.engine_pack, out.request, false, 1.0f)) {
      ++figures;
      const std::vector<TextBox> boxes = measure_texts(fig.svg);
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& a = boxes[i];
        EXPECT_TRUE(a.x0 >= kEdge && a.y0 >= kEdge && a.x1 <= kWidth - kEdge && a.y1 <= kHeight - kEdge)
            << fig.slug << ": " << describe(a) << " reaches the figure's edge";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const TextBox& b = boxes[j];
          const bool apart = a.x1 + kClearance <= b.x0 || b.x1 + kClearance <= a.x0 || a.y1 + kClearance <= b.y0 ||
                             b.y1 + kClearance <= a.y0;
          EXPECT_TRUE(apart) << fig.slug << ": " << describe(a) << " runs into " << describe(b);
        }
      }
    }
  }
  // Every worked example draws figures; the check above is not vacuous.
  EXPECT_GE(figures, keys.size());
}
