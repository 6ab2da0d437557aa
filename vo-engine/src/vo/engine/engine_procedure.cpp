// The procedure runner.
#include "vo/engine/engine_procedure.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <variant>

#include "vo/engine/coerce.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/expr/expr.hpp"
#include "vo/core/num.hpp"
#include "vo/units/units.hpp"
#include "vo/core/text.hpp"
#include "vo/core/strings.hpp"

namespace vo {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The working state of one run.
struct RunState {
  // Bindings holds only number inputs, keyed by symbol, as SI values.
  Bindings bindings;                                         // number inputs, SI
  // Receives number inputs and coerced inputs alike. The required-input check looks here, so both
  // kinds count as given.
  CoercedInputs coerced;                                     // what the hook receives
  std::vector<std::pair<std::string, std::string>> given_texts;  // text and choice results
  std::vector<std::string> given_order;                      // number inputs, first appearance
  // Filled from `bindings` in `given_order`, but only once all required inputs are known to be
  // present.
  std::vector<std::pair<std::string, double>> si;

  // A symbol given twice keeps its first position in `given_order` but takes the later value.
  void bind_number(const std::string& symbol, double x) {
    if (!bindings.count(symbol)) given_order.push_back(symbol);
    bindings[symbol] = x;
    coerced.insert_or_assign(symbol, CoercedInput::number(x));
  }
  // Replaces an earlier text for the same symbol in place, keeping its position. Otherwise the
  // text is appended.
  void put_text(const std::string& symbol, const std::string& text) {
    for (auto& [name, value] : given_texts) {
      if (name == symbol) {
        value = text;
        return;
      }
    }
    given_texts.emplace_back(symbol, text);
  }
};

Answer invalid(std::string message) { return answer_new(Outcome::InvalidInput, std::move(message)); }

// A plain number: a text (blanks anywhere ignored; "a/b" a quotient; no
// letters but the exponent's), an integer, a float, or a JSON boolean.
std::optional<double> read_plain_number(const InputValue& value) {
  // Integers and floats are used directly, and a JSON boolean reads as 1 or 0. Any other JSON
  // value is not a plain number, and text falls through to parsing.
  switch (value.kind()) {
    case InputValue::IntKind:
      return static_cast<double>(std::get<2>(value.value));
    case InputValue::FloatKind:
      return std::get<3>(value.value);
    case InputValue::JsonKind: {
      const Json& j = std::get<0>(value.value);
      if (j.is_bool()) return j.as_bool() ? 1.0 : 0.0;
      return std::nullopt;
    }
    case InputValue::TextKind:
      break;
  }
  const std::string& text = std::get<1>(value.value);
  std::string compact;
  compact.reserve(text.size());
  // Drops every Unicode blank; utf8_next advances `i` past one character.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    if (!is_unicode_space(utf8_next(text, i))) compact.append(text, start, i - start);
  }
  // The text splits at the first slash. For example, "3 / 4" becomes "3/4" and reads as 0.75. A
  // zero denominator, or either side not reading as a number, gives none.
  if (auto slash = compact.find('/'); slash != std::string::npos) {
    auto a = parse_float_text(std::string_view(compact).substr(0, slash));
    auto b = parse_float_text(std::string_view(compact).substr(slash + 1));
    if (!a || !b || *b == 0.0) return std::nullopt;
    return *a / *b;
  }
  // Letters other than e and E are refused, so texts such as "nan" or "inf" never reach
  // parse_float_text.
  for (char c : compact) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter && c != 'e' && c != 'E') return std::nullopt;
  }
  auto x = parse_float_text(compact);
  if (!x) return std::nullopt;
  return *x;
}

// A pure-number input the pack declares may be written as a percentage.
bool percent_allowed(const ProcedureInput& input) { return input.percent; }

