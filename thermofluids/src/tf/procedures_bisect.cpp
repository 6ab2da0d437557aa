// The root finder of the dew-point and wet-bulb searches and their residual
// functions, as runtime function values.
#include "tf/procedures.hpp"
#include "tf/procedures_calc.hpp"

namespace tf {

using namespace calc;

namespace {

constexpr int kMaxHalvings = 200;

PyValue call(const PyValue& f, const PyValue& x) {
  if (!f.is(PyValue::Function)) raise(PyError::type_error("object is not callable"));
  return take(f.function()(std::span<const PyValue>(&x, 1)));
}

PyValue midpoint(const PyValue& lo, const PyValue& hi) { return mul(F(0.5), add(lo, hi)); }

// The first argument, or None for a call without arguments.
const PyValue& first_argument(std::span<const PyValue> args) {
  static const PyValue none;
  return args.empty() ? none : args[0];
}

}  // namespace

// The only stop is a midpoint that equals an end: the bracket has closed to
// adjacent floats. Without a sign change the search runs to an end and
// reports nothing; the callers' re-checks catch such a result.
PyResult<PyValue> bisect(const PyValue& f, PyValue lo, PyValue hi) {
  return guarded([&] {
    PyValue f_lo = call(f, lo);
    for (int i = 0; i < kMaxHalvings; ++i) {
      PyValue mid = midpoint(lo, hi);
      if (eq(mid, lo) || eq(mid, hi)) break;
      PyValue f_mid = call(f, mid);
      bool mid_negative = lt(f_mid, I(0));
      bool lo_negative = lt(f_lo, I(0));
      if (mid_negative == lo_negative) {
        lo = std::move(mid);
        f_lo = std::move(f_mid);
      } else {
        hi = std::move(mid);
      }
    }
    return midpoint(lo, hi);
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
