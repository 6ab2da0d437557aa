// The frame update and the surfaces around the page: top bar, About window,
// search panel with the model browser, and the centred page column.
#include "vd/shell/app_frame.hpp"

#include <SDL_scancode.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>

#include "vd/shell/app_names.hpp"
#include "vd/shell/labels.hpp"
#include "vd/shell/one_line_paste.hpp"
#include "vd/shell/probe.hpp"
#include <imgui.h>
#include <imgui_stdlib.h>
#include "tf/model.hpp"
#include "vd/shell/toolkit_state.hpp"
#include "vo/core/strings.hpp"
#include "vo/core/text.hpp"

namespace vd {
namespace {

// Bookkeeping held from begin_card to end_card: where the card starts on screen, its width, the
// splitter that lets the background go under content whose height is known only at the end, and
// the edges to put back afterwards.
struct CardState {
  ImVec2 start;
  float width;
  std::unique_ptr<ImDrawListSplitter> splitter;
  RightEdges outer;  // the window's edges outside the card
};
// A stack of open cards, so that cards can nest; each begin_card pushes and each end_card pops the
// last, so calls must pair up in order.
std::vector<CardState> g_cards;

// Repeat is on, so a held Enter reports a press on every repeat and not only on the first frame.
bool enter_pressed() {
  return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), true) ||
         ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), true);
}

// Hides this frame's Enter presses from the widgets: the toolkit (1.86) has
// no key ownership, so the keys' down-durations read as "not down" until the
// frame is drawn and are then put back, so that holding the keys still
// repeats.
class HiddenEnter {
 public:
  HiddenEnter() = default;
  HiddenEnter(const HiddenEnter&) = delete;
  HiddenEnter& operator=(const HiddenEnter&) = delete;
  // Stores the io so the destructor knows there is something to restore; a key index outside
  // KeysDownDuration is skipped here and again in the destructor, and -1 is the duration that
  // reads as "not down".
  void hide(ImGuiIO& io) {
    io_ = &io;
    for (int i = 0; i < 2; ++i) {
      key_[i] = ImGui::GetKeyIndex(i == 0 ? ImGuiKey_Enter : ImGuiKey_KeyPadEnter);
      if (key_[i] < 0 || key_[i] >= IM_ARRAYSIZE(io.KeysDownDuration)) continue;
      saved_[i] = io.KeysDownDuration[key_[i]];
      io.KeysDownDuration[key_[i]] = -1.0f;
    }
  }
  // Does nothing when hide was never called, so a HiddenEnter that is only declared has no effect.
  ~HiddenEnter() {
    if (!io_) return;
    for (int i = 0; i < 2; ++i)
      if (key_[i] >= 0 && key_[i] < IM_ARRAYSIZE(io_->KeysDownDuration)) io_->KeysDownDuration[key_[i]] = saved_[i];
  }

 private:
  ImGuiIO* io_ = nullptr;
  // -1 marks a key that was never looked up, which the destructor's range check skips.
  int key_[2] = {-1, -1};
  float saved_[2] = {-1.0f, -1.0f};
};

// The toolkit windows of the panels, in the order the keyboard visits them.
constexpr const char* kPanelWindows[] = {"##top", "##side", "##central"};

// Puts the keyboard focus into the panel `move` steps away from the one
// that has it: the question box of the top bar, the search box of the
// search panel, or on the page the control that had it last (else the
// page's first one).
void move_between_panels(App& app, int move) {
  constexpr int n = static_cast<int>(std::size(kPanelWindows));
  const Panel now = focused_panel();
  // From no panel, a forward move of 1 lands on the first panel (0) and a backward move of 1 on
  // the last (3 - 1 = 2); from a panel the move is added to its index.
  int to;
  if (now == Panel::None)
    to = move > 0 ? move - 1 : n + move;
  else
    to = static_cast<int>(now) + move;
  // Wraps in both directions: from the page (2) with +1, 3 becomes 0 (top); a raw -2 becomes ((-2
  // % 3) + 3) % 3 = 1 (side).
  to = ((to % n) + n) % n;
  leave_text_box();
  switch (static_cast<Panel>(to)) {
    case Panel::Top: app.focus_question = true; break;
    case Panel::Side: app.focus_search = true; break;
    default: enter_tab_order(); break;
  }
}

}  // namespace

