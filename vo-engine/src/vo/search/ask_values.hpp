// Readers shared by the documented questions and the question reader: lists
// of numbers written in JSON or by hand, the unit written after a number in a
// token list, and the comparison of read values.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/search/ask_tokenize.hpp"
#include "vo/core/json.hpp"
#include "vo/units/units.hpp"

namespace vo {

// Most elements in any list, and most levels of lists, that are read.
inline constexpr std::size_t kMaxListElements = 2000;

// A list of numbers (or of lists of numbers, three levels at most), written
// as JSON, as a tuple "(1, 2)", or by hand ("[1, 2,]", "[+1, .5]"); nothing
// otherwise.
std::optional<Json> parse_value_text(std::string_view text);

// Reads a hand-written list from chars[pos] (advanced past it) at nesting
// depth `depth`; nothing when it does not read.
std::optional<Json> read_list(const std::vector<char32_t>& chars, std::size_t& pos, std::size_t depth);

// A number, or a list within the size limits at `depth`.
bool list_within_limits(const Json& value, std::size_t depth);

// The unit written right after the number at `start`.
struct UnitReading {
  std::string text;            // raw texts of its tokens, joined
  std::size_t token_count = 0;  // 1 to kMaxUnitTokens
  Unit unit;
};
// A heat transfer coefficient's unit as it is usually written,
// "W/(m^2*K)", takes 9 tokens; 11 leave room for "kJ/(m^2*h*K)".
inline constexpr std::size_t kMaxUnitTokens = 11;

// The longest unit that parses among the up to kMaxUnitTokens tokens after
// `start`.
std::optional<UnitReading> read_unit_tokens(std::span<const Token> tokens, std::size_t start);

// The unit written after each number of a token list, one entry per token:
// read_unit_tokens at every Number token, nothing at any other. A question's
// is read once and then only looked up by position, by every rule that asks
// which unit a number of that question is written in.
using UnitsAfterNumbers = std::vector<std::optional<UnitReading>>;
UnitsAfterNumbers read_units_after_numbers(std::span<const Token> tokens);

// Lists element by element, numbers within a relative 1e-9; nothing else is
// ever equal.
bool values_equal(const Json& a, const Json& b);

// |a - b| <= max(|a|, |b|, 1e-300) * tolerance, both finite.
bool numbers_close(double a, double b, double tolerance);

}  // namespace vo
