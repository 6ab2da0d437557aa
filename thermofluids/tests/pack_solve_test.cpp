// Solving the thermofluids relations through the engine with the pack
// document: every documented question, every target at a second point, every
// stored form, and inputs at which only an alternative expression answers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/expr/expr.hpp"
#include "pack_fixture.hpp"
#include "vo/units/units.hpp"

namespace {

using tf_test::pack;

bool close(double a, double b, double tol) {
  return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= std::max({std::fabs(a), std::fabs(b), 1e-300}) * tol;
}

bool close(vo::ComplexValue a, vo::ComplexValue b, double tol) {
  const double scale = std::max({std::hypot(a.re, a.im), std::hypot(b.re, b.im), 1e-300});
  return std::hypot(a.re - b.re, a.im - b.im) <= scale * tol;
}

vo::NamedInputs named(const vo::Bindings& b, const std::string& leave_out) {
  vo::NamedInputs in;
  for (const auto& [name, v] : b)
    if (name != leave_out) in.emplace_back(name, vo::InputValue::real(v));
  return in;
}

// The SI values of a relation's defaults.
vo::Bindings defaults(const vo::Relation& r) {
  vo::Bindings b;
  for (const auto& s : r.symbols) {
    if (!s.default_value) continue;
    auto u = vo::parse_unit(s.default_value->unit);
    if (u) b[s.name] = s.default_value->value * u.value().scale + u.value().offset;
  }
  return b;
}

// True when the bindings satisfy the relation to the engine's own test.
bool satisfies(const vo::Relation& r, const vo::Bindings& b) {
  auto res = vo::relative_residual(r, b);
  return res && (res->relative <= 1e-9 || res->relative <= 4 * res->relative_bound);
}

// The two roots of the squared logarithm in the explicit friction factors are
// both positive: for these targets the relation alone admits two values.
bool two_positive_roots(const std::string& key, const std::string& target) {
  return (key == "swamee_jain_friction_factor" || key == "haaland_friction_factor") && target != "f";
}

// A point of each relation: its first documented question's inputs, the
// defaults, and the engine's answer for the asked quantity.
const std::map<std::string, vo::Bindings>& question_points() {
  static const std::map<std::string, vo::Bindings> points = [] {
    std::map<std::string, vo::Bindings> out;
    const vo::Pack* p = pack();
    if (!p) return out;
    const vo::Json questions = p->forms.root().to_json();
    for (const vo::Json& f : questions.items()) {
      const vo::Json* target = f.find("target");
      if (!target) continue;
      const std::string key = vo::json_string(f, "key");
      if (out.count(key)) continue;
      const vo::Relation* r = vo::find_capability(p->relations, key);
      vo::Bindings b = defaults(*r);
      for (const auto& [name, v] : f.find("inputs")->members()) b[name] = *v.find("si")->as_f64();
      vo::Answer a = vo::solve(*p, key, named(b, target->text()), target->text());
      if (a.outcome != vo::Outcome::Solved || !a.value) continue;
      b[target->text()] = *a.value;
      out[key] = b;
    }
    return out;
  }();
  return points;
}

TEST(PackSolve, EveryDocumentedRelationQuestionSolves) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::size_t solved = 0;
  const vo::Json questions = p->forms.root().to_json();
  for (const vo::Json& f : questions.items()) {
    const vo::Json* target = f.find("target");
    if (!target) continue;
    const std::string key = vo::json_string(f, "key");
    const std::string q = vo::json_string(f, "q");
    const vo::Relation* r = vo::find_capability(p->relations, key);
    ASSERT_TRUE(r) << q;
    vo::NamedInputs in;
    vo::Bindings b = defaults(*r);
    for (const auto& [name, v] : f.find("inputs")->members()) {
      in.emplace_back(name, vo::InputValue::real(*v.find("si")->as_f64()));
      b[name] = *v.find("si")->as_f64();
    }
    vo::Answer a = vo::solve(*p, key, in, target->text());
    ASSERT_EQ(a.outcome, vo::Outcome::Solved) << q << ": " << a.message;
    ASSERT_TRUE(a.value) << q;
    EXPECT_EQ(a.solved_for, target->text());
    b[target->text()] = *a.value;
    EXPECT_TRUE(satisfies(*r, b)) << q << " gives " << *a.value;
    ++solved;
  }
  EXPECT_GT(solved, 0u);
  // Every relation has a documented question to take its point from.
  EXPECT_EQ(question_points().size(), p->relations.size());
}

