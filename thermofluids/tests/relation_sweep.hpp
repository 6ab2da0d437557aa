// The requests of the relation-bound sweep: every relation solved for every
// symbol, at the extreme values of the edge sweep, at random inputs scattered
// over the float range, at random realistic inputs, and at inputs that place
// the symbol near an end of its range. The tests check each solved value
// against its exact value; the engine's benchmark times them as one batch.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "worked_examples.hpp"
#include "vo/core/num.hpp"
#include "vo/engine/engine.hpp"
#include "vo/engine/pack.hpp"

namespace tf_test {

struct Case {
  const vo::Relation* rel;
  std::string target;
  std::vector<std::pair<std::string, double>> inputs;
};

enum class Set { Edge, Extreme, Realistic, NearEnds };

// The case as a line of the engine driver ({"op":"solve",...}).
inline std::string request_line(const Case& c) {
  std::string out = R"({"op":"solve","request":{"key":")" + c.rel->key + R"(","target":")" + c.target +
                    R"(","inputs":{)";
  for (std::size_t i = 0; i < c.inputs.size(); ++i)
    out += std::string(i ? "," : "") + '"' + c.inputs[i].first + "\":" + vo::float_repr(c.inputs[i].second);
  return out + "}}}";
}

// The extreme values of the edge sweep that are numbers.
inline std::vector<double> edge_numbers() {
  return {0.0,    -0.0,   std::numeric_limits<double>::denorm_min(), 1e308, -1e308, 1e-300, 1e300, 3e307, -3e307,
          1e-310, -1e-300};
}

// The extreme values taken two at a time.
inline std::vector<double> edge_pair_numbers() { return {1e-300, 1e300, 1e-310, 1e-160, 1e160}; }

// A float from the generator's raw bits, uniform in [0, 1): the engine of
// the standard library gives the same bits everywhere, its distributions do
// not.
inline double unit(std::mt19937_64& gen) { return static_cast<double>(gen() >> 11) * 0x1p-53; }

inline std::vector<Case> near_ends(const vo::Pack& pack, std::size_t stride);

// The cases of a set. Near the ends, where each case is made by a solve, only
// every stride-th of the cases tried is made (1: all of them).
inline std::vector<Case> sweep(const vo::Pack& pack, Set set, std::size_t stride = 1) {
  if (set == Set::NearEnds) return near_ends(pack, stride);
  std::vector<Case> cases;
  std::mt19937_64 gen(set == Set::Extreme ? 20261213 : 27);
  for (const vo::Relation& rel : pack.relations) {
    const std::map<std::string, double> values = example_values(pack, rel);
    if (values.size() != rel.symbols.size()) continue;
    for (const vo::Symbol& target : rel.symbols) {
      std::vector<std::pair<std::string, double>> base;
      for (const vo::Symbol& s : rel.symbols)
        if (s.name != target.name) base.emplace_back(s.name, values.at(s.name));
      switch (set) {
        case Set::Edge:
          // One input at each extreme value, then two at once at the values
          // that lie within the float range.
          cases.push_back({&rel, target.name, base});
          for (std::size_t i = 0; i < base.size(); ++i)
            for (double x : edge_numbers()) {
              auto in = base;
              in[i].second = x;
              cases.push_back({&rel, target.name, in});
            }
          for (std::size_t i = 0; i < base.size(); ++i)
            for (std::size_t j = i + 1; j < base.size(); ++j)
              for (double x : edge_pair_numbers())
                for (double y : edge_pair_numbers()) {
                  auto in = base;
                  in[i].second = x;
                  in[j].second = y;
                  cases.push_back({&rel, target.name, in});
                }
          break;
        case Set::Extreme:
          // Each input moved by up to 3, 30 or 300 decades, or left alone;
          // or every input anywhere in the float range.
          for (int n = 0; n < 160; ++n) {
            auto in = base;
            const double reach = n % 4 == 0 ? 3.0 : n % 4 == 1 ? 30.0 : 300.0;
            for (auto& [name, v] : in) {
              if (n % 4 == 3)
                v = std::pow(10.0, -320.0 + 628.0 * unit(gen));
              else if (unit(gen) < 0.6)
                v *= std::pow(10.0, (2.0 * unit(gen) - 1.0) * reach);
            }
            cases.push_back({&rel, target.name, in});
          }
          break;
        case Set::NearEnds:
          break;
        case Set::Realistic:
          // Each input between a tenth and ten times its worked value.
          for (int n = 0; n < 20; ++n) {
            auto in = base;
            for (auto& [name, v] : in) v *= std::pow(10.0, 2.0 * unit(gen) - 1.0);
            cases.push_back({&rel, target.name, in});
          }
          break;
      }
    }
  }
  return cases;
}

