// Placing the values a question states onto the slots of a capability by
// the words around each value: the weighted words around a value, how well
// they fit a slot, a one-to-one assignment that refuses close calls, the
// words of a name or phrase text, and the map of bound inputs.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/engine/lib.hpp"

namespace vo {

// One weighted (normalised) word around a stated value.
struct PhraseWord {
  std::string word;
  float weight = 0.0f;
};

// Pairs of (row, column) in assignment order, and the rows and columns left
// open (ascending). A row or column set aside as too close to call is open.
struct ValueAssignment {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  std::vector<std::size_t> open_rows;
  std::vector<std::size_t> open_columns;
};

// One row per stated value, one column per slot.
using ScoreMatrix = std::vector<std::vector<float>>;

// The words before the value at `index` (nearest first, weights 1.0, 1.0,
// then 0.8, at most six word tokens) followed by the words after its unit of
// `span` tokens (1.5, then 0.5, at most three word tokens).
std::vector<PhraseWord> words_around_value(std::span<const Token> tokens, std::size_t index, std::size_t span);
// The same with the words after the value only: for a value whose words
// before it name something else (see qualifies_next_noun).
std::vector<PhraseWord> words_after_value(std::span<const Token> tokens, std::size_t index, std::size_t span);
// The words around a stated value that name it: words_around_value, less
// the words after it when they open a clause of their own that states the
// next value ("flies at 250 m/s where the speed of sound is 300 m/s"), or
// say what the thing the value is of has ("Air at 100 kPa has a vapour
// pressure of 2 kPa"): those name that value.
std::vector<PhraseWord> words_naming_value(std::span<const Token> tokens, std::size_t index, std::size_t span);
// For a value written "at" a thing and linked by a verb to the value after
// it ("The partial pressure of water vapour in air at 100 kPa is 1.8
// kPa"): the position of the "of" or "in" that opens the thing ("in" of
// "in air"), before which the words name the value after the verb, not
// this one. npos for any other value.
std::size_t thing_at_before_link(std::span<const Token> tokens, std::size_t index, std::size_t span);

// "The saturation pressure of water at 30 °C is 4.246 kPa": for the value at
// `index`, right after the linking verb, the opener (as above) of the thing
// the value before the verb is at; npos when the value is not so placed.
std::size_t thing_at_link_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t index);

// Sum over the distinct words that are in `slot_words` of weight times
// max(idf, 0.5) (1.0 when the idf map lacks the word or is empty).
float phrase_match_score(const std::vector<PhraseWord>& words, const WordSet& slot_words,
                         const std::unordered_map<std::string, float>& idf);

// Greedy one-to-one assignment of rows to columns by best positive cell; a
// best cell whose row or column holds a rival cell within `margin` sets that
// row or column aside.
ValueAssignment assign_values(const ScoreMatrix& rows, float margin);

// Added to a value's score for a slot when its unit fits that slot alone, so
// that the value goes to it even when no word around it does. Both readers
// use it.
inline constexpr float kOnlyFitBonus = 1.0f;

// Input name -> value bound by a reader.
using BoundInputs = std::unordered_map<std::string, InputValue>;

// Binds `name`, handing back the earlier value when the name was bound.
std::optional<InputValue> bind_input(BoundInputs& bound, const std::string& name, InputValue value);

// Takes the value of `name` out of the map; nothing when it is absent.
std::optional<InputValue> take_input(BoundInputs& bound, std::string_view name);

}  // namespace vo
