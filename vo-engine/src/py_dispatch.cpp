// The handlers offered an operator's operands before the native kinds.
#include "py_ops_detail.hpp"

namespace vo::detail {

std::optional<PyResult<PyValue>> try_special_handlers(const PyValue&, const PyValue&, const char*) {
  return std::nullopt;
}

std::optional<PyResult<PyValue>> negate_symbolic(const PyValue&) { return std::nullopt; }

PyResult<PyValue> match_group_lookup(const PyValue&, const PyValue&) { return PyError::index_error(); }

}  // namespace vo::detail
