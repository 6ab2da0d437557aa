// Text pasted into the boxes that take words on one line (the question box
// and the search box). The toolkit drops every control character of a
// pasted text from a one-line box, so a question copied from a page with
// its line breaks ("...the Reynolds number\nfor water\tflowing...") would
// arrive with its words glued ("numberfor waterflowing"). Here each run of
// line breaks and tabs becomes one blank before the box sees it. Typed text
// never passes through here: the wrap acts only on what the clipboard
// hands the box.
#pragma once

#include <string>
#include <string_view>

struct ImGuiIO;

namespace vd {

// `text` with every run of line breaks and tabs (LF, CR, TAB, VT, FF) made
// one blank ("a\r\n\r\nb" -> "a b"); every other character as it is.
std::string one_line(std::string_view text);

// Wraps the toolkit's clipboard reader of `io` (the one the window's
// backend installed) so that, while a OneLinePaste lives, what it reads is
// made one line. Installing twice wraps once. GUI thread.
void install_one_line_paste(ImGuiIO& io);

// Held around the drawing of a box that takes a pasted text as one line.
class OneLinePaste {
 public:
  OneLinePaste();
  ~OneLinePaste();
  OneLinePaste(const OneLinePaste&) = delete;
  OneLinePaste& operator=(const OneLinePaste&) = delete;
};

}  // namespace vd
