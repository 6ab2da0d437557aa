// Speed of the engine's small readers and writers that every solve uses.
#include <benchmark/benchmark.h>

#include "vo/expr/expr.hpp"
#include "vo/core/num.hpp"
#include "vo/units/units.hpp"

static void BM_ParseUnitSimple(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vo::parse_unit("m/s^2"));
}
BENCHMARK(BM_ParseUnitSimple);

static void BM_ParseUnitCompound(benchmark::State& state) {
  // The unit holds a superscript two and a middle dot as escapes, so this times the parser on
  // non-ASCII symbols and a parenthesised denominator.
  for (auto _ : state) benchmark::DoNotOptimize(vo::parse_unit("W/(m\u00B2\u00B7K)"));
}
BENCHMARK(BM_ParseUnitCompound);

static void BM_FormatG6(benchmark::State& state) {
  double x = 12345.678901;
  for (auto _ : state) benchmark::DoNotOptimize(vo::format_g(6, x));
}
BENCHMARK(BM_FormatG6);

static void BM_FloatRepr(benchmark::State& state) {
  // 0.1 + 0.2 gives 0.30000000000000004 rather than 0.3, a value with a long decimal form.
  double x = 0.1 + 0.2;
  for (auto _ : state) benchmark::DoNotOptimize(vo::float_repr(x));
}
BENCHMARK(BM_FloatRepr);

static void BM_EvalBoundedProduct(benchmark::State& state) {
  using E = vo::FormulaExpr;
  // The product is built once. With these bindings it is 9.80665 * 10 * 1000 = 98066.5, and only
  // the evaluation is timed.
  E e = E::product({E::symbol("g"), E::symbol("h"), E::symbol("rho")});
  vo::Bindings b{{"g", 9.80665}, {"h", 10.0}, {"rho", 1000.0}};
  for (auto _ : state) benchmark::DoNotOptimize(vo::eval_bounded(e, b));
}
BENCHMARK(BM_EvalBoundedProduct);
