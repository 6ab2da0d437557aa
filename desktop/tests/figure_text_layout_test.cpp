// Every figure of every worked example of the installed model, built and
// rasterised as the desktop builds them, has its texts laid out clear of one
// another and inside the figure. Each text's box is measured by the same
// SVG renderer and font configuration that draw the figure on screen. The
// chart axes of those figures, and of the examples with their numbers
// scaled, have tick labels that say something and titles clear of them.

#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vd/bridge/compute.hpp"
#include "vd/bridge/data.hpp"
#include "vo/core/json.hpp"
#include "vo/figures/figures.hpp"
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

// The tick labels of a chart frame: a tick label follows its grid line,
// which spans the plot area upright (x axis) or across (y axis).
struct AxisTicks {
  std::vector<std::string> x, y;
};
AxisTicks tick_labels(std::string_view svg) {
  AxisTicks out;
  const std::string_view line = "<line class=\"vop-g\" ";
  const std::string_view text = "<text class=\"vop-t\"";
  for (std::size_t at = 0; (at = svg.find(line, at)) != std::string_view::npos;) {
    const std::size_t line_end = svg.find("/>", at);
    if (line_end == std::string_view::npos) break;
    const std::string_view attrs = svg.substr(at, line_end - at);
    at = line_end + 2;
    if (svg.substr(at, text.size()) != text) continue;
    const std::size_t open_end = svg.find('>', at);
    const std::size_t close = svg.find("</text>", open_end);
    if (open_end == std::string_view::npos || close == std::string_view::npos) break;
    std::string label(svg.substr(open_end + 1, close - open_end - 1));
    if (attrs.find("y1=\"44\"") != std::string_view::npos && attrs.find("y2=\"278\"") != std::string_view::npos)
      out.x.push_back(std::move(label));
    else if (attrs.find("x1=\"96\"") != std::string_view::npos && attrs.find("x2=\"504\"") != std::string_view::npos)
      out.y.push_back(std::move(label));
  }
  return out;
}

// Written in powers of ten ("1.5e+05"), as opposed to plain decimals.
bool scientific(const std::string& label) { return label.find('e') != std::string::npos; }

// The faults of one axis's tick labels: a label repeated, or plain and
// scientific labels side by side ("0" belongs to both).
std::string tick_faults(const std::vector<std::string>& labels) {
  std::string faults;
  std::set<std::string> seen;
  bool plain = false, powers = false;
  for (const std::string& l : labels) {
    if (!seen.insert(l).second) faults += " \"" + l + "\" repeats;";
    if (l != "0") (scientific(l) ? powers : plain) = true;
  }
  if (plain && powers) faults += " plain and scientific labels mix;";
  return faults;
}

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
  ASSERT_FALSE(keys.empty());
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

namespace {

// Inputs of a form with every plain number multiplied by a factor between
// 0.1 and 10, even on a log scale, from the generator (mt19937's output is
// the same on every platform, unlike the library's distributions).
vd::CapabilityForm scaled_inputs(vd::CapabilityForm form, std::mt19937& gen) {
  for (vd::InputField& f : form.inputs) {
    const double u = static_cast<double>(gen()) / 4294967296.0;
    if (f.value.empty()) continue;
    char* end = nullptr;
    const double v = std::strtod(f.value.c_str(), &end);
    if (end != f.value.c_str() + f.value.size() || !std::isfinite(v)) continue;
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", v * std::pow(10.0, 2.0 * u - 1.0));
    f.value = text;
  }
  return form;
}

// What is wrong with the axes of one figure: tick labels that repeat or mix
// notations on an axis, and an axis title drawn over a tick label.
std::string axis_faults(std::string_view svg) {
  std::string faults;
  const AxisTicks ticks = tick_labels(svg);
  if (std::string f = tick_faults(ticks.x); !f.empty()) faults += " x axis:" + f;
  if (std::string f = tick_faults(ticks.y); !f.empty()) faults += " y axis:" + f;
  if (ticks.x.empty() && ticks.y.empty()) return faults;
  // Titles are the texts of class vop-l; tick labels those listed above.
  std::vector<std::string> contents;
  with_text_ids(svg, contents);
  const std::vector<TextBox> boxes = measure_texts(svg);
  if (boxes.size() != contents.size()) return faults + " texts not measured;";
  std::vector<std::size_t> titles, tick_boxes;
  std::size_t at = 0;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    at = svg.find("<text", at);
    const std::string_view open = svg.substr(at, svg.find('>', at) - at);
    if (open.find("class=\"vop-l\"") != std::string_view::npos) titles.push_back(i);
    if (open.find("class=\"vop-t\"") != std::string_view::npos) tick_boxes.push_back(i);
    ++at;
  }
  constexpr double kClearance = 4.0;
  // Tick labels keep the same clearance from each other (less the 0.05 by
  // which a position written with one decimal may move).
  for (std::size_t i = 0; i < tick_boxes.size(); ++i)
    for (std::size_t j = i + 1; j < tick_boxes.size(); ++j) {
      const TextBox& a = boxes[tick_boxes[i]];
      const TextBox& b = boxes[tick_boxes[j]];
      const double c = kClearance - 0.1;
      if (a.x1 + c > b.x0 && b.x1 + c > a.x0 && a.y1 + c > b.y0 && b.y1 + c > a.y0)
        faults += " the tick labels " + describe(a) + " and " + describe(b) + " come within 4;";
    }
  for (std::size_t t : titles)
    for (std::size_t k : tick_boxes) {
      const TextBox& a = boxes[t];
      const TextBox& b = boxes[k];
      if (a.x1 + kClearance > b.x0 && b.x1 + kClearance > a.x0 && a.y1 + kClearance > b.y0 && b.y1 + kClearance > a.y0)
        faults += " the title " + describe(a) + " comes within 4 of " + describe(b) + ";";
    }
  return faults;
}

}  // namespace