// The ends of a symbol's range: zero for a sign, and each limit.
inline std::vector<double> range_ends(const vo::SymbolRange& r) {
  std::vector<double> ends;
  if (r.sign != vo::SymbolSign::Any) ends.push_back(0.0);
  if (r.lower) ends.push_back(r.lower->value);
  if (r.upper) ends.push_back(r.upper->value);
  return ends;
}

// Inputs that place each target near an end of its range: the target is set
// inside the range, within a few roundings to a few parts in ten of a limit
// (or a tiny fraction of its worked value near zero), the other inputs
// anywhere from 1e-9 to 10 times their worked values, and one of them is
// then solved for from these; the case asks for the target back from that
// value. (A small number of transfer units with a capacity ratio just below
// 1, say, gives an effectiveness from which the ratio is found only to a
// few digits, when at all.)
inline std::vector<Case> near_ends(const vo::Pack& pack, std::size_t stride) {
  std::vector<Case> cases;
  std::size_t tried = 0;
  std::mt19937_64 gen(4401);
  for (const vo::Relation& rel : pack.relations) {
    const std::map<std::string, double> values = example_values(pack, rel);
    if (values.size() != rel.symbols.size()) continue;
    for (const vo::Symbol& target : rel.symbols) {
      std::vector<const vo::Symbol*> others;
      for (const vo::Symbol& s : rel.symbols) {
        auto f = rel.forms.find(s.name);
        if (s.name != target.name && f != rel.forms.end() && !f->second.empty()) others.push_back(&s);
      }
      if (others.empty()) continue;
      for (double end : range_ends(target.range)) {
        for (int n = 0; n < 40; ++n) {
          double t = 0.0;
          if (end == 0.0) {
            t = std::fabs(values.at(target.name)) * std::pow(10.0, -1.0 - 299.0 * unit(gen));
          } else {
            const double below = target.range.upper && target.range.upper->value == end ? -1.0 : 1.0;
            t = end + below * std::fabs(end) * (n % 8 == 0 ? 2.3e-16 : std::pow(10.0, -17.5 * unit(gen)));
          }
          if (!target.range.admits(t)) continue;
          const vo::Symbol* solved = others[static_cast<std::size_t>(unit(gen) * others.size())];
          vo::NamedInputs forward;
          std::vector<std::pair<std::string, double>> in;
          for (const vo::Symbol& s : rel.symbols) {
            if (s.name == solved->name) continue;
            double v = s.name == target.name ? t : values.at(s.name) * std::pow(10.0, -9.0 + 10.0 * unit(gen));
            forward.emplace_back(s.name, vo::InputValue::real(v));
            if (s.name != target.name) in.emplace_back(s.name, v);
          }
          if (tried++ % stride != 0) continue;
          vo::Answer a = vo::solve(pack, rel.key, forward, solved->name);
          if (a.outcome != vo::Outcome::Solved) continue;
          in.emplace_back(solved->name, *a.value);
          cases.push_back({&rel, target.name, in});
        }
      }
    }
  }
  return cases;
}

}  // namespace tf_test
