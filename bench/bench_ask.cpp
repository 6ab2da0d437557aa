// Question reading speed: one `ask` per question as the top bar calls it on
// the GUI thread (documented question, formula reading, procedure reading,
// a question no capability reads). The search index is built before timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "vo/reader/ask_driver.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/engine/pack.hpp"
#include "tf/model.hpp"

namespace {

// The installed model's pack, with its native procedures.
const vo::Pack* thermofluids() { return &tf::thermofluids_pack(); }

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
