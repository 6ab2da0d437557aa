// Running a procedure capability: checking the given inputs against the
// declared ones, reading number inputs as quantities in SI units, coercing
// the others by their declared types, insisting on required inputs and the
// procedure's conditions, then computing through the model's native hook or
// from the outputs' stored expressions. A computed answer is accepted only
// when the procedure's own recomputation agrees to a relative 1e-9.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// The largest recomputation residual of an accepted answer.
inline constexpr double kProcedureResidualLimit = 1e-9;

// The message of an answer computed but withheld because its check failed.
inline constexpr std::string_view kWithheldValueText =
    "I computed a value but it did not pass the checks, so I am not showing it.";

// Runs the procedure `key` of the pack on the given inputs. The answer is
// always for the procedure's primary output; every failure is an answer.
Answer run_procedure(const Pack& pack, std::string_view key, const NamedInputs& inputs);

// The SI unit text of a kind: empty for "number" and for an unknown kind.
std::string kind_unit(const Pack& pack, std::string_view kind);

// "INTERNAL_ERROR" with the fixed engine-defect text, nothing else.
Answer internal_error_answer();

// "INVALID_INPUT" with "{name}: {message}.", the si list and the primary as
// the symbol solved for.
Answer procedure_error_answer(const Procedure& procedure, const std::vector<std::pair<std::string, double>>& si,
                              std::string_view message);

// "INVALID_INPUT": "cannot read {}={}: give a number and a unit of {} (e.g. '3 {}')."
Answer unreadable_quantity_answer(std::string_view name, const InputValue& value, const Kind& kind);

// The hook's outputs as answer values, each with the unit of the declared
// output of that symbol (empty when none is declared).
std::vector<AnswerValue> procedure_answer_values(const Pack& pack, const Procedure& procedure,
                                                 const std::vector<std::pair<std::string, Json>>& outputs);

}  // namespace vo
