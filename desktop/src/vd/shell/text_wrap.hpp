// Breaking text into lines for display: wrapping at spaces only (never after
// "." or "," inside a number), and cutting a single line with "…". Pure text
// work: widths come from a measure the caller supplies, so the rules can be
// tested without fonts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vd {

// The width of a run of text (no line breaks in it). Widths must add up:
// the width of "ab" is the width of "a" plus the width of "b".
using MeasureText = std::function<float(std::string_view)>;

// One line of wrapped text: the bytes [begin, end) of the source.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Breaks `text` into lines: the first at most `first_width` wide, the others
// at most `width`. Lines break at a line feed or at blanks; the blanks at a
// break are dropped. A word wider than a whole line is cut between two
// characters, keeping at least one character per line. When the first word
// does not fit into `first_width` but would fit into `width`, the first line
// is left empty. A width that is not a number means no limit.
std::vector<TextLine> wrap_at_spaces(std::string_view text, float first_width, float width,
                                     const MeasureText& measure);

// `text` itself when it fits into `width`, else its longest beginning (whole
// characters, trailing blanks removed) that fits together with "…", and "…".
std::string ellipsize(std::string_view text, float width, const MeasureText& measure);

// One line fitted into `width` with `ellipsize`; `cut` tells whether it was
// cut (the whole text then belongs in a tooltip). Told by the texts, not by
// their lengths: a cut may remove exactly as many bytes as "…" adds.
struct FittedLine {
  std::string shown;
  bool cut = false;
};
FittedLine fit_line(std::string_view text, float width, const MeasureText& measure);

}  // namespace vd
