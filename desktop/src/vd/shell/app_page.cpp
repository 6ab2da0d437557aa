// The page column's body: the question panels, the model overview, and the
// capability page (header with the typeset formula and its conditions, the
// inputs, the result, its meaning and the figures).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vd/shell/app_frame.hpp"
#include <imgui.h>
#include <imgui_stdlib.h>
#include "tf/model.hpp"
#include "vd/shell/labels.hpp"
#include "vd/shell/math_paint.hpp"
#include "vd/shell/probe.hpp"
#include "vd/shell/toolkit_state.hpp"
#include "vd/shell/unit_box.hpp"
#include "vo/core/text.hpp"

namespace vd {
namespace {

// True on the press of either Enter key and on each auto-repeat while one is held.
bool enter_pressed() {
  return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), true) ||
         ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), true);
}

// Draws the text in `color`, wrapped to the current right edge unless `wrap` is false; the push
// and pop must stay paired so later text keeps its colour.
void colored(unsigned color, const std::string& text, bool wrap = true) {
  ImGui::PushStyleColor(ImGuiCol_Text, color);
  if (wrap)
    wrapped_text(text);
  else
    ImGui::TextUnformatted(text.c_str());
  ImGui::PopStyleColor();
}

// Scales the font so its glyphs draw at `size` points, e.g. a 16-point font asked for 24 gets
// scale 1.5; the scale goes back to 1 before the pop so later text in the window is not scaled.
void sized(ImFont* font, float size, const std::string& text, std::optional<unsigned> color = std::nullopt) {
  ImGui::PushFont(font);
  ImGui::SetWindowFontScale(size / font->FontSize);
  if (color) ImGui::PushStyleColor(ImGuiCol_Text, *color);
  wrapped_text(text);
  if (color) ImGui::PopStyleColor();
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
}

// A link in the small style; one wider than a whole line ends in "…".
bool small_link(const std::string& text, unsigned color) {
  ImGui::PushFont(fonts().small);
  const bool clicked = fitted_link(text, color);
  ImGui::PopFont();
  return clicked;
}

// Places the next item on the same line when it fits, else on a new line.
void wrap_same_line(float next_width) {
  // The remaining width is read after SameLine, so it is what is left on the current line; the
  // caller measures `next_width` in the font the item is drawn in.
  ImGui::SameLine();
  if (ImGui::GetContentRegionAvail().x < next_width) ImGui::NewLine();
}

// "Your question: ..." in italics and the muted colour.
void your_question(const std::string& question, const Palette& pal) {
  // The probe receives the same echoed and cut text that is drawn, under "your-question".
  ImGui::PushFont(fonts().italic);
  const std::string echoed = echoed_question(question);
  colored(im_color(pal.muted), echoed);
  probe::text("your-question", echoed);
  ImGui::PopFont();
}

// below: the title of the capability page the card stands on, if any.
std::optional<CapRef> draw_ask_failure(const std::string& question, const AskFailure& failure,
                                       const std::string& below, const Palette& pal) {
  // The closest capability whose link was clicked this frame; the caller opens it and drops the
  // failure card.
  std::optional<CapRef> chosen;
  ImGui::PushFont(fonts().bold);
  ImGui::TextUnformatted("Not read");
  ImGui::PopFont();
  your_question(question, pal);
  colored(im_color(pal.bad), failure.message);
  if (!failure.closest.empty()) {
    ImGui::PushFont(fonts().small);
    colored(im_color(pal.muted), "Closest capabilities:", false);
    ImGui::PopFont();
    for (const auto& hit : failure.closest) {
      const std::string text = hit.name + " (" + hit.model_display + ")";
      ImGui::PushFont(fonts().small);
      // Measured in the small font, the font small_link draws in, so the line break matches the
      // drawn width.
      wrap_same_line(ImGui::CalcTextSize(text.c_str()).x);
      ImGui::PopFont();
      // The key makes each link's id unique, even when two hits share a name.
      ImGui::PushID(hit.key.c_str());
      if (small_link(text, im_color(pal.accent))) chosen = CapRef{std::string(hit.model), hit.key};
      if (probe::enabled()) probe::item(("closest-" + hit.key).c_str());
      ImGui::PopID();
    }
  }
  // The page under the card stays as it was; it must not pass for what
  // the question was read as.
  if (!below.empty()) {
    // `below` is empty when no capability page lies under the card, and then no note is drawn.
    const std::string line = failed_question_page_note(below);
    ImGui::PushFont(fonts().small);
    colored(im_color(pal.muted), line);
    ImGui::PopFont();
    probe::text("failure-below", line);
  }
  return chosen;
}