// Each relation solved back for every target with a form at a second point
// near its documented one (inputs moved by up to 2 %, the left-hand side
// recomputed through the engine).
TEST(PackSolve, EveryTargetAtASecondPoint) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::mt19937 rng(20261212);
  std::uniform_real_distribution<double> shift(-0.02, 0.02);
  std::size_t targets = 0;
  for (const auto& r : p->relations) {
    auto it = question_points().find(r.key);
    ASSERT_NE(it, question_points().end()) << r.key;
    vo::Bindings point = it->second;
    const std::string head = r.symbols.front().name;
    for (const auto& s : r.symbols)
      if (!s.default_value && s.name != head) point[s.name] *= 1 + shift(rng);
    vo::Answer first = vo::solve(*p, r.key, named(point, head), head);
    ASSERT_EQ(first.outcome, vo::Outcome::Solved) << r.key << ": " << first.message;
    point[head] = *first.value;
    ASSERT_TRUE(satisfies(r, point)) << r.key;
    for (const auto& s : r.symbols) {
      if (r.forms.at(s.name).empty()) continue;
      ++targets;
      const double want = point.at(s.name);
      vo::Answer a = vo::solve(*p, r.key, named(point, s.name), s.name);
      if (two_positive_roots(r.key, s.name)) {
        EXPECT_EQ(a.outcome, vo::Outcome::Ambiguous) << r.key << "/" << s.name;
        vo::Bindings given = point;
        given.erase(s.name);
        const vo::FormsResult result = vo::evaluate_forms(r, s.name, given);
        auto several = std::get_if<vo::FormsSeveral>(&result);
        ASSERT_TRUE(several) << r.key << "/" << s.name;
        bool found = false;
        for (double v : several->values) found = found || close(v, want, 1e-6);
        EXPECT_TRUE(found) << r.key << "/" << s.name;
        continue;
      }
      ASSERT_EQ(a.outcome, vo::Outcome::Solved) << r.key << "/" << s.name << ": " << a.message;
      EXPECT_TRUE(close(*a.value, want, 1e-6)) << r.key << "/" << s.name << " " << *a.value << " vs " << want;
      vo::Bindings check = point;
      check[s.name] = *a.value;
      EXPECT_TRUE(satisfies(r, check)) << r.key << "/" << s.name;
    }
  }
  EXPECT_GT(targets, 0u);
}

// Every stored form, with its alt and variants, evaluated at
// the documented point: a single form gives the point's value, several
// branches include it, and every second expression agrees with its form.
TEST(PackSolve, EveryStoredFormAtTheDocumentedPoint) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  std::size_t forms = 0, seconds = 0;
  for (const auto& r : p->relations) {
    const vo::Bindings& point = question_points().at(r.key);
    for (const auto& s : r.symbols) {
      vo::Bindings given = point;
      given.erase(s.name);
      const double want = point.at(s.name);
      bool hit = false;
      for (const auto& f : r.forms.at(s.name)) {
        ++forms;
        auto z = vo::eval_complex(f.form, given);
        ASSERT_TRUE(z.ok()) << r.key << "/" << s.name;
        const vo::ComplexValue v = z.value();
        ASSERT_TRUE(std::isfinite(v.re) && std::isfinite(v.im)) << r.key << "/" << s.name;
        if (std::fabs(v.im) <= 1e-9 * std::max(std::fabs(v.re), 1.0) && close(v.re, want, 1e-9)) hit = true;
        std::vector<const vo::FormulaExpr*> more;
        if (f.alt) more.push_back(&*f.alt);
        for (const auto& e : f.variants) more.push_back(&e);
        for (const vo::FormulaExpr* e : more) {
          ++seconds;
          auto w = vo::eval_complex(*e, given);
          ASSERT_TRUE(w.ok()) << r.key << "/" << s.name;
          EXPECT_TRUE(close(w.value(), v, 1e-9)) << r.key << "/" << s.name;
        }
        // The additive terms add up to the form.
        vo::ComplexValue sum;
        for (const auto& t : f.terms) {
          auto tv = vo::eval_complex(t, given);
          ASSERT_TRUE(tv.ok()) << r.key << "/" << s.name;
          sum.re += tv.value().re;
          sum.im += tv.value().im;
        }
        EXPECT_TRUE(close(sum, v, 1e-9)) << r.key << "/" << s.name;
      }
      if (!r.forms.at(s.name).empty()) {
        EXPECT_TRUE(hit) << r.key << "/" << s.name << " does not give back " << want;
      }
    }
  }
  EXPECT_GT(forms, 0u);
  EXPECT_GT(seconds, 0u);
}