// A text that ends in "%" ("60 %", "60%"): the plain number before it over
// 100, the value a question's "60 %" reads as; none for any other value.
std::optional<double> read_percent(const InputValue& value) {
  // Only text inputs can be percentages. Trailing space, tab, CR and LF are trimmed before the '%'
  // is looked for. For example, "60 % " gives 60 / 100 = 0.6.
  if (value.kind() != InputValue::TextKind) return std::nullopt;
  std::string_view text = std::get<1>(value.value);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  if (text.empty() || text.back() != '%') return std::nullopt;
  text.remove_suffix(1);
  auto x = read_plain_number(InputValue::text(std::string(text)));
  if (!x) return std::nullopt;
  return *x / 100.0;
}

// Reads a number input into its SI value, or the answer that refuses it.
std::variant<double, Answer> read_number_input(const Pack& pack, const ProcedureInput& input, const std::string& name,
                                               const InputValue& value) {
  // A "number" kind, or a kind name the pack does not know, is read as a plain number with no
  // unit. When the input allows it, a percentage is tried first.
  const Kind* kind = input.kind == "number" ? nullptr : pack.find_kind(input.kind);
  double si = 0.0;
  if (!kind) {
    auto x = percent_allowed(input) ? read_percent(value) : std::nullopt;
    if (!x) x = read_plain_number(value);
    if (!x) return invalid(fill_template("{}={} is not a number.", {name, input_value_repr(value)}));
    si = *x;
  } else {
    // The value splits into a number and unit text. The unit must parse and share the kind's
    // dimension. The SI value is the number times the unit's scale, plus the unit's offset unless
    // the kind is a difference. With a scale of 1000 and no offset, 3 gives 3000.
    auto q = read_quantity(value, kind->unit);
    if (!q) return unreadable_quantity_answer(name, value, *kind);
    auto unit = parse_unit(q->second);
    if (!unit) return unreadable_quantity_answer(name, value, *kind);
    if (!(unit->dimension == kind->dim))
      return invalid(fill_template("{} is a {}: its unit must be like {}, not '{}'.",
                                   {name, underscores_to_blanks(kind->name), kind->unit, cut_for_message(q->second)}));
    si = q->first * unit->scale;
    if (!kind->difference) si += unit->offset;
  }
  // A value that is not finite cannot be computed with: refuse it here, before
  // any procedure code sees it.
  if (!std::isfinite(si))
    return invalid(fill_template("{}={} is not a finite number.", {name, input_value_repr(value)}));
  return si;
}

// The real part of a condition's difference; NaN when it fails or is complex.
double condition_number(const ProcedureCondition& condition, const Bindings& bindings) {
  // The imaginary part counts as noise when it is at most 1e-12 times the larger of |re| and 1.
  // For example, re=5 with im=1e-12 passes; anything larger gives NaN.
  auto v = eval_complex(condition.diff, bindings);
  if (!v) return kNaN;
  if (std::fabs(v->im) <= std::max(std::fabs(v->re), 1.0) * 1e-12) return v->re;
  return kNaN;
}

// A NaN difference fails every operator. "!=" needs |d| to exceed 1e-12, so differences within
// that of zero count as equal.
bool condition_holds(std::string_view op, double d) {
  if (std::isnan(d)) return false;
  if (op == ">") return d > 0;
  if (op == "<") return d < 0;
  if (op == ">=") return d >= 0;
  if (op == "<=") return d <= 0;
  if (op == "!=") return std::fabs(d) > 1e-12;
  return false;  // "=", "==" and unknown ops never hold
}

const ProcedureOutput* find_output(const Procedure& procedure, std::string_view symbol) {
  for (const auto& out : procedure.outputs)
    if (out.symbol == symbol) return &out;
  return nullptr;
}

