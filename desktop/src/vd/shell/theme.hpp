// The application's look: the compiled-in DejaVu fonts registered with the
// GUI toolkit (page text, bold headings, monospace, and the serif faces of
// formulas), the two ten-colour palettes, the light and dark visuals, and a
// text measurer that lets the formula layout use the toolkit's fonts.
#pragma once

#include <cstdint>
#include <memory>

#include "vd/shell/math.hpp"

struct ImFont;
struct ImVec2;
struct ImGuiStyle;

namespace vd {

struct Rgb {
  std::uint8_t r, g, b;
};

struct Palette {
  Rgb background, panel, card, border, ink, muted, accent, good, bad, inset;
};

const Palette& palette(bool dark);

// The "Compute" button, the same in both themes: white bold text on the
// fill (at rest, under the pointer, pressed), each at least 4.5 : 1.
inline constexpr Rgb kComputeText{255, 255, 255};
inline constexpr Rgb kComputeFill{203, 30, 92};
inline constexpr Rgb kComputeHovered{214, 46, 106};
inline constexpr Rgb kComputePressed{179, 24, 79};

// Packs an opaque colour as the toolkit's 32-bit colour (red in the low byte).
std::uint32_t pack_rgb(Rgb c, std::uint8_t alpha = 255);

// The selection fill: every channel of the accent (alpha included) times the
// factor, plus 0.5, truncated and clamped.
std::uint32_t selection_fill(Rgb accent, float factor);

// Text sizes, the same in both themes.
inline constexpr float kHeadingSize = 22.0f;
inline constexpr float kBodySize = 14.5f;
inline constexpr float kButtonSize = 14.0f;
inline constexpr float kSmallSize = 12.0f;
inline constexpr float kMonoSize = 14.0f;
inline constexpr float kSectionSize = 11.5f;
inline constexpr float kListSize = 13.5f;   // the model browser's rows
inline constexpr float kTitleSize = 15.0f;  // topic card and figure titles
// Interactive widgets (buttons, text boxes, selectors) are at least this
// high.
inline constexpr float kInteractiveHeight = 26.0f;

// Frame padding with `x` left and right and at least `y` above and below,
// raised so that a frame around the current font is kInteractiveHeight high.
ImVec2 frame_padding(float x, float y);

// The fonts registered by install_fonts, each baked at the size it is drawn.
struct Fonts {
  ImFont* body = nullptr;
  ImFont* small = nullptr;
  ImFont* heading = nullptr;
  ImFont* bold = nullptr;  // body size
  ImFont* italic = nullptr;  // Sans Oblique at the body size
  ImFont* section = nullptr;
  ImFont* list = nullptr;   // kListSize
  ImFont* title = nullptr;  // bold, kTitleSize
  ImFont* mono = nullptr;
  // Formula families, baked at the headline and condition sizes.
  ImFont* math[3][2] = {};  // [Math, MathIt, MathBf][large, small]
};

// Registers the six fonts and the families with the current GUI context's
// atlas (replacing its fonts) and builds the atlas.
void install_fonts();
const Fonts& fonts();

// Puts the theme's colours, radii and spacing into the current style.
void apply_theme(bool dark);
void apply_text_styles(ImGuiStyle& style);

// A bold label at 11.5 points in the colour.
void section_heading(std::uint32_t color, const char* text);

// Measures text with the installed fonts; needs install_fonts first.
class ImGuiMathText final : public MathText {
 public:
  std::shared_ptr<const TextRun> layout(std::string_view text, MathFamily family, float size,
                                        std::uint32_t color) override;
};

}  // namespace vd
