// The words around a stated value that its naming phrase is read from: the
// words before it back to where its noun phrase opens (words_before), and
// the quantity words, measures and places after it and its unit
// (words_after, measure_after, measured_from), with the place
// that opens its clause (clause_place). ask_naming_phrase puts them
// together into the value's name and the thing it belongs to.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

// The words before the value, nearest first, with their token positions,
// and the owner the phrase names apart.
struct Walked {
  std::vector<std::string> words;
  std::vector<std::size_t> at;
  std::string owner;
  bool linked = false;  // a verb such as "is" links the phrase to the value
};

// The words that name the value at `position`, read back from it to the
// determiner, mark, number or connector that opens its noun phrase, past
// links ("is", "of"), brackets that qualify the name and places measured
// from something. `article_opens`: a word follows the value, so an article
// right before it opens a noun phrase ("a 5 cm hole").
Walked words_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                    const TokenRange& asking, const SearchIndex& index, bool article_opens);

// The words right after the value and its unit that name it (see the
// definition for which words count), after the first `attribute_words`
// words whatever they are.
std::vector<std::string> words_after(std::span<const Token> tokens, std::size_t from, std::size_t attribute_words,
                                     const TokenRange& asking, const PhraseTables& phrases);

// The position of the word that names the measure written right before
// `next`: an adjective of size there ("3 m deep"), or a one-word phrase
// label after "in" ("2 cm in diameter").
std::optional<std::size_t> measure_after(std::span<const Token> tokens, std::size_t next, const TokenRange& asking,
                                         const PhraseTables& phrases);

// "30 m of 25 mm pipe", "120 m of 0.15 m tube": an amount of a conduit
// measured by a length is the conduit's length ("length"), and the length
// right before the conduit's noun in such an amount is its bore
// ("diameter"); "30 m of pipe" is a length too. Empty for a value that is
// neither (a length "a 25 mm pipe" names alone is left to its words).
std::string_view conduit_measure(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                 std::size_t span);

// The noun of the thing a value right after its unit is measured from
// ("surface" of "1 m below the free surface"); nothing when no word of
// place follows the unit, and an empty word when no noun does.
std::optional<std::string> measured_from(std::span<const Token> tokens, std::size_t from, const TokenRange& asking);

// The normalised content words that open the sentence holding `position`,
// up to its first connecting word or mark ("small", "hole" of "A small
// hole is drilled ...").
std::vector<std::string> sentence_opening(std::span<const Token> tokens, std::size_t position);

// The place of QUALIFIER_SENSES that opens the clause holding `position`
// ("At the inlet the pressure is 200 kPa and the speed 2 m/s"), when no
// other such word stands between it and the value.
std::optional<std::string> clause_place(std::span<const Token> tokens, std::size_t position, const TokenRange& asking);

// Whether a word names a quantity on its own: it is a one-word phrase label
// ("lift").
bool names_quantity_alone(const PhraseTables& phrases, const std::string& w);

// Whether the token at `i` is a word of the model's quantity names that no
// connector is ("pipe", "diameter"; not "carries", not "of").
bool noun_of_names_at(std::span<const Token> tokens, std::size_t i, const PhraseTables& phrases);

}  // namespace vo
