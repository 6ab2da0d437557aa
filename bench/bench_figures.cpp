// Figures of one answer: the whole build (compute on the thread, then the
// figures operation finding its cached answer) must stay within the 250 ms
// budget; these show the typical time for a formula relation and for native
// procedures of the installed model.
#include <benchmark/benchmark.h>

#include <string>

#include "vo/engine/engine.hpp"
#include "vo/figures/figures.hpp"
#include "tf/model.hpp"

namespace {

void run(benchmark::State& state, const char* request) {
  const vo::Pack& pack = tf::thermofluids_pack();
  std::size_t bytes = 0, count = 0;
  for (auto _ : state) {
    vo::solve_json(pack, request);
    std::string figs = vo::figures(pack, request);
    bytes = figs.size();
    count = 0;
    for (std::size_t at = 0; (at = figs.find("\"slug\"", at)) != std::string::npos; ++at) ++count;
    benchmark::DoNotOptimize(figs);
  }
  state.counters["figures"] = static_cast<double>(count);
  state.counters["json_bytes"] = static_cast<double>(bytes);
}

void BM_FiguresFormula(benchmark::State& state) {
  run(state, R"({"key":"hydrostatic_gauge_pressure","inputs":{"rho":"1000 kg/m^3","h":"12 m"},"target":"P"})");
}

void BM_FiguresColebrook(benchmark::State& state) {
  run(state, R"({"key":"colebrook_friction_factor","inputs":{"Re":"100000","eD":"0.0002"}})");
}

void BM_FiguresExchangerChoice(benchmark::State& state) {
  run(state,
      R"({"key":"hx_effectiveness_ntu","inputs":{"C_hot":"2000 W/K","C_cold":"4000 W/K","UA":"3000 W/K","Th_in":"150 °C","Tc_in":"30 °C","arrangement":"counterflow"}})");
}

void BM_FiguresWetBulb(benchmark::State& state) {
  run(state, R"({"key":"wet_bulb_temperature","inputs":{"T":"30 °C","RH":"0.4","P":"101325 Pa"}})");
}

// Outlet pressures that differ only in their fifth and sixth digits: the
// y tick labels need more than the usual four.
void BM_FiguresNearlyEqualPressures(benchmark::State& state) {
  run(state,
      R"({"key":"bernoulli_horizontal","inputs":{"P1":"101.325 kPa","rho":"1.2 kg/m^3","v1":"2 m/s","v2":"5 m/s"},"target":"P2"})");
}

}  // namespace

BENCHMARK(BM_FiguresFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresColebrook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresExchangerChoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresWetBulb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresNearlyEqualPressures)->Unit(benchmark::kMillisecond);