// Inputs at which the primary form overflows or loses its digits; the engine
// still answers through the alt or a variant. Expected values from mpmath at
// 40 digits.
TEST(PackSolve, ExtremeInputsAnswerThroughSecondExpressions) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  struct Case {
    std::string key, target;
    vo::Bindings inputs;
    double expected;
  };
  const std::vector<Case> cases = {
      // exp(h A t/(rho V c)) overflows in the rearranged form
      {"lumped_capacitance_temperature", "Tinf",
       {{"T", 400}, {"Ti", 500}, {"h", 1000}, {"A", 1}, {"t", 1e6}, {"rho", 1000}, {"V", 0.001}, {"c", 500}},
       400.0},
      // 1 - exp(-N) cancels for a tiny N
      {"effectiveness_phase_change", "eps", {{"N", 1e-12}}, 9.9999999999949997989e-13},
      {"effectiveness_parallel_flow", "eps", {{"N", 1e-12}, {"Cr", 0.5}}, 9.9999999999924997989e-13},
      // the sixth powers inside the cubic's roots overflow
      {"radiation_heat_transfer_coefficient", "Ts",
       {{"eps", 0.9}, {"sigma", 5.670374419e-08}, {"Tsur", 1e60}, {"hr", 2.04133479084e+173}},
       1.0000000000000000138e+60},
  };
  for (const Case& c : cases) {
    const vo::Relation* r = vo::find_capability(p->relations, c.key);
    ASSERT_TRUE(r) << c.key;
    const auto& primary = r->forms.at(c.target).front().form;
    auto z = vo::eval_complex(primary, c.inputs);
    const bool primary_fails = !z.ok() || !std::isfinite(z.value().re) || !close(z.value().re, c.expected, 1e-6);
    EXPECT_TRUE(primary_fails) << c.key << ": the primary form alone already answers";
    vo::Answer a = vo::solve(*p, c.key, named(c.inputs, ""), c.target);
    ASSERT_EQ(a.outcome, vo::Outcome::Solved) << c.key << ": " << a.message;
    EXPECT_TRUE(close(*a.value, c.expected, 1e-9)) << c.key << ": " << *a.value;
  }
}

// The documented questions with a value missing: solved with the values they
// state (read from their wording here), the engine asks for the rest before
// any procedure runs.
TEST(PackSolve, QuestionsWithAValueMissingNeedInput) {
  const vo::Pack* p = pack();
  ASSERT_NE(p, nullptr);
  struct Case {
    std::string q, key;
    std::vector<std::pair<std::string, std::string>> stated;
  };
  const std::vector<Case> cases = {
      {"Churchill-Bernstein correlation: Re = 10000", "churchill_bernstein_cylinder", {{"Re", "10000"}}},
      {"Churchill-Chu correlation: Ra = 1000000000", "churchill_chu_vertical_plate", {{"Ra", "1000000000"}}},
      {"Colebrook friction factor: Re = 100000", "colebrook_friction_factor", {{"Re", "100000"}}},
      {"Dew point temperature: T = 25 °C", "dew_point_temperature", {{"T", "25 °C"}}},
      {"Equivalence ratio of methane", "equivalence_ratio", {{"fuel", "methane"}}},
      {"Humidity ratio: T = 30 °C, RH = 50%", "humidity_ratio_from_relative_humidity", {{"T", "30 °C"}, {"RH", "0.5"}}},
      {"Counterflow LMTD: Th_in = 150 °C, Th_out = 90 °C, Tc_in = 30 °C", "lmtd",
       {{"Th_in", "150 °C"}, {"Th_out", "90 °C"}, {"Tc_in", "30 °C"}, {"arrangement", "counterflow"}}},
      {"Pin fin efficiency: h = 50 W/(m^2*K), k = 200 W/(m*K), D = 5 mm", "pin_fin_efficiency",
       {{"h", "50 W/(m^2*K)"}, {"k", "200 W/(m*K)"}, {"D", "5 mm"}}},
  };
  std::size_t documented = 0;
  const vo::Json questions = p->forms.root().to_json();
  for (const vo::Json& f : questions.items())
    if (vo::json_string(f, "outcome") == "NEEDS_INPUT") ++documented;
  EXPECT_EQ(documented, cases.size());
  for (const Case& c : cases) {
    bool found = false;
    for (const vo::Json& f : questions.items())
      if (vo::json_string(f, "q") == c.q) found = vo::json_string(f, "outcome") == "NEEDS_INPUT";
    EXPECT_TRUE(found) << c.q;
    vo::NamedInputs in;
    for (const auto& [name, text] : c.stated) in.emplace_back(name, vo::InputValue::text(text));
    vo::Answer a = vo::solve(*p, c.key, in, std::nullopt);
    EXPECT_EQ(a.outcome, vo::Outcome::NeedsInput) << c.q << ": " << a.message;
  }
}

}  // namespace
