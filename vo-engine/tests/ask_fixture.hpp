// A small pack for the search tests: two formula relations and one
// procedure, built directly as records.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "vo/engine/pack.hpp"

namespace vo::test {

// Builds a symbol with only name, description and kind set; its other members keep their defaults.
inline Symbol fixture_symbol(const char* name, const char* desc, const char* kind) {
  Symbol s;
  s.name = name;
  s.desc = desc;
  s.kind = kind;
  return s;
}

// Gives three entries in a fixed order, two relations and then one procedure, which the index
// tests read as entries 0, 1 and 2.
inline Pack search_fixture_pack() {
  Pack p;
  p.model = "fixture";
  p.version = "1";
  Relation air;
  air.key = "air_density";
  air.name = "Air density";
  air.family = "gas_properties";
  air.equation = "rho = P/(R*T)";
  air.symbols = {fixture_symbol("rho", "density", "density")};
  air.examples = {"Density of dry air at 300 K."};
  air.assumptions = {"ideal gas"};
  // With no family, examples or assumptions, this relation gets the topic "formulas" and empty
  // family and example fields in the index.
  Relation water;
  water.key = "water_density";
  water.name = "Water density";
  water.equation = "rho = 1000";
  water.symbols = {fixture_symbol("rho", "density", "density")};
  p.relations = {air, water};
  Procedure lmtd;
  lmtd.key = "lmtd";
  lmtd.name = "Log-mean temperature difference";
  lmtd.topic = "heat_exchangers";
  lmtd.keywords = {"lmtd"};
  ProcedureInput in;
  in.symbol = "dT1";
  in.meaning = "inlet temperature difference";
  in.kind = "temperature_difference";
  in.type = "number";
  lmtd.inputs = {in};
  ProcedureOutput out;
  out.symbol = "LMTD";
  out.meaning = "log-mean temperature difference";
  lmtd.outputs = {out};
  // The {dT1} placeholder is kept as written, and the index stores this text unchanged as a
  // sentence.
  lmtd.templates = {"LMTD for dT1 = {dT1}"};
  lmtd.method = "LMTD = (dT1 - dT2)/ln(dT1/dT2)";
  p.procedures = {lmtd};
  return p;
}

// The installed model's pack document loaded once, or nullptr when the
// document is not there or does not load.
inline const Pack* installed_pack() {
  // As a function-local static, the initialiser runs once even when several threads call first, so
  // the file is read at most once and a failed load stays nullptr.
  static const std::unique_ptr<Pack> pack = []() -> std::unique_ptr<Pack> {
    // The path starts three parent directories above VO_TEST_DATA, a macro that must be defined
    // wherever this header is compiled.
    const auto path = std::filesystem::path(VO_TEST_DATA).parent_path().parent_path().parent_path() /
                      "thermofluids/src/thermofluids.pack.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    Fallible<Pack> loaded = load_pack(text.str());
    if (!loaded) return nullptr;
    return std::make_unique<Pack>(std::move(*loaded));
  }();
  return pack.get();
}

}  // namespace vo::test
