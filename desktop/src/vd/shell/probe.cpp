/*
 * Collects the facts of each frame and writes them as text lines to a file, but only while the
 * test-state variable names that file. During a frame, drawing code calls item, text and area,
 * which append lines to g_items, and theme_switched and texture_made raise running counters. After
 * the frame is shown, frame_shown turns the App and these records into the state text through
 * describe, then empties g_items for the next frame. The file is rewritten only when that text
 * differs from what was last written, through a temporary file renamed over it. Every entry point
 * returns at once when not enabled.
 */
#include "vd/shell/probe.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>
#include "tf/model.hpp"
#include "vd/shell/app.hpp"
#include "vd/shell/app_frame.hpp"
#include "vd/shell/toolkit_state.hpp"

namespace vd::probe {
namespace {

// The variable is read once, on the first call. An unset value and an empty value both mean
// disabled, and later changes to the environment are not seen.
const char* state_path() {
  static const char* path = [] {
    const char* p = std::getenv("VELMOR_TEST_STATE");
    return p && *p ? p : nullptr;
  }();
  return path;
}

// Lines recorded during the current frame, cleared after each describe. The counters below run for
// the whole process.
std::vector<std::string> g_items;
std::uint64_t g_frames = 0;
std::size_t g_textures = 0, g_altered = 0;
std::size_t g_switches = 0, g_switches_busy = 0;
// The last text that reached the file, compared against so that an unchanged frame writes nothing.
std::string g_written;

// Rounds to a whole number with no decimals, so 12.6 gives "13" and 12.4 gives "12".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// Builds the state text in a fixed order: page facts first, then App-wide facts and counters, and
// last the lines recorded during this frame.
std::string describe(App& app) {
  std::string s;
  auto line = [&](const std::string& text) { s += text + "\n"; };
  if (const CapabilityPage* page = capability_page(app)) {
    line("page capability " + std::string(page->model ? page->model->id : std::string_view()) + "/" + page->key);
    line(std::string("busy ") + (page->busy ? "1" : "0"));
    if (page->result) {
      line("result " + std::string(vo::outcome_text(page->result->outcome)));
      line("heading " + result_heading(*page->result));
      if (!page->result->solved) line("message " + page->result->message);
      for (const ResultRow& r : page->result->rows)
        line("row " + r.name + " = " + r.display_value + (r.unit.empty() ? "" : " " + r.unit));
      for (const ResultRow& r : page->result->rows) line("copy " + r.name + " " + r.copy_value);
    }
    line("figures " + std::to_string(page->figures.size()));
    // Which answer's figures are shown (a digest of their drawings, which
    // do not depend on the theme), and the theme they were drawn for.
    std::uint64_t digest = 14695981039346656037ull;
    // Each byte of every figure's svg is folded into one running 64-bit value (xor, then
    // multiply), in figure order, so reordering the same figures also changes the digest.
    for (const ShownFigure& f : page->figures)
      for (const char c : f.figure.svg) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    line("figures-drawing " + std::to_string(digest));
    for (const ShownFigure& f : page->figures) line("caption " + f.figure.caption);
    line(std::string("figures-theme ") + (page->figures_dark ? "dark" : "light"));
    for (const InputField& in : page->form.inputs) line("input " + in.symbol + " " + in.value);
    for (const InputField& in : page->form.inputs)
      if (in.has_unit()) line("unit " + in.symbol + " " + in.unit);
  } else if (const auto* m = std::get_if<ModelPage>(&app.page)) {
    line("page model " + m->model);
  } else {
    line("page home");
  }
  line(std::string("theme ") + (app.dark ? "dark" : "light"));
  line(std::string("asking ") + (app.asking ? "1" : "0"));
  line("questions " + std::to_string(app.questions));
  line("generation " + std::to_string(app.generation));
  line(std::string("about ") + (app.about_open ? "1" : "0"));
  line("frames " + std::to_string(g_frames));
  line(std::string("panel ") + panel_name(focused_panel()));
  if (app.reading) line("reading " + std::string(app.reading->hit.model) + "/" + app.reading->hit.key);
  if (app.ask_failure) line("failure " + app.ask_failure->message);
  line("question " + app.question);
  if (!app.search_text.empty()) {
    line("search " + app.search_text);
    // The hits listed, once they are of the box's text.
    if (app.search.query == app.search_text) {
      std::string hits = "hits";
      for (const SearchHit& h : app.search.hits) hits += " " + std::string(h.model) + "/" + h.key;
      line(hits);
    }
  }
  line("textures " + std::to_string(g_textures) + " altered " + std::to_string(g_altered));
  line("theme-switches " + std::to_string(g_switches) + " while-computing " + std::to_string(g_switches_busy));
  for (const std::string& item : g_items) line(item);
  return s;
}

}  // namespace

bool enabled() { return state_path() != nullptr; }

unsigned compute_delay_ms() {
  static const unsigned ms = [] {
    const char* v = std::getenv("VELMOR_TEST_COMPUTE_DELAY_MS");
    if (!enabled() || !v) return 0u;
    const long n = std::strtol(v, nullptr, 10);
    // Values outside 1 to 10000, text strtol cannot parse (it gives 0) and a disabled probe all
    // give 0. The result is computed once and kept.
    return n > 0 && n <= 10000 ? static_cast<unsigned>(n) : 0u;
  }();
  return ms;
}

void item(const char* name) {
  if (!enabled()) return;
  const ImVec2 mn = ImGui::GetItemRectMin(), mx = ImGui::GetItemRectMax();
  // Width and height come from the item's corners, e.g. min (10, 20) and max (110, 44) give "10 20
  // 100 24".
  g_items.push_back(std::string("item ") + name + " " + number(mn.x) + " " + number(mn.y) + " " +
                    number(mx.x - mn.x) + " " + number(mx.y - mn.y) + (ImGui::IsItemActive() ? " active" : "") +
                    (ImGui::IsItemFocused() && keyboard_marker_shown() ? " focused" : ""));
  // Adds a selection line only when last_box_selection has one to give.
  if (const std::optional<TextSelection> s = last_box_selection())
    g_items.push_back(std::string("selection ") + name + " " + std::to_string(s->from) + " " + std::to_string(s->to) +
                      " " + std::to_string(s->length));
}

void text(const char* name, const std::string& text) {
  if (!enabled()) return;
  g_items.push_back(std::string("text ") + name + " " + text);
}

void area(const char* name, float x0, float y0, float x1, float y1) {
  if (!enabled()) return;
  g_items.push_back(std::string("area ") + name + " " + number(x0) + " " + number(y0) + " " + number(x1 - x0) + " " +
                    number(y1 - y0));
}

void theme_switched(bool computing) {
  if (!enabled()) return;
  g_switches += 1;
  if (computing) g_switches_busy += 1;
}

void texture_made(bool unchanged) {
  if (!enabled()) return;
  g_textures += 1;
  if (!unchanged) g_altered += 1;
}

void frame_shown(App& app) {
  if (!enabled()) return;
  g_frames += 1;
  std::string state = describe(app);
  // Cleared before the comparison, so lines recorded in an unchanged frame are dropped as well.
  g_items.clear();
  if (state == g_written) return;
  const std::string path = state_path(), tmp = path + ".tmp";
  if (std::FILE* f = std::fopen(tmp.c_str(), "w")) {
    const bool ok = std::fwrite(state.data(), 1, state.size(), f) == state.size();
    // g_written changes only when write, close and rename all succeed, so a failed attempt is
    // tried again on the next frame.
    if (std::fclose(f) == 0 && ok && std::rename(tmp.c_str(), path.c_str()) == 0) g_written = std::move(state);
  }
}

}  // namespace vd::probe