// own: the page shown is the reading's own hit, not one of its alternatives the user chose. Only
// then are the reading's message and read values shown, because they were read for that
// capability.
std::optional<CapRef> draw_question_panel(const CapabilityPage& page, const AskReading& reading, bool own,
                                          const std::string& question, const Palette& pal) {
  std::optional<CapRef> chosen;
  ImGui::PushFont(fonts().bold);
  ImGui::TextUnformatted("Read as:");
  ImGui::SameLine();
  colored(im_color(pal.accent), page.title, false);
  ImGui::PopFont();
  if (!own) {
    ImGui::SameLine();
    ImGui::PushFont(fonts().small);
    colored(im_color(pal.muted), "(your choice)", false);
    ImGui::PopFont();
  }
  your_question(question, pal);
  // A message of the reader is shown only when the reading did not answer the question by itself.
  if (own && !reading.answered && !reading.message.empty()) {
    colored(im_color(pal.bad), reading.message);
    probe::text("reading-message", reading.message);
  }
  if (own && !reading.inputs.empty()) {
    // Joins the read values as "name = value unit" with ", " between them, e.g. "v = 250 m/s, a =
    // 300 m/s".
    std::string line;
    for (std::size_t i = 0; i < reading.inputs.size(); ++i) {
      const auto& in = reading.inputs[i];
      if (i) line += ", ";
      line += in.name + " = " + in.value;
      if (!in.unit.empty()) line += " " + in.unit;
    }
    ImGui::PushFont(fonts().small);
    colored(im_color(pal.muted), "Read from the question: " + line + ".");
    ImGui::PopFont();
  }
  // The other readings offered: the reading's hit and its alternatives, leaving out the page
  // shown. When own is false, the reading's own hit is therefore among them.
  std::vector<const SearchHit*> others;
  const std::string page_model(page.model ? page.model->id : std::string_view());
  auto consider = [&](const SearchHit& h) {
    if (!(h.model == page_model && h.key == page.key)) others.push_back(&h);
  };
  consider(reading.hit);
  for (const auto& a : reading.alternatives) consider(a);
  if (!others.empty()) {
    ImGui::PushFont(fonts().small);
    colored(im_color(pal.muted), "Or read as:", false);
    ImGui::PopFont();
    for (const SearchHit* h : others) {
      // The model's display name is added only for a hit in another model than the page's.
      const std::string text = h->model == page_model ? h->name : h->name + " (" + h->model_display + ")";
      ImGui::PushFont(fonts().small);
      wrap_same_line(ImGui::CalcTextSize(text.c_str()).x);
      ImGui::PopFont();
      ImGui::PushID(h->key.c_str());
      if (small_link(text, im_color(pal.accent))) chosen = CapRef{std::string(h->model), h->key};
      if (probe::enabled()) probe::item(("other-reading-" + h->key).c_str());
      ImGui::PopID();
    }
  }
  return chosen;
}

