// Where the operators meet the other value modules: the arbitrary-precision
// and symbolic handlers offered an operator's operands before the native
// kinds, symbolic negation, and match groups.
#include "vo/runtime/py_ops_detail.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pyre.hpp"
#include "vo/runtime/pysym.hpp"

namespace vo::detail {

std::optional<PyResult<PyValue>> try_special_handlers(const PyValue& a, const PyValue& b, const char* op_text) {
  if (auto r = mpf_binop(a, b, op_text)) return r;
  return expr_binop(a, b, op_text);
}

std::optional<PyResult<PyValue>> negate_symbolic(const PyValue& a) {
  if (a.is(PyValue::Expr)) {
    // A constructor that refuses an oversized exact power raises the
    // thread's symbolic overflow flag; it becomes an Overflow error here.
    sym_overflow_clear();
    PyValue v = expr_value_new(expr_neg(a.expr()));
    if (sym_overflow_raised()) return PyResult<PyValue>(PyError::overflow());
    return PyResult<PyValue>(std::move(v));
  }
  if (a.is(PyValue::Poly)) return PyResult<PyValue>(poly_value_new(poly_neg(a.poly())));
  return std::nullopt;
}

PyResult<PyValue> match_group_lookup(const PyValue& match, const PyValue& key) { return match_group(match.match(), key); }

}  // namespace vo::detail
