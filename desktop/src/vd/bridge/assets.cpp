#include "vd/bridge/assets.hpp"

#include <cstddef>
#include <cstdint>

#include "vd/bridge/data.hpp"

// Symbols of the assembler file that pulls the files in; a zero byte follows
// the counted bytes of each.
#define VD_ASSET(sym)                       \
  extern "C" const char sym[];              \
  extern "C" const std::uint64_t sym##_size;
VD_ASSET(vd_font_sans)
VD_ASSET(vd_font_sans_bold)
VD_ASSET(vd_font_sans_mono)
VD_ASSET(vd_font_sans_oblique)
VD_ASSET(vd_font_serif)
VD_ASSET(vd_font_serif_italic)
VD_ASSET(vd_font_serif_bold)
VD_ASSET(vd_model_index)
#undef VD_ASSET

namespace vd {

#define VD_VIEW(fn, sym) \
  std::string_view fn() { return {sym, static_cast<std::size_t>(sym##_size)}; }
VD_VIEW(font_dejavu_sans, vd_font_sans)
VD_VIEW(font_dejavu_sans_bold, vd_font_sans_bold)
VD_VIEW(font_dejavu_sans_mono, vd_font_sans_mono)
VD_VIEW(font_dejavu_sans_oblique, vd_font_sans_oblique)
VD_VIEW(font_dejavu_serif, vd_font_serif)
VD_VIEW(font_dejavu_serif_italic, vd_font_serif_italic)
VD_VIEW(font_dejavu_serif_bold, vd_font_serif_bold)
VD_VIEW(model_index_document, vd_model_index)
#undef VD_VIEW

}  // namespace vd
