// The words that name a stated value: the words right before it, back to a
// sentence mark, a number, "and" or a connector (a leading "of" or "is"
// passed over, "of" kept inside: "speed of sound"), or, when none stand
// there, the words right after it and its unit up to such a word. With the
// model's phrase labels these words tell which quantity a value is of.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

struct ValueNameWords {
  std::vector<std::string> before;  // text order, hyphen pieces, lower-case
  std::vector<std::string> after;   // text order, hyphen pieces, lower-case
  std::vector<std::string> whole_before;  // the words before as written (hyphens kept)
  // The thing the value belongs to, when the words say so: "ball" of "a
  // steel ball of density 7800 kg/m^3" or of "a ball (density 7800
  // kg/m^3)"; then the words the label phrases are tried on: "density of
  // the ball".
  std::vector<std::string> owned;
  // The words after followed by the last word before: "long pipe" of "a
  // pipe 25 m long".
  std::vector<std::string> around;
};

// `span`: the tokens of the value's unit (or percent sign) after it.
ValueNameWords value_name_words(std::span<const Token> tokens, std::size_t position, std::size_t span);

// Whether a normalised word is a word of some phrase label or context phrase
// of the model: a word the model knows as part of a quantity's or a
// situation's name.
bool is_naming_word(const PhraseTables& phrases, std::string_view normalized);

// Whether `text` holds a hyphenated word with the pieces of `word` (itself
// hyphenated) in another order, and not `word` itself.
bool reorders_hyphenated(std::string_view word, std::string_view text);

}  // namespace vo
