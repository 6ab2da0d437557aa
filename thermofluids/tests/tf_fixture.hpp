// Helpers of the model's tests: coerced-input maps, reading a hook outcome,
// solving through the engine with the model's pack.
#pragma once

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "vo/engine/engine.hpp"
#include "vo/engine/native.hpp"
#include "vo/runtime/py_ops.hpp"
#include "tf/model.hpp"

namespace tf_test {

// A map of number inputs, plus optional text inputs (choices).
inline vo::CoercedInputs inputs(std::initializer_list<std::pair<const char*, double>> numbers,
                                std::initializer_list<std::pair<const char*, const char*>> texts = {}) {
  vo::CoercedInputs map;
  for (const auto& [name, value] : numbers) map.insert_or_assign(name, vo::CoercedInput::number(value));
  for (const auto& [name, value] : texts) map.insert_or_assign(name, vo::CoercedInput::text(value));
  return map;
}

inline const vo::NativeResult* result_of(const vo::NativeOutcome& outcome) {
  return std::get_if<vo::NativeResult>(&outcome);
}
inline bool unhandled(const vo::NativeOutcome& outcome) {
  return std::holds_alternative<vo::NativeUnhandled>(outcome);
}
inline std::optional<std::string> refusal(const vo::NativeOutcome& outcome) {
  if (auto* r = std::get_if<vo::NativeInvalid>(&outcome)) return r->message;
  return std::nullopt;
}

// The output `name` of a result as a float; NaN when absent or not a number.
inline double output(const vo::NativeResult& result, std::string_view name) {
  for (const auto& [symbol, value] : result.outputs)
    if (symbol == name) return value.as_f64().value_or(std::nan(""));
  return std::nan("");
}

// Solves a capability of the model through the engine with number inputs
// (SI values) and text inputs.
using Numbers = std::vector<std::pair<const char*, double>>;
using Texts = std::vector<std::pair<const char*, const char*>>;
inline vo::Answer solve(std::string_view key, const Numbers& numbers, const Texts& texts = {}) {
  vo::NamedInputs named;
  for (const auto& [name, value] : numbers) named.emplace_back(name, vo::InputValue::real(value));
  for (const auto& [name, value] : texts) named.emplace_back(name, vo::InputValue::text(value));
  return vo::solve(tf::thermofluids_pack(), key, named, std::nullopt);
}

// The answer's value of `name` as a float; NaN when absent.
inline double answer_value(const vo::Answer& answer, std::string_view name) {
  for (const auto& v : answer.values)
    if (v.name == name) return v.value.as_f64().value_or(std::nan(""));
  return std::nan("");
}

// |a - b| <= rel × max(|a|, |b|)
inline ::testing::AssertionResult near_rel(double actual, double expected, double rel) {
  double scale = std::max(std::fabs(actual), std::fabs(expected));
  if (std::fabs(actual - expected) <= rel * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                       << std::fabs(actual - expected) / scale << " relative (allowed " << rel << ")";
}

// Runs fn with the thread's work budget limited to `allowance` more steps,
// and restores an unlimited budget afterwards.
template <class Fn>
auto with_budget(std::uint64_t allowance, Fn&& fn) {
  vo::WorkBudget& b = vo::work_budget();
  b.exhausted = false;
  b.limit = b.steps + allowance;
  auto r = fn();
  b.limit = vo::WorkBudget::kUnlimited;
  b.exhausted = false;
  return r;
}

// The steps fn takes on this thread.
template <class Fn>
std::uint64_t steps_of(Fn&& fn) {
  std::uint64_t before = vo::work_budget().steps;
  fn();
  return vo::work_budget().steps - before;
}

}  // namespace tf_test
