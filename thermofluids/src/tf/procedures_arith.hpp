// Two arithmetics for the model's hot procedures, written once as templates
// over them: `Boxed` computes with runtime values through the runtime's
// operators (any number kind), `Plain` computes on doubles with the same
// IEEE operations in the same order, so its results are the same to the
// last bit. Plain counts the work steps the runtime operators would count
// and charges them to the thread's budget in one go (`settle`) before every
// refusal or error and at the end, so a budget that stops the boxed
// computation stops the plain one with the same error and the same final
// step count. Where a plain operation would fail (a zero divisor, a
// logarithm outside its domain, an overflow) it settles and hands the same
// operands to the runtime operator, which raises the runtime's own error.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "tf/procedures_calc.hpp"

namespace tf::calc {

struct Boxed {
  using V = PyValue;
  static V num(double v) { return F(v); }
  static V whole(std::int64_t v) { return I(v); }
  static double as_double(const V& v) { return v.float_value(); }
  V add(const V& a, const V& b) { return calc::add(a, b); }
  V sub(const V& a, const V& b) { return calc::sub(a, b); }
  V mul(const V& a, const V& b) { return calc::mul(a, b); }
  V div(const V& a, const V& b) { return calc::div(a, b); }
  bool lt(const V& a, const V& b) { return calc::lt(a, b); }
  bool le(const V& a, const V& b) { return calc::le(a, b); }
  bool eq(const V& a, const V& b) { return calc::eq(a, b); }
  V neg(const V& a) { return calc::neg(a); }
  V abs(const V& a) { return calc::abs(a); }
  V pow(const V& x, std::int64_t n) { return calc::pow(x, I(n)); }
  V log(const V& x) { return calc::math(vo::MathFunction::Log, x); }
  V exp(const V& x) { return calc::math(vo::MathFunction::Exp, x); }
  [[noreturn]] void refuse(std::string_view sentence) { calc::refuse(sentence); }
  void settle() {}
};

struct Plain {
  using V = double;
  std::uint64_t steps = 0;  // counted but not yet charged

  static V num(double v) { return v; }
  static V whole(std::int64_t v) { return static_cast<double>(v); }
  static double as_double(V v) { return v; }

  // Charges the counted steps; the work-limit error when they pass the limit.
  void settle() {
    const std::uint64_t n = steps;
    steps = 0;
    if (!vo::work_budget_charge(n)) raise(vo::work_limit_error());
  }

  V add(V a, V b) { return ++steps, a + b; }
  V sub(V a, V b) { return ++steps, a - b; }
  V mul(V a, V b) { return ++steps, a * b; }
  V div(V a, V b) {
    if (b == 0.0) {
      settle();
      return calc::div(F(a), F(b)).float_value();  // raises the runtime's error
    }
    return ++steps, a / b;
  }
  bool lt(V a, V b) { return ++steps, a < b; }
  bool le(V a, V b) { return ++steps, a <= b; }
  bool eq(V a, V b) { return a == b; }
  V neg(V a) { return -a; }
  V abs(V a) { return std::fabs(a); }
  // x ** n for a positive whole n, as the runtime's float power computes it:
  // with the library's pow. The exponent goes through a volatile so that the
  // compiler never puts in x * x for a known n of 2, which for some x differs
  // from pow in the last bit (and would make the result depend on inlining).
  V pow(V x, std::int64_t n) {
    volatile double exponent = static_cast<double>(n);
    const double r = std::pow(x, exponent);
    if (std::isinf(r) && std::isfinite(x)) {
      settle();
      return calc::pow(F(x), I(n)).float_value();  // raises the overflow
    }
    return r;
  }
  V log(V x) {
    if (x <= 0.0) {
      settle();
      return calc::math(vo::MathFunction::Log, F(x)).float_value();  // raises the domain error
    }
    return std::log(x);
  }
  V exp(V x) {
    const double r = std::exp(x);
    if (std::isfinite(x) && !std::isfinite(r)) {
      settle();
      return calc::math(vo::MathFunction::Exp, F(x)).float_value();  // raises the overflow
    }
    return r;
  }
  [[noreturn]] void refuse(std::string_view sentence) {
    settle();
    calc::refuse(sentence);
  }
};

// True when every value is a Float: the plain arithmetic computes for them.
template <class... Values>
bool all_floats(const Values&... values) {
  return (values.is(PyValue::Float) && ...);
}

// fn(arithmetic, values...) on plain doubles when every value is a Float,
// else on the runtime values; the number it gives as a runtime value.
template <class Fn, class... Values>
PyValue on_numbers(Fn&& fn, const Values&... values) {
  if ((values.is(PyValue::Float) && ...)) {
    Plain a;
    const double r = fn(a, values.float_value()...);
    a.settle();
    return F(r);
  }
  Boxed a;
  return fn(a, values...);
}

}  // namespace tf::calc
