// Computes and figures as the desktop runs them: one capability form turned
// into the engine's JSON solve request and the answer read back into what
// the page shows; the figures of a solved compute asked from the engine and
// rasterised from SVG to RGBA for the light or the dark theme.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vd/bridge/data.hpp"
#include "vo/engine/pack.hpp"
#include "vo/engine/outcome.hpp"

namespace tf {
struct InstalledModel;
}

namespace vd {

// A compute request is the page's form, copied whole.
using ComputeRequest = CapabilityForm;

struct ResultRow {
  std::string name;
  std::string meaning;
  std::string display_value;
  std::string copy_value;
  std::string unit;
};

struct ResultView {
  vo::Outcome outcome = vo::Outcome::InternalError;
  std::string message;
  std::vector<ResultRow> rows;
  std::string headline;
  std::vector<std::string> assumptions;
  std::optional<std::string> explanation;
  double elapsed_ms = 0.0;
  bool solved = false;
  // Computed from the worked example's inputs and target, not from values
  // of the user's or of a question: the page says whose answer it is.
  bool worked_example = false;
};

struct ComputeOutput {
  ResultView view;
  std::string request;  // the JSON request text given to the engine
};

// x with two decimals, trailing zeros and then a trailing point removed;
// "0" for an empty result or a lone "-".
std::string format_trimmed_number(double x);

// One rasterised figure: width x height straight-alpha RGBA pixels, rows top
// to bottom. Immutable once made.
struct FigureImage {
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct RenderedFigure {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;  // as the engine wrote it
  std::shared_ptr<const FigureImage> image;  // none when rasterising failed
};

// The pieces of a compute, exposed for tests and the self-test.
// The compact request text {"key","inputs","target"} of a form and the
// explanation context of its inputs.
struct BuiltRequest {
  std::string text;
  vo::Json context_inputs;  // symbol -> {"value", "unit"}
};
BuiltRequest build_request(const ComputeRequest& request);

// The view of an engine answer text for this request; `data` may be null.
ResultView read_answer(std::string_view answer_text, const ComputeRequest& request, const vo::Json& context_inputs,
                       const CapData* cap, const Explain* explain);

// Attribute rewrite of an SVG text: far path data clipped, oversized numbers
// capped.
std::string rewrite_svg(std::string_view svg);
// One attribute value with its number tokens clamped.
std::string clamp_svg_numbers(std::string_view value);
// Appends one clamped number token to `out` (an empty token appends nothing).
void clamp_svg_number(std::string_view token, std::string& out);
// The path rule of a "d" attribute value.
std::string rewrite_svg_path(std::string_view value);
// The dark theme's three lighter greys swapped in.
std::string darken_svg(std::string text);
// The light theme's darker text colours swapped in: figure text stands out
// at least 4.5 : 1 on the light theme's cards.
std::string light_theme_svg(std::string text);
// One premultiplied pixel in straight alpha.
std::array<std::uint8_t, 4> straight_alpha_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// A figure caption of a worked example's answer: what it says of "your"
// inputs, or of inputs "as you entered them", it says of the worked
// example's.
std::string worked_example_caption(std::string_view caption);

// When the engine refused a temperature input whose unit is a temperature
// written another way ("80 C", "80 deg F", "80 Celsius"; its message names
// the input), the sentence that names the spellings of temperature units
// the unit reader takes; else empty.
std::string temperature_spellings_note(const ComputeRequest& request, std::string_view message);

namespace compute {

// Solves the form on the calling thread and reads the answer back. Never
// fails: engine failures come back as an outcome and a message.
ComputeOutput compute(const tf::InstalledModel& model, const ComputeRequest& request);

// The figures of the request that compute() just solved on this thread,
// rasterised for the theme at the scale. Never fails.
std::vector<RenderedFigure> figures(const vo::Pack& (*engine_pack)(), std::string_view request, bool dark, float scale);

// The figures of an engine figures text (a JSON array), rasterised.
std::vector<RenderedFigure> read_figures(std::string_view figures_text, bool dark, float scale);

// Rasterises one SVG document; nothing for an empty text or one the renderer
// rejects.
std::optional<FigureImage> render_svg(std::string_view svg, bool dark, float scale);

}  // namespace compute

}  // namespace vd
