// The window's input as the toolkit takes it, frame by frame.
//
// The toolkit reads its input once per frame: which keys went down since
// the last frame, which modifiers are held, where a button was pressed. On a
// busy machine the window draws few frames and each frame's batch of events
// holds a whole gesture: Ctrl down, V down, V up, Ctrl up; or a click on a
// text box and the key pressed right after it. Taken in one frame, such a
// batch loses its meaning (a key pressed and released in one frame is never
// seen pressed; a box activated by a click in the frame takes no shortcut
// in that frame). FrameBatch says where a batch must end so that each part
// is seen in a frame of its own; pass_event hands one event to the toolkit
// with the modifiers the event itself came with.
#pragma once

#include <SDL_events.h>

namespace vd {

// Where one frame's batch of events ends. A fresh FrameBatch starts each
// frame's batch; `waits` is asked for each event in turn, and the first it
// holds back (true) opens the next frame's batch.
class FrameBatch {
 public:
  // Whether `event` waits for the next frame:
  // - the release of a key pressed in this batch (the toolkit must see the
  //   key down in one frame), unless the press typed text into a text box,
  //   which the box takes from its queue of characters, so that a burst of
  //   typing is taken in one frame; `typing` tells that a text box has the
  //   keyboard (elsewhere Space also types text, and must be seen pressed
  //   to press the marked control);
  // - a key pressed after a mouse button in this batch (the click first
  //   takes effect, such as giving a text box the keyboard, which a box
  //   takes no shortcut in the frame it becomes active).
  // Otherwise the event is counted in this batch.
  bool waits(const SDL_Event& event, bool typing);

 private:
  bool key_pressed_ = false;  // a key pressed in this batch that typed no text (yet)
  bool clicked_ = false;      // a mouse button pressed in this batch
};

// Hands `event` to the toolkit through its SDL backend, with the modifier
// keys of a key event as the event has them. The backend reads them from
// SDL's keyboard state, which is the state after every event SDL has read
// so far: in a batch holding a whole Ctrl+V, the V would be seen without
// Ctrl (the Ctrl already released), and in a batch where Ctrl is pressed
// again, a key released before it would leave Ctrl seen held.
void pass_event(const SDL_Event& event);

}  // namespace vd