// The model's display name from the index, or its id when the index has no entry, then the topic
// and the title. The formula box, purpose and conditions follow only when the page has capability
// data.
void draw_capability_header(const CapabilityPage& page, const Palette& pal) {
  const Fonts& f = fonts();
  const std::string model_id(page.model ? page.model->id : std::string_view());
  const IndexModel* entry = find_index_model(model_id);
  sized(f.section, 11.5f, (entry ? entry->display : model_id) + " · " + page.topic, im_color(pal.muted));
  sized(f.heading, 24.0f, page.title);
  const CapData* cap = page.cap_data;
  if (!cap) return;
  if (!cap->eq.empty() || cap->math) {
    // ItemSpacing.y is added after the Dummy anyway, so the gap totals 4 points.
    ImGui::Dummy(ImVec2(0, 4.0f - ImGui::GetStyle().ItemSpacing.y));
    // The formula box: inset fill, border outline, 14 x 10 inside.
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    // The formula goes into channel 1 first so its height is known; the box drawn afterwards into
    // channel 0 lies beneath it once the channels are merged.
    ImDrawListSplitter split;
    split.Split(dl, 2);
    split.SetCurrentChannel(dl, 1);
    ImGui::SetCursorScreenPos(ImVec2(start.x + 14.0f, start.y + 10.0f));
    ImGui::BeginGroup();
    ImGui::PushItemWidth(w - 28.0f);
    // An empty item of the inner width makes the group at least that wide, so the box does not
    // shrink to a short formula.
    ImGui::Dummy(ImVec2(w - 28.0f, 0.0f));
    // The right edge is moved to the box's inner edge so the formula wraps inside the box, and set
    // back from the saved work edge afterwards.
    const RightEdges saved = right_edges();
    set_right_edges(start.x + w - 14.0f);
    show_formula(*cap, page.formulas, im_color(pal.ink));
    set_right_edges(saved.work);
    ImGui::PopItemWidth();
    ImGui::EndGroup();
    const float bottom = ImGui::GetItemRectMax().y + 10.0f;
    split.SetCurrentChannel(dl, 0);
    dl->AddRectFilled(start, ImVec2(start.x + w, bottom), im_color(pal.inset), 8.0f);
    dl->AddRect(start, ImVec2(start.x + w, bottom), im_color(pal.border), 8.0f, 0, 1.0f);
    split.Merge(dl);
    // Back to the box's top, then an item of the box's full size, so the layout continues below
    // the box.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(w, bottom - start.y));
  }
  if (!cap->purpose.empty()) {
    ImGui::Dummy(ImVec2(0, 4.0f - ImGui::GetStyle().ItemSpacing.y));
    wrapped_text(cap->purpose);
  }
  if (!cap->conditions.empty()) {
    ImGui::Dummy(ImVec2(0, 4.0f - ImGui::GetStyle().ItemSpacing.y));
    section_heading(im_color(pal.muted), "Holds when");
    for (std::size_t i = 0; i < cap->conditions.size(); ++i) {
      const auto& trees = page.formulas.conditions;
      // A condition without a parsed tree, or beyond the list of trees, passes null;
      // show_condition_formula also receives the condition's text.
      const MathNode* tree = i < trees.size() && trees[i] ? &*trees[i] : nullptr;
      // Conditions are told apart by their index, so two equal condition texts keep separate ids.
      ImGui::PushID(static_cast<int>(i));
      show_condition_formula(im_color(pal.ink), im_color(pal.accent), tree, cap->conditions[i]);
      ImGui::PopID();
    }
  }
}

void draw_choice_popup(const std::vector<std::string>& choices, bool required, std::string& value) {
  // For an optional field, the default entry is marked while the value is empty and clears it when
  // chosen; the value is assigned only when it changes.
  if (!required && ImGui::Selectable("— default —", value.empty()) && !value.empty()) value.clear();
  for (const auto& c : choices)
    if (ImGui::Selectable(c.c_str(), value == c) && value != c) value = c;
}

// unit_w: the width of the form's unit boxes (unit_box_width); the unit box
// and the 8 points before it take unit_w + 12 of the row, the last 4 of them
// left free at its end.
void draw_input_widget(InputField& in, std::size_t index, const std::optional<std::string>& focus, bool& compute,
                       float unit_w) {
  // U is the unit column (box plus gaps), 0 without a unit box; V is what remains, at least 60.
  // E.g. 300 points free with unit_w 50: U = 62 and V = 230.
  const float U = in.has_unit() ? unit_w + 12.0f : 0.0f;
  const float V = std::max(ImGui::GetContentRegionAvail().x - U - 8.0f, 60.0f);
  // The index and the symbol both go into the id stack, so the "##value" and "##unit" ids are
  // distinct for every field.
  ImGui::PushID(static_cast<int>(index));
  ImGui::PushID(in.symbol.c_str());
  if (in.type == "boolean" || in.type == "choice") {
    const std::string shown = !in.value.empty() ? in.value : in.required ? "— choose —" : "— default —";
    ImGui::SetNextItemWidth(V);
    // The combo's id is taken before BeginCombo so that tab_stop_id can register it after the
    // popup is handled.
    const unsigned combo_id = ImGui::GetID("##value");
    if (ImGui::BeginCombo("##value", shown.c_str())) {
      static const std::vector<std::string> kBool{"true", "false"};
      const std::string before = in.value;
      draw_choice_popup(in.type == "boolean" ? kBool : in.choices, in.required, in.value);
      // Choosing a different entry makes the value the user's, so it no longer counts as the
      // worked example's.
      if (in.value != before) in.from_example = false;
      ImGui::EndCombo();
    }
    tab_stop_id(combo_id);
  } else {
    const char* hint = in.type == "vector"   ? "e.g. 1, 2, 3"
                       : in.type == "matrix" ? "e.g. [[1, 2], [3, 4]]"
                       : !in.required        ? "leave empty for the default"
                                             : "";
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, frame_padding(6.0f, 4.0f));
    // `focus` is a one-frame request: draw_capability_page clears app.focus_input before drawing,
    // so the box is focused only once.
    if (focus && *focus == in.symbol) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(V);
    // Any edit makes the value the user's, whatever text it ends with.
    if (ImGui::InputTextWithHint("##value", hint, &in.value)) in.from_example = false;
    tab_stop(true);
    if (probe::enabled()) probe::item(("input-" + in.symbol).c_str());
    // A unit typed with the number goes into the unit box once the value
    // is typed, so that the box shows the unit the value is sent with.
    if (ImGui::IsItemDeactivated()) move_unit_to_box(in);
    // Enter leaves the text box, and that frame asks for a compute; keep_text_box_after_enter is
    // called at the same moment.
    if (ImGui::IsItemDeactivated() && enter_pressed()) {
      compute = true;
      keep_text_box_after_enter();
    }
    ImGui::PopStyleVar();
  }
  if (U > 0.0f) {
    ImGui::SameLine(0.0f, 8.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, frame_padding(kUnitBoxPadding, 4.0f));
    ImGui::SetNextItemWidth(unit_w);
    if (ImGui::InputText("##unit", &in.unit)) in.from_example = false;
    tab_stop(true);
    if (probe::enabled()) probe::item(("unit-" + in.symbol).c_str());
    if (ImGui::IsItemDeactivated() && enter_pressed()) {
      compute = true;
      keep_text_box_after_enter();
    }
    // The tooltip names the field's kind_unit as an example of a unit that may be typed.
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("Unit (any unit of the same kind, e.g. %s)", in.kind_unit.c_str());
    ImGui::PopStyleVar();
  }
  ImGui::PopID();
  ImGui::PopID();
}

