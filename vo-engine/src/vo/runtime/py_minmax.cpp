// min and max of the script-value runtime, comparing through value_lt.
#include "vo/runtime/py_ops.hpp"

namespace vo {

PyResult<PyValue> builtin_min_max(const PyValue* values, std::size_t count, bool is_max) {
  if (count == 0) return PyError::value_error("min() arg is an empty sequence");
  const PyValue* best = &values[0];
  for (std::size_t i = 1; i < count; ++i) {
    const PyValue& v = values[i];
    // Only a strictly better value replaces: of equal values the first wins.
    auto better = is_max ? value_lt(*best, v) : value_lt(v, *best);
    if (!better) return std::move(better).error();
    if (*better) best = &v;
  }
  return value_clone(*best);
}

}  // namespace vo
