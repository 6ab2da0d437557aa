// Where the operators meet the other value modules: the arbitrary-precision
// and symbolic handlers offered an operator's operands before the native
// kinds, symbolic negation, and match groups.
#include "py_ops_detail.hpp"
#include "pympf.hpp"
#include "pyre.hpp"
#include "pysym.hpp"

namespace vo::detail {

std::optional<PyResult<PyValue>> try_special_handlers(const PyValue& a, const PyValue& b, const char* op_text) {
  if (auto r = mpf_binop(a, b, op_text)) return r;
  return expr_binop(a, b, op_text);
}

std::optional<PyResult<PyValue>> negate_symbolic(const PyValue& a) { return expr_unary_neg(a); }

PyResult<PyValue> match_group_lookup(const PyValue& match, const PyValue& key) { return match_group(match.match(), key); }

}  // namespace vo::detail
