// Every relation solved for every symbol, at the extreme values of the edge
// sweep, at random inputs scattered over the float range, at random
// realistic inputs and at inputs that place the symbol near an end of its
// range: each solved value is checked against the exact value of
// its stored rearrangements, evaluated in MPFR from the same expression
// nodes. The error of a solved value never exceeds the error bound the
// engine gives it, so that a value whose digits were lost (to underflow or
// cancellation) is refused, not solved.
//
// The cases come from relation_sweep.hpp, which the engine's benchmark times
// as one batch. With VELMOR_SWEEP_REQUESTS set to a file name, the sweep's
// requests are also written there, one driver line each ({"op":"solve",...}),
// so that two builds of the driver can be compared on them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "exact_formula.hpp"
#include "relation_sweep.hpp"
#include "tf_fixture.hpp"
#include "vo/core/num.hpp"
#include "vo/engine/pack.hpp"

namespace {

using tf_test::Case;
using tf_test::Set;
using tf_test::sweep;

struct Tally {
  std::size_t cases = 0, solved = 0, checked = 0, unchecked = 0, beyond_bound = 0, beyond_1e9 = 0;
  std::vector<std::string> faults;
};

std::string describe(const Case& c) {
  std::string out = c.rel->key + " for " + c.target + " with";
  for (const auto& [name, v] : c.inputs) out += " " + name + " = " + vo::float_repr(v);
  return out;
}

// Solves one case and checks a solved value against the exact values of the
// target's stored rearrangements (the nearest real one).
void check(const vo::Pack& pack, const Case& c, Tally& t) {
  ++t.cases;
  vo::NamedInputs given;
  for (const auto& [name, v] : c.inputs) given.emplace_back(name, vo::InputValue::real(v));
  vo::Answer a = vo::solve(pack, c.rel->key, given, c.target);
  EXPECT_NE(a.outcome, vo::Outcome::InternalError) << describe(c);
  if (a.outcome != vo::Outcome::Solved) return;
  ++t.solved;
  const double v = *a.value;
  vo::Bindings bindings;
  for (const auto& [name, x] : a.si) bindings.insert_or_assign(name, x);
  vo::FormsResult forms = vo::evaluate_forms(*c.rel, c.target, bindings);
  const auto* fv = std::get_if<vo::FormsValue>(&forms);
  ASSERT_TRUE(fv) << describe(c);
  ASSERT_EQ(fv->value, v) << describe(c);

  std::optional<double> error;
  auto consider = [&](const vo::FormulaExpr& e) {
    auto exact = tf_test::exact_eval(e, bindings);
    if (!exact || !mpfr_number_p(exact->get())) return;
    const double d = tf_test::exact_distance(*exact, v);
    if (!error || d < *error) error = d;
  };
  auto it = c.rel->forms.find(c.target);
  if (it != c.rel->forms.end())
    for (const vo::Form& f : it->second) {
      consider(f.form);
      if (f.alt) consider(*f.alt);
      for (const auto& variant : f.variants) consider(variant);
    }
  // Whether the relation's own residual, evaluated exactly, changes sign
  // within the value's bound: a root lies there.
  auto root_within_bound = [&]() {
    auto residual_sign = [&](double x) {
      vo::Bindings at = bindings;
      at.insert_or_assign(c.target, x);
      tf_test::Exact sum = tf_test::exact_of(0.0);
      for (const vo::FormulaExpr& term : c.rel->residual_terms) {
        auto e = tf_test::exact_eval(term, at);
        if (!e || !mpfr_number_p(e->get())) return 0;
        mpfr_add(sum.get(), sum.get(), e->get(), MPFR_RNDN);
      }
      return mpfr_sgn(sum.get());
    };
    const double w = std::fmax(fv->bound, std::fabs(v) * 1e-15);
    const int below = residual_sign(v - w), above = residual_sign(v + w);
    return below != 0 && above != 0 && below != above;
  };
  // A root that only a complex branch of the stored forms gives (the real
  // root of a cubic) is checked by the relation itself.
  if (!error && root_within_bound()) error = 0.0;
  if (!error) {
    ++t.unchecked;
    ADD_FAILURE() << describe(c) << ": solved " << vo::float_repr(v) << ", but no stored form has an exact real value";
    return;
  }
  ++t.checked;
  if (*error > std::fabs(v) * 1e-9 && *error > 1e-300) ++t.beyond_1e9;
  // (The exact value is itself rounded at 2240 bits, which a cancellation
  // in a cubic's form may take digits of, and its distance to a float once
  // more: a bound that is exact, as a precise value's is, may fall short of
  // it by that much, and the relation itself then tells.)
  if (*error > fv->bound * (1 + 0x1p-50) + std::numeric_limits<double>::denorm_min() && !root_within_bound()) {
    ++t.beyond_bound;
    if (t.faults.size() < 20)
      t.faults.push_back(describe(c) + ": solved " + vo::float_repr(v) + ", off by " + vo::float_repr(*error) +
                         ", bound " + vo::float_repr(fv->bound));
  }
}

// The sweep's requests as driver lines, for comparing two builds.
void write_requests(const std::vector<Case>& cases) {
  const char* path = std::getenv("VELMOR_SWEEP_REQUESTS");
  if (!path) return;
  std::ofstream out(path, std::ios::app);
  for (const Case& c : cases) out << tf_test::request_line(c) << "\n";
}

void run(Set set, std::size_t least_solved) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const std::vector<Case> cases = sweep(pack, set);
  write_requests(cases);
  Tally t;
  for (const Case& c : cases) check(pack, c, t);
  for (const std::string& f : t.faults) ADD_FAILURE() << f;
  EXPECT_EQ(t.beyond_bound, 0u);
  EXPECT_GT(t.solved, least_solved);
  std::printf("%zu cases, %zu solved, %zu checked exactly (%zu not), %zu off by more than 1e-9 relative\n", t.cases,
              t.solved, t.checked, t.unchecked, t.beyond_1e9);
}

