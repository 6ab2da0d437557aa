// Token tests and reaches that the rooms reading a stated value's words
// share: how far a naming phrase reads around its value, which tokens end a
// sentence or open a number, and the words between two tokens as written.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_word_classes.hpp"

namespace vo {

// The content words a naming phrase reads before its value, and the
// quantity words after it ("8 cm thick", "4 m below the surface").
inline constexpr std::size_t kNamingWordsBefore = 4;
inline constexpr std::size_t kNamingWordsAfter = 3;

// Articles: a value right after one names the thing after it ("a 5 cm
// hole").
inline bool is_article(const Token& t) { return t.kind == TokenKind::Word && (t.text == "a" || t.text == "an"); }

// Whether a token ends a sentence (".", "?", "!" or ";").
inline bool ends_sentence(const Token& t) { return is_mark_in(t, ".?!;"); }

// Whether `word` stands at `i` right before a number ("from 300 K").
inline bool word_opens_number(std::span<const Token> tokens, std::size_t i, std::string_view word) {
  return word_at(tokens, i, word) && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number;
}

// The words written from token `from` to `to` (exclusive), as typed, a
// blank between tokens where the text has one.
inline std::string written_between(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < tokens.size(); ++i) {
    if (!out.empty() && tokens[i].spaced) out += ' ';
    out += tokens[i].raw;
  }
  return out;
}

// Whether the token at `i` is a word of `table`.
template <std::size_t N>
bool word_in(std::span<const Token> tokens, std::size_t i, const std::array<std::string_view, N>& table) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && in_word_class(table, tokens[i].text);
}

}  // namespace vo
