// Speed of the script-value operators: one Float addition through value_add
// (target: at most 20 ns), a dictionary read, and a procedure-shaped loop of
// about 30 Float operations compared with the same arithmetic on plain
// doubles (target: within 5x).
#include <benchmark/benchmark.h>

#include "vo/runtime/py.hpp"
#include "vo/runtime/py_ops.hpp"

namespace {

using vo::PyValue;

// Both operands pass through DoNotOptimize each iteration, so the addition cannot be hoisted out
// of the loop or folded to a constant.
void BM_ValueAddFloats(benchmark::State& state) {
  PyValue a = PyValue::from_float(1.25);
  PyValue b = PyValue::from_float(2.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    auto r = vo::value_add(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ValueAddFloats);

// The same loop on plain doubles is the baseline against which the 20 ns value_add target is read.
void BM_PlainDoubleAdd(benchmark::State& state) {
  double a = 1.25, b = 2.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    double r = a + b;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PlainDoubleAdd);

void BM_DictRead(benchmark::State& state) {
  vo::PyPairs pairs;
  const char* keys[] = {"Re", "Pr", "Nu", "h", "k", "D", "L", "mu"};
  // Eight string keys mapped to i * 1.5; the looked-up key "D" is the sixth and maps to 7.5.
  for (int i = 0; i < 8; ++i) pairs.emplace_back(vo::str_new(keys[i]), PyValue::from_float(i * 1.5));
  PyValue dict = vo::dict_new(std::move(pairs));
  PyValue key = vo::str_new("D");
  for (auto _ : state) {
    auto r = vo::value_getitem(dict, key);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DictRead);

// A correlation-like body: Reynolds number, friction factor estimate,
// Nusselt number and heat transfer coefficient, 30 operations.
template <class Num, class Add, class Sub, class Mul, class Div>
Num body(const Num& rho, const Num& v, const Num& d, const Num& mu, const Num& k, const Num& pr, Add add, Sub sub,
         Mul mul, Div div, const Num& one, const Num& c1, const Num& c2, const Num& c3) {
  // All arithmetic goes through the passed add, sub, mul and div, so one formula runs on PyValue
  // or on double, and the trailing counts sum to 30 calls. With the test inputs, re = 998.2 * 1.7
  // * 0.05 / 0.001 = 84847.
  Num re = div(mul(mul(rho, v), d), mu);                             // 3
  Num f = div(c1, mul(add(re, c2), add(one, div(c3, re))));          // 5
  Num f8 = div(f, c2);                                               // 1
  Num num = mul(mul(f8, sub(re, c3)), pr);                           // 3
  Num den = add(one, mul(c1, mul(sub(pr, one), add(f8, div(one, re)))));  // 6
  Num nu = div(num, den);                                            // 1
  Num h = div(mul(nu, k), d);                                        // 2
  Num q = mul(mul(h, sub(pr, c1)), add(d, div(one, c3)));            // 5
  Num r = sub(add(q, mul(h, c1)), div(nu, c2));                      // 4
  return r;                                                          // 30 in all
}

void BM_ProcedureLoopValues(benchmark::State& state) {
  auto F = [](double x) { return PyValue::from_float(x); };
  PyValue rho = F(998.2), v = F(1.7), d = F(0.05), mu = F(1.0e-3), k = F(0.6), pr = F(7.0);
  PyValue one = F(1.0), c1 = F(0.316), c2 = F(8.0), c3 = F(1000.0);
  // Each wrapper takes the PyValue out of its operator's result with value(), with no separate
  // check per step, unlike procedure_body.
  auto add = [](const PyValue& a, const PyValue& b) { return std::move(vo::value_add(a, b).value()); };
  auto sub = [](const PyValue& a, const PyValue& b) { return std::move(vo::value_sub(a, b).value()); };
  auto mul = [](const PyValue& a, const PyValue& b) { return std::move(vo::value_mul(a, b).value()); };
  auto div = [](const PyValue& a, const PyValue& b) { return std::move(vo::value_truediv(a, b).value()); };
  for (auto _ : state) {
    // Only rho is made opaque each iteration, as in the checked version.
    benchmark::DoNotOptimize(rho);
    PyValue r = body(rho, v, d, mu, k, pr, add, sub, mul, div, one, c1, c2, c3);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ProcedureLoopValues);

// The same body written as a native procedure writes it: every operator
// result checked, an error handed back at once.
#define TRY(var, expr)                          \
  auto var##_r = (expr);                        \
  if (!var##_r) return std::move(var##_r).error(); \
  PyValue var = std::move(*var##_r)

// The same 30 operations as body, in the same order, with one named temporary per step. The first
// failing operator's error is returned at once, and the later steps do not run.
vo::PyResult<PyValue> procedure_body(const PyValue& rho, const PyValue& v, const PyValue& d, const PyValue& mu,
                                     const PyValue& k, const PyValue& pr, const PyValue& one, const PyValue& c1,
                                     const PyValue& c2, const PyValue& c3) {
  using namespace vo;
  // TRY binds t1_r to the result, returns its error if there is one, and otherwise moves the value
  // into t1.
  TRY(t1, value_mul(rho, v));
  TRY(t2, value_mul(t1, d));
  TRY(re, value_truediv(t2, mu));
  TRY(t3, value_add(re, c2));
  TRY(t4, value_truediv(c3, re));
  TRY(t5, value_add(one, t4));
  TRY(t6, value_mul(t3, t5));
  TRY(f, value_truediv(c1, t6));
  TRY(f8, value_truediv(f, c2));
  TRY(t7, value_sub(re, c3));
  TRY(t8, value_mul(f8, t7));
  TRY(num, value_mul(t8, pr));
  TRY(t9, value_sub(pr, one));
  TRY(t10, value_truediv(one, re));
  TRY(t11, value_add(f8, t10));
  TRY(t12, value_mul(t9, t11));
  TRY(t13, value_mul(c1, t12));
  TRY(den, value_add(one, t13));
  TRY(nu, value_truediv(num, den));
  TRY(t14, value_mul(nu, k));
  TRY(h, value_truediv(t14, d));
  TRY(t15, value_sub(pr, c1));
  TRY(t16, value_mul(h, t15));
  TRY(t17, value_truediv(one, c3));
  TRY(t18, value_add(d, t17));
  TRY(q, value_mul(t16, t18));
  TRY(t19, value_mul(h, c1));
  TRY(t20, value_add(q, t19));
  TRY(t21, value_truediv(nu, c2));
  // The last operator's result is returned as it is, error or value, so it needs no TRY.
  return value_sub(t20, t21);  // 30 operations
}

// Set against BM_ProcedureLoopValues, this shows what checking each operator's result adds.
void BM_ProcedureLoopValuesChecked(benchmark::State& state) {
  auto F = [](double x) { return PyValue::from_float(x); };
  PyValue rho = F(998.2), v = F(1.7), d = F(0.05), mu = F(1.0e-3), k = F(0.6), pr = F(7.0);
  PyValue one = F(1.0), c1 = F(0.316), c2 = F(8.0), c3 = F(1000.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(rho);
    auto r = procedure_body(rho, v, d, mu, k, pr, one, c1, c2, c3);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ProcedureLoopValuesChecked);

// The baseline for the 5x target: the same body instantiated with double and plain lambdas.
void BM_ProcedureLoopDoubles(benchmark::State& state) {
  double rho = 998.2, v = 1.7, d = 0.05, mu = 1.0e-3, k = 0.6, pr = 7.0, one = 1.0, c1 = 0.316, c2 = 8.0, c3 = 1000.0;
  auto add = [](double a, double b) { return a + b; };
  auto sub = [](double a, double b) { return a - b; };
  auto mul = [](double a, double b) { return a * b; };
  auto div = [](double a, double b) { return a / b; };
  for (auto _ : state) {
    // Every input is opaque, so nothing is folded at compile time.
    benchmark::DoNotOptimize(rho);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(mu);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(pr);
    benchmark::DoNotOptimize(one);
    benchmark::DoNotOptimize(c1);
    benchmark::DoNotOptimize(c2);
    benchmark::DoNotOptimize(c3);
    double r = body(rho, v, d, mu, k, pr, add, sub, mul, div, one, c1, c2, c3);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ProcedureLoopDoubles);

}  // namespace
