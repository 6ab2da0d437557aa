// Readings of a question and the result object of the question reader.
//
// Every reader produces `Reading` records; the driver turns one of them (or
// none) into the JSON result object that `ask` returns. This module writes
// that object: a reading solved or turned into a request for missing inputs
// (`solve_and_answer`), an outcome without a reading (`outcome_object`), the
// list of other capabilities offered to the user, and the "answer" member.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// One reading of the question by one capability.
struct Reading {
  std::string capability;              // capability key
  NamedInputs inputs;                  // values placed, passed to solve unchanged
  std::vector<std::string> needs;      // required inputs the question does not give
  std::vector<std::string> doubts;     // what the reader did not read or doubts
  std::optional<std::string> target;   // asked output or symbol
  std::uint64_t unread = 0;            // stated values placed into no input
  float score = 0.0f;                  // rank score
  float read_score = 0.0f;             // the reader's own adjustment
  // The reader found an asked word that this capability does not have: the
  // capability does not give the quantity the question asks for.
  bool asks_other_quantity = false;
  // A formula reading read in part because the words of a stated value name
  // another quantity than the input it would fit: it stands for its
  // relation when no other reading is left.
  bool value_named_otherwise = false;
  // Of those, one that leaves open a value the question changes, restates
  // or takes in part: the question speaks of a second state of it.
  bool open_for_change = false;
  // A formula reading of the asked symbol read in part only because the
  // units of the values it leaves open were not read in full: it stands
  // for its relation, like one above, when no other reading is left.
  bool units_read_short = false;
  // A relation read in part that the question names by the person its name
  // holds, stating every situation it requires: it stands for itself, like
  // one above ("Using Bernoulli's equation ... What is the pressure where
  // the speed has risen to 4 m/s?").
  bool named_by_person = false;
  // The question names its relation by the person its name holds, whether
  // or not it states every situation the relation requires ("Using the
  // Otto-cycle efficiency formula ...").
  bool named_in_question = false;
  // A procedure reading of a question that writes a value after a symbol
  // another capability has and this procedure has not: the question is
  // written in another capability's quantities.
  bool states_other_symbol = false;
  // A procedure reading whose result is qualified by a word the question
  // does not say ("the result is the 'saturation' one"), or whose asked
  // result the question qualifies by a word the capability does not name
  // ("the ratio of the heat it delivers ...": "a result of 'heat'").
  bool result_differs = false;
  // A formula reading read in part whose open values are of no dimension
  // its inputs or its result have ("Air at 30 °C" beside a vapour and a
  // total pressure): they are of no use to it.
  bool leaves_unused_only = false;

  // No needs, no doubts and nothing unread.
  bool complete() const { return needs.empty() && doubts.empty() && unread == 0; }
};

// How the doubt of a required situation the question does not state
// begins ("the situation 'plane wall' is not stated").
inline constexpr std::string_view kSituationNotStated = "the situation '";

// The result object of `ask`: a JSON object whose members keep their order.
using AskResult = Json;

// Where a reading came from, as the result object's "reading" member says.
inline constexpr std::string_view kSourceForm = "form";
inline constexpr std::string_view kSourceReader = "reader";

// The result of a reading: NEEDS_INPUT when something is missing, unread or
// doubted, else the engine's answer. `alternatives` are capability keys.
// With `run_solve` false a complete reading is not solved: "outcome" and
// "message" are written empty for the caller to fill, and no "answer".
AskResult solve_and_answer(const Pack& pack, const Reading& reading, std::string_view source,
                           std::vector<std::string> alternatives, bool run_solve = true);

// A result without a reading: "outcome", "capability": null, "inputs": {},
// "target": null, "message".
AskResult outcome_object(Outcome outcome, std::string_view message);

// [{"capability": key, "name": display name}, ...] in the order given.
Json alternatives_entries(const Pack& pack, const std::vector<std::string>& keys);

// Display name and "formula" or "procedure" of a key (relations first);
// both empty when the key names no capability.
struct NameAndKind {
  std::string name;
  std::string kind;
};
NameAndKind capability_name_and_kind(const Pack& pack, std::string_view key);

// Removes the member "answer" if present (the last member takes its place).
void remove_answer(AskResult& result);

// Replaces the value of the first member named `key`, keeping its place.
void replace_member(AskResult& result, std::string_view key, Json value);

// --- answer writers --------------------------------------------------------

Json strings_to_json(const std::vector<std::string>& texts);
void put_text_member(Json& object, std::string key, const std::optional<std::string>& text);
void put_si_member(Json& object, const Answer& answer);
void put_values_member(Json& object, const Answer& answer);
// The engine's answer as the result object's "answer" member.
Json answer_object(const Answer& answer);

// The inputs of a reading as a JSON object (a repeated name keeps the place
// of its first occurrence and the value of its last).
Json inputs_object(const NamedInputs& inputs);

}  // namespace vo
