// Documented questions prepared for matching: the record the search index
// keeps for each documented question of a pack, its value slots, and the
// reader that builds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ask_tokenize.hpp"
#include "json.hpp"

namespace vo {

struct Pack;

// How the value of an input is read from the token at a slot.
struct PlainNumberSlot {
  bool integer = false;
};
struct PercentSlot {};
struct QuantityTextSlot {
  std::string unit;
  bool negate = false;
};
struct ConvertedNumberSlot {
  std::string unit;
};
struct ListElementSlot {
  std::size_t index = 0;
  bool integer = false;
};
struct ListValueSlot {};
struct ListTextSlot {
  bool bracketed = false;
};

using ValueSlot = std::variant<PlainNumberSlot, PercentSlot, QuantityTextSlot, ConvertedNumberSlot,
                               ListElementSlot, ListValueSlot, ListTextSlot>;

// An input read from the question's token at `position`.
struct SlotInput {
  ValueSlot slot;
  std::size_t position = 0;
};

// Fixed: the documented JSON value (a formula input: its SI value).
using DocumentedInput = std::variant<Json, SlotInput>;

struct IndexedQuestion {
  std::vector<Token> tokens;              // after strip_request
  std::vector<std::uint8_t> as_written;   // 1: compared by raw text
  std::string outcome;
  std::string key;                        // empty unless outcome is SOLVED
  std::vector<std::pair<std::string, DocumentedInput>> inputs;
  std::optional<std::string> target;
};

// Reads one documented question of `pack` for matching, or declines it.
std::optional<IndexedQuestion> index_documented_question(const Pack& pack, const Json& question);

}  // namespace vo