// The panel is the index of the focused window's name in kPanelWindows, so the order of the Panel
// values must match that array; any other window, such as About, gives None.
Panel focused_panel() {
  const char* name = focused_window_name();
  if (!name) return Panel::None;
  for (std::size_t i = 0; i < std::size(kPanelWindows); ++i)
    if (std::strcmp(name, kPanelWindows[i]) == 0) return static_cast<Panel>(i);
  return Panel::None;
}

const char* panel_name(Panel panel) {
  switch (panel) {
    case Panel::Top: return "top";
    case Panel::Side: return "side";
    case Panel::Page: return "page";
    case Panel::None: break;
  }
  return "none";
}

// Ctrl+Tab (without Alt) or F6 (without Ctrl or Alt) count as panel keys, and Shift reverses the
// direction. Moves add up in app.move_panel until update applies them, so two presses before a
// frame move two panels. True means the event was used up.
bool take_panel_key(App& app, const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keysym& k = event.key.keysym;
  const bool ctrl = (k.mod & KMOD_CTRL) != 0, alt = (k.mod & KMOD_ALT) != 0;
  const bool panel_key = (k.scancode == SDL_SCANCODE_TAB && ctrl && !alt) ||
                         (k.scancode == SDL_SCANCODE_F6 && !ctrl && !alt);
  if (!panel_key) return false;
  app.move_panel += (k.mod & KMOD_SHIFT) ? -1 : 1;
  return true;
}

const char* busy_glyph() {
  static const char* const frames[] = {"◐", "◓", "◑", "◒"};
  // Six glyph changes a second through the four frames; at 1.0 s, 6 % 4 = 2 picks the third glyph.
  return frames[static_cast<int>(ImGui::GetTime() * 6.0) % 4];
}

unsigned im_color(Rgb c, float alpha) {
  // Alpha is rounded to the nearest step of 0–255: 0.22 gives 56.6, so 56; 0.10 gives 26.
  return IM_COL32(c.r, c.g, c.b, static_cast<int>(alpha * 255.0f + 0.5f));
}

// While the search box has the focus, the keyboard's selection is marked (nothing when it is past
// the end of the list); otherwise the hit that matches the open capability page is marked, so the
// list shows where the user is.
std::optional<std::size_t> highlighted_hit(App& app, const std::vector<SearchHit>& hits, bool box_focused) {
  if (box_focused) {
    if (app.selected_hit < hits.size()) return app.selected_hit;
    return std::nullopt;
  }
  const CapabilityPage* page = capability_page(app);
  if (!page || !page->model) return std::nullopt;
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (hits[i].model == page->model->id && hits[i].key == page->key) return i;
  return std::nullopt;
}

// The column is the width minus 14, capped at 1180, and is centred by the margin: an available
// width of 1000 gives width 986 and margin 7, and 2000 gives 1180 and 410.
Column page_column(float available) {
  const float w = std::min(available - 14.0f, 1180.0f);
  return Column{w, std::max((available - w) / 2.0f, 0.0f)};
}

// The scroll is unchanged when the span is already in view; a span above the view goes to its top;
// otherwise its bottom meets the view's bottom, but never past its top. With scroll 0 and view
// 100, a span from 150 to 180 gives 80, and one from 150 to 400 gives 150.
float scroll_to_show(float scroll, float view, float top, float bottom) {
  if (top >= scroll && bottom <= scroll + view) return scroll;
  if (top < scroll) return top;
  return std::min(bottom - view, top);
}

void begin_card(const char* id, const Palette&, float width) {
  ImGui::PushID(id);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  auto splitter = std::make_unique<ImDrawListSplitter>();
  // Content goes to channel 1 so that end_card can draw the background on channel 0, under the
  // content, once the height is known.
  splitter->Split(dl, 2);
  splitter->SetCurrentChannel(dl, 1);
  // A width of zero or less fills the space that is left.
  const float w = width > 0.0f ? width : ImGui::GetContentRegionAvail().x;
  const ImVec2 start = ImGui::GetCursorScreenPos();
  g_cards.push_back(CardState{start, w, std::move(splitter), right_edges()});
  // A 16-point inset on each side, which is why the wrap and item widths below are w - 32.
  ImGui::SetCursorScreenPos(ImVec2(start.x + 16.0f, start.y + 16.0f));
  ImGui::BeginGroup();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w - 32.0f);
  ImGui::PushItemWidth(w - 32.0f);
  // Limit the content region so that right-aligned and full-width items
  // stay inside the card.
  set_right_edges(start.x + w - 16.0f);
}

