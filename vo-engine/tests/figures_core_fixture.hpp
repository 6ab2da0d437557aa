// A small pack for the figure tests: procedures whose stand-in native code
// computes simple closed forms, burns a chosen amount of runtime work, or
// counts its calls, so that sampling and budgets can be observed.
#pragma once

#include <atomic>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "figure_clock.hpp"
#include "vo/figures/figures.hpp"
#include "vo/engine/pack.hpp"
#include "vo/runtime/py_ops.hpp"

namespace vo_test {

// Every procedure is marked native, so each solve goes through the pack.native hook set in
// FigureFixture's constructor. In "lists" only "a" is required; every other input there is
// optional.
inline const char* kFigureFixturePack = R"({
  "model": "figfix",
  "kinds": {
    "length": {"dim": ["0", "1"], "unit": "m"},
    "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"},
    "flow": {"dim": ["0", "3", "-1"], "unit": "m^3/s"},
    "number": {"dim": [], "unit": "1"}
  },
  "relations": [],
  "procedures": [
    {"key": "flow", "name": "Flow through a duct", "primary": "Q", "native": true,
     "inputs": [
       {"symbol": "D", "kind": "length", "meaning": "duct width", "type": "number", "min": 0},
       {"symbol": "v", "kind": "speed", "meaning": "mean speed", "type": "number"},
       {"symbol": "arrangement", "kind": "number", "meaning": "flow arrangement", "type": "choice",
        "choices": ["counterflow", "parallel"]}
     ],
     "outputs": [
       {"symbol": "Q", "kind": "flow", "meaning": "volume flow rate"},
       {"symbol": "regime", "kind": "number", "meaning": "flow regime"}
     ]},
    {"key": "steady", "name": "Flow that ignores its arrangement", "primary": "Q", "native": true,
     "inputs": [
       {"symbol": "D", "kind": "length", "meaning": "duct width", "type": "number"},
       {"symbol": "arrangement", "kind": "number", "meaning": "flow arrangement", "type": "choice",
        "choices": ["counterflow", "parallel"]},
       {"symbol": "wet", "kind": "number", "meaning": "wet surface", "type": "boolean"}
     ],
     "outputs": [{"symbol": "Q", "kind": "flow", "meaning": "volume flow rate"}]},
    {"key": "shell", "name": "Heat through a spherical shell", "primary": "q", "native": true,
     "inputs": [
       {"symbol": "r1", "kind": "length", "meaning": "inner radius", "type": "number", "min": 0},
       {"symbol": "r2", "kind": "length", "meaning": "outer radius", "type": "number", "min": 0}
     ],
     "outputs": [{"symbol": "q", "kind": "number", "meaning": "heat rate"}]},
    {"key": "costly", "name": "Costly computation", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "result"}]},
    {"key": "slow", "name": "Slow computation", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "result"}]},
    {"key": "lists", "name": "Inputs of many shapes", "primary": "y", "native": true,
     "inputs": [
       {"symbol": "a", "kind": "number", "meaning": "first", "type": "number"},
       {"symbol": "k", "kind": "number", "meaning": "count", "type": "integer", "required": false},
       {"symbol": "w", "kind": "length", "meaning": "weights", "type": "vector", "required": false},
       {"symbol": "note", "kind": "number", "meaning": "route", "type": "text", "required": false},
       {"symbol": "M", "kind": "number", "meaning": "grid", "type": "matrix", "required": false},
       {"symbol": "g", "kind": "number", "meaning": "graph", "type": "edges", "required": false}
     ],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "result"}]}
  ]
})";

// Reads a coerced Number, or widens an Integer to double; a missing input or any other kind gives
// `otherwise`. The default NaN lets a missing input fail later comparisons such as D > 0.
inline double number_in(const vo::CoercedInputs& in, const std::string& s, double otherwise = NAN) {
  auto it = in.find(s);
  if (it == in.end()) return otherwise;
  if (it->second.kind() == vo::CoercedInput::Number) return std::get<0>(it->second.value);
  if (it->second.kind() == vo::CoercedInput::Integer) return static_cast<double>(std::get<1>(it->second.value));
  return otherwise;
}

// Gives an empty string when the input is missing or is not text.
inline std::string text_in(const vo::CoercedInputs& in, const std::string& s) {
  auto it = in.find(s);
  if (it == in.end() || it->second.kind() != vo::CoercedInput::Text) return {};
  return std::get<2>(it->second.value);
}

// Advances the thread's work counter n times; false when the limit stops it.
inline bool burn(std::uint64_t n) {
  // Stops at the first step the work budget refuses, so n = 0 always succeeds.
  for (std::uint64_t i = 0; i < n; ++i)
    if (!vo::work_budget_step()) return false;
  return true;
}

