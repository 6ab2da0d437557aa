// The root finder of the dew-point and wet-bulb searches and their residual
// functions, as runtime function values.
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"
#include "tf/procedures_psychro_math.hpp"

namespace tf {

using namespace calc;

namespace {

PyValue call(const PyValue& f, const PyValue& x) {
  if (!f.is(PyValue::Function)) raise(PyError::type_error("object is not callable"));
  return take(f.function()(std::span<const PyValue>(&x, 1)));
}

// The first argument, or None for a call without arguments.
const PyValue& first_argument(std::span<const PyValue> args) {
  static const PyValue none;
  return args.empty() ? none : args[0];
}

}  // namespace

PyResult<PyValue> bisect(const PyValue& f, PyValue lo, PyValue hi) {
  return guarded([&] {
    Boxed a;
    return psychro::bisect(a, [&](const PyValue& x) { return call(f, x); }, std::move(lo), std::move(hi));
  });
}

PyValue dew_point_residual(PyValue p_v) {
  return vo::function_new([p_v = std::move(p_v)](std::span<const PyValue> args) -> PyResult<PyValue> {
    const PyValue& x = first_argument(args);
    return guarded([&] { return sub(take(p_ws(x)), p_v); });
  });
}

PyValue wet_bulb_residual(PyValue T, PyValue P, PyValue W) {
  return vo::function_new([T = std::move(T), P = std::move(P), W = std::move(W)](
                              std::span<const PyValue> args) -> PyResult<PyValue> {
    const PyValue& x = first_argument(args);
    return guarded([&] { return sub(take(psychro_w(T, x, P)), W); });
  });
}

}  // namespace tf
