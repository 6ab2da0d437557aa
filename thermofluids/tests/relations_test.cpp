// The shared relations and routines under the procedures: the root finder,
// the saturation-pressure branches, the relative-humidity test, the
// re-checks' guards and the per-thread combustion tables.
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "tf/procedures.hpp"
#include "tf_fixture.hpp"

namespace {

using vo::PyResult;
using vo::PyValue;

PyValue F(double x) { return PyValue::from_float(x); }

PyValue dict1(const char* key, PyValue value) {
  vo::PyPairs pairs;
  pairs.emplace_back(vo::str_new(key), std::move(value));
  return vo::dict_new(std::move(pairs));
}

// A runtime function that counts its calls and forwards to `inner`.
PyValue counting(PyValue inner, int* calls) {
  return vo::function_new([inner, calls](std::span<const PyValue> args) -> PyResult<PyValue> {
    ++*calls;
    return inner.function()(args);
  });
}

PyValue constant_function(double value, int* calls) {
  return vo::function_new([value, calls](std::span<const PyValue>) -> PyResult<PyValue> {
    ++*calls;
    return F(value);
  });
}

TEST(Bisect, DewPointSearchClosesInIterationFiftyTwo) {
  PyValue p_v = *vo::value_mul(F(0.6), *tf::p_ws(F(298.15)));
  int calls = 0;
  PyResult<PyValue> root = tf::bisect(counting(tf::dew_point_residual(p_v), &calls), F(173.15), F(298.15));
  ASSERT_TRUE(root.ok());
  EXPECT_EQ(calls, 52);  // one at lo, then iterations 1 to 51; iteration 52 stops
  EXPECT_NEAR(root->float_value() - 273.15, 16.7, 0.05);
}

TEST(Bisect, EqualEndsCallOnceAndReturnTheEnd) {
  int calls = 0;
  PyResult<PyValue> r = tf::bisect(constant_function(-1.0, &calls), F(300.0), F(300.0));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->float_value(), 300.0);
  EXPECT_EQ(calls, 1);
}

TEST(Bisect, WithoutASignChangeTheSearchRunsToAnEnd) {
  int calls = 0;
  // Never negative: every midpoint has the class of f(lo), so lo climbs to hi.
  PyResult<PyValue> up = tf::bisect(constant_function(0.0, &calls), F(1.0), F(2.0));
  ASSERT_TRUE(up.ok());
  EXPECT_GE(up->float_value(), std::nextafter(2.0, 0.0));
  // f(lo) negative with a zero everywhere else: hi moves down to lo.
  PyValue step = vo::function_new([](std::span<const PyValue> a) -> PyResult<PyValue> {
    return F(a[0].float_value() == 1.0 ? -1.0 : 0.0);
  });
  PyResult<PyValue> down = tf::bisect(step, F(1.0), F(2.0));
  ASSERT_TRUE(down.ok());
  EXPECT_LE(down->float_value(), std::nextafter(1.0, 2.0));
}

TEST(Bisect, FailuresEndTheSearch) {
  PyResult<PyValue> not_callable = tf::bisect(F(1.0), F(1.0), F(2.0));
  ASSERT_FALSE(not_callable.ok());
  EXPECT_EQ(not_callable.error(), vo::PyError::type_error("object is not callable"));
  // A lower end outside the saturation-pressure range fails on the first call.
  PyResult<PyValue> below = tf::bisect(tf::dew_point_residual(F(100.0)), F(173.0), F(298.15));
  ASSERT_FALSE(below.ok());
  EXPECT_EQ(below.error().message, "temperature must lie between -100 °C and 200 °C");
  // A residual called without arguments works on None and fails with a type error.
  PyValue f = tf::dew_point_residual(F(100.0));
  PyResult<PyValue> none = f.function()({});
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().kind, vo::PyError::Type);
}

