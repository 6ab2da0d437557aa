// Question reading speed: one `ask` per question as the top bar calls it on
// the GUI thread (documented question, formula reading, procedure reading,
// a question no capability reads). The search index is built before timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ask_driver.hpp"
#include "ask_index.hpp"
#include "pack.hpp"

namespace {

const vo::Pack* thermofluids() {
  static const std::unique_ptr<vo::Pack> pack = []() -> std::unique_ptr<vo::Pack> {
    const auto path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "thermofluids/src/thermofluids.pack.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    auto loaded = vo::load_pack(text.str());
    if (!loaded.pack) return nullptr;
    return std::make_unique<vo::Pack>(std::move(*loaded.pack));
  }();
  return pack.get();
}

void run(benchmark::State& state, const char* question) {
  const vo::Pack* pack = thermofluids();
  if (!pack) {
    state.SkipWithError("the thermofluids pack document does not load");
    return;
  }
  vo::search_index(*pack);
  for (auto _ : state) benchmark::DoNotOptimize(vo::ask(*pack, question));
}

void BM_AskDocumented(benchmark::State& state) {
  run(state, "What is the gauge pressure at a depth of 12 m in a lake of water with density 1000 kg/m^3?");
}
void BM_AskFormula(benchmark::State& state) {
  run(state,
      "Roughly, what is the Reynolds number of water with density 998 kg/m^3 and dynamic viscosity 0.001 Pa*s "
      "flowing at 1.2 m/s through a pipe of diameter 5 cm?");
}
void BM_AskProcedure(benchmark::State& state) {
  run(state, "What is the dew point of air at 25 degC and 60 percent relative humidity?");
}
void BM_AskOutOfScope(benchmark::State& state) { run(state, "Is the heat laminar and the pressure turbulent?"); }

BENCHMARK(BM_AskDocumented);
BENCHMARK(BM_AskFormula);
BENCHMARK(BM_AskProcedure);
BENCHMARK(BM_AskOutOfScope);

}  // namespace
