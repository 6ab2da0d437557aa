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
};

// `span`: the tokens of the value's unit (or percent sign) after it.
ValueNameWords value_name_words(std::span<const Token> tokens, std::size_t position, std::size_t span);

// Whether a normalised word is a word of some phrase label or context phrase
// of the model: a word the model knows as part of a quantity's or a
// situation's name.
bool is_naming_word(const PhraseTables& phrases, std::string_view normalized);

}  // namespace vo
