// The capability engine's computing entry: the answer record, solving a
// formula relation from its stored rearrangements, the sentences for inputs
// that cannot hold, the one `solve` entry and its JSON form `solve_json`,
// with the per-thread cell of the last solved answer that the figures reuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vo/expr/expr.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"
#include "vo/engine/outcome.hpp"

namespace vo {

// The fixed text of an engine defect.
inline constexpr std::string_view kEngineDefectText =
    "Internal error: this is a defect in the engine, not a property of your question. Please report it with the question.";

// One bound quantity of an answer.
struct BoundInput {
  std::string name;
  std::string unit;  // SI unit text of the symbol's kind; may be empty
  double si = 0.0;   // NaN for an entry that carries only a text
  std::string given; // how the value was given; empty when nothing was recorded
};

// One output of a procedure with its unit.
struct AnswerValue {
  std::string name;
  Json value;
  std::string unit;
};

// What `solve` returns.
struct Answer {
  std::optional<double> value;  // only when solved
  Outcome outcome = Outcome::InternalError;
  std::string message;
  std::vector<std::pair<std::string, double>> si;
  std::vector<AnswerValue> values;
  std::string phrase;
  std::vector<std::string> assumptions;
  std::string name;
  std::string equation;
  std::vector<BoundInput> bound_inputs;
  std::optional<std::string> unit;
  std::optional<std::string> solved_for;
  std::optional<std::string> target;
};

// An answer with only an outcome and a message; every other field empty and
// the optional texts absent.
Answer answer_new(Outcome outcome, std::string message);

// ---------------------------------------------------------------------------
// Evaluating stored forms.

struct FormsValue {
  double value;
  double bound;
  double underflow = 0.0;  // the part of the bound from underflow
  // The relation was shown, in exact arithmetic, to have a root within the
  // bound of the value: no check of the rounded value is needed (nor
  // possible, where the rounding lands on a pole: T_h = T_c (1 + 1e-310)).
  bool shown = false;
};
struct FormsInputSign {
  double value;
  std::string symbol;
};
struct FormsRejected {
  std::string target;
  std::vector<double> values;
};
struct FormsNoValue {
  std::string target;
  // The inputs take the target out of the relation, which then holds for
  // no value of it (qf = 100 with T1 = T2, for e1).
  bool target_drops_out = false;
};
// The relation holds for every value of the target that its range allows:
// the inputs leave it free (q = 0 and Ts = Tinf, for h), but for the values
// listed, at which it has no value (r2 = r1, where ln(r2/r1) divides).
struct FormsAnyValue {
  std::string target;
  std::vector<double> undefined_at = {};
};
// The relation stores no rearrangement for the target: it is not solved for
// that symbol at all (the inputs are not to blame).
struct FormsNotSolved {
  std::string target;
};
struct FormsSeveral {
  std::string target;
  std::vector<double> values;
};
// A value beyond the float range: log10 of its magnitude, its sign (0
// where it is not known) and, where the exact value gives it, the whole
// part of that exponent.
struct FormsMagnitude {
  double exponent;
  std::string target;
  double sign = 0.0;
  std::optional<long long> whole_exponent = std::nullopt;
};
struct FormsUnreliable {
  std::string target;
};
struct FormsImpossibleSign {
  double sign;
  double exponent;
  std::string target;
  std::optional<long long> whole_exponent = std::nullopt;
};
// A step of the formula fell below the normal float range and took the
// value's digits with it. `inputs` are the bound quantities (name and SI
// value) that the sentence names; evaluate_forms leaves them empty for the
// caller, which knows the order in which they were bound.
struct FormsUnderflow {
  std::string target;
  std::vector<std::pair<std::string, double>> inputs;
};
// What the stored forms yield for a target: one value with its absolute
// error bound, or one of the failure kinds.
using FormsResult = std::variant<FormsValue, FormsInputSign, FormsRejected, FormsNoValue, FormsSeveral,
                                 FormsMagnitude, FormsUnreliable, FormsImpossibleSign, FormsUnderflow,
                                 FormsNotSolved, FormsAnyValue>;

struct Residual {
  double relative;        // |sum of the residual terms| over their scale
  double relative_bound;  // the terms' error bounds over the same scale
  // The bounds of relative rounding alone over the same scale: without the
  // digits that steps below the float range lost.
  double relative_rounding_bound = 0.0;
};

// How well the bindings satisfy the relation; nothing when a term fails or
// is not finite.
// With `target` named, a check that passes by its rounding alone fails where
// the relation divides by an exact zero whatever the target's value (ln(r2/r1)
// with r1 = r2 given), not only at the value bound to it.
std::optional<Residual> relative_residual(const Relation& relation, const Bindings& bindings,
                                          std::string_view target = {});
// Whether a term of the relation's residual evaluates to a number beyond
// the float range (not to the infinity of a division by zero): the check
// cannot be made within the range.
bool residual_overflows(const Relation& relation, const Bindings& bindings);

// Evaluates the relation's stored forms for `target`.
FormsResult evaluate_forms(const Relation& relation, std::string_view target, const Bindings& bindings);

// One sentence telling why the inputs cannot hold (the failure must not be a
// FormsValue). `given` maps a bound symbol to the text it was given as.
using GivenTexts = TextMap<std::string>;
std::string explain_impossible_inputs(const Relation& relation, const Pack& pack, const FormsResult& failure,
                                      const GivenTexts& given);

// One sentence telling why a value computed for `target` is withheld: put
// back into the relation it leaves a residual beyond its rounding
// (`checkable`), or the residual cannot be evaluated in floating point. It
// names the bound inputs, `inputs` (name and SI value, in binding order).
std::string explain_failed_check(const Relation& relation, const Pack& pack, std::string_view target, double value,
                                 const std::vector<std::pair<std::string, double>>& inputs, bool checkable);

// ---------------------------------------------------------------------------
// Solving.

// The symbol a user-given quantity name means: exact symbol, "kind/role",
// kind, phrase label, description. Nothing when none or several match.
std::optional<std::string> match_quantity_name(const std::vector<Symbol>& symbols, const Pack& pack,
                                               std::string_view name);

// Solves a formula relation (also answers a key that names nothing).
Answer solve_relation(const Pack& pack, std::string_view key, const NamedInputs& inputs,
                      const std::optional<std::string>& target);

// The engine's one entry: a procedure key goes to the procedure runner, every
// other key to solve_relation. Never throws.
Answer solve(const Pack& pack, std::string_view key, const NamedInputs& inputs,
             const std::optional<std::string>& target);

// The largest request text the JSON entries read (1 MiB); a longer one is
// refused before it is parsed.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{1} << 20;

// The answer to a request of `size` bytes, over kMaxRequestBytes: the
// INVALID_INPUT refusal that names its length and the limit, as compact JSON
// text. Drivers that read requests themselves give it without reading on.
std::string request_too_long_json(std::size_t size);

// The JSON solve entry: a request {"key", "inputs", "target"} as text, the
// answer as compact JSON text. Never fails and never throws. A request over
// kMaxRequestBytes is answered INVALID_INPUT without being parsed.
std::string solve_json(const Pack& pack, std::string_view request);

// The answer written as solve_json writes it.
Json answer_to_json(const Answer& answer);
// The same as compact JSON text (answer_to_json(answer).dump()), written
// without building the tree.
std::string answer_json_text(const Answer& answer);

// The key of a compute or figure request: the compact text of
// [key, inputs, target], a missing member written as null.
std::string figure_request_key(const Json& request);

// The last solved answer of this thread, with the work steps its solve took
// and its request. solve_json writes it after every solve; the request's key
// is written only when a figure request asks for it.
struct LastAnswer {
  Answer answer;
  std::uint64_t steps = 0;
  Json request;

  std::string key() const { return figure_request_key(request); }
};
std::optional<LastAnswer>& last_answer();

}  // namespace vo
