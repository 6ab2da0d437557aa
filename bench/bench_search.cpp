// Capability search speed: building the search index of a pack, and one
// search per keystroke of a typical query (the desktop searches on its GUI
// thread as the user types).
//
// Runs on the thermofluids pack document when it loads and holds the full
// model; otherwise on a generated pack of the same size (99 capabilities).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vo/search/ask_index.hpp"
#include "vo/search/ask_search.hpp"
#include "vo/engine/pack.hpp"

namespace {

vo::Pack generated_pack() {
  static const char* const words[] = {
      "heat",     "transfer",   "coefficient", "pressure", "drop",     "pipe",       "flow",     "velocity",
      "density",  "viscosity",  "temperature", "thermal",  "conduction", "convection", "radiation", "fin",
      "efficiency", "exchanger", "boundary",   "layer",    "drag",     "lift",       "airfoil",  "nozzle",
      "mach",     "number",     "reynolds",    "prandtl",  "nusselt",  "friction",   "factor",   "humidity",
      "ratio",    "combustion", "fuel",        "air",      "energy",   "power",      "work",     "entropy"};
  const std::size_t nw = sizeof words / sizeof words[0];
  vo::Pack p;
  p.model = "generated";
  p.version = "1";
  for (std::size_t k = 0; k < 99; ++k) {
    auto w = [&](std::size_t j) { return std::string(words[(k * 7 + j * 13) % nw]); };
    std::string name = w(0) + " " + w(1) + " of " + w(2);
    std::string example = "What is the " + w(0) + " " + w(1) + " for a " + w(3) + " " + w(4) + " at 300 K?";
    if (k < 86) {
      vo::Relation r;
      r.key = w(0) + "_" + w(1) + "_" + std::to_string(k);
      r.name = name;
      r.family = w(5) + "_" + w(6);
      r.equation = "x = y*z";
      for (std::size_t s = 0; s < 4; ++s) {
        vo::Symbol sym;
        sym.name = "s" + std::to_string(s);
        sym.desc = w(s + 7) + " of the " + w(s + 8);
        sym.kind = w(s + 9);
        r.symbols.push_back(sym);
      }
      r.examples = {example, example + " " + w(10)};
      r.assumptions = {"steady " + w(11), w(12) + " constant"};
      p.relations.push_back(r);
    } else {
      vo::Procedure pr;
      pr.key = w(0) + "_" + std::to_string(k);
      pr.name = name;
      pr.topic = w(5);
      pr.keywords = {w(6), w(7) + " " + w(8)};
      for (std::size_t s = 0; s < 4; ++s) {
        vo::ProcedureInput in;
        in.symbol = "i" + std::to_string(s);
        in.meaning = w(s + 9) + " " + w(s + 10);
        pr.inputs.push_back(in);
      }
      pr.templates = {example};
      pr.questions = {example + " " + w(13)};
      pr.method = "correlation of " + w(14);
      p.procedures.push_back(pr);
    }
  }
  return p;
}

const vo::Pack& bench_pack() {
  static const vo::Pack pack = [] {
    const auto path =
        std::filesystem::path(VELMOR_BENCH_DIR).parent_path() / "thermofluids/src/thermofluids.pack.json";
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      vo::Fallible<vo::Pack> loaded = vo::load_pack(text.str());
      if (loaded && loaded->relations.size() + loaded->procedures.size() >= 90) {
        return std::move(*loaded);
      }
    }
    return generated_pack();
  }();
  return pack;
}

void BM_BuildSearchIndex(benchmark::State& state) {
  const vo::Pack& pack = bench_pack();
  for (auto _ : state) {
    vo::SearchIndex index = vo::build_search_index(pack);
    benchmark::DoNotOptimize(index);
  }
  state.SetLabel(pack.model + ", " + std::to_string(pack.relations.size() + pack.procedures.size()) +
                 " capabilities");
}
BENCHMARK(BM_BuildSearchIndex)->Unit(benchmark::kMillisecond);

// One search per keystroke of a typical query, cycling through its prefixes;
// the time per iteration is the time of one keystroke's search.
void BM_SearchPerKeystroke(benchmark::State& state) {
  const vo::Pack& pack = bench_pack();
  const std::string query = "convection heat transfer coefficient";
  std::vector<std::string> prefixes;
  for (std::size_t n = 1; n <= query.size(); ++n) prefixes.push_back(query.substr(0, n));
  benchmark::DoNotOptimize(vo::search(pack, "energy", 1));  // builds and caches the index
  std::size_t k = 0;
  for (auto _ : state) {
    std::string out = vo::search(pack, prefixes[k], 60);
    benchmark::DoNotOptimize(out);
    k = (k + 1) % prefixes.size();
  }
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMicrosecond);

// The slowest keystroke of the query: its longest prefix with the most words.
void BM_SearchWholeQuery(benchmark::State& state) {
  const vo::Pack& pack = bench_pack();
  benchmark::DoNotOptimize(vo::search(pack, "energy", 1));
  for (auto _ : state) {
    std::string out = vo::search(pack, "convection heat transfer coefficient of a pipe", 60);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_SearchWholeQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
