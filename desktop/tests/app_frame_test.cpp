// Whole frames drawn without a window: the App's update in a GUI context of
// its own with the program's fonts, keys fed as the SDL backend feeds them,
// and the draw lists inspected.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <SDL_keyboard.h>
#include <SDL_scancode.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "vd/bridge/compute.hpp"
#include "vd/shell/app.hpp"
#include "vd/shell/app_frame.hpp"
#include "vd/shell/frame_input.hpp"
#include "vd/shell/labels.hpp"
#include "vd/shell/one_line_paste.hpp"
#include "vd/shell/theme.hpp"

namespace vd {
namespace {

class Frames {
 public:
  GuiContext gui;
  int computes = 0;
  std::unique_ptr<App> app;

  Frames() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1320.0f, 860.0f);
    io.DeltaTime = 1.0f / 60.0f;
    // The SDL backend's key map: key indices are SDL scancodes.
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    // As the window has it: controls are reached and pressed from the
    // keyboard.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    install_fonts();
    gui.start_compute = [this](ComputeJob) {
      ++computes;
      return true;
    };
    gui.start_ask = [](AskJob) { return true; };
    app = create_app(gui, std::nullopt, std::string("light"), std::nullopt, false, false);
    apply_theme(app->dark);
  }
  ~Frames() {
    app.reset();
    ImGui::DestroyContext(context_);
  }
  Frames(const Frames&) = delete;
  Frames& operator=(const Frames&) = delete;

  // One frame as the window draws it; `before` runs at its start, after
  // the toolkit has taken the frame's input.
  void frame(const std::function<void()>& before = {}) {
    press_with_enter();
    ImGui::NewFrame();
    if (before) before();
    update(*app, gui);
    ImGui::Render();
  }

  // One press of a key (an SDL scancode) with the given modifiers held: the
  // frame that sees it and two more for what it started to settle.
  void press(int key, bool ctrl = false, bool shift = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = ctrl;
    io.KeyShift = shift;
    io.KeysDown[key] = true;
    frame();
    io.KeysDown[key] = false;
    io.KeyCtrl = io.KeyShift = false;
    frame();
    frame();
  }

  // True when some drawn quad starts at the glyph's top-left texel.
  static bool glyph_drawn(const ImFontGlyph* g) {
    const ImDrawData* dd = ImGui::GetDrawData();
    for (int l = 0; l < dd->CmdListsCount; ++l)
      for (const ImDrawVert& v : dd->CmdLists[l]->VtxBuffer)
        if (v.uv.x == g->U0 && v.uv.y == g->V0) return true;
    return false;
  }

 private:
  ImGuiContext* context_ = nullptr;
};

TEST(AppFrames, CtrlEnterInAnInputBoxStartsOneCompute) {
  for (const bool ctrl : {true, false}) {
    Frames f;
    open_capability(*f.app, f.gui, "thermofluids", "drag_force", false);
    f.app->focus_input = "v";
    for (int i = 0; i < 4 && !ImGui::GetIO().WantTextInput; ++i) f.frame();
    ASSERT_TRUE(ImGui::GetIO().WantTextInput) << "an input box has the keyboard focus";
    f.press(SDL_SCANCODE_RETURN, ctrl);
    // Ctrl+Enter starts its compute from the frame update, Enter from the
    // box; either way one.
    EXPECT_EQ(f.computes, 1) << (ctrl ? "Ctrl+Enter" : "Enter");
    EXPECT_EQ(f.app->generation, 1u);
  }
}

TEST(AppFrames, CtrlEnterPressesNoControlUnderTheMarker) {
  struct Case {
    bool ctrl;
    bool value_kept;  // else Reset was pressed and brought the example back
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    Frames f;
    open_capability(*f.app, f.gui, "thermofluids", "drag_force", false);
    f.frame();
    CapabilityPage& page = *capability_page(*f.app);
    InputField* typed = nullptr;
    for (auto& in : page.form.inputs)
      if (!page.form.target || in.symbol != *page.form.target) typed = &in;
    ASSERT_NE(typed, nullptr);
    typed->value = "12345";
    // The keyboard marker on "Reset" (its card's identity, then its own).
    ImGuiWindow* central = ImGui::FindWindowByName("##central");
    ASSERT_NE(central, nullptr);
    const ImGuiID reset = ImHashStr("Reset", 0, ImHashStr("inputs", 0, central->ID));
    f.frame([&] {
      ImGui::SetFocusID(reset, central);
      GImGui->NavDisableHighlight = false;
    });
    ASSERT_EQ(GImGui->NavId, reset);
    f.press(SDL_SCANCODE_RETURN, c.ctrl);
    // One compute either way: Ctrl+Enter's own, or the one Reset starts.
    EXPECT_EQ(f.computes, 1) << (c.ctrl ? "Ctrl+Enter" : "Enter");
    const InputField& after = *std::find_if(page.form.inputs.begin(), page.form.inputs.end(),
                                            [&](const InputField& in) { return in.symbol == typed->symbol; });
    EXPECT_EQ(after.value, c.value_kept ? "12345" : after.example_value) << (c.ctrl ? "Ctrl+Enter" : "Enter");
  }
}

