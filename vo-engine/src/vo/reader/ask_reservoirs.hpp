// Reservoirs and the ends of a pair: which reservoir ("hot" or "cold") a
// device takes heat in at or gives it off at, the reservoir a word of the
// way heat goes names, the reservoir a temperature stated after "at"
// belongs to by the way heat goes there, and which end of a pair "between
// X and Y" a value is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// Which reservoir ("hot" or "cold") takes heat in (`intake`) or gives it off
// for the device the question names: an engine takes heat in at its hot
// reservoir, a refrigerator or heat pump at its cold one. Nothing when the
// question names neither kind of device, or both.
std::optional<std::string_view> reservoir_taking(std::span<const Token> tokens, bool intake);
// The reservoir a word of the way heat goes names ("source", "sink",
// "rejected", "absorbs") for that device, if any. A verb of giving
// ("supplied") says nothing alone: its voice and where the heat goes do
// (reservoir_of_asked_clause).
std::optional<std::string_view> reservoir_named(std::span<const Token> tokens, std::string_view word);

// Whether a word is a verb of the way heat goes at a device's reservoir
// ("rejected", "supplied", "removed", "absorbs"), which the reservoir rules
// read.
bool is_heat_way_word(std::string_view word);

// The reservoir the surroundings are for the device the question names
// (`word` one of AMBIENT_WORDS: "outside", "ambient", "surroundings"): the
// cold one of an engine and of a heat pump that heats, the hot one of a
// refrigerator or air conditioner. Nothing for another word or device.
std::optional<std::string_view> reservoir_of_surroundings(std::span<const Token> tokens, std::string_view word);

// The reservoir the clause after the asked quantity names, from the token
// at `from` to the end of the asking sentence ("At what temperature is heat
// supplied to it?" of an engine: "hot"; "the outside air from which it
// extracts heat" of a heat pump: "cold"), read by the same rule as a
// stated value's; nothing when it names no way of heat.
std::optional<std::string_view> reservoir_of_asked_clause(std::span<const Token> tokens, std::size_t from);

// Which reservoir a temperature stated after "at" at `position` belongs to
// by the way heat goes there, in either voice ("rejects heat to a river at
// 10 °C", "a heat source at 900 K", "heat is supplied to it at 600 K",
// "supplies heat to a house at 22 °C"): "hot" or "cold", or nothing when
// the words do not say, or the question names no device whose direction
// fixes it.
std::optional<std::string_view> reservoir_by_heat_flow(std::span<const Token> tokens, std::size_t position);

// Which end of a pair "between X and Y" the value at `position` is: 1 for X,
// 2 for Y, 0 when it is neither. Which is which reservoir or radius the
// sizes tell, not the order.
int between_end(std::span<const Token> tokens, std::size_t position);

}  // namespace vo