TEST(Saturation, BranchAtPointZeroOneCelsiusAndRangeEnds) {
  // 273.16 - 273.15 is slightly above 0.01 in floating point: liquid branch.
  double liquid = tf::p_ws(F(273.16))->float_value();
  double ice = tf::p_ws(F(std::nextafter(273.16, 0.0)))->float_value();
  EXPECT_NEAR(liquid, 612, 1);
  EXPECT_NE(liquid, ice);  // the two correlations do not meet exactly
  EXPECT_TRUE(tf::p_ws(F(173.15)).ok());
  EXPECT_TRUE(tf::p_ws(F(473.15)).ok());
  for (double T : {173.14, 473.16, 0.0, -5.0}) EXPECT_FALSE(tf::p_ws(F(T)).ok()) << T;
  // Not a number at all: a runtime error other than a refusal.
  PyResult<PyValue> text = tf::p_ws(vo::str_new("hot"));
  ASSERT_FALSE(text.ok());
  EXPECT_NE(text.error().kind, vo::PyError::Value);
}

TEST(Saturation, RelativeHumidityTest) {
  for (double ok : {1.0, 0.5, std::numeric_limits<double>::denorm_min()})
    EXPECT_TRUE(tf::check_rh(F(ok)).ok()) << ok;
  EXPECT_TRUE(tf::check_rh(PyValue::from_int(1)).ok());
  for (double bad : {0.0, -0.1, std::nextafter(1.0, 2.0), 60.0, std::nan("")})
    EXPECT_FALSE(tf::check_rh(F(bad)).ok()) << bad;
}

TEST(Saturation, PsychrometricEquationFailsWithTheRangeSentence) {
  PyResult<PyValue> w = tf::psychro_w(F(300.0), F(170.0), F(101325.0));
  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.error().message, "temperature must lie between -100 °C and 200 °C");
  // P equal to p_ws(T_wb): division by zero.
  PyValue p = *tf::p_ws(F(290.0));
  PyResult<PyValue> z = tf::psychro_w(F(300.0), F(290.0), p);
  ASSERT_FALSE(z.ok());
  EXPECT_EQ(z.error().kind, vo::PyError::ZeroDivision);
}

TEST(ReChecks, GuardedResultsGiveInfinity) {
  const double inf = std::numeric_limits<double>::infinity();
  vo::PyPairs in;
  in.emplace_back(vo::str_new("Re"), F(1e5));
  in.emplace_back(vo::str_new("eD"), F(2e-4));
  PyValue inputs = vo::dict_new(std::move(in));
  for (PyValue f : {PyValue::from_int(1), F(0.0), F(-0.02)})
    EXPECT_EQ(tf::colebrook_friction_factor_check(inputs, dict1("f", f))->float_value(), inf) << vo::value_repr(f);

  vo::PyPairs cc;
  cc.emplace_back(vo::str_new("Ra"), F(1e9));
  cc.emplace_back(vo::str_new("Pr"), F(0.71));
  PyValue cc_in = vo::dict_new(std::move(cc));
  EXPECT_EQ(tf::churchill_chu_vertical_plate_check(cc_in, dict1("Nu", F(0.0)))->float_value(), inf);
  // A missing entry fails the re-check.
  EXPECT_FALSE(tf::colebrook_friction_factor_check(inputs, dict1("g", F(0.02))).ok());
}

TEST(ReChecks, NearlyEqualTerminalDifferences) {
  // Within 1e-12 of each other: the first difference itself, no logarithm.
  double close = 50.0 * (1 + 0x1p-45);
  EXPECT_EQ(tf::lmtd_core(F(50.0), F(close))->float_value(), 50.0);
  // A clear gap takes the logarithmic mean (value from mpmath at 30 digits).
  double mean = tf::lmtd_core(F(50.0), F(50.05))->float_value();
  EXPECT_TRUE(tf_test::near_rel(mean, 50.02499583541535, 1e-12));
}