// The bottom is the content's bottom plus the same 16-point inset. The returned bottom is in
// screen coordinates, and callers use it to place what follows.
float end_card() {
  ImGui::PopItemWidth();
  ImGui::PopTextWrapPos();
  ImGui::EndGroup();
  CardState st = std::move(g_cards.back());
  g_cards.pop_back();
  const float bottom = ImGui::GetItemRectMax().y + 16.0f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  st.splitter->SetCurrentChannel(dl, 0);
  // Dark or light is judged from the window background's red part, so the card matches the theme
  // in force without being told it.
  const bool dark = ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x < 0.5f;
  const Palette& pal = palette(dark);
  const ImVec2 mn = st.start, mx(st.start.x + st.width, bottom);
  dl->AddRectFilled(mn, mx, im_color(pal.card), 10.0f);
  dl->AddRect(mn, mx, im_color(pal.border), 10.0f, 0, 1.0f);
  st.splitter->Merge(dl);
  ImGui::SetCursorScreenPos(st.start);
  // Reserves the whole card's size from its top-left, so the layout goes on below the card and not
  // below its inset content.
  ImGui::Dummy(ImVec2(st.width, bottom - st.start.y));
  set_right_edges(st.outer);
  // Leaves a 10-point gap under the card in all, taking off the item spacing that the toolkit adds
  // by itself.
  ImGui::Dummy(ImVec2(0.0f, 10.0f - ImGui::GetStyle().ItemSpacing.y));
  ImGui::PopID();
  return bottom;
}

void draw_top_bar(App& app, GuiContext& ctx, const Palette& pal) {
  const Fonts& f = fonts();
  // The brand.
  ImGui::PushFont(f.heading);
  // Scales the heading font down to 19 points for the brand; the scale is put back to 1 before the
  // font is popped.
  ImGui::SetWindowFontScale(19.0f / kHeadingSize);
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.accent));
  // A zero colour makes the button's background transparent, so only the accent-coloured text
  // shows.
  ImGui::PushStyleColor(ImGuiCol_Button, 0u);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  const bool brand = ImGui::Button("Velmor");
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(2);
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  probe::item("brand");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Home");
  if (brand) go_home(app);
  // Kept so that Shift+Tab from the question box can send the focus back to the brand.
  const unsigned brand_id = last_item_id();
  ImGui::SameLine(0.0f, 10.0f);
  const float W = ImGui::GetContentRegionAvail().x;
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, frame_padding(8.0f, 5.0f));
  // The box takes the width less 190 (at least 160), and then 70 less for the Ask button: W = 800
  // gives 540, and W = 300 gives 90.
  ImGui::SetNextItemWidth(std::max(W - 190.0f, 160.0f) - 70.0f);
  // Tab leaves the box for the next control (Shift+Tab for the brand)
  // rather than cycling through the bar's only text box.
  bool tab = false;
  // The lambda captures nothing, so it converts to the callback pointer; the Tab flag reaches it
  // through UserData, and every frame the box is active the callback also passes the data to
  // take_late_paste.
  const auto on_tab = [](ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion) *static_cast<bool*>(data->UserData) = true;
    if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways) take_late_paste(data);
    return 0;
  };
  // A focus request is used up once it is given, so the box takes the focus on one frame only.
  if (app.focus_question) {
    ImGui::SetKeyboardFocusHere();
    app.focus_question = false;
  }
  {
    // A question copied from a page keeps its words apart where its lines
    // broke.
    const OneLinePaste one_line("question");
    ImGui::InputTextWithHint("##question", kQuestionHint, &app.question,
                             ImGuiInputTextFlags_CallbackCompletion | ImGuiInputTextFlags_CallbackAlways, on_tab, &tab);
  }
  probe::item("question");
  ImGui::PopStyleVar();
  // An Enter that ends the editing counts as pressing Ask.
  const bool lost_with_enter = ImGui::IsItemDeactivated() && enter_pressed();
  // After a question the box keeps the text cursor: the next question, or
  // an edit of this one, is typed straight away.
  if (lost_with_enter) keep_text_box_after_enter();
  // Shift+Tab goes to the brand. Plain Tab goes to Ask when it can be pressed, or else to the
  // theme button, since a disabled button cannot take the focus.
  const bool tab_back = tab && ImGui::GetIO().KeyShift;
  const bool tab_on = tab && !tab_back;
  if (tab) leave_text_box();
  if (tab_back) focus_item(brand_id);
  ImGui::SameLine();
  const bool can_ask = !vo::is_blank(app.question);
  ImGui::BeginDisabled(!can_ask);
  const bool ask = ImGui::Button("Ask");
  ImGui::EndDisabled();
  if (tab_on && can_ask) focus_last_item();
  probe::item("ask");
  if (app.asking) {
    // The question is being read on a worker.
    ImGui::SameLine();
    ImGui::TextUnformatted(busy_glyph());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Reading the question");
  }
  if (ask || lost_with_enter) ask_question(app, ctx);
  // A click moves the focus to the button, so the box asks for it back, just as Enter keeps it.
  if (ask) app.focus_question = true;

  // Right-hand buttons: the theme switch, then "About" at the right edge.
  const char* theme_label = app.dark ? "☀ Light" : "☾ Dark";
  const ImGuiStyle& st = ImGui::GetStyle();
  const float about_w = ImGui::CalcTextSize("About").x + 2 * st.FramePadding.x;
  const float theme_w = ImGui::CalcTextSize(theme_label).x + 2 * st.FramePadding.x;
  const float right = ImGui::GetWindowContentRegionMax().x;
  // Each button's width is its text plus frame padding on both sides, so the theme button and
  // About end at the right content edge.
  ImGui::SameLine(right - about_w - st.ItemSpacing.x - theme_w);
  if (ImGui::Button(theme_label)) {
    const CapabilityPage* page = capability_page(app);
    // Records whether the page was busy when the theme changed.
    probe::theme_switched(page && page->busy);
    switch_theme(app, ctx);
    apply_theme(app.dark);
  }
  if (tab_on && !can_ask) focus_last_item();
  probe::item("theme");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Switch theme");
  ImGui::SameLine(right - about_w);
  if (ImGui::Button("About")) app.about_open = true;
  probe::item("about");
}

