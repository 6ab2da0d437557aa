// Speed of the runtime's value boundary: copying values, dict key equality,
// turning coerced inputs into values and a procedure's result into JSON.
#include <benchmark/benchmark.h>

#include "vo/engine/native_input.hpp"
#include "vo/runtime/py.hpp"

using namespace vo;

// Times value_clone of one string value built before the loop.
static void BM_CloneSharedValue(benchmark::State& state) {
  PyValue s = str_new("effectiveness");
  for (auto _ : state) {
    PyValue copy = value_clone(s);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CloneSharedValue);

static void BM_DictKeyScan(benchmark::State& state) {
  PyPairs pairs;
  const char* keys[] = {"T_hot_in", "T_hot_out", "T_cold_in", "T_cold_out", "U", "A", "flow", "Q"};
  for (const char* k : keys) pairs.emplace_back(str_new(k), PyValue::from_float(1.0));
  PyValue d = dict_new(std::move(pairs));
  PyValue key = str_new("flow");
  for (auto _ : state) {
    const PyValue* found = nullptr;
    // The lookup is a linear scan in pair order using value_eq. "flow" is the seventh of eight
    // keys, so each iteration compares seven keys before it stops.
    for (const auto& kv : d.pairs())
      if (value_eq(kv.first, key)) {
        found = &kv.second;
        break;
      }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_DictKeyScan);

static void BM_InputVectorToValue(benchmark::State& state) {
  // Sixteen values of 0.25 as one coerced vector input, converted anew each iteration.
  CoercedInput in = CoercedInput::vector(std::vector<double>(16, 0.25));
  for (auto _ : state) benchmark::DoNotOptimize(input_to_value(in));
}
BENCHMARK(BM_InputVectorToValue);

static void BM_ResultDictToJson(benchmark::State& state) {
  // Six floats, 0.1 * (i + 1) / 3, running from about 0.0333 to 0.2, plus one string entry, so
  // both number and string output are timed.
  PyPairs pairs;
  for (int i = 0; i < 6; ++i)
    pairs.emplace_back(str_new("out" + std::to_string(i)), PyValue::from_float(0.1 * (i + 1) / 3.0));
  pairs.emplace_back(str_new("regime"), str_new("turbulent"));
  PyValue d = dict_new(std::move(pairs));
  for (auto _ : state) benchmark::DoNotOptimize(value_to_json(d));
}
BENCHMARK(BM_ResultDictToJson);