TEST(ReChecks, LogMeanKeepsFullPrecisionAtEveryRatio) {
  // (dT1, dT2, the log-mean of the two doubles from mpmath at 60 digits).
  // Ratios from 1 + 1e-15 to 1e6, either difference the larger; the first
  // three lie in the near-equal band, where the mean is dT1 itself.
  struct Case {
    double dT1, dT2, mean;
  };
  const Case cases[] = {
      {40.00000000000004, 40.0, 40.000000000000021316},
      {40.000000000004, 40.0, 40.000000000002000178},
      {40.00000000004, 40.0, 40.000000000019998225},
      {40.00000000012, 40.0, 40.000000000059998229},
      {40.000000004, 40.0, 40.000000002000000165},
      {40.00000028, 40.0, 40.000000140000000762},
      {40.00004, 40.0, 40.000019999996665911},
      {40.04, 40.0, 40.019996668332278101},
      {60.0, 40.0, 49.32606924752863372},
      {120.0, 40.0, 72.819138130146991489},
      {4000.0, 40.0, 859.90307416843861875},
      {250000.0, 0.25, 18095.585317032080183},
      {123.45599998765441, 123.456, 123.45599999382720569},
      {0.000123456, 123.456, 8.9360343235980501977},
  };
  for (const Case& c : cases) {
    auto mean = tf::lmtd_core(F(c.dT1), F(c.dT2));
    ASSERT_TRUE(mean.ok()) << c.dT1;
    EXPECT_TRUE(tf_test::near_rel(mean->float_value(), c.mean, 1e-12)) << c.dT1 << " " << c.dT2;
  }
}

TEST(ReChecks, LogMeanCheckSeesAnInaccurateMean) {
  // Counterflow: dT1 = 400 - 360 = 40 K, dT2 = 360.000004 - 320 K, a ratio of
  // about 1 + 1e-7.
  vo::PyPairs in;
  in.emplace_back(vo::str_new("arrangement"), vo::str_new("counterflow"));
  in.emplace_back(vo::str_new("Th_in"), F(400.0));
  in.emplace_back(vo::str_new("Th_out"), F(360.000004));
  in.emplace_back(vo::str_new("Tc_in"), F(320.0));
  in.emplace_back(vo::str_new("Tc_out"), F(360.0));
  PyValue inputs = vo::dict_new(std::move(in));
  auto out = tf::lmtd(F(400.0), F(360.000004), F(320.0), F(360.0), vo::str_new("counterflow"));
  ASSERT_TRUE(out.ok());
  EXPECT_LE(tf::lmtd_check(inputs, *out)->float_value(), 1e-13);
  // The same result with the mean off by 4e-7 or 2e-9 of itself: the check
  // reports about that much, enough to withhold the answer (limit 1e-9).
  const double mean = vo::value_getitem(*out, vo::str_new("lmtd"))->float_value();
  for (double off : {4e-7, 2e-9, -2e-9}) {
    vo::PyPairs o;
    o.emplace_back(vo::str_new("lmtd"), F(mean * (1 + off)));
    o.emplace_back(vo::str_new("dT1"), *vo::value_getitem(*out, vo::str_new("dT1")));
    o.emplace_back(vo::str_new("dT2"), *vo::value_getitem(*out, vo::str_new("dT2")));
    const double r = tf::lmtd_check(inputs, vo::dict_new(std::move(o)))->float_value();
    EXPECT_GT(r, 1e-9) << off;
    EXPECT_TRUE(tf_test::near_rel(r, std::fabs(off), 0.01)) << off << " " << r;
  }
}

TEST(Combustion, TablesArePerThreadAndAgree) {
  PyValue here = tf::FUELS();
  EXPECT_TRUE(here.same_object(tf::FUELS()));  // one table per thread, shared by reference
  EXPECT_EQ(vo::value_repr(tf::ATOMIC_WEIGHTS()), "{'H': 1.008, 'C': 12.011, 'O': 15.999, 'N': 14.007}");
  EXPECT_EQ(vo::value_repr(*vo::value_getitem(here, vo::str_new("hydrogen"))), "('H2', 0, 2)");

  std::vector<double> afr(4, 0.0);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < afr.size(); ++i)
    threads.emplace_back([&afr, i] {
      PyResult<PyValue> r = tf::stoichiometric_air_fuel_ratio(vo::str_new("hydrogen"));
      if (r.ok()) afr[i] = vo::value_getitem(*r, vo::str_new("afr_stoich"))->float_value();
    });
  for (auto& t : threads) t.join();
  for (double a : afr) EXPECT_NEAR(a, 34.1, 0.05);
  // An undeclared fuel name is a key error, not a refusal.
  PyResult<PyValue> butane = tf::stoichiometric_air_fuel_ratio(vo::str_new("butane"));
  ASSERT_FALSE(butane.ok());
  EXPECT_EQ(butane.error().kind, vo::PyError::Key);
}

}  // namespace