// compute and reset are only raised here; draw_capability_page acts on them after the whole page
// is drawn, so the form does not change in the middle of drawing.
void draw_inputs_panel(CapabilityPage& page, const std::optional<std::string>& focus, bool& compute, bool& reset,
                       const Palette& pal) {
  const Fonts& f = fonts();
  sized(f.heading, 17.0f, "Compute");
  ImGui::PushFont(f.small);
  colored(im_color(pal.muted), std::string(inputs_instruction(page.form)));
  ImGui::PopFont();
  ImGui::Dummy(ImVec2(0, 6.0f - ImGui::GetStyle().ItemSpacing.y));
  CapabilityForm& form = page.form;
  if (form.target_choosable) {
    ImGui::PushFont(f.bold);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Find");
    ImGui::PopFont();
    ImGui::SameLine();
    // The label shows "symbol — meaning" when an input has the target's symbol, the bare symbol
    // otherwise, and stays empty when no target is chosen.
    std::string shown;
    if (form.target) {
      shown = *form.target;
      for (const auto& in : form.inputs)
        if (in.symbol == *form.target) shown = in.symbol + " — " + in.meaning;
    }
    ImGui::SetNextItemWidth(std::min(ImGui::GetContentRegionAvail().x - 8.0f, 460.0f));
    // The form's key in the label gives each capability's Find combo its own id.
    const std::string find_label = "##find" + form.key;
    const unsigned find_id = ImGui::GetID(find_label.c_str());
    if (ImGui::BeginCombo(find_label.c_str(), shown.c_str())) {
      for (const auto& in : form.inputs) {
        const bool sel = form.target && *form.target == in.symbol;
        // Choosing the target that is already selected changes nothing; any other choice makes the
        // target the user's.
        if (ImGui::Selectable((in.symbol + " — " + in.meaning).c_str(), sel) && !sel) {
          form.target = in.symbol;
          form.target_from_example = false;
        }
      }
      ImGui::EndCombo();
    }
    tab_stop_id(find_id);
    ImGui::Dummy(ImVec2(0, 4.0f - ImGui::GetStyle().ItemSpacing.y));
  }
  // The field that is the target is not drawn as an input, since it is the value to be found.
  std::vector<std::size_t> shown_inputs;
  for (std::size_t i = 0; i < form.inputs.size(); ++i)
    if (!form.target || form.inputs[i].symbol != *form.target) shown_inputs.push_back(i);
  const float avail = ImGui::GetContentRegionAvail().x;
  // One column per 330 points, clamped to 1 to 3, and 1 when the width is NaN. E.g. 700 points
  // gives 2 columns.
  int n = std::isnan(avail) ? 1 : static_cast<int>(std::floor(avail / 330.0f));
  n = std::clamp(n, 1, 3);
  // Equal columns side by side, each a group that starts at the row's top,
  // so that every column's label sits on the same line.
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  // E.g. 700 points, 2 columns and spacing 8: (700 - 8) / 2 = 346 points per column.
  const float col_w = (avail - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
  const RightEdges edges = right_edges();
  // Every unit box of the form as wide as its longest unit needs, measured
  // in the font the boxes are drawn in.
  const float unit_w = unit_box_width(form, [](std::string_view t) { return text_width(t); });
  for (std::size_t row = 0; row < shown_inputs.size(); row += static_cast<std::size_t>(n)) {
    ImGui::PushID(static_cast<int>(row));
    const ImVec2 row_start = ImGui::GetCursorScreenPos();
    float row_bottom = row_start.y;
    for (int c = 0; c < n && row + static_cast<std::size_t>(c) < shown_inputs.size(); ++c) {
      const std::size_t index = shown_inputs[row + static_cast<std::size_t>(c)];
      InputField& in = form.inputs[index];
      const float left = row_start.x + static_cast<float>(c) * (col_w + spacing);
      ImGui::SetCursorScreenPos(ImVec2(left, row_start.y));
      // Each column starts its flowing text anew rather than continuing the previous column's
      // line.
      reset_line_text_offset();
      // Text in the column wraps at the column's right edge; the edges saved before the loop are
      // restored after each row.
      set_right_edges(left + col_w);
      ImGui::BeginGroup();
      ImGui::PushFont(f.mono);
      colored(im_color(pal.accent), in.symbol, false);
      ImGui::PopFont();
      ImGui::SameLine();
      ImGui::PushFont(f.small);
      ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.muted));
      flowing_text(in.meaning + (in.required ? "" : " (optional)"), left, col_w);
      ImGui::PopStyleColor();
      ImGui::PopFont();
      draw_input_widget(in, index, focus, compute, unit_w);
      ImGui::EndGroup();
      // The row ends below its tallest column, so the next row clears all of them.
      row_bottom = std::max(row_bottom, ImGui::GetItemRectMax().y);
    }
    set_right_edges(edges);
    // 4 points follow each row.
    ImGui::SetCursorScreenPos(ImVec2(row_start.x, row_bottom + 4.0f));
    ImGui::PopID();
  }
  ImGui::Dummy(ImVec2(0, 6.0f - ImGui::GetStyle().ItemSpacing.y));
  // Buttons.
  ImGui::BeginDisabled(page.busy);
  ImGui::PushStyleColor(ImGuiCol_Button, im_color(kComputeFill));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, im_color(kComputeHovered));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, im_color(kComputePressed));
  ImGui::PushStyleColor(ImGuiCol_Text, im_color(kComputeText));
  ImGui::PushFont(f.bold);
  if (ImGui::Button("Compute", ImVec2(110.0f, 30.0f))) compute = true;
  tab_stop();
  probe::item("compute");
  ImGui::PopFont();
  ImGui::PopStyleColor(4);
  ImGui::EndDisabled();
  // AllowWhenDisabled lets the tooltip show while the button is disabled.
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("Enter");
  ImGui::SameLine();
  if (ImGui::Button("Reset", ImVec2(80.0f, 30.0f))) reset = true;
  tab_stop();
  probe::item("reset");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Back to the worked example");
  if (page.busy) {
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(busy_glyph());
  }
  ImGui::SameLine();
  ImGui::PushFont(f.small);
  ImGui::AlignTextToFramePadding();
  colored(im_color(pal.muted), "Runs on this computer, offline.", false);
  ImGui::PopFont();
}

}  // namespace