// The final answer of a computed procedure.
Answer procedure_answer(double residual, const Procedure& procedure, std::vector<AnswerValue> values,
                        const RunState& run, const Pack& pack) {
  const ProcedureOutput* primary = find_output(procedure, procedure.primary);
  std::string unit = primary ? kind_unit(pack, primary->kind) : std::string();
  // The main value: the primary output when it is a number. A primary that
  // is a text, a boolean, a list, a matrix, a map or a complex value is an
  // answer without a main value. A missing primary, or a number that is not
  // finite (which a computed float becomes as null), is a defect of the
  // procedure's code, never a solved answer.
  const AnswerValue* primary_value = nullptr;
  for (const auto& v : values) {
    if (v.name == procedure.primary) {
      primary_value = &v;
      break;
    }
  }
  std::optional<double> main_value;
  // A missing or null primary is defective. A number whose text does not read back as a double is
  // also defective. A primary of any other type is not defective, but the answer has no main
  // value.
  bool primary_defective = !primary_value || primary_value->value.is_null();
  if (primary_value && primary_value->value.is_number()) {
    main_value = number_text_f64(primary_value->value.text());
    primary_defective = !main_value;
  }
  Answer a;
  // A NaN residual also fails this test. In that case the answer is an internal error with the
  // withheld-value text and carries no values.
  if (residual <= kProcedureResidualLimit) {
    if (primary_defective) return internal_error_answer();
    a = answer_new(Outcome::Solved, "");
    a.value = main_value;
    a.values = std::move(values);
  } else {
    a = answer_new(Outcome::InternalError, std::string(kWithheldValueText));
  }
  // The descriptive fields are set on both the solved and the withheld answer.
  a.unit = unit;
  a.solved_for = procedure.primary;
  a.target = procedure.primary;
  a.phrase = procedure.outputs.empty() ? std::string() : procedure.outputs.front().meaning;
  a.name = procedure.name;
  a.equation = procedure.method;
  a.assumptions = procedure.assumptions;
  a.si = run.si;
  // Number inputs come first, in first-appearance order, each with its kind's unit. Text inputs
  // follow with a NaN value. The find always succeeds, since `given_order` is filled only by
  // bind_number.
  for (const auto& symbol : run.given_order) {
    std::string input_unit;
    for (const auto& in : procedure.inputs) {
      if (in.symbol == symbol) {
        input_unit = kind_unit(pack, in.kind);
        break;
      }
    }
    a.bound_inputs.push_back(BoundInput{symbol, std::move(input_unit), run.bindings.find(symbol)->second, ""});
  }
  for (const auto& [symbol, text] : run.given_texts) a.bound_inputs.push_back(BoundInput{symbol, "", kNaN, text});
  return a;
}

// Computes a procedure that is not native from its outputs' stored
// expressions, then checks its declared equations.
Answer compute_stored(const Pack& pack, const Procedure& procedure, const RunState& run) {
  std::vector<AnswerValue> values;
  // Each output is evaluated against the inputs alone; one output's value is not bound while later
  // outputs are computed.
  for (const auto& out : procedure.outputs) {
    if (!out.expr) return internal_error_answer();
    auto v = eval_complex(*out.expr, run.bindings);
    // A missing expression, a failed evaluation or a non-finite part is treated as a defect of the
    // procedure, not of the input.
    if (!v || !std::isfinite(v->re) || !std::isfinite(v->im)) return internal_error_answer();
    if (std::fabs(v->im) > std::max(std::fabs(v->re), 1.0) * 1e-12)
      return procedure_error_answer(procedure, run.si, fill_template("{} has no real value for these inputs", {out.symbol}));
    // A zero or subnormal result may have underflowed. When the expression's estimated decimal
    // exponent is below -307, the output is refused as effectively zero rather than shown as 0.
    if (v->re == 0.0 || std::fpclassify(v->re) == FP_SUBNORMAL) {
      auto e = expr_decimal_exponent(*out.expr, run.bindings);
      if (e && std::isfinite(*e) && *e < -307) {
        // The size with its sign, where the value or its estimate tells it.
        const double sign = v->re != 0.0 ? (v->re < 0.0 ? -1.0 : 1.0)
                                         : expr_sign(*out.expr, run.bindings).value_or(0.0);
        return procedure_error_answer(
            procedure, run.si,
            fill_template("with these inputs, {} comes out at about {}, {} the smallest number this program can "
                          "represent (about 1e-308): it is effectively zero",
                          {out.symbol, power_text(sign, *e, std::nullopt),
                           sign < 0 ? "closer to zero than" : "smaller than"}));
      }
    }
    // Adding 0.0 turns a negative zero into positive zero before it is stored.
    values.push_back(AnswerValue{out.symbol, Json(v->re + 0.0), kind_unit(pack, out.kind)});
  }
  // The equations are checked with the inputs plus every numeric output bound. A value that does
  // not read back binds as NaN.
  Bindings check = run.bindings;
  for (const auto& v : values) {
    if (!v.value.is_number()) continue;
    check[v.name] = number_text_f64(v.value.text()).value_or(kNaN);
  }
  double residual = 0.0;
  for (const auto& eq : procedure.equations) {
    auto lhs = eval_complex(eq.lhs, check);
    auto rhs = eval_complex(eq.rhs, check);
    if (!lhs || !rhs) {
      residual = std::numeric_limits<double>::infinity();
      continue;
    }
    // Relative residual is |lhs-rhs| / max(|lhs|+|rhs|, 1). For example, lhs 100 and rhs 100.001
    // give about 0.001/200 = 5e-6. A failed side makes the residual infinite, and NaN ratios are
    // skipped. The largest over all equations decides.
    double diff = std::hypot(lhs->re - rhs->re, lhs->im - rhs->im);
    double scale = std::max(std::hypot(lhs->re, lhs->im) + std::hypot(rhs->re, rhs->im), 1.0);
    double r = diff / scale;
    if (!std::isnan(r)) residual = std::max(residual, r);
  }
  return procedure_answer(residual, procedure, std::move(values), run, pack);
}