void draw_about_window(const Palette& pal) {
  const Fonts& f = fonts();
  ImGui::PushFont(f.heading);
  ImGui::SetWindowFontScale(24.0f / kHeadingSize);
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.accent));
  ImGui::TextUnformatted(app_title().c_str());
  ImGui::PopStyleColor();
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  ImGui::Text("Version %s", std::string(kAppVersion).c_str());
  const auto& index = model_index();
  // Capabilities are summed over all models and topics; with one model the line names its topics
  // and version, for example 12 capabilities in 3 topics, and with several it gives only the
  // counts.
  std::uint64_t caps = 0;
  for (const auto& m : index)
    for (const auto& t : m.topics) caps += t.caps.size();
  std::string size_line;
  if (index.size() == 1)
    size_line = group_digits(caps) + " capabilities in " + std::to_string(index[0].topics.size()) +
                " topics (model version " + index[0].version + ").";
  else
    size_line = std::to_string(index.size()) + " models, " + group_digits(caps) + " capabilities.";
  wrapped_text(size_line);
  ImGui::Dummy(ImVec2(0, 6));
  wrapped_text("Everything is computed on this computer. The app makes no network connection.");
  ImGui::Dummy(ImVec2(0, 6));
  ImGui::PushFont(f.small);
  wrapped_text(
      "Keyboard: Ctrl+K search · Enter compute · ↑ ↓ choose a search result · Esc clear the search · Tab next "
      "control (Shift+Tab back) · Ctrl+Tab or F6 next panel (with Shift back) · arrow keys move between controls · "
      "Space or Enter press the marked one · Esc close this window");
  ImGui::Dummy(ImVec2(0, 6));
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.muted));
  wrapped_text("Fonts: DejaVu (Bitstream Vera licence).");
  ImGui::PopStyleColor();
  ImGui::PopFont();
}