// InternalError, and any value not listed, gives "Not computed".
std::string outcome_heading(vo::Outcome outcome) {
  switch (outcome) {
    case vo::Outcome::Solved: return "Answer";
    case vo::Outcome::NeedsInput: return "A value is missing";
    case vo::Outcome::InvalidInput: return "An input cannot be used";
    case vo::Outcome::Ambiguous: return "More than one reading";
    case vo::Outcome::OutOfScope: return "Outside this model";
    case vo::Outcome::UnrecognizedFormat: return "Not understood";
    case vo::Outcome::InternalError: break;
  }
  return "Not computed";
}

std::string result_heading(const ResultView& result) {
  // Only a solved result gets the worked-example heading; an unsolved one keeps its outcome's
  // heading.
  if (result.solved && result.worked_example) return "Worked example";
  return outcome_heading(result.outcome);
}

// E.g. 0.456 gives "0.46 ms", 12.34 gives "12.3 ms" and 250.6 gives "251 ms"; 99.96 is below 100
// and prints as "100.0 ms".
std::string timing_text(double ms) {
  char buf[64];
  if (ms < 1.0)
    std::snprintf(buf, sizeof buf, "%.2f ms", ms);
  else if (ms < 100.0)
    std::snprintf(buf, sizeof buf, "%.1f ms", ms);
  else
    std::snprintf(buf, sizeof buf, "%.0f ms", ms);
  return buf;
}

