// Every pair from a pool of values of all eighteen kinds (huge integers,
// NaN, infinities, empty and nested containers) through comparison,
// equality, printing and conversion: each call gives a result or an error of
// a documented kind, and the answers agree with each other.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "vo/runtime/py.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pyre.hpp"
#include "vo/runtime/pysym.hpp"

using namespace vo;

namespace {

std::vector<PyValue> value_pool() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  mpz_class huge;
  // huge is 10^400. Twelve factors of it, a few lines down, make 10^4800, about 15,945 bits.
  mpz_ui_pow_ui(huge.get_mpz_t(), 10, 400);
  std::vector<PyValue> pool = {
      PyValue::none(),
      PyValue::from_bool(true),
      PyValue::from_bool(false),
      PyValue::from_int(0),
      PyValue::from_int(-7),
      PyValue::from_int(std::numeric_limits<std::int64_t>::max()),
      bigint_normalize(mpz_class(1) << 70),
      bigint_normalize(-huge),
      bigint_normalize(huge * huge * huge * huge * huge * huge * huge * huge * huge * huge * huge * huge),
      PyValue::from_float(0.5),
      PyValue::from_float(-0.0),
      PyValue::from_float(nan),
      PyValue::from_float(inf),
      PyValue::from_float(-inf),
      PyValue::from_float(1e308),
      PyValue::from_complex(1.0, 0.0),
      PyValue::from_complex(nan, -0.0),
      fraction_new(mpq_class(1, 2)),
      fraction_new(mpq_class(huge, 3)),
      str_new(""),
      str_new("a\xc3\xb1"),
      str_new("0.5"),
      list_new({}),
      list_new({PyValue::from_int(1), PyValue::from_float(nan)}),
      tuple_new({}),
      tuple_new({str_new("x"), PyValue::none()}),
      dict_new({}),
      dict_new({{PyValue::from_int(1), str_new("a")}, {str_new("1"), str_new("b")}}),
      set_new({}),
      set_new({PyValue::from_int(1), PyValue::from_int(2)}),
      function_new([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); }),
      expr_value_new(make_add({Expr::symbol("x"), Expr::integer(1)})),
      expr_value_new(Expr::integer(2)),
      expr_value_new(Expr::nan()),
      expr_value_new(Expr::zoo()),
      poly_value_new(Poly{{mpq_class(1), mpq_class(2)}, std::string("x"), nullptr}),
      poly_value_new(Poly{{}, std::string("y"), nullptr}),
      mpf_value_new(Mpf::from_double(0.5)),
      mpf_value_new(Mpf::from_double(nan)),
  };
  // The match is kept only when matching yields a Match value.
  if (auto pat = re_compile("a(b)?")) {
    pool.push_back(pattern_value(*pat));
    if (auto m = pattern_match(**pat, str_new("a")); m && m->is(PyValue::Match)) pool.push_back(*m);
  }
  // Containers of the scalars above, nested up to three levels.
  std::mt19937 rng(20261212);
  // The count before any container is added. Dict keys are drawn only from these first entries,
  // while items may come from containers added in earlier rounds, which is what nests them.
  const std::size_t scalars = pool.size();
  for (int i = 0; i < 20; ++i) {
    PyItems items;
    std::size_t n = rng() % 4;
    // pool.size() grows each round, so later containers can hold earlier ones.
    for (std::size_t k = 0; k < n; ++k) items.push_back(pool[rng() % pool.size()]);
    switch (rng() % 4) {
      case 0: pool.push_back(list_new(std::move(items))); break;
      case 1: pool.push_back(tuple_new(std::move(items))); break;
      case 2: pool.push_back(set_new(std::move(items))); break;
      default: {
        PyPairs pairs;
        for (auto& it : items) pairs.emplace_back(pool[rng() % scalars], it);
        pool.push_back(dict_new(std::move(pairs)));
      }
    }
  }
  return pool;
}

// An error passes only if its kind is listed and its message is present exactly when
// kind_has_message says so.
bool documented(const PyError& e, std::initializer_list<PyError::Kind> kinds) {
  for (auto k : kinds)
    if (e.kind == k) return PyError::kind_has_message(k) != e.message.empty();
  return false;
}

Ordering flipped(Ordering o) {
  // Less and Greater swap; any other ordering is returned as is.
  return o == Ordering::Less ? Ordering::Greater : o == Ordering::Greater ? Ordering::Less : o;
}

}  // namespace

TEST(PyPairs, EveryPairCompares) {
  const auto pool = value_pool();
  // The literal list has 39 entries and the loop adds 20. Exceeding 60 therefore requires both the
  // pattern and the match to have been added.
  ASSERT_GT(pool.size(), 60u);
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const PyValue& a = pool[i];
    // Single-value operations.
    EXPECT_FALSE(value_repr(a).empty());
    (void)value_str(a);
    (void)value_truthy(a);
    (void)value_to_json(a).dump();
    if (auto f = value_to_f64(a); !f) {
      EXPECT_TRUE(documented(f.error(), {PyError::Type, PyError::Overflow})) << i;
    }
    if (auto l = value_to_list(a); !l) {
      // Any failure to make a list must be this exact type error.
      EXPECT_EQ(l.error(), PyError::type_error("object is not iterable"));
    }
    if (auto n = value_to_i64(a); !n) {
      EXPECT_TRUE(documented(n.error(), {PyError::Type, PyError::Unsupported}));
    }
    for (std::size_t j = 0; j < pool.size(); ++j) {
      const PyValue& b = pool[j];
      auto ab = value_cmp(a, b);
      auto ba = value_cmp(b, a);
      const std::string where = value_repr(a) + " vs " + value_repr(b);
      if (ab) {
        // A successful comparison never reports Unordered. When both orders succeed, they must
        // mirror each other.
        EXPECT_NE(*ab, Ordering::Unordered) << where;
        if (ba) {
          EXPECT_EQ(*ba, flipped(*ab)) << where;
        }
      } else {
        EXPECT_TRUE(documented(ab.error(), {PyError::Type, PyError::Unsupported, PyError::Overflow})) << where;
      }
      EXPECT_EQ(value_eq(a, b), value_eq(b, a)) << where;
      // Unlike value_cmp, the exact comparison may fail with Value but not with Unsupported.
      auto ex = value_cmp_exact(a, b);
      if (!ex) {
        EXPECT_TRUE(documented(ex.error(), {PyError::Type, PyError::Value, PyError::Overflow})) << where;
      }
    }
  }
}
