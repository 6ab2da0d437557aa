// Solving the fixture pack's formula relations: answers and refusals with
// their exact texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vo/engine/engine.hpp"
#include "engine_fixture.hpp"

using vo::Answer;
using vo::InputValue;
using vo::NamedInputs;

namespace {

Answer solve(std::string_view key, NamedInputs inputs, std::optional<std::string> target = std::nullopt) {
  return vo::solve(vo_test::fixture_pack(), key, inputs, target);
}

InputValue text(const char* t) { return InputValue::text(t); }

const char* kHyd = "hydrostatic_gauge_pressure";
const char* kHydName = "Gauge pressure at a depth in a liquid";

}  // namespace

TEST(EngineSolve, SolvedAnswerCarriesEveryField) {
  Answer a = solve(kHyd, {{"rho", text("1000 kg/m^3")}, {"h", text("2 m")}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_EQ(a.message, "");
  ASSERT_TRUE(a.value);
  EXPECT_EQ(*a.value, 19613.3);  // 1000 * 9.80665 * 2
  EXPECT_EQ(a.unit, "Pa");
  EXPECT_EQ(a.solved_for, "P");
  EXPECT_EQ(a.target, "P");
  EXPECT_EQ(a.phrase, "gauge pressure");
  EXPECT_EQ(a.name, kHydName);
  EXPECT_EQ(a.equation, "P = rho*g*h");
  EXPECT_TRUE(a.values.empty());
  ASSERT_EQ(a.si.size(), 3u);
  EXPECT_EQ(a.si[0], (std::pair<std::string, double>{"rho", 1000.0}));
  EXPECT_EQ(a.si[2], (std::pair<std::string, double>{"g", 9.80665}));
  EXPECT_EQ(a.assumptions,
            (std::vector<std::string>{"the fluid is incompressible and at rest",
                                      "standard gravity g = 9.80665 m/s^2 near Earth's surface",
                                      "the situation is: hydrostatic"}));
  ASSERT_EQ(a.bound_inputs.size(), 3u);
  EXPECT_EQ(a.bound_inputs[0].given, "1000 kg/m^3");
  EXPECT_EQ(a.bound_inputs[1].unit, "m");
  EXPECT_EQ(a.bound_inputs[2].given, "default: standard gravity g = 9.80665 m/s^2 near Earth's surface");
}

TEST(EngineSolve, InputNamesBindTheSameSymbol) {
  // Symbol name, kind/role, kind alone, label phrase, description.
  const char* names[] = {"h", "length/depth", "length", "Length ", "depth", "DEPTH BELOW THE SURFACE"};
  for (const char* n : names) {
    Answer a = solve(kHyd, {{"rho", InputValue::integer(1000)}, {n, text("2")}});
    ASSERT_EQ(a.outcome, vo::Outcome::Solved) << n << ": " << a.message;
    EXPECT_EQ(a.si[1].first, "h") << n;
    EXPECT_EQ(*a.value, 19613.3) << n;
  }
  // "kind/" means the role plain; "fluid density" is a label of (density, plain).
  Answer a = solve(kHyd, {{"density/", InputValue::real(1000.0)}, {"h", text("2")}});
  EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  a = solve(kHyd, {{"fluid density", InputValue::real(1000.0)}, {"h", text("200 cm")}});
  EXPECT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_EQ(a.si[1].second, 2.0);
}

TEST(EngineSolve, Refusals) {
  struct Case {
    const char* key;
    NamedInputs inputs;
    std::optional<std::string> target;
    vo::Outcome outcome;
    std::string message;
  };
  const std::string listing =
      "P (pressure/gauge, Pa), rho (density, kg/m^3), g (acceleration/gravity, m/s^2), h (length/depth, m)";
  const Case cases[] = {
      {"Hydrostatic_gauge_pressure", {}, std::nullopt, vo::Outcome::InvalidInput, "unknown capability 'Hydrostatic_gauge_pressure'"},
      {kHyd, {{"depth/plain", text("2")}}, std::nullopt, vo::Outcome::InvalidInput,
       "'depth/plain' is not an input of hydrostatic_gauge_pressure. It takes: " + listing + "."},
      {kHyd, {{"h", text("two m")}}, std::nullopt, vo::Outcome::InvalidInput,
       "cannot read h='two m': give a number and a unit of length (e.g. '3 m')."},
      {kHyd, {{"h", text("2 parsecs")}}, std::nullopt, vo::Outcome::InvalidInput,
       "cannot read h='2 parsecs': give a number and a unit of length (e.g. '3 m')."},
      {kHyd, {{"h", InputValue::json(vo::Json(true))}}, std::nullopt, vo::Outcome::InvalidInput,
       "cannot read h=True: give a number and a unit of length (e.g. '3 m')."},
      {kHyd, {{"h", text("2 s")}}, std::nullopt, vo::Outcome::InvalidInput, "h is a length: its unit must be like m, not 's'."},
      {kHyd, {{"P", text("3")}}, std::string("pressure/gauge"), vo::Outcome::InvalidInput,
       "P is given as an input and asked for as the target."},
      {kHyd, {}, std::string("speed"), vo::Outcome::InvalidInput,
       "target 'speed' is not a quantity of hydrostatic_gauge_pressure. It has: " + listing + "."},
      {kHyd, {{"P", text("1")}, {"rho", text("1")}, {"h", text("1")}}, std::nullopt, vo::Outcome::InvalidInput,
       "every quantity of hydrostatic_gauge_pressure is given; leave out the one to compute (or pass target=)."},
      // Two unbound: the lhs becomes the target, the example leaves it out.
      {kHyd, {{"h", text("1")}}, std::nullopt, vo::Outcome::NeedsInput,
       "hydrostatic_gauge_pressure needs rho (density of the fluid, kg/m^3). Example: "
       "solve('hydrostatic_gauge_pressure', rho='... kg/m^3', g='... m/s^2', h='... m')."},
      // A target passed: the example leaves it out.
      {"free_fall_speed", {}, std::string("v"), vo::Outcome::NeedsInput,
       "free_fall_speed needs h (height of the fall, m). Example: solve('free_fall_speed', g='... m/s^2', h='... m')."},
      // The lhs is given: every unbound symbol is listed, the description
      // falling back to the kind name as written, and the example leaves out
      // only the lhs.
      {"uniform_acceleration_time", {{"s", text("1")}}, std::nullopt, vo::Outcome::NeedsInput,
       "uniform_acceleration_time needs v0 (initial speed, m/s), a (acceleration, m/s^2), t (time, s). Example: "
       "solve('uniform_acceleration_time', v0='... m/s', a='... m/s^2', t='... s')."},
      // Asking for a symbol with a default computes it: here P = rho g h with
      // P = 0 and h = 0 holds for every g, which the inputs leave free.
      {kHyd, {{"P", text("0")}, {"rho", text("1000")}, {"h", text("0 m")}}, std::string("g"), vo::Outcome::InvalidInput,
       std::string(kHydName) +
           ": with these inputs, the formula holds for every value of acceleration (g), so they do not determine it. "
           "Check each value and its unit."},
      // With P = 5 instead, rho g h is 0 for every g and P is not: g has
      // dropped out of a formula that no longer holds.
      {kHyd, {{"P", text("5")}, {"rho", text("1000")}, {"h", text("0 m")}}, std::string("g"), vo::Outcome::InvalidInput,
       std::string(kHydName) +
           ": with these inputs, no real value of acceleration (g) satisfies the formula: it no longer depends on g, "
           "and what is left of it does not hold. These inputs cannot all hold at once: check each value and its "
           "unit."},
      {kHyd, {{"rho", text("0")}, {"h", text("1")}}, std::nullopt, vo::Outcome::InvalidInput,
       std::string(kHydName) + ": density of the fluid (rho) must be greater than zero, but it was given as 0 kg/m^3. "
                               "Check this input."},
      {kHyd, {{"P", text("-117.6798 Pa")}, {"h", InputValue::integer(1)}}, std::nullopt, vo::Outcome::InvalidInput,
       std::string(kHydName) +
           ": with these inputs, density of the fluid (rho) would come out as -12 kg/m^3, which is impossible: it "
           "must be greater than zero. These inputs cannot all hold at once: check each value and its unit."},
      {"uniform_acceleration_time", {{"s", text("10")}, {"v0", text("0")}, {"a", text("5")}}, std::nullopt,
       vo::Outcome::Ambiguous,
       "Time to cover a distance under uniform acceleration: these inputs allow 2 values of time (t): 2 s, -2 s. The "
       "formula alone cannot choose between them; use a capability or a condition that tells them apart."},
      // A target the relation stores no form for: the inputs are not to blame.
      {"uniform_acceleration_time", {{"s", text("10")}, {"t", text("1")}, {"a", text("5")}}, std::string("v0"),
       vo::Outcome::OutOfScope,
       "Time to cover a distance under uniform acceleration: this capability is not solved for initial speed (v0) "
       "here; it is solved for s (distance covered) and t (time)."},
      {"free_fall_speed", {{"h", text("-3 m")}}, std::nullopt, vo::Outcome::InvalidInput,
       "Speed after a free fall from rest: with these inputs, no real value of speed at the bottom (v) satisfies the "
       "formula (it would need, for example, the square root or logarithm of a negative number, or a division by "
       "zero). These inputs cannot all hold at once: check each value and its unit."},
      // exp(1000) overflows: 1000 / ln 10 = 434.29...
      {"exponential_growth", {{"N0", InputValue::integer(1)}, {"k", text("1 1/s")}, {"t", text("1000 s")}},
       std::nullopt, vo::Outcome::OutOfScope,
       "Exponential growth: with these inputs, count ratio (N) comes out at about 1e434, larger than the largest "
       "number this program can represent (about 1e308)."},
      // The default of g applies to an InputSign refusal's given text.
      {"free_fall_speed", {{"v", text("3")}, {"g", text("-1")}}, std::nullopt, vo::Outcome::InvalidInput,
       "Speed after a free fall from rest: acceleration (g) must be greater than zero, but it was given as -1 m/s^2. "
       "Check this input."},
  };
  for (const auto& c : cases) {
    Answer a = solve(c.key, c.inputs, c.target);
    EXPECT_EQ(a.outcome, c.outcome) << c.message;
    EXPECT_EQ(a.message, c.message);
    EXPECT_FALSE(a.value) << c.message;
  }
}

TEST(EngineSolve, RefusalFieldsByStep) {
  // Steps before evaluation carry only outcome and message.
  Answer a = solve(kHyd, {{"h", text("1")}});
  EXPECT_TRUE(a.si.empty());
  EXPECT_FALSE(a.unit);
  EXPECT_FALSE(a.solved_for);
  EXPECT_FALSE(a.target);
  EXPECT_TRUE(a.assumptions.empty());
  // Evaluation refusals add si and solved_for, not the situation assumption.
  a = solve(kHyd, {{"rho", text("0")}, {"h", text("1")}});
  EXPECT_EQ(a.solved_for, "P");
  EXPECT_FALSE(a.target);
  ASSERT_EQ(a.si.size(), 3u);
  EXPECT_TRUE(a.assumptions.empty());
}

TEST(EngineSolve, UnitsAndTemperatures) {
  // °C binds 273.15 more for a temperature, exactly the number for a
  // temperature difference.
  Answer a = vo::solve(vo_test::fixture_pack(), "temperature_change",
                       {{"T1", text("25 °C")}, {"dT", text("5 °C")}}, std::nullopt);
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_EQ(a.si[0].second, 298.15);
  EXPECT_EQ(a.si[1].second, 5.0);
  EXPECT_EQ(*a.value, 303.15);  // 298.15 + 5
  EXPECT_EQ(a.bound_inputs[0].given, "25 °C");
  EXPECT_EQ(a.phrase, "final temperature");

  // The same symbol twice: the later value wins, at the first position.
  a = solve(kHyd, {{"h", text("5")}, {"rho", text("1000")}, {"depth", text("2 m")}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved);
  EXPECT_EQ(a.si[0], (std::pair<std::string, double>{"h", 2.0}));
  EXPECT_EQ(a.bound_inputs[0].given, "2 m");

  // A computed value under a square root (pow with 1/2 as the stored form).
  a = solve("free_fall_speed", {{"h", text("5 m")}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_DOUBLE_EQ(*a.value, 9.90285312422637);  // sqrt(2 * 9.80665 * 5)
  EXPECT_EQ(a.phrase, "speed at the bottom");
  a = solve("free_fall_speed", {{"v", text("4 m/s")}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_DOUBLE_EQ(*a.value, 0.8157729703823426);  // 16 / (2 * 9.80665)
  EXPECT_TRUE(a.assumptions.size() == 1u);
}

TEST(EngineSolve, NonFiniteInputsAreRefusedByName) {
  struct Case {
    InputValue value;
    std::string message;
  };
  const Case cases[] = {
      {InputValue::real(std::nan("")), "h=nan is not a finite number: give a value between about 1e-308 and 1e308 in size."},
      {text("1e400 m"), "h='1e400 m' is not a finite number: give a value between about 1e-308 and 1e308 in size."},
      // Finite as written, beyond the float range once in SI units.
      {text("1e308 km"), "h='1e308 km' is not a finite number: give a value between about 1e-308 and 1e308 in size."},
      // A JSON number beyond the float range is quoted as the request wrote it.
      {vo::input_value_from_json(*vo::json_parse("1e999")),
       "h=1e999 is not a finite number: give a value between about 1e-308 and 1e308 in size."},
  };
  for (const auto& c : cases) {
    Answer a = solve(kHyd, {{"rho", text("1000")}, {"h", c.value}});
    EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput);
    EXPECT_EQ(a.message, c.message);
  }
}

TEST(EngineSolve, CancellationIsRefused) {
  // dT = T2 - T1 with T near 1e12 K and a difference of 1 K: the bound of the
  // stored form is 6 * 2^-52 * 1e12 = 1.33e-3 (the Newton slope is lost in
  // rounding), so -log10(u) = 2.88 and about 2 digits survive.
  Answer a = solve("temperature_change", {{"T1", text("1e12 K")}, {"T2", text("1000000000001 K")}});
  EXPECT_EQ(a.outcome, vo::Outcome::OutOfScope);
  EXPECT_EQ(a.message,
            "Temperature change: with these inputs only about 2 significant digits of temperature difference (dT) are "
            "certain (nearly equal quantities cancel in the formula): temperature difference ≈ 1 K. Give the inputs "
            "with more significant digits, or check that they are not almost equal by mistake.");
  EXPECT_EQ(a.solved_for, "dT");
  EXPECT_EQ(a.si.size(), 2u);
  EXPECT_FALSE(a.value);

  // A difference lost entirely in rounding cannot be told from zero: it is
  // refused, never solved as 0.
  a = solve("temperature_change", {{"T1", text("1e17 K")}, {"T2", text("100000000000000016 K")}});
  EXPECT_EQ(a.outcome, vo::Outcome::OutOfScope);
  EXPECT_EQ(a.message,
            "Temperature change: with these inputs temperature difference (dT) cannot be computed reliably: nearly "
            "equal quantities cancel in the formula. Give the inputs with more significant digits, or check that they "
            "are not almost equal by mistake.");
  EXPECT_FALSE(a.value);
}

TEST(EngineSolve, ResultsBelowTheFloatRange) {
  // P = rho g h with a target of any sign. 1e-300 kg/m^3 x 9.80665 m/s^2 x
  // 1e-135 m is about 9.8e-435 Pa, far below the smallest float: it rounds to
  // 0, which is refused rather than solved. A true zero stays a value.
  Answer a = solve(kHyd, {{"rho", text("1e-300 kg/m^3")}, {"h", text("1e-135 m")}});
  EXPECT_EQ(a.outcome, vo::Outcome::OutOfScope);
  EXPECT_NE(a.message.find("smaller than the smallest number this program can represent"), std::string::npos)
      << a.message;
  EXPECT_NE(a.message.find("about 1e-43"), std::string::npos) << a.message;
  EXPECT_FALSE(a.value);
  EXPECT_EQ(a.solved_for, "P");

  a = solve(kHyd, {{"rho", text("1000 kg/m^3")}, {"h", text("0 m")}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_EQ(*a.value, 0.0);
  // Small but representable: solved.
  a = solve(kHyd, {{"rho", text("1e-300 kg/m^3")}, {"h", text("1e-5 m")}});
  ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
  EXPECT_NEAR(*a.value / 9.80665e-305, 1.0, 1e-12);
}

TEST(EngineSolve, ProcedureKeysGoToTheProcedureRunner) {
  Answer a = solve("churchill_bernstein_cylinder", {{"Re", InputValue::integer(10000)}}, std::string("Nu"));
  EXPECT_EQ(a.outcome, vo::Outcome::NeedsInput);
  EXPECT_EQ(a.message,
            "churchill_bernstein_cylinder needs fluid (the fluid). Example: solve('churchill_bernstein_cylinder', "
            "Re=10000, Pr=0.7).");
}
