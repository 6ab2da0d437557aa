// Helpers shared by the operator files of the script-value runtime (not a
// public interface).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "vo/runtime/py.hpp"

namespace vo::detail {

inline bool is_small_int(PyValue::Kind k) { return k == PyValue::Bool || k == PyValue::Int; }

// Kinds with a big-integer view: Bool, Int, BigInt.
inline bool is_bigint_viewable(PyValue::Kind k) { return k == PyValue::Bool || k == PyValue::Int || k == PyValue::BigInt; }

// Kinds the float rule converts: Bool, Int, BigInt, Float, Mpf.
inline bool is_float_kind(PyValue::Kind k) {
  return k == PyValue::Bool || k == PyValue::Int || k == PyValue::BigInt || k == PyValue::Float || k == PyValue::Mpf;
}

inline mpz_class mpz_of(std::int64_t v) { return mpz_class(static_cast<long>(v)); }

// The big-integer view of a Bool, Int or BigInt.
inline mpz_class bigint_view(const PyValue& v) {
  if (v.is(PyValue::BigInt)) return v.bigint();
  return mpz_of(v.int_value());
}

// An operand of the arbitrary-precision or symbolic kinds is present, so the
// handlers of those kinds must be offered the case first.
inline bool needs_special_handler(const PyValue& a, const PyValue& b) {
  return a.kind() >= PyValue::Expr || b.kind() >= PyValue::Expr;
}

// The arbitrary-precision handler, then the symbolic handler; nothing when
// both decline.
std::optional<PyResult<PyValue>> try_special_handlers(const PyValue& a, const PyValue& b, const char* op_text);

// The group of a Match by number (Int) or name (Str).
PyResult<PyValue> match_group_lookup(const PyValue& match, const PyValue& key);

// Unary minus of an Expr or a Poly; nothing for every other kind.
std::optional<PyResult<PyValue>> negate_symbolic(const PyValue& a);

}  // namespace vo::detail
