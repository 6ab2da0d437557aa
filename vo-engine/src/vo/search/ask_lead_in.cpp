#include "vo/search/ask_lead_in.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The words that open a numbered heading, followed by its number ("Problem
// 3", "Exercise 2.4") or written with it ("Q3", "Ex2").
constexpr std::array<std::string_view, 10> kHeadingWords = {"problem", "question", "exercise", "example", "task",
                                                            "part", "q", "ex", "prob", "no"};

// The marks that end a heading: "Problem 3:", "Q3)", "Exercise 2.4 -",
// "Problem 3.".
bool ends_heading(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == ":" || t.raw == ")" || t.raw == "-" || t.raw == ".");
}

// The marks that end a courtesy sentence: "Please help.", "Hi,", "Thanks!".
bool ends_sentence(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "!" || t.raw == "," || t.raw == ";");
}

// Words of courtesy that a model may also have in its texts ("help",
// "question"), which never name what is asked or given.
constexpr std::array<std::string_view, 22> kCourtesyWords = {
    "please", "help",   "hi",    "hello", "hey",      "dear",   "thanks",  "thank",   "advance", "kindly", "urgent",
    "need",   "anyone", "someone", "everyone", "question", "problem", "homework", "good", "morning", "evening", "much"};

bool is_heading_word(std::string_view w) {
  return std::find(kHeadingWords.begin(), kHeadingWords.end(), w) != kHeadingWords.end();
}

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
    const bool courtesy = std::find(kCourtesyWords.begin(), kCourtesyWords.end(), w) != kCourtesyWords.end();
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
