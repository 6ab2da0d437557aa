// The figure document: every figure is one self-contained SVG of 520 x 340
// user units with one fixed style sheet. Figure kinds return a FigureDraft;
// push_figure numbers it, gives its ids the figure's prefix, wraps it in the
// document and appends the finished Figure (at most four per answer).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vo/figures/figures.hpp"

namespace vo {

// What a figure kind returns: a plain-text title, the SVG markup of the
// content (may hold the placeholder "CLIPID" for a clip-path id) and a
// plain-text caption.
struct FigureDraft {
  std::string title;
  std::string body;
  std::string caption;
};

// The embedded style sheet of every figure (30 rules).
extern const std::string_view FIGURE_STYLE_SHEET;

// & < > and the double quote escaped, in that order; the apostrophe stays.
std::string xml_escape(std::string_view text);

// Appends the draft as the next figure unless there is no draft or four
// figures exist. The caption tail (" Your inputs: ...." or empty) follows the
// draft's caption; the figure key is the capability key with "-" for "_".
void push_figure(std::string_view caption_tail, std::string_view figure_key, std::vector<Figure>& figures,
                 std::optional<FigureDraft> draft);

}  // namespace vo
