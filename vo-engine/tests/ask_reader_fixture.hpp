// A small hand-built pack for the question reader's tests: a few quantity
// kinds and phrase labels, reader word lists, five formula relations (with
// defaults, required and excluded situations, same-kind inputs) and one
// procedure.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"
#include "vo/units/units.hpp"

namespace vo::test {

// Builds a Kind and takes its dimension from the parsed unit only when the unit text is non-empty,
// so "ratio" with "" keeps the default dimension, which the tests read as dimensionless.
inline Kind kind(const char* name, const char* unit) {
  Kind k;
  k.name = name;
  k.unit = unit;
  if (*unit) k.dim = parse_unit(unit)->dimension;
  return k;
}

inline Symbol sym(const char* name, const char* kind, const char* role, const char* desc) {
  Symbol s;
  s.name = name;
  s.kind = kind;
  s.role = role;
  s.desc = desc;
  return s;
}

// The relation's display name is set to its key, so "travel" is both the capability key and the
// name.
inline Relation relation(const char* key, std::vector<Symbol> symbols) {
  Relation r;
  r.key = key;
  r.name = key;
  r.symbols = std::move(symbols);
  return r;
}

// The wrongly typed entries (the number 7, the bare "junk", the kind "no_such_kind" and the number
// for "mass") are there for the terms test, which expects them skipped or read as empty. The
// repeated "from rest" implied entry and the "standstill" entry with no "value" check duplicates
// and a missing number, which reads as NaN.
inline constexpr const char* kTerms = R"({
  "unsupported": ["%", "per cent", "percent", 7],
  "sign": ["decelerat", "slow down by", "slow"],
  "refine": ["terminal"],
  "context": [{"phrase": "moon", "tag": "non_earth"}, {"phrase": "from rest", "tag": "accelerated"},
              {"phrase": "turbulent", "tag": "turbulent"}, {"phrase": "free fall", "tag": "falling"}, "junk"],
  "kind_tags": {"force": "force_stated", "ratio": "ratio_tag", "no_such_kind": "x", "mass": 3},
  "role_default_tags": ["accelerated", "force_stated"],
  "implied": [{"phrase": "from rest", "kind": "speed", "role": "initial", "unit": "m/s", "value": 0},
              {"phrase": "from rest", "kind": "speed", "role": "initial", "unit": "m/s", "value": 0},
              {"phrase": "standstill", "kind": "speed", "role": "initial", "unit": "m/s"}]
})";

inline Pack reader_fixture() {
  Pack p;
  p.model = "reader-fixture";
  p.version = "1";
  // Kinds are keyed by name; "ratio" is the one kind with no unit.
  for (auto k : {kind("length", "m"), kind("speed", "m/s"), kind("time", "s"), kind("mass", "kg"),
                 kind("force", "N"), kind("pressure", "Pa"), kind("acceleration", "m/s^2"), kind("ratio", "")})
    p.kinds.emplace(k.name, k);
  auto label = [&](const char* phrase, const char* k, const char* role) { p.labels.emplace(phrase, Label{k, role}); };
  label("how far", "length", "distance");
  label("distance", "length", "distance");
  label("speed", "speed", "plain");
  label("velocity", "speed", "plain");
  label("pressure", "pressure", "plain");
  label("absolute pressure", "pressure", "absolute");
  label("inlet pressure", "pressure", "inlet");
  label("outlet pressure", "pressure", "outlet");
  label("weight", "force", "weight");
  label("heaviness", "force", "weight");
  label("mass", "mass", "plain");
  // A hyphenated phrase mapped to length/distance, so the asked-quantity test can check that
  // "cross-sectional" is split into words and still matched whole.
  label("cross-sectional area", "length", "distance");
  label("gravity", "acceleration", "gravity");

  Relation travel = relation("travel", {sym("d", "length", "distance", "distance travelled"),
                                        sym("v", "speed", "plain", "speed"), sym("t", "time", "plain", "time")});
  Relation motion = relation("motion", {sym("v", "speed", "final", "final speed"),
                                        sym("u", "speed", "initial", "initial speed"), sym("t", "time", "plain", "time"),
                                        sym("s", "length", "distance", "distance covered")});
  Symbol g = sym("g", "acceleration", "gravity", "gravitational acceleration");
  // The last field lists the situation tags under which the default is not used: on the moon
  // ("non_earth") g becomes a need instead of taking 9.80665 m/s^2.
  g.default_value = SymbolDefault{9.80665, "m/s^2", std::string("standard gravity"), {"non_earth"}};
  Relation weight = relation("weight", {sym("W", "force", "weight", "weight"), sym("m", "mass", "plain", "mass"), g});
  // No test question states either tag, so each weight reading carries one "not stated" doubt per
  // tag.
  weight.requires_tags = {"hydrostatic", "moist_air"};
  // Three pressure symbols with different roles, so an unlabelled pressure value fits both P1 and
  // P2 and is left unplaced.
  Relation pipe = relation("pipe", {sym("dP", "pressure", "drop", "pressure drop"),
                                    sym("P1", "pressure", "inlet", "inlet pressure upstream"),
                                    sym("P2", "pressure", "outlet", "outlet pressure downstream")});
  Relation laminar = relation("laminar", {sym("P", "pressure", "absolute", "absolute pressure"),
                                          sym("x", "ratio", "plain", "ratio")});
  // A question tagged "turbulent" yields no laminar reading at all.
  laminar.excludes = {"turbulent"};
  p.relations = {travel, motion, weight, pipe, laminar};
  // The single procedure has only a key and a name; the candidate-limit test uses it as filler.
  Procedure proc;
  proc.key = "proc";
  proc.name = "A procedure";
  p.procedures = {proc};
  p.terms = JsonDocument(*json_parse(kTerms));
  return p;
}

// Built once on first call as a function-local static and shared read-only by every test
// afterwards.
inline const Pack& reader_pack() {
  static const Pack p = reader_fixture();
  return p;
}

}  // namespace vo::test