Answer compute_native(const Pack& pack, const Procedure& procedure, const RunState& run) {
  // A native procedure in a pack without a native hook cannot be computed.
  if (!pack.native) return internal_error_answer();
  NativeOutcome outcome = NativeUnhandled{};
  try {
    outcome = pack.native(procedure.key, run.coerced);
  } catch (...) {
    return internal_error_answer();  // the model's code failed, not the user's input
  }
  // A refusal from the hook becomes an invalid-input answer with its message. A result goes
  // through the residual test. Any other outcome, such as NativeUnhandled, is an internal error.
  if (auto* refusal = std::get_if<NativeInvalid>(&outcome))
    return procedure_error_answer(procedure, run.si, refusal->message);
  if (auto* result = std::get_if<NativeResult>(&outcome))
    return procedure_answer(result->residual, procedure, procedure_answer_values(pack, procedure, result->outputs), run,
                            pack);
  return internal_error_answer();
}

}  // namespace

// "number" and kinds the pack does not know both give an empty unit.
std::string kind_unit(const Pack& pack, std::string_view kind) {
  if (kind == "number") return {};
  const Kind* k = pack.find_kind(kind);
  return k ? k->unit : std::string();
}

Answer internal_error_answer() { return answer_new(Outcome::InternalError, std::string(kEngineDefectText)); }

Answer procedure_error_answer(const Procedure& procedure, const std::vector<std::pair<std::string, double>>& si,
                              std::string_view message) {
  // The message reads "name: message.", and the SI inputs read so far are attached.
  Answer a = invalid(fill_template("{}: {}.", {procedure.name, message}));
  a.si = si;
  a.solved_for = procedure.primary;
  return a;
}

Answer unreadable_quantity_answer(std::string_view name, const InputValue& value, const Kind& kind) {
  return invalid(fill_template("cannot read {}={}: give a number and a unit of {} (e.g. '3 {}').",
                               {name, input_value_repr(value), underscores_to_blanks(kind.name), kind.unit}));
}

std::vector<AnswerValue> procedure_answer_values(const Pack& pack, const Procedure& procedure,
                                                 const std::vector<std::pair<std::string, Json>>& outputs) {
  std::vector<AnswerValue> values;
  values.reserve(outputs.size());
  // Values keep the hook's order. An output symbol the procedure does not declare gets no unit.
  for (const auto& [symbol, value] : outputs) {
    const ProcedureOutput* out = find_output(procedure, symbol);
    values.push_back(AnswerValue{symbol, value, out ? kind_unit(pack, out->kind) : std::string()});
  }
  return values;
}