TEST(AppFrames, TabGoesThroughEveryControlOfTheFormInReadingOrder) {
  Frames f;
  open_capability(*f.app, f.gui, "thermofluids", "drag_force", false);
  const CapabilityForm& form = capability_page(*f.app)->form;
  ASSERT_TRUE(form.target_choosable);
  // The form's controls in reading order: the "Find" selector, each shown
  // input's value box (or selector) and unit box, then the buttons.
  std::vector<std::string> order{"find"};
  for (const InputField& in : form.inputs) {
    if (form.target && in.symbol == *form.target) continue;
    order.push_back(in.type == "boolean" || in.type == "choice" ? "selector" : "text");
    if (!(in.kind_unit.empty() || in.kind_unit == "1")) order.push_back("text");
  }
  order.push_back("compute");
  order.push_back("reset");
  ASSERT_GE(order.size(), 5u);
  f.app->focus_input = form.inputs[0].symbol == form.target ? form.inputs[1].symbol : form.inputs[0].symbol;
  for (int i = 0; i < 4 && !ImGui::GetIO().WantTextInput; ++i) f.frame();
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  ImGuiWindow* central = ImGui::FindWindowByName("##central");
  ASSERT_NE(central, nullptr);
  const ImGuiID card = ImHashStr("inputs", 0, central->ID);
  const ImGuiID compute = ImHashStr("Compute", 0, card), reset = ImHashStr("Reset", 0, card);
  const ImGuiID find = ImHashStr(("##find" + form.key).c_str(), 0, card);
  const auto focused = [&]() -> std::string {
    const ImGuiContext& g = *GImGui;
    if (g.ActiveId != 0) return ImGui::GetIO().WantTextInput ? "text" : "active";
    if (g.NavId == 0 || g.NavDisableHighlight) return "nothing";
    return g.NavId == compute ? "compute" : g.NavId == reset ? "reset" : g.NavId == find ? "find" : "selector";
  };
  const auto tab = [&](bool shift) {
    f.press(SDL_SCANCODE_TAB, false, shift);
    return focused();
  };
  // From the first value box (position 1) forwards once round, then
  // backwards once round.
  const std::size_t n = order.size();
  for (std::size_t step = 1; step <= n; ++step) EXPECT_EQ(tab(false), order[(1 + step) % n]) << "Tab " << step;
  for (std::size_t step = 1; step <= n; ++step)
    EXPECT_EQ(tab(true), order[(1 + n - step) % n]) << "Shift+Tab " << step;
  EXPECT_EQ(f.computes, 0) << "moving the focus presses nothing";
}

// Enter computes in an input box and leaves the text cursor there, so that
// Tab goes on from that box as it would had Enter not been pressed.
TEST(AppFrames, EnterKeepsTheInputBoxFocused) {
  // The box after `symbol`'s value box, reached with Tab; with `enter`,
  // after Enter in the value box. Gives the box focused before and after.
  const auto tab_from = [](bool enter, int& computes) {
    Frames f;
    open_capability(*f.app, f.gui, "thermofluids", "drag_force", false);
    f.app->focus_input = "rho";
    for (int i = 0; i < 4 && !ImGui::GetIO().WantTextInput; ++i) f.frame();
    EXPECT_TRUE(ImGui::GetIO().WantTextInput);
    const ImGuiID box = GImGui->ActiveId;
    if (enter) {
      f.press(SDL_SCANCODE_RETURN);
      EXPECT_EQ(GImGui->ActiveId, box) << "the box has the text cursor again after Enter";
      EXPECT_TRUE(ImGui::GetIO().WantTextInput);
    }
    f.press(SDL_SCANCODE_TAB);
    computes = f.computes;
    return std::make_pair(box, GImGui->ActiveId);
  };
  int plain_computes = 0, enter_computes = 0;
  const auto [box, next] = tab_from(false, plain_computes);
  const auto [box_enter, next_enter] = tab_from(true, enter_computes);
  EXPECT_EQ(box, box_enter);
  EXPECT_NE(next, 0u);
  EXPECT_NE(next, box);
  EXPECT_EQ(next_enter, next) << "Tab after Enter goes on from the box";
  EXPECT_EQ(plain_computes, 0);
  EXPECT_EQ(enter_computes, 1);
}

