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
//
// Built with a sanitizer, which makes the engine's float and precise steps
// several times slower, the sweeps are sampled: the edge values one input
// at a time run in full, and of every other case (the edge values two at a
// time, the scattered and realistic inputs, the forward solves that place a
// target near an end) every 11th. Most of the sweep's time goes to the
// cases that enter the precise step (they are half of the edge cases and
// take 97 % of their time), so it is the sample, not a choice of those
// cases, that saves the time. The sample enters the precise step as the
// sweep does: traced once block by block, it reached all but about 2 % of
// the blocks of the engine's float and precise steps that the full sweep
// reaches, each of those missed reached by only a few cases of the sweep.
// The full sweep runs in the plain build.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSampled = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSampled = true;
#else
constexpr bool kSampled = false;
#endif
#else
constexpr bool kSampled = false;
#endif
// One case in this many is kept where the sweeps are sampled: a prime, so
// that the sample does not fall into step with the sweeps' own periods (4
// in the scattered inputs, 8 near the ends).
constexpr std::size_t kSampleStride = kSampled ? 11 : 1;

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

// Whether a case moves at most one input off the worked values.
bool one_input_moved(const Case& c, const std::map<std::string, double>& worked) {
  std::size_t moved = 0;
  for (const auto& [name, v] : c.inputs)
    if (!(v == worked.at(name) && std::signbit(v) == std::signbit(worked.at(name)))) ++moved;
  return moved <= 1;
}

// The cases of a sweep that run in this build (the sample of the near-end
// cases is taken as they are made).
std::vector<Case> in_this_build(const vo::Pack& pack, Set set, std::vector<Case> cases) {
  if (!kSampled || set == Set::NearEnds) return cases;
  std::map<const vo::Relation*, std::map<std::string, double>> worked;
  std::vector<Case> kept;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    bool keep = i % kSampleStride == 0;
    if (!keep && set == Set::Edge) {
      auto [at, fresh] = worked.try_emplace(cases[i].rel);
      if (fresh) at->second = tf_test::example_values(pack, *cases[i].rel);
      keep = one_input_moved(cases[i], at->second);
    }
    if (keep) kept.push_back(std::move(cases[i]));
  }
  return kept;
}

void run(Set set, std::size_t least_solved) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const std::vector<Case> cases = in_this_build(pack, set, sweep(pack, set, kSampleStride));
  write_requests(cases);
  Tally t;
  for (const Case& c : cases) check(pack, c, t);
  for (const std::string& f : t.faults) ADD_FAILURE() << f;
  EXPECT_EQ(t.beyond_bound, 0u);
  EXPECT_GT(t.solved, least_solved / kSampleStride);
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