// Inputs are read in the order given, and the first refusal is returned at once. Then come, in
// order: the required inputs, the SI listing, whole-number kinds and conditions. Only then is the
// procedure computed.
Answer run_procedure(const Pack& pack, std::string_view key, const NamedInputs& inputs) {
  const Procedure* found = find_capability(pack.procedures, key);
  if (!found) return internal_error_answer();
  const Procedure& procedure = *found;
  RunState run;

  for (const auto& [name, value] : inputs) {
    const ProcedureInput* input = nullptr;
    for (const auto& in : procedure.inputs) {
      if (in.symbol == name) {
        input = &in;
        break;
      }
    }
    // An unknown name is refused with the list of every input the procedure accepts.
    if (!input) {
      std::vector<std::string> takes;
      for (const auto& in : procedure.inputs) takes.push_back(in.symbol + " (" + in.meaning + ")");
      return invalid(fill_template("'{}' is not an input of {}. It takes: {}.", {cut_for_message(name), procedure.key, join(takes, ", ")}));
    }
    if (input->type == "number" || input->type.empty()) {
      auto read = read_number_input(pack, *input, name, value);
      if (auto* refusal = std::get_if<Answer>(&read)) return std::move(*refusal);
      run.bind_number(input->symbol, std::get<double>(read));
    } else if (input->type == "choice" || procedure.native) {
      CoerceResult result = coerce_input(*input, value);
      if (auto* failure = std::get_if<CoerceFailure>(&result)) {
        if (failure->has_message()) return invalid(failure->message + ".");
        return invalid(fill_template("{}: expected a {}, got {}.", {name, input->type, input_value_repr(value)}));
      }
      CoercedInput& coerced = std::get<CoercedInput>(result);
      // Text results are also kept in `given_texts`, so they appear among the answer's bound
      // inputs.
      if (coerced.kind() == CoercedInput::Text) run.put_text(input->symbol, std::get<std::string>(coerced.value));
      run.coerced.insert_or_assign(input->symbol, std::move(coerced));
    } else {
      return invalid(fill_template("{}: a {} input is not supported by this build.", {name, input->type}));
    }
  }

  std::vector<std::string> missing_symbols, missing_meanings;
  for (const auto& in : procedure.inputs) {
    // A required input counts as given when it is in `coerced`, which holds number inputs as well
    // as coerced ones.
    if (in.required && !run.coerced.count(in.symbol)) {
      missing_symbols.push_back(in.symbol);
      missing_meanings.push_back(in.meaning);
    }
  }
  if (!missing_symbols.empty())
    return answer_new(Outcome::NeedsInput, fill_template("{} needs {} ({}). Example: {}.",
                                                 {procedure.key, join(missing_symbols, ", "),
                                                  join(missing_meanings, "; "), procedure.structured_example}));

  for (const auto& symbol : run.given_order) run.si.emplace_back(symbol, run.bindings[symbol]);

  for (const auto& in : procedure.inputs) {
    // Inputs of kind "integer" must hold whole numbers. For example, 2.5 is refused, while 3
    // passes.
    if (in.kind != "integer") continue;
    auto it = run.bindings.find(in.symbol);
    if (it == run.bindings.end()) continue;
    if (std::isnan(it->second) || std::trunc(it->second) != it->second)
      return procedure_error_answer(procedure, run.si, fill_template("{} must be a whole number", {in.symbol}));
  }

  // Conditions are tested in declared order against the number bindings; the first one that fails
  // refuses the run.
  for (const auto& condition : procedure.conditions) {
    if (!condition_holds(condition.op, condition_number(condition, run.bindings)))
      return procedure_error_answer(procedure, run.si,
                                    fill_template("the condition {} does not hold for these inputs", {condition.text}));
  }

  return procedure.native ? compute_native(pack, procedure, run) : compute_stored(pack, procedure, run);
}

}  // namespace vo
