// Rasterising a figure's SVG text to straight-alpha RGBA with librsvg and
// cairo, using a private font configuration that holds only the fonts
// compiled into the program (handed to fontconfig through sealed memory
// files, so no font file is ever read from disk).

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cairo.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <string>

#include "vd/bridge/assets.hpp"
#include "vd/bridge/compute.hpp"

namespace vd {

namespace {

// The largest width or height in pixels a figure is given, whatever its document size and scale;
// with it a figure's buffer stays at most 4096 × 4096 × 4 bytes (64 MiB), and both sizes fit the
// int that cairo takes.
constexpr std::uint32_t kPixelLimit = 4096;

// Generic families resolve to the embedded fonts; any family that is absent
// falls back to DejaVu Sans.
constexpr const char* kFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
)";

// A sealed in-memory file holding `bytes`; -1 on failure. The descriptor
// stays open for the life of the process.
int memory_file(const char* name, std::string_view bytes) {
  // MFD_CLOEXEC keeps the descriptor out of any child process; MFD_ALLOW_SEALING is needed for the
  // seals added once the bytes are in.
  int fd = memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped; a failed or
  // zero-byte write closes the descriptor and gives -1.
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  // The seals fix the file's size and contents, and F_SEAL_SEAL stops any later change to the
  // seals.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  return fd;
}

// FIGURE_FONTS: the renderer's font configuration, made current once.
bool load_figure_fonts() {
  FcConfig* config = FcConfigCreate();
  if (!config) return false;
  const std::pair<const char*, std::string_view> fonts[] = {{"DejaVuSans.ttf", font_dejavu_sans()},
                                                             {"DejaVuSans-Bold.ttf", font_dejavu_sans_bold()},
                                                             {"DejaVuSansMono.ttf", font_dejavu_sans_mono()}};
  for (const auto& [name, bytes] : fonts) {
    int fd = memory_file(name, bytes);
    // A font whose memory file could not be made is left out, and the other fonts still load.
    if (fd < 0) continue;
    // fontconfig is handed the descriptor's path under /proc/self/fd, so it reads the font from
    // the memory file; this is why the descriptor must stay open.
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
  }
  // The alias rules are parsed after the fonts are added; FcFalse makes fontconfig stay quiet
  // about faults in them.
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRules), FcFalse);
  FcConfigSetCurrent(config);
  return true;
}

void ensure_figure_fonts() {
  static std::once_flag once;
  // call_once runs the load a single time even when several threads render at once; the result is
  // not kept, so a failed load is not tried again.
  std::call_once(once, [] { load_figure_fonts(); });
}

// Document units times scale, rounded up, as a pixel count kept in [1, kPixelLimit]: 300.2 units
// at scale 1.5 give ceil(450.3) = 451; NaN, zero or a negative value gives 1; 5000 units at scale
// 1 give 4096.
std::uint32_t pixel_size(double units, float scale) {
  double v = std::ceil(units * static_cast<double>(scale));
  std::uint32_t n;
  if (!(v > 0.0)) n = 0;  // negative values and NaN
  else if (v >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) n = std::numeric_limits<std::uint32_t>::max();
  else n = static_cast<std::uint32_t>(v);
  if (n > kPixelLimit) n = kPixelLimit;
  return n == 0 ? 1 : n;
}

std::uint8_t unpremultiply(std::uint8_t c, std::uint8_t a) {
  // Divides a premultiplied channel by alpha taken as a fraction, then rounds to nearest: c 64
  // with a 128 gives 64 / 0.502 + 0.5 = 128. A channel larger than its alpha would exceed 255 and
  // is clamped there. Callers never pass a = 0.
  double v = static_cast<double>(c) / (static_cast<double>(a) / 255.0) + 0.5;
  if (v < 0.0) v = 0.0;
  if (v > 255.0) v = 255.0;
  return static_cast<std::uint8_t>(v);
}

}  // namespace

namespace compute {

std::optional<FigureImage> render_svg(std::string_view svg, bool dark, float scale) {
  if (svg.empty()) return std::nullopt;
  // The size rewrite comes before the colour swaps, which only replace literal texts, so the
  // renderer reads the clamped numbers.
  std::string text = rewrite_svg(svg);
  text = dark ? darken_svg(std::move(text)) : light_theme_svg(std::move(text));
  ensure_figure_fonts();

  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  rsvg_handle_set_dpi(handle, 96.0);
  double doc_w = 0.0, doc_h = 0.0;
  // When the document's width and height cannot be turned into pixels, the viewBox's width and
  // height are used instead; pixel_size turns a size that is still zero into one pixel.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &doc_w, &doc_h)) {
    gboolean has_w = FALSE, has_h = FALSE, has_vb = FALSE;
    RsvgLength w, h;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(handle, &has_w, &w, &has_h, &h, &has_vb, &vb);
    if (has_vb) {
      doc_w = vb.width;
      doc_h = vb.height;
    }
  }
  const std::uint32_t width = pixel_size(doc_w, scale);
  const std::uint32_t height = pixel_size(doc_h, scale);

  // A failed allocation comes back as an error surface rather than null, and that surface must
  // still be destroyed.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(surface);
  // The scale maps one document unit to scale pixels while the viewport stays in document units,
  // so the document fills the surface; anything past kPixelLimit pixels falls outside and is cut
  // off.
  cairo_scale(cr, scale, scale);
  RsvgRectangle viewport{0.0, 0.0, doc_w, doc_h};
  gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Flushing finishes pending drawing before the pixel data is read directly.
  cairo_surface_flush(surface);

  FigureImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so each row starts at y times the stride rather than at y × width × 4.
  const int stride = cairo_image_surface_get_stride(surface);
  for (std::uint32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
    for (std::uint32_t x = 0; x < width; ++x) {
      // An ARGB32 pixel is one native-endian 32-bit word with alpha in the top byte and
      // premultiplied colour below it, so these shifts read the channels the same way on any byte
      // order.
      std::uint32_t px = row[x];
      auto a = static_cast<std::uint8_t>(px >> 24);
      auto r = static_cast<std::uint8_t>(px >> 16);
      auto g = static_cast<std::uint8_t>(px >> 8);
      auto b = static_cast<std::uint8_t>(px);
      // A fully transparent pixel gets zero colour, and a fully opaque one needs no division.
      if (a == 0) r = g = b = 0;
      else if (a != 255) {
        r = unpremultiply(r, a);
        g = unpremultiply(g, a);
        b = unpremultiply(b, a);
      }
      out[4 * x] = r;
      out[4 * x + 1] = g;
      out[4 * x + 2] = b;
      out[4 * x + 3] = a;
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace compute

// The same conversion as the pixel loop of render_svg, one pixel at a time: (100, 50, 0, 200)
// gives (128, 64, 0, 200).
std::array<std::uint8_t, 4> straight_alpha_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (a == 0) return {0, 0, 0, 0};
  if (a == 255) return {r, g, b, a};
  return {unpremultiply(r, a), unpremultiply(g, a), unpremultiply(b, a), a};
}

}  // namespace vd