// A question asked with Enter leaves the text cursor in the question box.
TEST(AppFrames, EnterInTheQuestionBoxAsksAndKeepsItFocused) {
  Frames f;
  int asks = 0;
  f.gui.start_ask = [&](AskJob) {
    ++asks;
    return true;
  };
  f.app->question = "Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s";
  f.frame();
  f.app->focus_question = true;
  for (int i = 0; i < 4 && !ImGui::GetIO().WantTextInput; ++i) f.frame();
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  const ImGuiID box = GImGui->ActiveId;
  f.press(SDL_SCANCODE_RETURN);
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(GImGui->ActiveId, box);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);
}

SDL_Event key_down(SDL_Scancode key, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = key;
  e.key.keysym.mod = mod;
  return e;
}

TEST(AppFrames, PanelKeysAreCtrlTabAndF6) {
  Frames f;
  struct Case {
    SDL_Event event;
    int move;  // 0: not a panel key
  } cases[] = {{key_down(SDL_SCANCODE_TAB, KMOD_LCTRL), 1},
               {key_down(SDL_SCANCODE_TAB, KMOD_RCTRL | KMOD_LSHIFT), -1},
               {key_down(SDL_SCANCODE_F6, KMOD_NONE), 1},
               {key_down(SDL_SCANCODE_F6, KMOD_RSHIFT | KMOD_NUM), -1},
               {key_down(SDL_SCANCODE_TAB, KMOD_NONE), 0},
               {key_down(SDL_SCANCODE_TAB, KMOD_LSHIFT), 0},
               {key_down(SDL_SCANCODE_TAB, KMOD_LCTRL | KMOD_LALT), 0},
               {key_down(SDL_SCANCODE_F6, KMOD_LCTRL), 0},
               {key_down(SDL_SCANCODE_K, KMOD_LCTRL), 0}};
  for (Case& c : cases) {
    f.app->move_panel = 0;
    EXPECT_EQ(take_panel_key(*f.app, c.event), c.move != 0) << c.event.key.keysym.scancode;
    EXPECT_EQ(f.app->move_panel, c.move) << c.event.key.keysym.scancode;
  }
  SDL_Event up = key_down(SDL_SCANCODE_TAB, KMOD_LCTRL);
  up.type = SDL_KEYUP;
  EXPECT_FALSE(take_panel_key(*f.app, up));
}

