// Which side of a wall, a pipe or its insulation a stated value is of, where
// its own name does not say it with "inner" or "outer": the words around it
// place it inside ("the heat transfer coefficient of the water in the pipe",
// "steam-side h", "Steam flows in a pipe with h = ...") or outside ("cooled
// by the surrounding air with h = 12", "outside, the tube is cooled by air
// with h = 15"). A value of one side never fills a slot whose own words say
// the other side (the critical radius of insulation takes the coefficient
// of the air outside, never that of the fluid in the pipe). And which
// side, end or state the subject of a change names, and whether a value is
// said of the opposite one (said_of_other_side), so that the change is not
// of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

struct ValueSide {
  std::string_view sense;  // "inner" or "outer", as QUALIFIER_SENSES names them
  std::string words;       // the words that place it there, as written
  // For the second end of a pair (pair_side), where the first value and its
  // unit stand: the pair shares the first one's name.
  std::optional<std::pair<std::size_t, std::size_t>> first_of_pair = std::nullopt;
};

// The side a word names by itself ("inside", "internal", "indoor", "inner";
// "outside", "surrounding", "ambient", "outer"): "inner" or "outer", or
// empty.
std::string_view side_of_word(std::string_view w);

// The side of a value that is one end of a pair written in the order of
// two sides before it: "inner and outer surfaces are at 20 °C and 2 °C",
// "outside and inside temperatures of 5 °C and 21 °C" (the first value
// takes the first side, the value after "and" the second); nothing for a
// value of no such pair.
std::optional<ValueSide> pair_side(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                   std::size_t span);

// The side the words around the value at `position` (its unit `span`
// tokens long) place it on: the nearest side word, pipe or fluid side
// before it in its clause, else one right after its unit ("500 W/(m^2*K)
// inside the pipe"); nothing where none does.
std::optional<ValueSide> value_side(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                    std::size_t span, const TokenRange& asking);

// "inner" or "outer" when the slot's own words hold a word of that sense
// and none of the other; else empty.
std::string_view slot_side(const SlotNames& slot);

// The side a value's clause says it is of (value_side, pair_side); empty
// when it says none.
std::string_view named_side(const NamingPhrase& named);

// Whether the words around the value place it on the slot's own side ("the
// outdoor one" beside the coefficient on the outside): they name that slot
// among the others of its dimension.
bool side_agrees(const NamingPhrase& named, const SlotNames& slot);

// The words that place a value on the other side than the slot's own, if
// they do (a value whose name says its side itself is read by the senses of
// its words, not here).
std::optional<std::string> side_conflict(const NamingPhrase& named, const SlotNames& slot);

// The doubt for a value of `label` set apart from the slot `symbol`
// (described by `desc`) for its side: "500 W/(m²*K) is of the inside
// ('in the pipe'), and h is the heat transfer coefficient on the outside".
std::string side_doubt(std::string_view label, const NamingPhrase& named, std::string_view symbol,
                       std::string_view desc);

// The senses of QUALIFIER_SENSES the words of a change's subject hold.
std::uint32_t subject_senses(const std::vector<std::string>& subject);

// Whether the value at `position` is said of the opposite side, end or
// state to one of the subject's `senses`, and not of that sense too: by its
// words ("the outer surface is at 5 °C" beside "the inner temperature
// rises") or by the verb of one end of a flow whose thing it is taken at
// ("Water enters a heater at 20 °C" beside "its outlet temperature is
// raised").
bool said_of_other_side(std::uint32_t senses, std::span<const Token> tokens, std::size_t position,
                        const NamingPhrase& named);

}  // namespace vo
