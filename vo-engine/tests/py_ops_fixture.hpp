// Small builders and checks for the operator tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vo/runtime/py.hpp"
#include "vo/runtime/py_ops.hpp"

namespace vo::opstest {

inline PyValue I(std::int64_t v) { return PyValue::from_int(v); }
inline PyValue B(bool v) { return PyValue::from_bool(v); }
inline PyValue F(double v) { return PyValue::from_float(v); }
inline PyValue C(double re, double im) { return PyValue::from_complex(re, im); }
inline PyValue S(const std::string& s) { return str_new(s); }
inline PyValue N() { return PyValue::none(); }
// An exact integer from its decimal text (Int or BigInt by size).
inline PyValue Z(const std::string& decimal) { return bigint_normalize(mpz_class(decimal, 10)); }
inline PyValue Pow2(unsigned long k) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 2, k);
  return bigint_normalize(z);
}
inline PyValue Q(long n, long d) { return fraction_new(mpq_class(n, d)); }
inline PyValue L(PyItems items) { return list_new(std::move(items)); }
inline PyValue T(PyItems items) { return tuple_new(std::move(items)); }
inline PyValue St(PyItems items) { return set_new(std::move(items)); }

// "Kind:repr" of a result, or "error:" and the error's debug text, so that a
// table row states kind, value and error in one string.
inline std::string show(const PyResult<PyValue>& r) {
  if (!r) return "error:" + r.error().debug_text();
  return std::string(py_type_name(r->kind())) + (r->is(PyValue::BigInt) ? "(big)" : "") + ":" + value_repr(*r);
}
inline std::string show(const PyResult<bool>& r) {
  if (!r) return "error:" + r.error().debug_text();
  return *r ? "true" : "false";
}

// Sets the calling thread's budget to allow `n` more counted calls and
// restores it on scope exit.
struct BudgetScope {
  explicit BudgetScope(std::uint64_t n) {
    work_budget().limit = work_budget().steps + n;
    work_budget().exhausted = false;
  }
  ~BudgetScope() {
    work_budget().limit = WorkBudget::kUnlimited;
    work_budget().exhausted = false;
  }
};

}  // namespace vo::opstest