TEST(AppFrames, TheKeyboardReachesEveryPanelFromEveryPanel) {
  Frames f;
  open_capability(*f.app, f.gui, "thermofluids", "drag_force", false);
  f.frame();
  const ImGuiWindow* top = ImGui::FindWindowByName("##top");
  const ImGuiWindow* side = ImGui::FindWindowByName("##side");
  const ImGuiWindow* central = ImGui::FindWindowByName("##central");
  ASSERT_TRUE(top && side && central);
  const ImGuiID question = ImHashStr("##question", 0, top->ID), search = ImHashStr("##search", 0, side->ID);
  const ImGuiID card = ImHashStr("inputs", 0, central->ID);
  const ImGuiID find = ImHashStr("##finddrag_force", 0, card);
  // Where the keyboard focus is: the panel and the control.
  const auto where = [&]() -> std::string {
    const ImGuiContext& g = *GImGui;
    std::string control = "nothing";
    if (g.ActiveId == question) control = "question box";
    else if (g.ActiveId == search) control = "search box";
    else if (g.ActiveId != 0) control = ImGui::GetIO().WantTextInput ? "text box" : "active";
    else if (g.NavId == find && !g.NavDisableHighlight) control = "find";
    else if (g.NavId != 0 && !g.NavDisableHighlight) control = "marked";
    return std::string(panel_name(focused_panel())) + " " + control;
  };
  const auto key = [&](SDL_Scancode k, Uint16 mod) {
    EXPECT_TRUE(take_panel_key(*f.app, key_down(k, mod)));
    for (int i = 0; i < 3; ++i) f.frame();
    // The toolkit's own window switcher stays closed.
    EXPECT_EQ(GImGui->NavWindowingTarget, nullptr);
    return where();
  };
  // The page's window is the one focused at the start, with no control.
  EXPECT_EQ(where(), "page nothing");
  // Forwards round the ring, and on.
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL), "top question box");
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL), "side search box");
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL), "page find");
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL), "top question box");
  // Backwards.
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL | KMOD_LSHIFT), "page find");
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL | KMOD_LSHIFT), "side search box");
  EXPECT_EQ(key(SDL_SCANCODE_F6, KMOD_LSHIFT), "top question box");
  EXPECT_EQ(key(SDL_SCANCODE_F6, KMOD_NONE), "side search box");
  EXPECT_EQ(key(SDL_SCANCODE_F6, KMOD_NONE), "page find");
  // On the page, Tab moves on to a value box; leaving the page and coming
  // back finds the focus where it was.
  f.press(SDL_SCANCODE_TAB);
  EXPECT_EQ(where(), "page text box");
  const ImGuiID box = GImGui->ActiveId;
  EXPECT_EQ(key(SDL_SCANCODE_F6, KMOD_NONE), "top question box");
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL | KMOD_LSHIFT), "page text box");
  EXPECT_EQ(GImGui->ActiveId, box);
  // From the Home page too: its first control is a link of the overview.
  go_home(*f.app);
  f.frame();
  EXPECT_EQ(key(SDL_SCANCODE_F6, KMOD_NONE), "top question box");
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL | KMOD_LSHIFT), "page marked");
  // From the About window (no panel) to the first panel.
  f.app->about_open = true;
  f.frame();
  f.frame([] {
    for (ImGuiWindow* w : GImGui->Windows)
      if (std::string_view(w->Name).starts_with("About")) ImGui::FocusWindow(w);
  });
  EXPECT_EQ(focused_panel(), Panel::None);
  EXPECT_EQ(key(SDL_SCANCODE_TAB, KMOD_LCTRL), "top question box");
  EXPECT_EQ(f.computes, 0) << "moving between the panels presses nothing";
}

TEST(AppFrames, QuestionLinesAreItalic) {
  Frames f;
  const ImFontGlyph* italic_y = fonts().italic->FindGlyphNoFallback('Y');
  const ImFontGlyph* upright_y = fonts().body->FindGlyphNoFallback('Y');
  ASSERT_NE(italic_y, nullptr);
  ASSERT_NE(upright_y, nullptr);
  ASSERT_NE(italic_y->U0, upright_y->U0);
  f.frame();
  EXPECT_FALSE(Frames::glyph_drawn(italic_y));
  // The question-not-read box on the Home page, and the question panel on
  // the page a reading was applied to.
  f.app->question = "Your cup of tea";
  f.app->ask_failure = AskFailure{"No model reads this question.", {}};
  f.frame();
  EXPECT_TRUE(Frames::glyph_drawn(italic_y));
  f.app->ask_failure.reset();
  AskReading r;
  r.hit.model = "thermofluids";
  r.hit.key = "drag_force";
  f.app->reading = r;
  apply_reading(*f.app, f.gui, "thermofluids", "drag_force");
  f.frame();
  EXPECT_TRUE(Frames::glyph_drawn(italic_y));
}

// Line breaks and tabs of a pasted text: each run of them one blank, every
// other character kept, blanks included.
TEST(OneLinePaste, EachRunOfBreaksAndTabsIsOneBlank) {
  const struct {
    const char* pasted;
    const char* kept;
  } cases[] = {
      {"", ""},
      {"no break at all", "no break at all"},
      {"number\nfor", "number for"},
      {"water\tflowing", "water flowing"},
      {"a\r\n\r\n\tb", "a b"},          // a run of every kind at once
      {"a\vb\fc", "a b c"},               // vertical tab, form feed
      {"a \n b", "a   b"},                 // blanks beside a break stay
      {"\n80 \u00B0C\n", " 80 \u00B0C "},  // at either end; UTF-8 untouched
      {"two  blanks", "two  blanks"},
  };
  for (const auto& c : cases) EXPECT_EQ(one_line(c.pasted), c.kept) << c.pasted;
}

