// Text pasted into the boxes that take words on one line (the question box
// and the search box). The toolkit drops every control character of a
// pasted text from a one-line box, so a question copied from a page with
// its line breaks ("...the Reynolds number\nfor water\tflowing...") would
// arrive with its words glued ("numberfor waterflowing"). Here each run of
// line breaks and tabs becomes one blank before the box sees it. Typed text
// never passes through here: the wrap acts only on what the clipboard
// hands the box.
//
// A clipboard held by another program is asked of that program, which may
// answer late on a busy machine. The toolkit reads the clipboard at once
// when Ctrl+V is pressed; the window's own reader gives up after a second
// and then hands over an empty text (and empties the clipboard). So where a
// late reader is installed, a paste into these boxes asks it instead and
// leaves the box as it is; the text goes into the box whole when the answer
// comes, at the text cursor (over the selection) of the box that was
// pasted into, if that box still has the cursor. No answer leaves the box
// as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct ImGuiIO;
struct ImGuiInputTextCallbackData;

namespace vd {

// `text` with every run of line breaks and tabs (LF, CR, TAB, VT, FF) made
// one blank ("a\r\n\r\nb" -> "a b"); every other character as it is.
std::string one_line(std::string_view text);

// A clipboard reader that answers later.
struct LateClipboard {
  // Whether the window itself holds the clipboard: the toolkit's own
  // reader then answers at once, and is used.
  std::function<bool()> held_here;
  // Asks for the clipboard's text: `done` is called once, from any thread,
  // with the text, or with nothing when the clipboard holds no text or its
  // owner does not answer.
  std::function<void(std::function<void(std::optional<std::string>)> done)> ask;
};

// Wraps the toolkit's clipboard reader of `io` (the one the window's
// backend installed) so that, while a OneLinePaste lives, what it reads is
// made one line, and is asked of `late` when that is given. Installing
// twice wraps once (the later `late` is kept). GUI thread.
void install_one_line_paste(ImGuiIO& io, LateClipboard late = {});

// Held around the drawing of a box that takes a pasted text as one line;
// `box` names the box (the same name each frame). The box is drawn with
// ImGuiInputTextFlags_CallbackAlways and a callback that calls
// take_late_paste.
class OneLinePaste {
 public:
  explicit OneLinePaste(std::string_view box);
  ~OneLinePaste();
  OneLinePaste(const OneLinePaste&) = delete;
  OneLinePaste& operator=(const OneLinePaste&) = delete;
};

// Called from the text callback of the box a OneLinePaste is held around,
// on its ImGuiInputTextFlags_CallbackAlways events: puts a pasted text that
// has come for this box in at its text cursor, over the selection. True
// when the box's text changed.
bool take_late_paste(ImGuiInputTextCallbackData* data);

// A callback for a one-line box that needs no other: take_late_paste.
int one_line_box_callback(ImGuiInputTextCallbackData* data);

}  // namespace vd