void draw_search_panel(App& app, GuiContext& ctx, const Palette& pal) {
  const Fonts& f = fonts();
  // Read before the box is drawn and without repeat, so a held Escape clears the search once.
  const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, frame_padding(8.0f, 5.0f));
  // -FLT_MIN stretches the box to the panel's right edge.
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (app.focus_search) {
    ImGui::SetKeyboardFocusHere();
    app.focus_search = false;
  }
  bool edited = false;
  {
    const OneLinePaste one_line("search");
    edited = ImGui::InputTextWithHint("##search", "Search this model  (Ctrl+K)", &app.search_text,
                                      ImGuiInputTextFlags_CallbackAlways, one_line_box_callback);
  }
  keep_up_down_keys();
  probe::item("search");
  ImGui::PopStyleVar();
  const bool focused = ImGui::IsItemActive();
  const bool deactivated = ImGui::IsItemDeactivated();
  // New text resets the selection to the first hit and drops an Enter still waiting, because that
  // Enter was meant for the old text.
  if (edited) {
    app.selected_hit = 0;
    app.search.open_when_found = false;
  }
  // The hits come from a worker: typing never waits for a search. Until
  // those of the box's text arrive, the list shows the last ones found.
  const bool current = refresh_search(app, ctx);
  // A copy, so that Escape can empty the list shown this frame without changing the hits the
  // worker delivered.
  std::vector<SearchHit> hits = app.search.hits;
  // A box that has just been deactivated is counted too, so the Escape that ends the editing still
  // clears the search on that frame.
  if (focused || deactivated) {
    // Keeps the selection within 0 to size - 1; with no hits, Down does nothing.
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow)) && app.selected_hit + 1 < hits.size())
      app.selected_hit += 1;
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow)) && app.selected_hit > 0) app.selected_hit -= 1;
    if (escape) {
      app.search_text.clear();
      hits.clear();
    }
  }
  // Enter opens the chosen hit of the box's text, once its hits are there.
  if (deactivated && enter_pressed() && !vo::is_blank(app.search_text)) app.search.open_when_found = true;
  // Enter only marks the request, and the hit opens on the first frame whose hits belong to the
  // box's text. For example, typing a word and pressing Enter before the worker answers opens its
  // selected hit when the results arrive. If there are none, the request is dropped.
  if (app.search.open_when_found && current) {
    app.search.open_when_found = false;
    if (app.selected_hit < hits.size()) {
      const SearchHit h = hits[app.selected_hit];
      open_capability(app, ctx, h.model, h.key, true);
    }
  }
  ImGui::Dummy(ImVec2(0, 6.0f - ImGui::GetStyle().ItemSpacing.y));
  ImGui::BeginChild("##results", ImVec2(0, 0), false);
  // Text of spaces alone shows the model browser rather than results.
  if (!vo::trim_ascii(app.search_text).empty()) {
    if (hits.empty()) {
      ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.muted));
      // Empty hits mean nothing was found once the search is current, and still searching before
      // that.
      wrapped_text(current ? "Nothing matches. Try fewer or shorter words." : "Searching…");
      ImGui::PopStyleColor();
    } else {
      std::optional<SearchHit> clicked;
      const bool dark = app.dark;
      // The toolkit blends straight alpha: the accent at 0.22 (dark) or
      // 0.10 (light) opacity.
      const unsigned sel = im_color(pal.accent, dark ? 0.22f : 0.10f);
      const std::optional<std::size_t> marked = highlighted_hit(app, hits, focused);
      // Each row draws its text on channel 1, then the highlight on channel 0 under it, then an
      // invisible button over the whole row that takes the click; PushID(i) keeps the "hit" ids
      // apart.
      for (std::size_t i = 0; i < hits.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const ImVec2 start = ImGui::GetCursorScreenPos();
        const float w = ImGui::GetContentRegionAvail().x;
        ImDrawList* dl = ImGui::GetWindowDrawList();
        ImDrawListSplitter split;
        split.Split(dl, 2);
        split.SetCurrentChannel(dl, 1);
        ImGui::SetCursorScreenPos(ImVec2(start.x + 8.0f, start.y + 5.0f));
        ImGui::BeginGroup();
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w - 16.0f);
        ImGui::TextUnformatted(hits[i].name.c_str());
        ImGui::PushFont(f.small);
        ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.muted));
        ImGui::TextUnformatted((hits[i].model_display + " · " + hits[i].topic).c_str());
        ImGui::PopStyleColor();
        ImGui::PopFont();
        ImGui::PopTextWrapPos();
        ImGui::EndGroup();
        const float bottom = ImGui::GetItemRectMax().y + 5.0f;
        split.SetCurrentChannel(dl, 0);
        if (marked == i) dl->AddRectFilled(start, ImVec2(start.x + w, bottom), sel, 6.0f);
        split.Merge(dl);
        ImGui::SetCursorScreenPos(start);
        if (ImGui::InvisibleButton("hit", ImVec2(w, bottom - start.y))) clicked = hits[i];
        if (probe::enabled()) probe::item(("hit-" + hits[i].key).c_str());
        if (marked == i) probe::text("highlighted-hit", hits[i].key);
        if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        // The keyboard's selection is kept in view while it moves.
        if (focused && i == app.selected_hit && hits.size() > 1 && !ImGui::IsItemVisible())
          ImGui::SetScrollHereY(0.5f);
        ImGui::PopID();
      }
      // The clicked hit is a copy, so opening it after the loop does not rely on the list it came
      // from.
      if (clicked) open_capability(app, ctx, clicked->model, clicked->key, true);
    }
  } else {
    // The reveal request is taken and cleared, so the browser opens its topic and scrolls to it on
    // this frame only.
    std::optional<CapRef> reveal = std::move(app.reveal);
    app.reveal.reset();
    std::optional<CapRef> open_cap;
    if (CapabilityPage* p = capability_page(app)) open_cap = CapRef{std::string(p->model->id), p->key};
    std::optional<CapRef> cap_request;
    std::optional<std::string> model_request;
    for (const auto& entry : model_index()) {
      bool installed = false;
      // Only installed models are listed; the index can hold others.
      for (const auto& m : tf::INSTALLED_MODELS) installed = installed || m.id == entry.id;
      if (!installed) continue;
      std::size_t count = 0;
      for (const auto& t : entry.topics) count += t.caps.size();
      ImGui::PushFont(f.small);
      if (link("Overview · " + std::to_string(count) + " capabilities", im_color(pal.accent)))
        model_request = entry.id;
      ImGui::PopFont();
      for (const auto& topic : entry.topics) {
        bool reveal_here = false;
        // A topic that holds the capability to reveal is forced open for this frame.
        if (reveal && reveal->first == entry.id)
          for (const auto& c : topic.caps) reveal_here = reveal_here || c.key == reveal->second;
        if (reveal_here) ImGui::SetNextItemOpen(true);
        ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.muted));
        ImGui::PushStyleColor(ImGuiCol_Header, 0u);
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, im_color(pal.border));
        ImGui::PushStyleColor(ImGuiCol_HeaderActive, im_color(pal.border));
        ImGui::PushFont(f.list);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, frame_padding(ImGui::GetStyle().FramePadding.x, 0.0f));
        // The "##" part adds the model id to the header's id, so that topics with the same name in
        // two models stay apart.
        const bool open = ImGui::CollapsingHeader((topic.name + "##" + entry.id).c_str());
        ImGui::PopStyleVar();
        ImGui::PopStyleColor(4);
        if (open) {
          for (const auto& c : topic.caps) {
            const bool selected = open_cap && open_cap->first == entry.id && open_cap->second == c.key;
            ImGui::PushID(c.key.c_str());
            if (fitted_selectable(c.title, selected)) cap_request = CapRef{entry.id, c.key};
            // Scrolls to the selected row only on the frame of a reveal request.
            if (selected && reveal) ImGui::SetScrollHereY(0.5f);
            ImGui::PopID();
          }
        }
        ImGui::PopFont();
      }
    }
    if (cap_request) {
      open_capability(app, ctx, cap_request->first, cap_request->second, true);
      // A click in the browser leaves no reveal pending, since the clicked row is already in view.
      app.reveal.reset();
    }
    if (model_request) open_model_page(app, *model_request);
  }
  ImGui::EndChild();
}

