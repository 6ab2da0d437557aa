// One frame of the window: worker messages applied, the shortcuts, and the
// top bar, the search panel, the central page column and the About window
// drawn from the App.
#pragma once

#include <SDL_events.h>

#include "vd/shell/app.hpp"
#include "vd/shell/theme.hpp"

namespace vd {

void update(App& app, GuiContext& ctx);

// The panels the keyboard moves between, in their order, and the one that
// holds the keyboard focus (None: no panel, or the About window).
enum class Panel { Top, Side, Page, None };
Panel focused_panel();
const char* panel_name(Panel panel);

// The keys that move between the panels: Ctrl+Tab and F6 to the next one,
// with Shift to the previous one. Takes a key press of the window's event
// stream: true when it is one of them (then it is recorded in the App's
// `move_panel` and the toolkit must not see it, so that its own window
// switcher does not open).
bool take_panel_key(App& app, const SDL_Event& event);

// The surfaces (each draws inside the current toolkit window).
void draw_top_bar(App& app, GuiContext& ctx, const Palette& pal);
void draw_about_window(const Palette& pal);
void draw_search_panel(App& app, GuiContext& ctx, const Palette& pal);
void draw_page(App& app, GuiContext& ctx, const Palette& pal, float width);
void draw_model_overview(App& app, GuiContext& ctx, const Palette& pal, std::string_view model);
void draw_capability_page(App& app, GuiContext& ctx, const Palette& pal, float width);

// The row of the search hit list that is highlighted: while the search box
// holds the keyboard focus, the keyboard's selection (the hit Enter opens);
// otherwise the hit of the capability page shown, when it is listed, so that
// a hit opened earlier does not stay marked once a question, Home or the
// browser has shown another page.
std::optional<std::size_t> highlighted_hit(App& app, const std::vector<SearchHit>& hits, bool box_focused);

// The page column: width min(A - 14, 1180) and a left margin that centres it.
struct Column {
  float width;
  float margin;
};
Column page_column(float available);

// The vertical scroll offset that shows the span [top, bottom] (in the
// scroll area's content coordinates) in a view `view` high now scrolled to
// `scroll`: unchanged when the span is in view already, else the smallest
// move that shows its bottom without hiding its top.
float scroll_to_show(float scroll, float view, float top, float bottom);

// The busy indicator: a circle whose dark half turns a quarter six times a
// second.
const char* busy_glyph();

// Colours as the toolkit takes them.
unsigned im_color(Rgb c, float alpha = 1.0f);

// A card: filled with `card`, 1-point `border` outline, radius 10, 16 points
// inside; 10 points of space follow it.
// end_card gives the card's bottom edge (screen y).
void begin_card(const char* id, const Palette& pal, float width = 0.0f);
float end_card();

}  // namespace vd

namespace vd {
// The outcome heading of a result ("Answer", "A value is missing", ...).
std::string outcome_heading(vo::Outcome outcome);
// The result card's heading: "Worked example" for an answer computed from
// the worked example's values, so that it never passes for the answer to a
// question or to values of the user's; else the outcome heading.
std::string result_heading(const ResultView& result);
// The line under the heading of a worked example's answer.
inline constexpr std::string_view kWorkedExampleNote =
    "For the worked example's values above: change them and press Compute for your own answer.";
// "Computed in {}" timing: 2 decimals below 1 ms, 1 below 100 ms, else 0.
std::string timing_text(double ms);
// A value cut to its first 1500 characters and " …".
std::string shown_value(const std::string& v);
// The last line of the card of a question not read, over a capability
// page: the page is the one open before, not an answer to the question.
std::string failed_question_page_note(std::string_view title);
// "Your question: {}" with the question trimmed and cut like a long value.
std::string echoed_question(std::string_view question);
// The inputs card's instruction; it speaks of the worked example only while
// the inputs hold it.
std::string_view inputs_instruction(const CapabilityForm& form);
}  // namespace vd
