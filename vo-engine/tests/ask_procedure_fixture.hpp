// Small packs of procedures for the procedure reader's tests, built as
// records, and a helper that reads one question against one procedure.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ask_fixture.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/reader/ask_procedure.hpp"
#include "vo/reader/ask_result.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/engine/pack.hpp"

namespace vo::test {

inline Kind fixture_kind(const char* name, const char* unit, std::initializer_list<int> exps) {
  Kind k;
  k.name = name;
  k.unit = unit;
  std::size_t i = 0;
  for (int e : exps) k.dim.exponents[i++] = Rational::integer(e);
  return k;
}

// Kinds of the fixture packs: dimensional mass, length, temperature and
// pressure, and a dimensionless "ratio". The kind "number" is left out on
// purpose, as in the installed model.
inline TextMap<Kind> fixture_kinds() {
  TextMap<Kind> kinds;
  kinds["mass"] = fixture_kind("mass", "kg", {1});
  kinds["length"] = fixture_kind("length", "m", {0, 1});
  kinds["temperature"] = fixture_kind("temperature", "K", {0, 0, 0, 0, 1});
  kinds["pressure"] = fixture_kind("pressure", "Pa", {1, -1, -2});
  kinds["ratio"] = fixture_kind("ratio", "1", {});
  return kinds;
}

inline ProcedureInput fx_in(const char* symbol, const char* kind, const char* meaning, const char* type = "number",
                            bool required = true, std::vector<std::string> choices = {}) {
  ProcedureInput in;
  in.symbol = symbol;
  in.kind = kind;
  in.meaning = meaning;
  in.type = type;
  in.required = required;
  in.choices = std::move(choices);
  return in;
}

inline ProcedureOutput fx_out(const char* symbol, const char* meaning) {
  ProcedureOutput out;
  out.symbol = symbol;
  out.meaning = meaning;
  return out;
}

inline Procedure fx_proc(const char* key, const char* name, const char* primary, std::vector<ProcedureInput> inputs,
                         std::vector<ProcedureOutput> outputs) {
  Procedure p;
  p.key = key;
  p.name = name;
  p.primary = primary;
  p.inputs = std::move(inputs);
  p.outputs = std::move(outputs);
  return p;
}

inline Pack fixture_pack(std::vector<Procedure> procedures) {
  Pack p;
  p.model = "reader_fixture";
  p.version = "1";
  p.kinds = fixture_kinds();
  p.procedures = std::move(procedures);
  return p;
}

// A pack with its index, read question by question.
struct ReaderBench {
  Pack pack;
  SearchIndex index;

  explicit ReaderBench(Pack p) : pack(std::move(p)), index(build_search_index(pack)) {}

  Reading read(const std::string& key, const std::string& question) const {
    const Procedure* proc = find_capability(pack.procedures, key);
    EXPECT_NE(proc, nullptr) << key;
    if (proc == nullptr) return Reading{};
    return read_procedure(pack, index, *proc, tokenize(question));
  }
};

// The installed model's pack with its index, or nullptr when the pack
// document is not there.
inline const ReaderBench* installed_bench() {
  static const std::unique_ptr<ReaderBench> bench = []() -> std::unique_ptr<ReaderBench> {
    const Pack* pack = installed_pack();
    if (pack == nullptr) return nullptr;
    return std::make_unique<ReaderBench>(*pack);
  }();
  return bench.get();
}

// The value bound to `name`, or nothing.
inline const InputValue* input_of(const Reading& r, std::string_view name) {
  for (const auto& [n, v] : r.inputs)
    if (n == name) return &v;
  return nullptr;
}

inline std::vector<std::string> input_names(const Reading& r) {
  std::vector<std::string> names;
  for (const auto& [n, v] : r.inputs) names.push_back(n);
  return names;
}

inline bool has_doubt(const Reading& r, std::string_view doubt) {
  for (const std::string& d : r.doubts)
    if (d == doubt) return true;
  return false;
}

inline std::string doubts_text(const Reading& r) {
  std::string out;
  for (const std::string& d : r.doubts) out += "[" + d + "] ";
  return out;
}

}  // namespace vo::test