// Every chart axis says something: its tick labels are distinct, written in
// one notation, clear of each other, and no axis title lies over them. Checked on every figure of
// every worked example, of the same examples with their numbers scaled at
// random (seeded, so every run draws the same figures), and of a few inputs
// that users typed.
TEST(FigureTextLayout, AxesSaySomething) {
  constexpr int kScaledRuns = 8;
  const tf::InstalledModel& model = tf::INSTALLED_MODELS[0];
  const vd::ModelData& data = vd::model_data(0);
  load_figure_fonts();
  std::vector<std::string> keys;
  for (const auto& entry : data.caps) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  std::vector<vd::CapabilityForm> forms;
  std::mt19937 gen(20261213u);
  for (const std::string& key : keys) {
    auto form = vd::data::load_capability(key);
    ASSERT_TRUE(form) << key;
    forms.push_back(*form);
    for (int run = 0; run < kScaledRuns; ++run) forms.push_back(scaled_inputs(*form, gen));
  }
  // Inputs typed by users: each form's numbers by symbol.
  struct Typed {
    const char* key;
    std::vector<std::pair<const char*, const char*>> values;  // symbol, value with its unit as the form shows it
  };
  const Typed typed[] = {
      {"bernoulli_horizontal", {{"P1", "101.325"}, {"rho", "1.2"}, {"v1", "2"}, {"v2", "5"}}},
      // Pressures of nine digits that differ in the last two: written relative to an offset.
      {"bernoulli_horizontal", {{"P1", "123456"}, {"rho", "1.2"}, {"v1", "2"}, {"v2", "5"}}},
      {"hydrostatic_gauge_pressure", {{"h", "0.1"}}},
      {"absolute_pressure_depth", {{"h", "0.1"}}},
      {"stagnation_pressure_air", {{"P", "101.325"}, {"M", "0.1"}}},
      // Densities from 22,332.5 to 156,327.5: the labels "1.2e+05" and "1.4e+05" would stand 1.9 apart.
      {"thermal_diffusivity", {{"rho", "89330"}}},
      // Effectiveness 1 and 0.8 at every N past a few dozen, equal there
      // within rounding: drawn as a constant, not as an axis of that rounding.
      {"effectiveness_phase_change", {{"N", "200"}}},
      {"effectiveness_parallel_flow", {{"N", "150"}, {"Cr", "0.25"}}},
  };
  for (const Typed& t : typed) {
    auto form = vd::data::load_capability(t.key);
    ASSERT_TRUE(form) << t.key;
    for (const auto& [symbol, value] : t.values) {
      bool found = false;
      for (vd::InputField& f : form->inputs)
        if (f.symbol == symbol) {
          f.value = value;
          found = true;
        }
      ASSERT_TRUE(found) << t.key << " has no input " << symbol;
    }
    forms.push_back(*form);
  }
  std::size_t figures = 0, faulty = 0;
  for (const vd::CapabilityForm& form : forms) {
    vd::ComputeOutput out = vd::compute::compute(model, form);
    if (!out.view.solved) continue;
    // The engine's figure documents as the desktop receives them (not
    // rasterised: the renderer measures their texts below).
    vo::Fallible<vo::Json> list = vo::json_parse(vo::figures_json(model.engine_pack(), out.request));
    ASSERT_TRUE(list && list->is_array()) << out.request;
    for (const vo::Json& fig : list->items()) {
      const vo::Json* slug = fig.find("slug");
      const vo::Json* svg = fig.find("svg");
      ASSERT_TRUE(slug && svg && slug->is_string() && svg->is_string()) << out.request;
      ++figures;
      const std::string faults = axis_faults(svg->text());
      if (faults.empty()) continue;
      ++faulty;
      ADD_FAILURE() << slug->text() << " for " << out.request << ":" << faults;
    }
  }
  std::printf("%zu figures, %zu with faulty axes\n", figures, faulty);
  // Most scaled examples still solve and draw.
  EXPECT_GE(figures, keys.size() * (kScaledRuns + 1));
}
