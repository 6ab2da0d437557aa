// Files compiled into the program: the DejaVu fonts of the pages, the
// formulas and the figures, and the model index document.
#pragma once

#include <string_view>

namespace vd {

std::string_view font_dejavu_sans();         // Sans Book
std::string_view font_dejavu_sans_bold();    // Sans Bold
std::string_view font_dejavu_sans_mono();    // Sans Mono Book
std::string_view font_dejavu_sans_oblique(); // Sans Oblique
std::string_view font_dejavu_serif();        // Serif Book
std::string_view font_dejavu_serif_italic(); // Serif Italic
std::string_view font_dejavu_serif_bold();   // Serif Bold

}  // namespace vd
