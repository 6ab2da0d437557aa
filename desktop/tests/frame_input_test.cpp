// Where the window ends one frame's batch of events: each part of a gesture
// that arrives whole on a busy machine is seen in a frame of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vd/shell/frame_input.hpp"

namespace vd {
namespace {

SDL_Event key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event down(SDL_Scancode code) { return key(SDL_KEYDOWN, code); }
SDL_Event up(SDL_Scancode code) { return key(SDL_KEYUP, code); }

SDL_Event text(const char* t) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
  return e;
}

SDL_Event button(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  return e;
}

std::string name(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: return std::string(SDL_GetScancodeName(e.key.keysym.scancode)) + "+";
    case SDL_KEYUP: return std::string(SDL_GetScancodeName(e.key.keysym.scancode)) + "-";
    case SDL_TEXTINPUT: return std::string("'") + e.text.text + "'";
    case SDL_MOUSEBUTTONDOWN: return "press";
    case SDL_MOUSEBUTTONUP: return "release";
    case SDL_MOUSEMOTION: return "move";
  }
  return "?";
}

// The frames the window takes `events` in when they are all waiting at
// once: a new batch in each frame, starting with the event the last one
// held back.
std::vector<std::string> frames(const std::vector<SDL_Event>& events, bool typing) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < events.size()) {
    FrameBatch batch;
    std::string frame;
    for (; i < events.size(); ++i) {
      if (batch.waits(events[i], typing)) break;
      frame += (frame.empty() ? "" : " ") + name(events[i]);
    }
    if (frame.empty()) {
      ADD_FAILURE() << "a batch holds back its first event, " << name(events[i]);
      break;
    }
    out.push_back(frame);
  }
  return out;
}

using Frames = std::vector<std::string>;
const SDL_Scancode kCtrl = SDL_SCANCODE_LCTRL, kV = SDL_SCANCODE_V, kA = SDL_SCANCODE_A;

TEST(FrameBatch, AKeyIsSeenDownInAFrameOfItsOwn) {
  // A whole Ctrl+V: V is down in the first frame, with Ctrl.
  EXPECT_EQ(frames({down(kCtrl), down(kV), up(kV), up(kCtrl)}, true), (Frames{"Left Ctrl+ V+", "V- Left Ctrl-"}));
  // Two chords in a row: the second V is down in a frame where A is not.
  EXPECT_EQ(frames({down(kCtrl), down(kA), up(kA), up(kCtrl), down(kCtrl), down(kV), up(kV), up(kCtrl)}, true),
            (Frames{"Left Ctrl+ A+", "A- Left Ctrl- Left Ctrl+ V+", "V- Left Ctrl-"}));
  // Keys pressed in an earlier frame are released in this one.
  EXPECT_EQ(frames({up(kV), up(kCtrl), up(SDL_SCANCODE_RETURN)}, true), (Frames{"V- Left Ctrl- Return-"}));
}

TEST(FrameBatch, TextTypedIntoABoxIsTakenInOneFrame) {
  EXPECT_EQ(frames({down(kA), text("a"), up(kA), down(SDL_SCANCODE_B), text("b"), up(SDL_SCANCODE_B)}, true),
            (Frames{"A+ 'a' A- B+ 'b' B-"}));
  // With no text box taking it, Space types a blank and presses the marked
  // control: it must be seen down.
  EXPECT_EQ(frames({down(SDL_SCANCODE_SPACE), text(" "), up(SDL_SCANCODE_SPACE)}, false),
            (Frames{"Space+ ' '", "Space-"}));
}

TEST(FrameBatch, KeysAfterAClickWaitForTheClickToTakeEffect) {
  // A click into the question box, then Ctrl+V: the box is active before
  // the chord comes.
  EXPECT_EQ(frames({button(SDL_MOUSEBUTTONDOWN), button(SDL_MOUSEBUTTONUP), down(kCtrl), down(kV), up(kV), up(kCtrl)},
                   true),
            (Frames{"press release", "Left Ctrl+ V+", "V- Left Ctrl-"}));
  // Typing after a click goes to the box the click chose.
  EXPECT_EQ(frames({button(SDL_MOUSEBUTTONDOWN), button(SDL_MOUSEBUTTONUP), down(kA), text("a"), up(kA)}, true),
            (Frames{"press release", "A+ 'a' A-"}));
  // Moving the pointer and keys released are no reason to wait.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  EXPECT_EQ(frames({move, button(SDL_MOUSEBUTTONDOWN), move, button(SDL_MOUSEBUTTONUP), up(kCtrl)}, true),
            (Frames{"move press move release Left Ctrl-"}));
}

}  // namespace
}  // namespace vd
