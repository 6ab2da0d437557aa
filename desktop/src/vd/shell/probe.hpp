// A test-only view of what the window shows, for the real-window tests and
// the window benchmark. Inert unless the environment variable
// VELMOR_TEST_STATE names a file: then, after every frame in which the
// shown state changed, the window replaces that file (atomically) with one
// line per fact, "name values...":
//   page home | page model ID | page capability MODEL/KEY
//   theme dark|light, busy 0|1, asking 0|1, questions N, generation N
//   result OUTCOME, heading TEXT (the result card's heading), message TEXT
//   (the sentence of a result that is not solved), row NAME = VALUE UNIT
//   (one per result line), copy NAME
//   VALUE (the value with every digit the answer gave, as the line's Copy
//   button copies it), figures N,
//   figures-drawing DIGEST (of the shown figures' drawings, the same in
//   either theme), figures-theme dark|light (the theme they were drawn
//   for), input SYMBOL VALUE (one per input of the form), unit SYMBOL
//   UNIT (one per input with a unit box)
//   question TEXT (the question box), reading MODEL/KEY, failure MESSAGE
//   search TEXT, hits MODEL/KEY ... (the search box and its hits)
//   item NAME X Y W H [active] [focused] (window coordinates of a drawn
//     widget; focused: it shows the keyboard focus marker)
//   area NAME X Y W H (window coordinates of a drawn region, such as a
//     card), text NAME TEXT (a line drawn, such as "your-question")
//   about 0|1 (the About window is open), frames N (frames drawn so far)
//   panel top|side|page|none (the panel that holds the keyboard focus)
//   textures N altered M (figure textures made; how many of them read back
//   from the GPU differently from the figure's straight-alpha pixels)
//   theme-switches N while-computing M (theme switches so far; how many of
//   them while the page's compute ran)
#pragma once

#include <string>

namespace vd {
struct App;
}

namespace vd::probe {

// True when VELMOR_TEST_STATE is set (read once).
bool enabled();

// While enabled: the milliseconds VELMOR_TEST_COMPUTE_DELAY_MS asks every
// compute worker to wait before it computes, so that a test can act while
// a compute runs; 0 otherwise.
unsigned compute_delay_ms();

// Records the item drawn last under `name`, with its rectangle and whether
// it holds the keyboard focus ("item NAME x y w h [active] [focused]"); a
// text box being edited also gives its selection and the length of its
// text in characters ("selection NAME from to length"). Does nothing unless
// enabled.
void item(const char* name);

// Records a line of text drawn in this frame under `name`. Does nothing
// unless enabled.
void text(const char* name, const std::string& text);

// Records a region (screen coordinates of its corners) under `name`. Does
// nothing unless enabled.
void area(const char* name, float x0, float y0, float x1, float y1);

// The theme was switched; `computing`: while the page's compute ran. Does
// nothing unless enabled.
void theme_switched(bool computing);

// A figure texture was made; `unchanged` tells whether the GPU holds
// exactly the figure's pixels. Does nothing unless enabled.
void texture_made(bool unchanged);

// After a frame has been shown: writes the state when it changed. Does
// nothing unless enabled.
void frame_shown(App& app);

}  // namespace vd::probe