namespace {

// A text cut after its first 1500 characters (not bytes), followed by " …";
// white space at the end of the cut part goes, so that one blank stands
// before the ellipsis.
std::string cut_long(std::string_view v) {
  // Counts UTF-8 code points with utf8_next. A text of exactly 1500 characters ends the loop with
  // nothing left and is returned whole; only one with more is cut.
  std::size_t chars = 0, i = 0;
  while (i < v.size()) {
    if (chars == 1500) {
      // Trailing Unicode white space of the kept part goes, so exactly one blank stands before the
      // ellipsis.
      return std::string(vo::trim_unicode_space_end(v.substr(0, i))) + " …";
    }
    vo::utf8_next(v, i);
    ++chars;
  }
  return std::string(v);
}

}  // namespace

std::string shown_value(const std::string& v) { return cut_long(v); }

std::string failed_question_page_note(std::string_view title) {
  return "Below is the page open before this question (" + std::string(title) + "), not an answer to it.";
}

std::string echoed_question(std::string_view question) {
  // The question is trimmed at both ends before it is cut.
  return "Your question: " + cut_long(vo::trim_unicode_space(question));
}

std::string_view inputs_instruction(const CapabilityForm& form) {
  // A choosable target takes precedence: its instruction is given whether or not the inputs hold
  // the worked example.
  if (form.target_choosable)
    return "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute.";
  if (holds_worked_example(form)) return "Fill in the inputs (prefilled with a worked example), then press Compute.";
  return "Fill in the inputs, then press Compute.";
}

namespace {

// The heading is drawn in the good colour for a solved result and in the bad one otherwise; an
// unsolved result shows only its message.
void draw_result_panel(const ResultView& r, const Palette& pal) {
  const Fonts& f = fonts();
  sized(f.heading, 17.0f, result_heading(r), im_color(r.solved ? pal.good : pal.bad));
  if (!r.solved) {
    wrapped_text(r.message);
    return;
  }
  if (r.worked_example) {
    ImGui::PushFont(f.small);
    colored(im_color(pal.muted), std::string(kWorkedExampleNote));
    ImGui::PopFont();
  }
  // Each row sits on an inset box drawn with the same splitter order as the formula box, with 12
  // by 8 points inside.
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const ResultRow& row = r.rows[i];
    ImGui::PushID(static_cast<int>(i));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    ImDrawListSplitter split;
    split.Split(dl, 2);
    split.SetCurrentChannel(dl, 1);
    ImGui::SetCursorScreenPos(ImVec2(start.x + 12.0f, start.y + 8.0f));
    ImGui::BeginGroup();
    // The wrap position leaves 24 points for the insets and 60 for the Copy button.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w - 24.0f - 60.0f);
    ImGui::BeginGroup();
    ImGui::PushFont(f.mono);
    ImGui::SetWindowFontScale(17.0f / kMonoSize);
    colored(im_color(pal.accent), row.name, false);
    ImGui::SameLine(0.0f, 0.0f);
    colored(im_color(pal.muted), " = ", false);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
    // Zero spacing so the value goes on directly after " = ".
    ImGui::SameLine(0.0f, 0.0f);
    // One paragraph: the value goes on after " = " and wraps at blanks
    // only; the unit follows on the value's last line when it fits there.
    const float para_left = start.x + 12.0f;
    const float para_width = w - 24.0f - 60.0f;
    ImGui::PushFont(f.bold);
    ImGui::SetWindowFontScale(19.0f / kBodySize);
    ImGui::PushStyleColor(ImGuiCol_Text, im_color(pal.ink));
    // A long value is cut for display; its tooltip and the Copy button use the full copy_value.
    flowing_text(shown_value(row.display_value), para_left, para_width);
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
    if (!row.unit.empty()) {
      ImGui::SameLine(0.0f, 0.0f);
      ImGui::SetWindowFontScale(16.0f / kBodySize);
      const std::string unit = " " + row.unit;
      // When " unit" would cross the paragraph's right edge, the unit starts a new line and is
      // drawn without its leading blank.
      if (ImGui::GetCursorScreenPos().x + text_width(unit) > para_left + para_width) {
        ImGui::NewLine();
        colored(im_color(pal.ink), row.unit, false);
      } else {
        colored(im_color(pal.ink), unit, false);
      }
      ImGui::SetWindowFontScale(1.0f);
    }
    ImGui::EndGroup();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", row.copy_value.c_str());
    ImGui::SameLine();
    const bool copy = ImGui::SmallButton("Copy");
    tab_stop();
    if (copy) {
      // The clipboard receives copy_value followed by the unit, when there is one.
      std::string text = row.copy_value;
      if (!row.unit.empty()) text += " " + row.unit;
      ImGui::SetClipboardText(text.c_str());
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Copy every digit");
    if (!row.meaning.empty()) {
      ImGui::PushFont(f.small);
      colored(im_color(pal.muted), row.meaning);
      ImGui::PopFont();
    }
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    const float bottom = ImGui::GetItemRectMax().y + 8.0f;
    split.SetCurrentChannel(dl, 0);
    dl->AddRectFilled(start, ImVec2(start.x + w, bottom), im_color(pal.inset), 8.0f);
    split.Merge(dl);
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(w, bottom - start.y));
    // Two points follow each row once the item spacing is subtracted.
    ImGui::Dummy(ImVec2(0, 2.0f - ImGui::GetStyle().ItemSpacing.y));
    ImGui::PopID();
  }
  ImGui::PushFont(f.small);
  if (!r.headline.empty()) colored(im_color(pal.muted), r.headline);
  if (!r.assumptions.empty()) {
    std::string a;
    for (std::size_t i = 0; i < r.assumptions.size(); ++i) a += (i ? "; " : "") + r.assumptions[i];
    colored(im_color(pal.muted), "Assumes: " + a);
  }
  colored(im_color(pal.muted), "Computed in " + timing_text(r.elapsed_ms) + " on this computer.");
  ImGui::PopFont();
}

