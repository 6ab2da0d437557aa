// The working state of one reading of a question by a procedure, and the
// steps of the procedure reader that work on it, in the order in which
// read_procedure runs them. Internal to the procedure reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/search/ask_index.hpp"
#include "vo/reader/ask_place.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"
#include "vo/reader/ask_procedure.hpp"

namespace vo::procedure_reader {

// One list that the question states: where its first token stands and its
// value (a JSON array for every list that can be placed).
struct StatedList {
  std::size_t position = 0;
  InputValue value;
};

struct State {
  const Pack& pack;
  const SearchIndex& index;
  const Procedure& procedure;
  std::span<const Token> tokens;

  std::vector<char> used;  // one flag per token: read as part of a value
  BoundInputs bound;
  std::vector<StatedList> lists;
  std::uint64_t unread = 0;
  // A value is written after a symbol that another capability has and this
  // procedure has not ("cp = 1.005 kJ/kgK").
  bool other_symbol_stated = false;
  // The target is qualified by a word the question does not say, or the
  // asked result by one the capability does not name.
  bool result_differs = false;
  std::vector<std::string> doubts;
  std::optional<std::string> target;
  float read_score = 0.0f;
  // The asked words name an input better than the target: the question asks
  // for a quantity this procedure takes, not one it gives.
  bool asks_input = false;

  float threshold = 0.0f;        // reading_threshold of the index
 private:
  WordSet own_normalized_;       // read here when not given
  UnitsAfterNumbers own_units_;  // read here when not given
 public:
  const WordSet& question_normalized;  // question_words, each normalised
  // The unit after each number of the tokens (read_units_after_numbers).
  const UnitsAfterNumbers& units;

  // Naming phrases an earlier reader read of these tokens (may be null).
  const std::vector<ValueNaming>* namings = nullptr;
  // asked_span of the tokens.
  TokenRange asking;

  State(const Pack& p, const SearchIndex& ix, const Procedure& proc, std::span<const Token> toks,
        const ReadAlready& already = {});
};

// The kind of an input when it is found in the pack and not dimensionless;
// nullptr for a pure-number input.
const Kind* dimensional_kind(const Pack& pack, const ProcedureInput& input);

bool is_number_input(const ProcedureInput& input);  // "", "number", "integer"
bool is_list_input(const ProcedureInput& input);    // "vector", "matrix", "edges"
// 1 for "vector", 2 for "matrix" and "edges".
std::size_t expected_depth(const ProcedureInput& input);
// 0 for a value that is no array; else 1 plus the depth of its first element.
std::size_t list_depth(const Json& value);
std::size_t list_depth(const InputValue& value);

// The index words of the meaning and the normalised "_" pieces of the
// lower-cased symbol.
WordSet input_word_set(const ProcedureInput& input);

// The steps, in the order read_procedure runs them.
void read_named_values(State& s);        // symbol = value, symbol: value
void read_stated_lists(State& s);        // bracketed lists and runs of numbers
void place_lists(State& s);              // lists onto vector/matrix/edges inputs
void place_free_numbers(State& s);       // free numbers onto number inputs
void read_choices(State& s);             // choice inputs from the words
void place_inputs(State& s, NamedInputs& inputs, std::vector<std::string>& needs);
void read_asked_output(State& s);        // target and its qualifying words
void read_unknown_words(State& s);       // words the capability does not know
// Whether the word at `i` (asked words from `from`) says what the thing
// the asked quantity is "of" is for: a word in "-ing" right after "of" or
// a determiner and before another word of that thing ("the LMTD of a
// cooling coil").
bool qualifies_thing_of(std::span<const Token> tokens, std::size_t from, std::size_t i);
void read_signature_siblings(State& s);  // procedures with the same inputs
void read_asked_phrase(State& s);        // asked phrase and read score

}  // namespace vo::procedure_reader