// What the clipboard holds for the paste tests: a question copied from a
// sheet, lines broken and a tab between two words.
const char* copied_question(void*) { return "the Reynolds number\nfor water\tflowing at 2 m/s\r\n\r\nin a pipe"; }

// Ctrl+V into the question box and into the search box gives the copied
// text on one line, its words apart.
TEST(AppFrames, APastedTextKeepsItsWordsApart) {
  for (const bool search : {false, true}) {
    Frames f;
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.GetClipboardTextFn = copied_question;
    install_one_line_paste(io);
    install_one_line_paste(io);  // a second install wraps once
    f.frame();
    (search ? f.app->focus_search : f.app->focus_question) = true;
    for (int i = 0; i < 4 && !io.WantTextInput; ++i) f.frame();
    ASSERT_TRUE(io.WantTextInput);
    f.press(SDL_SCANCODE_V, true);
    EXPECT_EQ(search ? f.app->search_text : f.app->question,
              "the Reynolds number for water flowing at 2 m/s in a pipe")
        << (search ? "search box" : "question box");
  }
}

SDL_Event key_event(Uint32 type, SDL_Scancode key, Uint16 mod) {
  SDL_Event e = key_down(key, mod);
  e.type = type;
  return e;
}

// On a busy machine SDL has often read a whole Ctrl+V, Ctrl's release
// included, before the window hands the toolkit its V: the toolkit sees the
// modifiers each key event came with, not SDL's state after all it has
// read. SDL's keyboard is not started here: its state says no modifier is
// held, as after the Ctrl release; then that Ctrl is held again, as when
// the next chord's Ctrl has been read.
TEST(AppFrames, AChordIsSeenWithTheModifiersItsKeysCameWith) {
  Frames f;
  ImGuiIO& io = ImGui::GetIO();
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.GetClipboardTextFn = copied_question;
  install_one_line_paste(io);
  struct Released {
    ~Released() { SDL_SetModState(KMOD_NONE); }
  } released;
  SDL_SetModState(KMOD_NONE);
  f.frame();
  f.app->focus_question = true;
  for (int i = 0; i < 4 && !io.WantTextInput; ++i) f.frame();
  ASSERT_TRUE(io.WantTextInput);
  // The frames as the window splits the chord (FrameBatch).
  pass_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL));
  pass_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_V, KMOD_LCTRL));
  f.frame();
  pass_event(key_event(SDL_KEYUP, SDL_SCANCODE_V, KMOD_LCTRL));
  pass_event(key_event(SDL_KEYUP, SDL_SCANCODE_LCTRL, KMOD_NONE));
  f.frame();
  f.frame();
  EXPECT_EQ(f.app->question, "the Reynolds number for water flowing at 2 m/s in a pipe");
  EXPECT_FALSE(io.KeyCtrl);
  // SDL has read the next Ctrl press; a key released before it is not held
  // with Ctrl, and each modifier is its own.
  SDL_SetModState(KMOD_LCTRL);
  pass_event(key_event(SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE));
  EXPECT_FALSE(io.KeyCtrl || io.KeyShift || io.KeyAlt || io.KeySuper);
  SDL_SetModState(KMOD_NONE);
  pass_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_RSHIFT | KMOD_LALT | KMOD_NUM));
  EXPECT_TRUE(io.KeyShift && io.KeyAlt);
  EXPECT_FALSE(io.KeyCtrl || io.KeySuper);
  pass_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_RCTRL | KMOD_LGUI));
  EXPECT_TRUE(io.KeyCtrl && io.KeySuper);
  EXPECT_FALSE(io.KeyShift || io.KeyAlt);
}

