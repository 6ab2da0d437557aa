// Arithmetic on runtime values for the model's procedures. Each helper makes
// exactly one runtime operation (so the counted ones advance the calling
// thread's work budget exactly as the operator does) and hands back its
// value; a failing operation throws `Raised` with the runtime's error.
// `guarded` turns a throw back into a PyError at the edge of every body,
// relation and re-check, so no exception leaves the procedures.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "vo/runtime/py.hpp"
#include "vo/runtime/py_ops.hpp"
#include "vo/runtime/pymath.hpp"

namespace tf::calc {

using vo::PyError;
using vo::PyResult;
using vo::PyValue;

// A runtime failure on its way to the nearest `guarded`.
struct Raised {
  PyError error;
};

[[noreturn]] inline void raise(PyError e) { throw Raised{std::move(e)}; }
[[noreturn]] inline void refuse(std::string_view sentence) { raise(PyError::value_error(std::string(sentence))); }

inline PyValue take(PyResult<PyValue>&& r) {
  if (!r) raise(std::move(r).error());
  return std::move(r).value();
}
inline bool take(PyResult<bool>&& r) {
  if (!r) raise(std::move(r).error());
  return *r;
}

// Runs fn (which returns a PyValue) and gives its value or the error it raised.
template <class Fn>
PyResult<PyValue> guarded(Fn&& fn) {
  try {
    return std::forward<Fn>(fn)();
  } catch (Raised& r) {
    return std::move(r.error);
  }
}

// Constants: an exact integer, a float, a text.
inline PyValue I(std::int64_t v) { return PyValue::from_int(v); }
inline PyValue F(double v) { return PyValue::from_float(v); }
inline PyValue S(std::string_view text) { return vo::str_new(text); }

// Counted: one work-budget step each.
inline PyValue add(const PyValue& a, const PyValue& b) { return take(vo::value_add(a, b)); }
inline PyValue sub(const PyValue& a, const PyValue& b) { return take(vo::value_sub(a, b)); }
inline PyValue mul(const PyValue& a, const PyValue& b) { return take(vo::value_mul(a, b)); }
inline PyValue div(const PyValue& a, const PyValue& b) { return take(vo::value_truediv(a, b)); }
inline bool lt(const PyValue& a, const PyValue& b) { return take(vo::value_lt(a, b)); }
inline bool le(const PyValue& a, const PyValue& b) { return take(vo::value_le(a, b)); }

// Not counted.
inline PyValue pow(const PyValue& a, const PyValue& b) { return take(vo::value_pow(a, b)); }
inline PyValue neg(const PyValue& a) { return take(vo::value_neg(a)); }
inline PyValue abs(const PyValue& a) { return take(vo::value_abs(a)); }
inline bool eq(const PyValue& a, const PyValue& b) { return vo::value_eq(a, b); }
inline bool truthy(const PyValue& a) { return vo::value_truthy(a); }
// A math function, resolved at compile time: vo::MathFunction::Sqrt, Log,
// Log10, Exp, Tanh, IsFinite, ...
inline PyValue math(vo::MathFunction fn, const PyValue& x) { return take(vo::math_call(fn, x)); }
// container[key] with a runtime key, a text key, and an integer index.
inline PyValue item(const PyValue& container, const PyValue& key) { return take(vo::value_getitem(container, key)); }
inline PyValue item(const PyValue& container, std::string_view key) {
  // A dictionary's text key found without making a runtime text first.
  if (container.is(PyValue::Dict))
    for (const auto& [k, v] : container.pairs())
      if (k.is(PyValue::Str) && k.str() == key) return vo::value_clone(v);
  return take(vo::value_getitem(container, S(key)));
}
inline PyValue item(const PyValue& container, std::int64_t index) {
  return take(vo::value_getitem(container, I(index)));
}
// The first smallest / first largest of the values; one step per comparison.
inline PyValue smallest(std::initializer_list<PyValue> values) {
  return take(vo::builtin_min_max(values.begin(), values.size(), false));
}
inline PyValue largest(std::initializer_list<PyValue> values) {
  return take(vo::builtin_min_max(values.begin(), values.size(), true));
}

// A result dictionary with text keys, in the order given.
inline PyValue dict(std::initializer_list<std::pair<std::string_view, PyValue>> entries) {
  vo::PyPairs pairs;
  pairs.reserve(entries.size());
  for (const auto& [key, value] : entries) pairs.emplace_back(S(key), value);
  return vo::dict_new(std::move(pairs));
}

}  // namespace tf::calc
