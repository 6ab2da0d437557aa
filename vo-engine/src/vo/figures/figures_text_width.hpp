// Widths of figure texts as the desktop's renderer sets them in the embedded
// DejaVu faces, from the fonts' own advance widths, and the cut of a label
// to the room it has. Figures use these to keep labels clear of their
// neighbours and inside the figure.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vo {

// The faces of the figures' style sheet: plain texts (DejaVu Sans), texts of
// weight 600 (DejaVu Sans Bold) and the monospace texts (DejaVu Sans Mono).
enum class FontFace { Sans, SansBold, Mono };

// Advance widths in font units of the characters first..last of each face.
struct FontWidthRange {
  char32_t first;
  char32_t last;
  const std::uint16_t* sans;
  const std::uint16_t* bold;
  const std::uint16_t* mono;
};

// The generated table (figures_font_widths.cpp).
extern const double FONT_UNITS_PER_EM;
std::span<const FontWidthRange> font_width_ranges();

// The advance of one character in font units; one em for a character
// outside the table.
double char_advance(char32_t c, FontFace face);

// The width of a text set in the face at a font size (both in figure units):
// the sum of its characters' advances, without kerning (which only
// tightens DejaVu's pairs).
double text_width(std::string_view text, FontFace face, double size);

// The text unchanged when its width is at most `room`; otherwise its
// longest start (white space at its end removed) followed by "…" that fits,
// at least the first character and "…".
std::string fit_text(std::string_view text, FontFace face, double size, double room);

}  // namespace vo
