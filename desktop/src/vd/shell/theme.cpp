/*
 * Defines the dark and light palettes, builds the toolkit's font atlas, and sets its style colours
 * and spacing; it also lays out math text runs with those fonts. install_fonts needs a toolkit
 * context and must run before fonts() or ImGuiMathText::layout read g_fonts. Each later call
 * clears the atlas and replaces every pointer in g_fonts. apply_theme starts from the toolkit's
 * built-in dark or light style, overrides colours from the chosen palette, and ends with
 * apply_text_styles.
 */
#include "vd/shell/theme.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "vd/bridge/assets.hpp"
#include <imgui.h>

namespace vd {
namespace {

// The ten colours fill Palette's fields in their declared order.
constexpr Palette kDark{{18, 17, 23},  {23, 22, 29},   {29, 28, 37},    {48, 46, 59},   {232, 230, 239},
                        {160, 157, 172}, {255, 92, 147}, {61, 214, 155}, {255, 138, 122}, {20, 19, 26}};
// The light theme's muted, accent and good are dark enough for text of
// normal size to stand out at least 4.5 : 1 (the WCAG ratio for normal
// text) on every background of the theme, the side panel's included, and
// the muted text of a hovered or selected row too.
constexpr Palette kLight{{245, 244, 248}, {238, 236, 243}, {255, 255, 255}, {224, 222, 232}, {29, 27, 38},
                         {96, 93, 108},   {203, 30, 92},   {16, 121, 82},   {180, 58, 42},   {250, 249, 252}};

// Pointers into the current atlas; install_fonts resets and refills them, and fonts() and layout
// read them.
Fonts g_fonts;

// Latin, Greek, punctuation, super- and subscripts, letterlike symbols,
// arrows, mathematical operators, technical symbols, shapes and angle
// brackets.
const ImWchar kRanges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x2000, 0x206F, 0x2070, 0x209F, 0x2100, 0x214F,
                           0x2190, 0x21FF, 0x2200, 0x22FF, 0x2300, 0x23FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0x27E8, 0x27EB,
                           0};

// The atlas does not own or free the font bytes, so they must outlive it; the const_cast is only
// there because the call takes a non-const pointer. kRanges limits which glyphs are baked.
ImFont* add_font(std::string_view data, float size, bool merge) {
  ImFontConfig cfg;
  cfg.FontDataOwnedByAtlas = false;
  cfg.MergeMode = merge;
  cfg.OversampleH = 2;
  cfg.OversampleV = 1;
  return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(const_cast<char*>(data.data()), static_cast<int>(data.size()),
                                                    size, &cfg, kRanges);
}

// A family: the first face, then each fallback merged in (the first face
// that has a glyph draws it).
ImFont* add_family(std::initializer_list<std::string_view> faces, float size) {
  // The first face becomes the returned font and each later face is merged into it, so the family
  // is one ImFont. An empty list returns null.
  ImFont* f = nullptr;
  bool first = true;
  for (auto face : faces) {
    ImFont* g = add_font(face, size, !first);
    if (first) f = g;
    first = false;
  }
  return f;
}

// Scales 0–255 channels to 0–1: 255 becomes 1.0, and 128 becomes about 0.502.
ImVec4 col(Rgb c, float a = 1.0f) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a); }

}  // namespace

const Palette& palette(bool dark) { return dark ? kDark : kLight; }

// Red in the low byte and alpha in the high byte: {255, 0, 0} with alpha 255 packs to 0xFF0000FF.
std::uint32_t pack_rgb(Rgb c, std::uint8_t alpha) {
  return static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
         (static_cast<std::uint32_t>(c.b) << 16) | (static_cast<std::uint32_t>(alpha) << 24);
}

// Each channel, alpha included, is multiplied by factor, rounded and clamped to 0–255. With factor
// 0.45, 255 becomes 115 (114.75 + 0.5, truncated) and 100 becomes 45.
std::uint32_t selection_fill(Rgb accent, float factor) {
  auto ch = [&](std::uint8_t v) {
    const float x = static_cast<float>(v) * factor + 0.5f;
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(x), 0, 255));
  };
  return ch(accent.r) | (ch(accent.g) << 8) | (ch(accent.b) << 16) | (ch(255) << 24);
}

void install_fonts() {
  ImGuiIO& io = ImGui::GetIO();
  // Clearing invalidates every font pointer from an earlier call, which is why g_fonts is reset
  // before it is refilled.
  io.Fonts->Clear();
  const auto sans = font_dejavu_sans(), bold = font_dejavu_sans_bold(), mono = font_dejavu_sans_mono();
  const auto oblique = font_dejavu_sans_oblique();
  const auto serif = font_dejavu_serif(), serif_it = font_dejavu_serif_italic(), serif_bf = font_dejavu_serif_bold();
  g_fonts = Fonts{};
  g_fonts.body = add_family({sans}, kBodySize);
  g_fonts.small = add_family({sans}, kSmallSize);
  g_fonts.heading = add_family({bold, sans}, kHeadingSize);
  g_fonts.bold = add_family({bold, sans}, kBodySize);
  g_fonts.italic = add_family({oblique, sans}, kBodySize);
  g_fonts.section = add_family({bold, sans}, kSectionSize);
  g_fonts.list = add_family({sans}, kListSize);
  g_fonts.title = add_family({bold, sans}, kTitleSize);
  g_fonts.mono = add_family({mono, sans}, kMonoSize);
  // Index 0 holds the 21-point math fonts and index 1 the 15.5-point ones; layout chooses between
  // them by size > 17.
  const float sizes[2] = {21.0f, 15.5f};
  for (int k = 0; k < 2; ++k) {
    // math[f] is upright serif for f = 0, italic for 1 and bold for 2, each falling back to serif
    // and then sans for missing glyphs.
    g_fonts.math[0][k] = add_family({serif, sans}, sizes[k]);
    g_fonts.math[1][k] = add_family({serif_it, serif, sans}, sizes[k]);
    g_fonts.math[2][k] = add_family({serif_bf, serif, sans}, sizes[k]);
  }
  io.Fonts->Build();
  io.FontDefault = g_fonts.body;
}

