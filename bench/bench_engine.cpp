// Engine speed: loading a pack-sized document, and one formula solve through
// the JSON solve entry.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "vo/engine/engine.hpp"
#include "vo/engine/pack.hpp"

namespace {

// Appending a slash and then cutting at the last slash gives back the VELMOR_BENCH_DIR text
// itself. For example, "a/bench" becomes "a/bench/" and then "a/bench" again. The sibling project
// directories are reached from it with "..".
std::string source_dir() {
  std::string f = VELMOR_BENCH_DIR "/";
  return f.substr(0, f.find_last_of('/'));
}

// A missing or unreadable file yields an empty string, which pack_document takes as "not there".
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

// The installed model's document when it is there; otherwise the test
// fixture with its relations repeated under new keys to about 860 KB.
const std::string& pack_document() {
  // Built once, on the first call. The installed document is used only when it is non-empty and
  // also loads as a pack; otherwise the fixture is grown.
  static const std::string doc = [] {
    std::string real = read_file(source_dir() + "/../thermofluids/src/thermofluids.pack.json");
    if (!real.empty() && vo::load_pack(real)) return real;
    std::string text = read_file(source_dir() + "/../vo-engine/tests/data/fixture.pack.json");
    vo::Json j = *vo::json_parse(text);
    vo::Json* relations = j.find("relations");
    const vo::JsonArray originals = relations->items();
    // Each pass appends a full copy of the original relations with keys suffixed by the pass
    // number ("k" becomes "k_1", then "k_2"). Size is checked only between passes, so the result
    // can pass 860000 bytes by up to one set.
    for (int copy = 1; j.dump().size() < 860000; ++copy)
      for (const auto& r : originals) {
        vo::Json c = r;
        c.set("key", vo::Json(r.find("key")->text() + "_" + std::to_string(copy)));
        relations->push(std::move(c));
      }
    return j.dump();
  }();
  return doc;
}

// Times parsing and loading the whole document. A failed load marks the run skipped, and the label
// reports the document's size.
void BM_LoadPack(benchmark::State& state) {
  const std::string& doc = pack_document();
  for (auto _ : state) {
    auto r = vo::load_pack(doc);
    if (!r) state.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel(std::to_string(doc.size()) + " bytes");
}
BENCHMARK(BM_LoadPack)->Unit(benchmark::kMillisecond);

void BM_SolveJsonFormula(benchmark::State& state) {
  // Loaded once for every run. The label uses the relation lookup and the model name to tell the
  // installed pack from the fixture.
  static const vo::Pack pack = std::move(*vo::load_pack(pack_document()));
  const bool real = vo::find_capability(pack.relations, "hydrostatic_gauge_pressure") &&
                    pack.model == "thermofluids";
  const std::string request =
      R"({"key":"hydrostatic_gauge_pressure","inputs":{"rho":"1000 kg/m^3","h":"2 m"},"target":"P"})";
  for (auto _ : state) {
    std::string out = vo::solve_json(pack, request);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(real ? "installed pack" : "fixture pack");
}
// Only the aggregate rows of the five repetitions are reported.
BENCHMARK(BM_SolveJsonFormula)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
