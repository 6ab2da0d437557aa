// The basis a quantity is stated on, read from its words: "by mass", "per kg
// of dry air", "on a molar basis", "(mass)". One reader of these phrases for
// the asked quantity and the model's output descriptions (basis_phrases), a
// stated value (basis_after_value) and a procedure input's meaning
// (basis_of_words).
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// One basis phrase of a text: the word that opens it ("by", "per", "basis",
// or "(" for the words in parentheses) and the positions of its words:
//   - "by": the word right after it ("mass" of "by mass");
//   - "per": the words after it up to a connector, "of" and the measure
//     before an "of" passed over ("dry", "air" of "per kg of dry air");
//   - "basis": the words before it, nearest first, back to a connector, an
//     article or the start of the reading ("molar" of "on a molar basis");
//   - "(": one word in parentheses ("mass" of "(mass)").
struct BasisPhrase {
  std::string_view opener;
  std::vector<std::size_t> at;
};

// Which part of a text is read and which phrases count. The readers differ
// on purpose: a question states its basis before its first number ("What
// is the humidity ratio per kg of dry air at 30 °C?"), with "basis" after
// the words, and a number's own words after it belong to that value; the
// model's descriptions write it in parentheses too ("air-fuel ratio
// (mass)"), where a question's brackets hold values or symbols instead.
struct BasisReading {
  std::size_t from = 0;                                    // the first token read
  std::size_t end = std::numeric_limits<std::size_t>::max();  // past the last token read
  bool stop_at_number = false;                             // nothing read from the first number on
  bool before_basis = false;                               // "basis" phrases read
  bool in_parentheses = false;                             // "(" phrases read
};

// The basis phrases of tokens [how.from, how.end), in text order; phrases
// without words are left out. A word inside parentheses opens no phrase.
std::vector<BasisPhrase> basis_phrases(std::span<const Token> tokens, const BasisReading& how);

// The basis stated right after a value, at `from` (past its unit or percent
// sign): the word after "by" ("by volume"), or the word between "on a" or
// "on the" and "basis" ("on a molar basis").
std::optional<std::string_view> basis_after_value(std::span<const Token> tokens, std::size_t from);

// The basis a text's words state: the word after their last "by" ("mass" of
// "air-fuel ratio by mass"); empty when they state none.
std::string basis_of_words(const PhraseWords& words);

}  // namespace vo