const Fonts& fonts() { return g_fonts; }

void apply_text_styles(ImGuiStyle& style) {
  style.ItemSpacing = ImVec2(8.0f, 7.0f);
  // Interactive widgets are body text plus the frame padding above and
  // below: 5 points each would make them 24.5 high, so the padding grows to
  // reach 26.
  style.FramePadding = ImVec2(10.0f, std::max(5.0f, (kInteractiveHeight - kBodySize) / 2.0f));
  style.FrameRounding = 6.0f;
  style.WindowRounding = 10.0f;
  style.ChildRounding = 10.0f;
  style.FrameBorderSize = 1.0f;
  style.WindowBorderSize = 1.0f;
  style.ChildBorderSize = 1.0f;
  style.PopupRounding = 6.0f;
  style.GrabRounding = 6.0f;
}

void apply_theme(bool dark) {
  const Palette& p = palette(dark);
  ImGuiStyle& style = ImGui::GetStyle();
  // The built-in style comes first; every colour not overridden below keeps its value.
  if (dark)
    ImGui::StyleColorsDark(&style);
  else
    ImGui::StyleColorsLight(&style);
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = col(p.ink);
  c[ImGuiCol_TextDisabled] = col(p.muted);
  c[ImGuiCol_WindowBg] = col(p.background);
  // Alpha 0 lets child regions show the window background.
  c[ImGuiCol_ChildBg] = col(p.card, 0.0f);
  c[ImGuiCol_PopupBg] = col(p.card);
  c[ImGuiCol_Border] = col(p.border);
  c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_FrameBg] = col(p.inset);
  c[ImGuiCol_FrameBgHovered] = col(p.panel);
  c[ImGuiCol_FrameBgActive] = col(p.panel);
  c[ImGuiCol_TitleBg] = col(p.panel);
  c[ImGuiCol_TitleBgActive] = col(p.panel);
  c[ImGuiCol_MenuBarBg] = col(p.panel);
  c[ImGuiCol_Button] = col(p.card);
  c[ImGuiCol_ButtonHovered] = col(p.panel);
  c[ImGuiCol_ButtonActive] = col(p.border);
  // The toolkit blends straight alpha, so selections take the accent at
  // 0.45 (dark) or 0.25 (light) opacity.
  c[ImGuiCol_Header] = col(p.accent, dark ? 0.45f : 0.25f);
  c[ImGuiCol_HeaderHovered] = col(p.panel);
  c[ImGuiCol_HeaderActive] = col(p.border);
  c[ImGuiCol_Separator] = col(p.border);
  c[ImGuiCol_TextSelectedBg] = col(p.accent, dark ? 0.45f : 0.25f);
  c[ImGuiCol_NavHighlight] = col(p.accent);
  c[ImGuiCol_CheckMark] = col(p.accent);
  c[ImGuiCol_ScrollbarBg] = col(p.panel, 0.0f);
  apply_text_styles(style);
}

// Raises the vertical padding so a widget in the current font reaches kInteractiveHeight: for a
// font 6 points smaller than that height, the minimum is 3.
ImVec2 frame_padding(float x, float y) {
  return ImVec2(x, std::max(y, (kInteractiveHeight - ImGui::GetFontSize()) / 2.0f));
}

// Pushes and pops in matching order, so the font and colour stacks are left as they were found.
void section_heading(std::uint32_t color, const char* text) {
  ImGui::PushFont(g_fonts.section);
  ImGui::PushStyleColor(ImGuiCol_Text, color);
  ImGui::TextUnformatted(text);
  ImGui::PopStyleColor();
  ImGui::PopFont();
}

// Prose always uses the body font; math families take the 21-point fonts above 17 and the
// 15.5-point ones otherwise. When that font is null it falls back to the atlas's first font. With
// no font or empty text, the width is 0 and the baseline is 0.93 × size.
std::shared_ptr<const TextRun> ImGuiMathText::layout(std::string_view text, MathFamily family, float size,
                                                     std::uint32_t color) {
  auto run = std::make_shared<TextRun>();
  run->text = std::string(text);
  run->family = family;
  run->size = size;
  run->color = color;
  ImFont* font = nullptr;
  if (family == MathFamily::Prose) {
    font = g_fonts.body;
  } else {
    const int f = family == MathFamily::Math ? 0 : family == MathFamily::MathIt ? 1 : 2;
    font = size > 17.0f ? g_fonts.math[f][0] : g_fonts.math[f][1];
  }
  if (!font) font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
  run->font = font;
  if (!font || text.empty()) {
    run->width = 0.0f;
    run->baseline = 0.93f * size;
    return run;
  }
  // FLT_MAX as the wrap width means no wrapping; the width is measured at the requested size.
  run->width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, run->text.data(), run->text.data() + run->text.size()).x;
  // Ascent is given at the font's built size, so it is scaled: a font built at 21 with ascent 19.5
  // drawn at 15.5 gives a baseline of about 14.4.
  run->baseline = font->Ascent * size / font->FontSize;
  return run;
}

}  // namespace vd