void draw_figures(const CapabilityPage& page, const Palette& pal, float column_width) {
  const Fonts& f = fonts();
  // With no figures, the note is drawn only for a solved result and no compute running; otherwise
  // nothing is drawn.
  if (page.figures.empty()) {
    if (page.result && page.result->solved && !page.busy) {
      ImGui::PushFont(f.small);
      colored(im_color(pal.muted), "No figure is drawn for these inputs.");
      ImGui::PopFont();
    }
    return;
  }
  section_heading(im_color(pal.muted), "Figures for these inputs");
  // Two figure columns when the page column is at least 900 points wide; a NaN width gives 1.
  const int n = (!std::isnan(column_width) && column_width >= 900.0f) ? 2 : 1;
  const float avail = ImGui::GetContentRegionAvail().x;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float col_w = (avail - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
  for (std::size_t i = 0; i < page.figures.size(); i += static_cast<std::size_t>(n)) {
    const ImVec2 row_start = ImGui::GetCursorScreenPos();
    float row_bottom = row_start.y;
    for (int c = 0; c < n && i + static_cast<std::size_t>(c) < page.figures.size(); ++c) {
      const ShownFigure& fig = page.figures[i + static_cast<std::size_t>(c)];
      ImGui::SetCursorScreenPos(ImVec2(row_start.x + static_cast<float>(c) * (col_w + spacing), row_start.y));
      // i + c is the figure's index, so each figure card has its own id.
      ImGui::PushID(static_cast<int>(i) + c);
      ImGui::BeginGroup();
      begin_card("figure", pal, col_w);
      ImGui::PushFont(f.title);
      wrapped_text(fig.figure.title);
      ImGui::PopFont();
      if (!fig.texture) {
        colored(im_color(pal.bad), "This figure could not be drawn.");
      } else {
        const float tw = static_cast<float>(fig.texture->width()), th = static_cast<float>(fig.texture->height());
        // The image is at most the width available and at most 0.8 times the texture's width (0.5
        // × 1.6); e.g. a 1000-pixel texture draws at most 800 points wide, with its height
        // following the aspect ratio.
        const float W = std::min(ImGui::GetContentRegionAvail().x, 0.5f * tw * 1.6f);
        const float H = W * th / tw;
        // Any width left over is split evenly on both sides, centring the image.
        const float pad = (ImGui::GetContentRegionAvail().x - W) / 2.0f;
        if (pad > 0) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + pad);
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fig.texture->id())), ImVec2(W, H));
      }
      if (!fig.figure.caption.empty()) {
        ImGui::PushFont(f.small);
        colored(im_color(pal.muted), fig.figure.caption);
        ImGui::PopFont();
      }
      end_card();
      ImGui::EndGroup();
      ImGui::PopID();
      row_bottom = std::max(row_bottom, ImGui::GetItemRectMax().y);
    }
    ImGui::SetCursorScreenPos(ImVec2(row_start.x, row_bottom));
    ImGui::Dummy(ImVec2(0, 8.0f - ImGui::GetStyle().ItemSpacing.y));
  }
}

}  // namespace

