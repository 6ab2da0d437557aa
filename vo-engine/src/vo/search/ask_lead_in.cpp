#include "vo/search/ask_lead_in.hpp"

#include <algorithm>
#include <string_view>

#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The marks that end a heading: "Problem 3:", "Q3)", "Exercise 2.4 -",
// "Problem 3.".
bool ends_heading(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == ":" || t.raw == ")" || t.raw == "-" || t.raw == ".");
}

// The marks that end a courtesy sentence: "Please help.", "Hi,", "Thanks!".
bool ends_sentence(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "!" || t.raw == "," || t.raw == ";");
}

bool is_heading_word(std::string_view w) { return in_word_class(HEADING_WORDS, w); }

// A heading word with its number in one word ("q3", "ex2").
bool is_numbered_heading_word(std::string_view w) {
  const std::size_t digits = w.find_first_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos) return false;
  if (!std::all_of(w.begin() + static_cast<std::ptrdiff_t>(digits), w.end(),
                   [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
    return false;
  return is_heading_word(w.substr(0, digits));
}

// The end of a numbered heading at `start`, or `start` when none stands
// there.
std::size_t heading_at(std::span<const Token> tokens, std::size_t start) {
  std::size_t k = start;
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return start;
  if (is_numbered_heading_word(tokens[k].text)) {
    ++k;
  } else if (is_heading_word(tokens[k].text) && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Number &&
             tokens[k + 1].number >= 0) {
    k += 2;
  } else {
    return start;
  }
  if (k >= tokens.size() || !ends_heading(tokens[k])) return start;
  return k + 1;
}

// The end of a courtesy sentence at `start`, or `start` when none stands
// there: words only, at least one of them a courtesy word and none a word
// of the model's vocabulary other than a courtesy word or a stop word, up to
// a sentence mark. A sentence of words the model does not know and no
// courtesy word ("Kerosene, ...") may still qualify what follows.
std::size_t courtesy_at(std::span<const Token> tokens, std::size_t start,
                        const std::unordered_map<std::string, float>& vocabulary) {
  std::size_t k = start;
  bool any_courtesy = false;
  for (; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k) {
    const std::string w = normalize_word(tokens[k].text);
    const bool courtesy = in_word_class(COURTESY_WORDS, w);
    if (!courtesy && !is_stop_word(w) && vocabulary.contains(w)) return start;
    any_courtesy = any_courtesy || courtesy;
  }
  if (!any_courtesy || k >= tokens.size() || !ends_sentence(tokens[k])) return start;
  return k + 1;
}

}  // namespace

std::size_t lead_in_end(std::span<const Token> tokens, const std::unordered_map<std::string, float>& vocabulary) {
  std::size_t end = 0;
  for (;;) {
    std::size_t next = heading_at(tokens, end);
    if (next == end) next = courtesy_at(tokens, end, vocabulary);
    if (next == end || next >= tokens.size()) return end;
    end = next;
  }
}

}  // namespace vo
