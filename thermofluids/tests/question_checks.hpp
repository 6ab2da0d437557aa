// Helpers of the question-reader tests on data files of questions: reading a
// data file, comparing values, the numbers an input of a result holds, and the
// judgement of one result against its question's expectation.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"

namespace tf_test {

inline vo::Json data_file(const std::string& name) {
  std::ifstream in(std::string(TF_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  vo::Fallible<vo::Json> parsed = vo::json_parse(text.str());
  return parsed ? std::move(*parsed) : vo::Json();
}

inline bool close(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance * std::fmax(std::fmax(std::fabs(a), std::fabs(b)), 1e-300);
}

// The numbers an input of a result holds: a number, the number that leads a
// quantity text ("20 kPa"), or every number of a list.
inline void held_numbers(const vo::Json& value, std::vector<double>& out) {
  if (value.is_array()) {
    for (const vo::Json& e : value.items()) held_numbers(e, out);
  } else if (value.is_number()) {
    out.push_back(value.as_f64().value_or(NAN));
  } else if (value.is_string()) {
    if (auto q = vo::read_quantity(vo::InputValue::text(value.text()), "")) out.push_back(q->first);
  }
}

inline std::string text_of(const vo::Json* j) { return j && j->is_string() ? j->text() : std::string(); }

inline bool listed(const vo::Json* list, const std::string& text) {
  if (!list || !list->is_array()) return false;
  for (const vo::Json& e : list->items())
    if (e.is_string() && e.text() == text) return true;
  return false;
}

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Whether an input's bound value holds only what the question states for it:
// every number it holds is one of the allowed numbers, and a text that holds
// no number (a choice) is one of the allowed texts.
inline bool allowed_binding(const vo::Json& value, const vo::Json& allowed) {
  std::vector<double> numbers;
  std::vector<std::string> texts;
  for (const vo::Json& a : allowed.items()) {
    const std::string t = a.text();
    char* end = nullptr;
    const double x = std::strtod(t.c_str(), &end);
    if (!t.empty() && end == t.c_str() + t.size()) {
      numbers.push_back(x);
    } else {
      texts.push_back(lower(t));
    }
  }
  std::vector<double> held;
  held_numbers(value, held);
  if (held.empty()) {
    if (!value.is_string()) return false;
    for (const std::string& t : texts)
      if (lower(value.text()) == t) return true;
    return false;
  }
  for (double x : held) {
    bool stated = false;
    for (double w : numbers) stated = stated || close(x, w, 1e-12);
    if (!stated) return false;
  }
  return true;
}

// The value a solved answer gives for an output: its entry in the answer's
// list of values when it has one (a procedure's outputs), else the answer's
// own value.
inline const vo::Json* answer_value(const vo::Json& answer, const std::string& target) {
  if (const vo::Json* values = answer.find("values"); values && values->is_array()) {
    for (const vo::Json& v : values->items()) {
      if (v.is_array() && v.items().size() >= 2 && v.items()[0].is_string() && v.items()[0].text() == target) {
        return &v.items()[1];
      }
    }
  }
  return answer.find("value");
}

// What a result is today, as a register of known gaps records it: its
// outcome, capability, target and, for a solved result, the value it gives
// for that target (NAN otherwise).
struct Outcome {
  std::string outcome;
  std::string capability;
  std::string target;
  double value = NAN;
};

inline Outcome outcome_of(const vo::Json& r) {
  Outcome o{text_of(r.find("outcome")), text_of(r.find("capability")), text_of(r.find("target")), NAN};
  const vo::Json* answer = r.find("answer");
  if (o.target.empty() && answer) o.target = text_of(answer->find("solved_for"));
  if (o.outcome == "SOLVED" && answer) {
    if (const vo::Json* v = answer_value(*answer, o.target); v && v->is_number()) o.value = v->as_f64().value_or(NAN);
  }
  return o;
}

inline bool same_outcome(const Outcome& a, const Outcome& b, double tolerance) {
  const bool same_value =
      std::isnan(a.value) ? std::isnan(b.value) : !std::isnan(b.value) && close(a.value, b.value, tolerance);
  return a.outcome == b.outcome && a.capability == b.capability && a.target == b.target && same_value;
}

inline std::string describe(const Outcome& o) {
  std::string text = o.outcome.empty() ? std::string("no outcome") : o.outcome;
  if (!o.capability.empty()) text += " on " + o.capability;
  if (!o.target.empty()) text += " for " + o.target;
  if (!std::isnan(o.value)) {
    char number[32];
    std::snprintf(number, sizeof number, " = %.17g", o.value);
    text += number;
  }
  return text;
}

enum class Verdict { SolvedRight, RightCapabilityUnsolved, Wrong, Elsewhere };

// The faults of one result against its question's expectation, and where the
// result lands. The question lists "capabilities" (those that give the asked
// quantity), "bindings" (per input, the numbers as written that it may hold)
// and, when a solved answer is acceptable, "value" (SI). Optional members:
// "targets" (per capability, the asked symbol, which a solved result must
// have; the value is then read for that symbol) and "must_solve". Every
// result is judged, a form as a solved answer: a form on a capability that
// does not give the asked quantity is a fault whatever its doubts say.
inline Verdict judge(const vo::Json& q, const vo::Json& r, double tolerance, std::vector<std::string>& faults) {
  const std::string capability = text_of(r.find("capability"));
  const vo::Json* capabilities = q.find("capabilities");
  if (!capability.empty() && !listed(capabilities, capability)) {
    faults.push_back(capability + " does not give the asked quantity");
  }
  const vo::Json* bindings = q.find("bindings");
  if (const vo::Json* inputs = r.find("inputs"); inputs && inputs->is_object()) {
    for (const auto& [name, value] : inputs->members()) {
      const vo::Json* allowed = bindings ? bindings->find(name) : nullptr;
      if (!allowed || !allowed_binding(value, *allowed)) {
        faults.push_back(name + " is bound to " + value.dump() + ", which the question does not state for it");
      }
    }
  }
  const bool solved = text_of(r.find("outcome")) == "SOLVED";
  if (solved && listed(capabilities, capability)) {
    const vo::Json* expected = q.find("value");
    const vo::Json* answer = r.find("answer");
    const vo::Json* targets = q.find("targets");
    const std::string expected_target = targets ? text_of(targets->find(capability)) : std::string();
    std::string target = text_of(r.find("target"));
    if (target.empty() && answer) target = text_of(answer->find("solved_for"));
    const vo::Json* value = !answer                   ? nullptr
                            : expected_target.empty() ? answer->find("value")
                                                      : answer_value(*answer, expected_target);
    if (!expected_target.empty() && target != expected_target) {
      faults.push_back("solved for " + target + " on " + capability + " instead of " + expected_target);
    } else if (!expected) {
      faults.push_back("solved, though the question cannot be completed on " + capability);
    } else if (!value || !value->is_number() || !close(*value->as_f64(), std::stod(expected->text()), tolerance)) {
      faults.push_back("solved as " + (value ? value->dump() : std::string("nothing")) + " instead of " +
                       expected->text());
    }
  }
  if (const vo::Json* must = q.find("must_solve"); must && must->as_bool() && !solved) {
    faults.push_back("not solved (" + text_of(r.find("outcome")) + "), though the question must be");
  }
  if (!faults.empty()) return Verdict::Wrong;
  if (solved) return Verdict::SolvedRight;
  return capability.empty() ? Verdict::Elsewhere : Verdict::RightCapabilityUnsolved;
}

}  // namespace tf_test