// Values that lost their digits where a step fell below the float range:
// each is refused with the sentence that names the inputs, or solved exact
// to 1e-6 (the exact values by high-precision evaluation of the formula with
// the floats as given).
TEST(RelationBounds, DigitsLostBelowTheFloatRangeAreRefusedOrExact) {
  struct Case {
    const char* key;
    const char* target;
    std::vector<std::pair<const char*, double>> inputs;
    double exact;
  };
  const Case cases[] = {
      {"lumped_capacitance_temperature",
       "T",
       {{"A", 1e-200}, {"V", 1e-200}, {"rho", 1e-200}, {"h", 1e-150}, {"c", 1}, {"t", 1}, {"Ti", 400}, {"Tinf", 300}},
       300.0},
      {"radiation_net_exchange", "q", {{"A", 1e-200}, {"Ts", 1e70}, {"Tsur", 300}, {"eps", 1e-120}}, 5.670374419e-48},
      {"bernoulli_horizontal", "P1", {{"P2", 1e-250}, {"rho", 1e161}, {"v1", 1e-208}, {"v2", 5e-183}}, 1.25e-204},
      {"hydrostatic_force_plane", "F", {{"A", 5e-324}, {"hc", 10}, {"rho", 1e308}}, 4.8451288657890604e-14},
  };
  const vo::Pack& pack = tf::thermofluids_pack();
  for (const Case& c : cases) {
    vo::NamedInputs given;
    for (const auto& [name, v] : c.inputs) given.emplace_back(name, vo::InputValue::real(v));
    vo::Answer a = vo::solve(pack, c.key, given, std::string(c.target));
    if (a.outcome == vo::Outcome::Solved) {
      EXPECT_NEAR(*a.value / c.exact, 1.0, 1e-6) << c.key;
      continue;
    }
    EXPECT_EQ(a.outcome, vo::Outcome::InvalidInput) << c.key << ": " << a.message;
    EXPECT_NE(a.message.find("cannot be computed to full precision"), std::string::npos) << a.message;
    for (const auto& [name, v] : c.inputs)
      EXPECT_NE(a.message.find(std::string(name) + " = " + vo::format_g(6, v)), std::string::npos)
          << name << " in " << a.message;
  }
}

TEST(RelationBounds, EdgeValuesStayWithinTheirBounds) { run(Set::Edge, 5000); }

TEST(RelationBounds, InputsScatteredOverTheFloatRangeStayWithinTheirBounds) { run(Set::Extreme, 5000); }

TEST(RelationBounds, RealisticInputsStayWithinTheirBounds) { run(Set::Realistic, 5000); }

TEST(RelationBounds, ValuesNearTheEndsOfTheirRangesStayWithinTheirBounds) { run(Set::NearEnds, 1000); }

}  // namespace
