// Values the question's words set apart before they are placed: a whole
// of which the question takes a part or a fraction of a state, an amount
// stated for each of several things where the question asks of them all,
// the value before a change the question states of a quantity, a reservoir
// or a thing, and a place a body moves up or down from. Each such value's
// naming record says so, and it fills no slot (ask_value_changes.hpp). A
// number's unit is looked up in `units`, the unit after each number of the
// question's tokens (read_units_after_numbers).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

// The words by which the asking sentence asks of one of several parts
// ("each pump", "one wing", "per pump"), as written; empty
// when it does not ("per second" asks a rate).
std::string asked_part(std::span<const Token> tokens, const TokenRange& asking);

// The words that count the things whose one `part` asks of ("five" of
// "Five identical drums ... on each drum"): read, they multiply nothing.
std::vector<std::string> counts_of_part(std::span<const Token> tokens, std::string_view part);

// Marks in the values' naming records what the question's words set apart
// (`part` is asked_part of the question), and adds to `multiplied` the
// values a fraction of a state takes in part, as (fraction word, value).
// Where a question names exactly two numbered places or states along a
// flow ("section 1" and "section 2", "stations 2 and 3"): the state, 1 for
// the smaller number and 2 for the other, of the first place whose number
// stands in tokens [from, to); 0 otherwise.
std::size_t numbered_state_in(std::span<const Token> tokens, std::size_t from, std::size_t to);

void set_values_apart(const Pack& pack, const PhraseTables& phrases, std::span<const Token> tokens,
                      const UnitsAfterNumbers& units, const std::string& part, std::vector<StatedValue>& values,
                      std::vector<std::pair<std::string, std::string>>& multiplied);

}  // namespace vo
