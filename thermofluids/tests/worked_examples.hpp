// The model's worked examples as test inputs: a documented input as the
// engine takes it, and the symbols' values of a relation's first worked
// example that solves.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "vo/core/json.hpp"
#include "vo/engine/engine.hpp"
#include "vo/engine/pack.hpp"

namespace tf_test {

// A documented input: a quantity object gives its SI value (the engine reads
// a bare number in the kind's SI unit), anything else is passed as it is.
inline vo::InputValue documented_input(const vo::Json& value) {
  if (value.is_object())
    if (const vo::Json* si = value.find("si"))
      if (auto x = si->as_f64()) return vo::InputValue::real(*x);
  return vo::input_value_from_json(value);
}

// The symbols' values of the first worked example of `rel` that solves, its
// answer included; empty when none solves.
inline std::map<std::string, double> example_values(const vo::Pack& pack, const vo::Relation& rel) {
  const vo::Json questions = pack.forms.root().to_json();
  std::map<std::string, double> values;
  for (const vo::Json& form : questions.items()) {
    const vo::Json* in = form.find("inputs");
    if (vo::json_string(form, "key") != rel.key || !in || !in->is_object()) continue;
    vo::NamedInputs documented;
    for (const auto& [name, value] : in->members()) documented.emplace_back(name, documented_input(value));
    std::optional<std::string> target;
    if (const vo::Json* t = form.find("target"); t && t->is_string()) target = t->text();
    vo::Answer a = vo::solve(pack, rel.key, documented, target);
    if (a.outcome != vo::Outcome::Solved) continue;
    for (const auto& [name, v] : a.si) values[name] = v;
    values[*a.solved_for] = *a.value;
    break;
  }
  return values;
}

}  // namespace tf_test
