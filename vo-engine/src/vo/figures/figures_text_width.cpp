// Text widths from the fonts' advance widths, and labels cut to a room.
#include "vo/figures/figures_text_width.hpp"

#include "vo/core/text.hpp"

namespace vo {

double char_advance(char32_t c, FontFace face) {
  for (const FontWidthRange& r : font_width_ranges()) {
    if (c < r.first) break;
    if (c > r.last) continue;
    const std::uint16_t* widths = face == FontFace::Sans ? r.sans : face == FontFace::SansBold ? r.bold : r.mono;
    return widths[c - r.first];
  }
  return FONT_UNITS_PER_EM;
}

double text_width(std::string_view text, FontFace face, double size) {
  double units = 0.0;
  for (std::size_t i = 0; i < text.size();) units += char_advance(utf8_next(text, i), face);
  return units * size / FONT_UNITS_PER_EM;
}

std::string fit_text(std::string_view text, FontFace face, double size, double room) {
  if (text_width(text, face, size) <= room) return std::string(text);
  const std::string_view ellipsis = "\u2026";
  const double scale = size / FONT_UNITS_PER_EM;
  const double budget = room - text_width(ellipsis, face, size);
  // The longest start that leaves room for the ellipsis, at least one
  // character.
  std::size_t end = 0;
  double used = 0.0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i;
    used += char_advance(utf8_next(text, next), face) * scale;
    if (used > budget && end > 0) break;
    end = next;
    i = next;
  }
  const std::string_view piece = text.substr(0, end);
  // White space at the end of the piece goes, but never its first character.
  std::string_view kept = trim_unicode_space_end(piece);
  if (kept.empty() && !piece.empty()) kept = piece.substr(0, utf8_char_size(piece, 0));
  return std::string(kept) + std::string(ellipsis);
}

}  // namespace vo
