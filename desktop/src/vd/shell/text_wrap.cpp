/*
 * Wraps text into lines given as byte ranges, and cuts a single line with "…", using only widths
 * from the caller's measure. Wrapper::run splits the text at line feeds and hands each paragraph
 * to paragraph. paragraph adds words while the running width fits the current limit: first_width
 * until a line has been pushed, width after that. It pushes a line when the next word does not
 * fit. ellipsize and fit_line measure character by character with the same fits test, in which a
 * NaN width never limits.
 */
#include "vd/shell/text_wrap.hpp"

#include <cmath>

#include "vo/core/text.hpp"

namespace vd {
namespace {

// The end of the UTF-8 character that starts at `i`.
std::size_t char_end(std::string_view text, std::size_t i) {
  // utf8_next moves `i` past one character.
  vo::utf8_next(text, i);
  return i;
}

// A NaN limit means no limit, so any width fits.
bool fits(float w, float limit) { return std::isnan(limit) || w <= limit; }

class Wrapper {
 public:
  // blank_ is the width of one space, measured once; a gap is then the number of blanks times
  // blank_, which relies on widths adding up.
  Wrapper(std::string_view text, float first_width, float width, const MeasureText& measure)
      : text_(text), first_width_(first_width), width_(width), measure_(measure), blank_(measure(" ")) {}

  std::vector<TextLine> run() {
    std::size_t b = 0;
    while (true) {
      const std::size_t lf = text_.find('\n', b);
      const std::size_t e = lf == std::string_view::npos ? text_.size() : lf;
      // A paragraph with no words, such as the one between two line feeds in a row, still yields
      // one empty line; an empty text yields one empty line too.
      paragraph(b, e);
      if (lf == std::string_view::npos) break;
      b = lf + 1;
    }
    return std::move(lines_);
  }

 private:
  // The limit switches to width once any line has been pushed, including an empty first line.
  float limit() const { return lines_.empty() ? first_width_ : width_; }

  void push(std::size_t b, std::size_t e) { lines_.push_back(TextLine{b, e}); }

  void paragraph(std::size_t b, std::size_t e) {
    std::size_t line_begin = b, line_end = b, i = b;
    float line_w = 0.0f;
    bool has_word = false;
    while (true) {
      const std::size_t ws = i;
      while (i < e && text_[i] == ' ') ++i;
      if (i >= e) break;
      std::size_t we = i;
      while (we < e && text_[we] != ' ') ++we;
      // Every blank before the word counts: two spaces with blank_ 4 make a gap of 8. After a
      // break line_begin is already at the word, so the gap is 0.
      const float gap = static_cast<float>(i - ws) * blank_;
      const float word_w = measure_(text_.substr(i, we - i));
      const float lim = limit();
      if (fits(line_w + gap + word_w, lim)) {
        line_w += gap + word_w;
        line_end = we;
        has_word = true;
        i = we;
        continue;
      }
      if (has_word) {
        // Break before the word; the blanks in between are dropped.
        push(line_begin, line_end);
        line_begin = line_end = i;
        line_w = 0.0f;
        has_word = false;
        continue;
      }
      // For example, with first_width 50, width 100 and a word 80 wide, the first line is left
      // empty and the word starts the second.
      if (lines_.empty() && first_width_ < width_ && fits(word_w, width_)) {
        // The word fits on a whole line, just not on the shorter first one.
        push(line_begin, line_begin);
        line_begin = line_end = i;
        continue;
      }
      // A word wider than the line: cut it, at least one character a line.
      std::size_t k = char_end(text_, i);
      // The first character is always taken, even when it alone does not fit, so each pass makes
      // progress.
      float w = gap + measure_(text_.substr(i, k - i));
      while (k < we) {
        const std::size_t next = char_end(text_, k);
        const float cw = measure_(text_.substr(k, next - k));
        if (!fits(w + cw, lim)) break;
        w += cw;
        k = next;
      }
      // When every character fitted, the word stays on the line like a normal word.
      if (k == we) {
        line_w = w;
        line_end = we;
        has_word = true;
        i = we;
        continue;
      }
      // Otherwise the fitted part ends this line and the rest of the word starts the next, with no
      // gap.
      push(line_begin, k);
      line_begin = line_end = i = k;
      line_w = 0.0f;
    }
    // The last line of the paragraph; a paragraph of blanks alone gives an empty range.
    push(line_begin, has_word ? line_end : line_begin);
  }

  std::string_view text_;
  float first_width_, width_;
  const MeasureText& measure_;
  float blank_;
  std::vector<TextLine> lines_;
};

}  // namespace

std::vector<TextLine> wrap_at_spaces(std::string_view text, float first_width, float width,
                                     const MeasureText& measure) {
  return Wrapper(text, first_width, width, measure).run();
}

std::string ellipsize(std::string_view text, float width, const MeasureText& measure) {
  // Else characters are added while they fit together with "…": with width 10, "…" 3 wide and
  // characters 2 wide, three characters fit (9) and a fourth would make 11.
  if (fits(measure(text), width)) return std::string(text);
  static constexpr std::string_view kEllipsis = "…";
  float w = measure(kEllipsis);
  std::size_t k = 0;
  while (k < text.size()) {
    const std::size_t next = char_end(text, k);
    const float cw = measure(text.substr(k, next - k));
    if (!fits(w + cw, width)) break;
    w += cw;
    k = next;
  }
  while (k > 0 && text[k - 1] == ' ') --k;
  return std::string(text.substr(0, k)) + std::string(kEllipsis);
}

FittedLine fit_line(std::string_view text, float width, const MeasureText& measure) {
  FittedLine line{ellipsize(text, width, measure), false};
  // Compares the texts themselves, as the header explains.
  line.cut = line.shown != text;
  return line;
}

}  // namespace vd