// Needs a capability page shown with a non-null model: neither is checked before use.
void draw_capability_page(App& app, GuiContext& ctx, const Palette& pal, float width) {
  CapabilityPage& page = *capability_page(app);
  // Copied because apply_reading at the end can replace app.reading; the focus request is taken
  // out and cleared so it lasts one frame.
  const std::optional<AskReading> reading = app.reading;
  const std::optional<std::string> focus = std::move(app.focus_input);
  app.focus_input.reset();
  const std::string model_id(page.model->id);
  std::optional<CapRef> chosen;
  // The question card appears only when the reading was applied to this very page, and only when
  // that page is the reading's hit or one of its alternatives.
  if (reading && app.reading_applied_to && app.reading_applied_to->first == model_id &&
      app.reading_applied_to->second == page.key) {
    const bool own = reading->hit.model == model_id && reading->hit.key == page.key;
    bool listed = own;
    for (const auto& a : reading->alternatives) listed = listed || (a.model == model_id && a.key == page.key);
    if (listed) {
      begin_card("question", pal);
      chosen = draw_question_panel(page, *reading, own, app.question_shown, pal);
      end_card();
    }
  }
  begin_card("header", pal);
  draw_capability_header(page, pal);
  end_card();
  bool compute = false, reset = false;
  begin_card("inputs", pal);
  draw_inputs_panel(page, focus, compute, reset, pal);
  end_card();
  if (page.result) {
    // The card's top in the window's content coordinates, the coordinates scroll_to_show works in.
    const float result_top = ImGui::GetCursorPosY();
    begin_card("result", pal);
    draw_result_panel(*page.result, pal);
    end_card();
    if (app.answer_reveal.now) {
      // The answer a question waited for: scroll the card into view.
      app.answer_reveal.now = false;
      const float margin = ImGui::GetStyle().WindowPadding.y;
      // The span runs from the window padding above the card down to the cursor below it, so the
      // whole result card comes into view.
      ImGui::SetScrollY(scroll_to_show(ImGui::GetScrollY(), ImGui::GetWindowHeight(), result_top - margin,
                                       ImGui::GetCursorPosY()));
    }
    if (page.result->solved && page.result->explanation) {
      begin_card("meaning", pal);
      sized(fonts().heading, 17.0f, "What this means");
      wrapped_text(*page.result->explanation);
      end_card();
    }
  }
  draw_figures(page, pal, width);
  // Actions come last: Reset restores the worked example and computes it, and a chosen reading is
  // applied after everything else because it opens a new page.
  if (reset) restore_worked_example(page.form);
  if (compute || reset) start_compute(app, ctx);
  if (chosen) apply_reading(app, ctx, chosen->first, chosen->second);
}

void draw_page(App& app, GuiContext& ctx, const Palette& pal, float width) {
  // An empty item as wide as the column keeps the page at full width even when its content is
  // narrower.
  ImGui::Dummy(ImVec2(width, 0.0f));
  if (app.ask_failure) {
    // Copied because the failure is reset when one of its links is chosen.
    const AskFailure failure = *app.ask_failure;
    begin_card("failure", pal);
    const CapabilityPage* under = capability_page(app);
    auto chosen = draw_ask_failure(app.question_shown, failure, under ? under->title : std::string(), pal);
    end_card();
    if (chosen) {
      app.ask_failure.reset();
      // The chosen capability opens and computes at once with its worked example.
      open_capability(app, ctx, chosen->first, chosen->second, true);
    }
  }
  if (std::holds_alternative<HomePage>(app.page)) {
    // Home shows the overview of the "thermofluids" model.
    draw_model_overview(app, ctx, pal, "thermofluids");
  } else if (auto* m = std::get_if<ModelPage>(&app.page)) {
    const std::string id = m->model;
    draw_model_overview(app, ctx, pal, id);
  } else {
    // Any other page is a capability page, the only remaining alternative of the page variant.
    draw_capability_page(app, ctx, pal, width);
  }
  // 24 points of space follow the page's last card.
  ImGui::Dummy(ImVec2(0, 24.0f));
}

}  // namespace vd