// The counters are shared pointers captured by the native hook, so tests can read or reset them
// through the fixture while the pack's hook sees the same atomics.
struct FigureFixture {
  // Counts every native call, including rejected inputs and unknown keys.
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  // Work steps of one "costly" solve, and of one with x between 5 and 6.
  std::shared_ptr<std::atomic<std::uint64_t>> cost = std::make_shared<std::atomic<std::uint64_t>>(1000);
  // Applied instead of `cost` when a "costly" solve has x strictly between 5 and 6.
  std::shared_ptr<std::atomic<std::uint64_t>> heavy_cost = std::make_shared<std::atomic<std::uint64_t>>(1000);
  vo::Pack pack;

  FigureFixture() {
    auto r = vo::load_pack(kFigureFixturePack);
    // On failure the pack stays default-constructed with no native hook; the test is marked failed
    // but keeps running.
    if (!r) {
      ADD_FAILURE() << "figure fixture does not load: " << r.error();
      return;
    }
    pack = std::move(*r);
    // Local copies so the lambda captures the shared pointers by value rather than `this`.
    auto calls_ = calls;
    auto cost_ = cost;
    auto heavy_ = heavy_cost;
    pack.native = [calls_, cost_, heavy_](std::string_view key, const vo::CoercedInputs& in) -> vo::NativeOutcome {
      // Incremented before dispatch, so invalid results are counted too.
      ++*calls_;
      using Out = std::vector<std::pair<std::string, vo::Json>>;
      if (key == "flow") {
        double D = number_in(in, "D"), v = number_in(in, "v");
        // Any arrangement other than "parallel", including a missing one, uses factor 1.0.
        double f = text_in(in, "arrangement") == "parallel" ? 0.8 : 1.0;
        // Written as !(D > 0) so a missing D (NaN) is rejected as well.
        if (!(D > 0.0)) return vo::NativeInvalid{"D must be positive"};
        // D = 0.5, v = 2, counterflow gives Q = 0.25 * 2 = 0.5; v * D = 1 is not above 1, so the
        // regime is laminar.
        return vo::NativeResult{Out{{"Q", vo::Json(D * D * v * f)}, {"regime", vo::Json(v * D > 1.0 ? "turbulent" : "laminar")}}, 0.0};
      }
      if (key == "shell") {
        // The spherical shell's heat rate up to its constant factor 4 pi k
        // (T1 - T2): a pole where the outer radius meets the inner one.
        double r1 = number_in(in, "r1"), r2 = number_in(in, "r2");
        // Rejected before the division r2 - r1 would be zero. For example r1 = 1, r2 = 2 gives q =
        // 2.
        if (r1 == r2) return vo::NativeInvalid{"the radii must differ"};
        return vo::NativeResult{Out{{"q", vo::Json(r1 * r2 / (r2 - r1))}}, 0.0};
      }
      // Ignores arrangement and wet: Q = 2D.
      if (key == "steady") return vo::NativeResult{Out{{"Q", vo::Json(2.0 * number_in(in, "D"))}}, 0.0};
      if (key == "costly") {
        double x = number_in(in, "x");
        // A solve that runs out of work budget is reported as invalid with "work limit".
        if (!burn(x > 5.0 && x < 6.0 ? heavy_->load() : cost_->load())) return vo::NativeInvalid{"work limit"};
        return vo::NativeResult{Out{{"y", vo::Json(x * x)}}, 0.0};
      }
      if (key == "slow") {
        advance_figure_clock(30'000);  // 30 ms on the tests' figure clock
        return vo::NativeResult{Out{{"y", vo::Json(3.0 * number_in(in, "x"))}}, 0.0};
      }
      // y is a, or 1.0 when a is absent; all other inputs are ignored.
      if (key == "lists") return vo::NativeResult{Out{{"y", vo::Json(number_in(in, "a", 1.0))}}, 0.0};
      // Any other key falls back to the engine.
      return vo::NativeUnhandled{};
    };
  }
};

// The thermofluids pack as shipped (formula relations are solved by the
// engine itself; no native hook is needed for them).
inline const vo::Pack& thermofluids_pack() {
  // The function-local static is loaded once on first use; a load failure yields an empty pack and
  // is reported only that once.
  static const vo::Pack pack = [] {
    auto r = vo::load_pack(read_file(std::string(VO_TEST_DATA) + "/../../../thermofluids/src/thermofluids.pack.json"));
    if (!r) {
      ADD_FAILURE() << "thermofluids pack does not load: " << r.error();
      return vo::Pack{};
    }
    return std::move(*r);
  }();
  return pack;
}

}  // namespace vo_test