void draw_model_overview(App& app, GuiContext& ctx, const Palette& pal, std::string_view model) {
  const IndexModel* entry = find_index_model(model);
  // An unknown model draws nothing.
  if (!entry) return;
  const Fonts& f = fonts();
  std::size_t count = 0;
  for (const auto& t : entry->topics) count += t.caps.size();
  begin_card("header", pal);
  std::string field = entry->field;
  // The cast to unsigned char keeps bytes above 127 away from toupper's negative inputs.
  for (auto& ch : field) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  ImGui::PushFont(f.section);
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.muted));
  ImGui::TextUnformatted(field.c_str());
  ImGui::PopStyleColor();
  ImGui::PopFont();
  ImGui::PushFont(f.heading);
  ImGui::SetWindowFontScale(26.0f / kHeadingSize);
  ImGui::TextUnformatted(entry->display.c_str());
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.muted));
  wrapped_text(entry->summary);
  ImGui::PopStyleColor();
  ImGui::PushFont(f.small);
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.accent));
  ImGui::Text("%zu capabilities in %zu topics · version %s", count, entry->topics.size(), entry->version.c_str());
  ImGui::PopStyleColor();
  ImGui::PopFont();
  end_card();

  const float avail = ImGui::GetContentRegionAvail().x;
  // One column per 360 points, from 1 to 3, and 1 when the width is NaN. An available width of 800
  // gives 2 columns of (800 - spacing) / 2 each.
  int n = std::isnan(avail) ? 1 : static_cast<int>(std::floor(avail / 360.0f));
  n = std::clamp(n, 1, 3);
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float col_w = (avail - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
  std::optional<std::string> clicked;
  // Every card of a row starts at the same height; the next row begins below the row's tallest
  // card, so cards of unequal height do not overlap.
  for (std::size_t row = 0; row < entry->topics.size(); row += static_cast<std::size_t>(n)) {
    float row_bottom = ImGui::GetCursorScreenPos().y;
    const ImVec2 row_start = ImGui::GetCursorScreenPos();
    for (int c = 0; c < n && row + static_cast<std::size_t>(c) < entry->topics.size(); ++c) {
      const std::size_t t = row + static_cast<std::size_t>(c);
      const IndexTopic& topic = entry->topics[t];
      const ImVec2 card_start(row_start.x + static_cast<float>(c) * (col_w + spacing), row_start.y);
      ImGui::SetCursorScreenPos(card_start);
      ImGui::PushID(static_cast<int>(t));
      ImGui::BeginGroup();
      begin_card("topic", pal, col_w);
      ImGui::PushFont(f.title);
      wrapped_text(topic.name);
      ImGui::PopFont();
      ImGui::Dummy(ImVec2(0, 2.0f - ImGui::GetStyle().ItemSpacing.y));
      for (const auto& cap : topic.caps) {
        ImGui::PushID(cap.key.c_str());
        // A name too long for the card ends in "…" inside it.
        if (fitted_link(cap.title, im_color(pal.accent))) clicked = cap.key;
        if (probe::enabled()) probe::item(("overview-link-" + std::to_string(t)).c_str());
        ImGui::PopID();
      }
      const float card_bottom = end_card();
      if (probe::enabled())
        probe::area(("overview-card-" + std::to_string(t)).c_str(), card_start.x, card_start.y, card_start.x + col_w,
                    card_bottom);
      ImGui::EndGroup();
      ImGui::PopID();
      // After EndGroup the item rectangle is the whole group, card and gap together.
      row_bottom = std::max(row_bottom, ImGui::GetItemRectMax().y);
    }
    ImGui::SetCursorScreenPos(ImVec2(row_start.x, row_bottom));
    ImGui::Dummy(ImVec2(0, 6.0f - ImGui::GetStyle().ItemSpacing.y));
  }
  // The capability opens after the whole grid is drawn.
  if (clicked) open_capability(app, ctx, model, *clicked, true);
}