// A clipboard held by another program, asked of it when Ctrl+V is pressed
// and answered later (or never): the box is left as it is until the answer
// comes, then takes the text whole, on one line; with no answer, or once
// the box has lost the text cursor, it keeps what it had. A clipboard the
// window itself holds is read at once, as before.
TEST(AppFrames, APasteAskedOfAnotherProgramArrivesWholeOrNotAtAll) {
  using Done = std::function<void(std::optional<std::string>)>;
  struct Case {
    const char* what;
    bool search;
    bool held_here;
    int presses;                        // Ctrl+V before the answer
    bool leave;                         // the box loses the cursor first
    std::optional<std::string> answer;  // what the owner answers
    const char* held;                   // the box's text afterwards
  } cases[] = {
      {"question box", false, false, 1, false, "the Reynolds number\nfor water", "the Reynolds number for water"},
      {"search box", true, false, 1, false, "log\r\n\tmean", "log mean"},
      {"two presses, one answer", false, false, 2, false, "ab ", "ab ab "},
      {"no answer", false, false, 1, false, std::nullopt, ""},
      {"an empty text", false, false, 1, false, "", ""},
      {"only breaks and controls", false, false, 1, false, "\x01\x7f", ""},
      {"the box left before the answer", false, false, 1, true, "late", ""},
      {"held by the window itself", false, true, 1, false, std::nullopt,
       "the Reynolds number for water flowing at 2 m/s in a pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames f;
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.GetClipboardTextFn = copied_question;
    std::vector<Done> asked;
    install_one_line_paste(io, LateClipboard{[&] { return c.held_here; }, [&](Done d) { asked.push_back(d); }});
    // Whatever happens below, the next test finds no late reader.
    struct Uninstall {
      ~Uninstall() { install_one_line_paste(ImGui::GetIO()); }
    } uninstall;
    f.frame();
    (c.search ? f.app->focus_search : f.app->focus_question) = true;
    for (int i = 0; i < 4 && !io.WantTextInput; ++i) f.frame();
    ASSERT_TRUE(io.WantTextInput);
    for (int i = 0; i < c.presses; ++i) f.press(SDL_SCANCODE_V, true);
    const std::string& box = c.search ? f.app->search_text : f.app->question;
    if (c.held_here) {
      EXPECT_TRUE(asked.empty());
      EXPECT_EQ(box, c.held);
      continue;
    }
    ASSERT_EQ(asked.size(), 1u) << "one asking for the presses before the answer";
    EXPECT_EQ(box, "") << "nothing is put in before the answer";
    if (c.leave) {
      (c.search ? f.app->focus_question : f.app->focus_search) = true;
      for (int i = 0; i < 3; ++i) f.frame();
      (c.search ? f.app->focus_search : f.app->focus_question) = true;
    }
    asked.front()(c.answer);
    for (int i = 0; i < 3; ++i) f.frame();
    EXPECT_EQ(box, c.held);
    EXPECT_EQ(c.search ? f.app->question : f.app->search_text, "") << "the other box";
    // The next paste asks again.
    f.press(SDL_SCANCODE_V, true);
    EXPECT_EQ(asked.size(), 2u);
  }
}

// Outside those two boxes the clipboard reads as it is: a paste into a
// form's value box gets what the toolkit makes of the text itself.
TEST(AppFrames, OtherBoxesReadTheClipboardAsItIs) {
  Frames f;
  ImGuiIO& io = ImGui::GetIO();
  io.GetClipboardTextFn = copied_question;
  install_one_line_paste(io);
  f.frame();
  EXPECT_STREQ(ImGui::GetClipboardText(), copied_question(nullptr));
}

TEST(AppFigures, TexturesGetStraightAlphaAtAHalfCoveredEdge) {
  // A red square whose right edge covers half of its last pixel column.
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2" viewBox="0 0 4 2">)"
                    R"(<rect x="0" y="0" width="1.5" height="2" fill="#ff0000"/></svg>)";
  std::optional<FigureImage> image = compute::render_svg(svg, false, 1.0f);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 4u);
  RenderedFigure fig;
  fig.slug = "edge";
  fig.image = std::make_shared<const FigureImage>(std::move(*image));
  std::vector<std::uint8_t> uploaded;
  GuiContext gui;
  gui.upload = [&](const FigureImage& img) -> std::optional<Texture> {
    uploaded = img.pixels;
    return std::nullopt;
  };
  std::vector<RenderedFigure> figures{fig};
  upload_figure_textures(gui, std::move(figures));
  ASSERT_EQ(uploaded.size(), 4u * 2u * 4u);
  auto px = [&](int x, int c) { return static_cast<int>(uploaded[static_cast<std::size_t>(x) * 4 + c]); };
  // Fully covered: opaque red. Half covered: still pure red, half alpha
  // (premultiplied it would read as dark red, and blending straight alpha
  // would darken the edge). Uncovered: transparent.
  EXPECT_EQ(px(0, 0), 255);
  EXPECT_EQ(px(0, 3), 255);
  EXPECT_EQ(px(1, 0), 255);
  EXPECT_EQ(px(1, 1), 0);
  EXPECT_EQ(px(1, 2), 0);
  EXPECT_NEAR(px(1, 3), 128, 2);
  EXPECT_EQ(px(2, 3), 0);
}

}  // namespace
}  // namespace vd
