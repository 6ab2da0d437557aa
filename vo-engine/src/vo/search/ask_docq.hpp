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

#include <span>

#include "vo/search/ask_tokenize.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/outcome.hpp"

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
  std::optional<Outcome> outcome;         // nothing when no code is named
  std::string key;                        // empty unless solved
  std::vector<std::pair<std::string, DocumentedInput>> inputs;
  std::optional<std::string> target;
};

// A value read for a documented input: the engine's input value.
using DocumentedValue = InputValue;
using DocumentedValues = std::vector<std::pair<std::string, DocumentedValue>>;

// Reads one documented question of `pack` for matching, or declines it.
std::optional<IndexedQuestion> index_documented_question(const Pack& pack, const Json& question);

// Lays `tokens` (a question after strip_request) over the documented
// question: nothing unless every position agrees; else the documented
// inputs with the values written in the slots, in the record's order.
std::optional<DocumentedValues> match_documented_question(const IndexedQuestion& record,
                                                          std::span<const Token> tokens);

// The value of `slot` at `position` of `tokens` as match_documented_question
// reads it when the question is the documented wording itself (every other
// position then agrees); nothing when the slot does not read there.
std::optional<DocumentedValue> own_slot_value(const ValueSlot& slot, std::span<const Token> tokens,
                                              std::size_t position);

// An integer or float as a JSON number (a float that is not finite: null;
// an integral float keeps ".0"), a text as a string, a JSON value as is.
Json documented_value_json(const DocumentedValue& value);

// `text` without its Unicode white-space characters.
std::string without_white_space(std::string_view text);

// 0 for a non-list; 1 plus the depth of the first element for a list (an
// empty list: 1).
std::size_t nesting_depth(const Json& value);

// --- checks ----------------------------------------------------------------

// One value slot found in a documented question: input name, token position
// and slot.
struct SlotEntry {
  std::string name;
  std::size_t position = 0;
  ValueSlot slot;
};
// Input name -> (position, slot), in the order the slots were found.
using SlotMap = std::vector<SlotEntry>;

// How many checks of a documented question count.
inline constexpr std::size_t kMaxChecks = 32;

// Removes from `slots` every slot that the question's checks do not confirm
// (or that one of them contradicts). `tokens` is the stripped question.
void confirm_slots(const Pack& pack, const Json& question, const std::vector<Token>& tokens, SlotMap& slots);

// Positions at which the raw texts of two equally long token lists differ.
std::vector<std::size_t> differing_positions(const std::vector<Token>& a, const std::vector<Token>& b);

// Values stated in checks agree: numbers within 1e-6, texts as lists or as
// token lists, formula inputs by their "si" members (`relation`).
bool check_values_equal(const Json& a, const Json& b, bool relation);

// Same length; numbers within 1e-9, other tokens by identical raw text.
bool token_lists_equal(const std::vector<Token>& a, const std::vector<Token>& b);

}  // namespace vo