void update(App& app, GuiContext& ctx) {
  drain_messages(app, ctx);
  const Palette& pal = palette(app.dark);
  ImGuiIO& io = ImGui::GetIO();
  // A raw scancode with repeat off: holding Ctrl+K asks for the search focus once.
  if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_K, false)) app.focus_search = true;
  if (app.about_open && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) app.about_open = false;
  // Panel moves are applied before any window is drawn, so the focus requests they set take effect
  // in this frame's drawing.
  if (app.move_panel != 0) {
    move_between_panels(app, app.move_panel);
    app.move_panel = 0;
  }
  // A control that shows the keyboard focus marker takes Enter itself.
  const bool any_focus = item_active() || io.WantTextInput || keyboard_marker_shown() || text_box_pending();
  HiddenEnter hidden;
  // Ctrl+Enter computes on any page; plain Enter only on a capability page and only when no
  // control takes it.
  if (io.KeyCtrl && enter_pressed()) {
    // Ctrl+Enter is taken here: the widgets drawn below (an input box that
    // would start a compute of its own on Enter, the control under the
    // focus marker that Enter would press) do not see it.
    hidden.hide(io);
    drop_keyboard_press();
    start_compute(app, ctx);
  } else if (capability_page(app) && !any_focus && enter_pressed()) {
    start_compute(app, ctx);
  }

  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus;
  // Top panel.
  // As high as its tallest item, the 19-point brand button, with 9 points
  // above and below.
  const float top_h = std::max(20.0f, 19.0f + 2.0f * ImGui::GetStyle().FramePadding.y + 18.0f);
  ImGui::SetNextWindowPos(vp->WorkPos);
  ImGui::SetNextWindowSize(ImVec2(vp->WorkSize.x, top_h));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, im_color(pal.panel));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14.0f, 9.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::Begin("##top", nullptr, fixed | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar);
  draw_top_bar(app, ctx, pal);
  ImGui::End();
  ImGui::PopStyleVar(2);

  // Left side panel.
  float& side_w = app.side_width;
  // The side width is held between 250 and 560, and to 100 less than the work area; the window can
  // be resized, so its width is read back after drawing and kept for the next frame.
  side_w = std::clamp(side_w, 250.0f, std::min(560.0f, vp->WorkSize.x - 100.0f));
  ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x, vp->WorkPos.y + top_h));
  ImGui::SetNextWindowSize(ImVec2(side_w, vp->WorkSize.y - top_h));
  ImGui::SetNextWindowSizeConstraints(ImVec2(250.0f, 0.0f), ImVec2(560.0f, FLT_MAX));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12.0f, 12.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::Begin("##side", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                      ImGuiWindowFlags_NoScrollbar);
  draw_search_panel(app, ctx, pal);
  side_w = ImGui::GetWindowWidth();
  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();

  // Central panel.
  ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + side_w, vp->WorkPos.y + top_h));
  ImGui::SetNextWindowSize(ImVec2(vp->WorkSize.x - side_w, vp->WorkSize.y - top_h));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, im_color(pal.background));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20.0f, 14.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("##central", nullptr, fixed | ImGuiWindowFlags_NoResize);
  // The central window's own edges, put back once the page column is done.
  const RightEdges central = right_edges();
  if (probe::enabled()) probe::text("central-scroll", std::to_string(static_cast<long>(ImGui::GetScrollY())));
  if (take_scroll_to_top(app, ImGui::GetScrollY())) ImGui::SetScrollY(0.0f);
  const Column col = page_column(ImGui::GetContentRegionAvail().x);
  // The margin indents the column so that it is centred in the panel.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + col.margin);
  ImGui::BeginGroup();
  // Right-aligned and full-width items on the page end at the column's edge.
  set_right_edges(ImGui::GetCursorScreenPos().x + col.width);
  // Tab goes through every control of the page in reading order.
  begin_tab_order();
  draw_page(app, ctx, pal, col.width);
  end_tab_order();
  // The answer's card takes the request when it is drawn; a page without
  // one lets it go.
  app.answer_reveal.now = false;
  set_right_edges(central);
  ImGui::EndGroup();
  ImGui::End();
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor();

  // About window.
  if (app.about_open) {
    // The pivot of 0.5 centres the window on the middle of the work area, and a height of 0 lets
    // it fit its content.
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + vp->WorkSize.x / 2, vp->WorkPos.y + vp->WorkSize.y / 2),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(420.0f, 0.0f));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, im_color(pal.card));
    bool open = true;
    const std::string title = "About " + app_title();
    ImGui::Begin(title.c_str(), &open,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    draw_about_window(pal);
    ImGui::End();
    ImGui::PopStyleColor();
    // The close button clears `open`, which closes the window from the next frame on.
    app.about_open = open;
  }
}

}  // namespace vd
