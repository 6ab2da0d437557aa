// Engine speed where answers need the precise evaluation: the requests of
// the relation-bound tests (tests/relation_sweep.hpp) solved as one batch,
// with the batch's CPU time and its slowest request; requests that once took
// long, one at a time; and figures of extreme requests.
//
// The targets: no request, and no figures of a solved request, above 50 ms;
// the batch within four times the CPU time the engine took before it had a
// precise evaluation (about 5 s through vo-run on the machine the target was
// set on, so about 20 s there). CPU time is counted per request on the
// solving thread, so that other work on the machine does not add to it.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/relation_sweep.hpp"
#include "tf/model.hpp"
#include "vo/engine/engine.hpp"
#include "vo/figures/figures.hpp"

namespace {

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const std::vector<tf_test::Case>& sweep_cases() {
  static const std::vector<tf_test::Case> cases = [] {
    const vo::Pack& pack = tf::thermofluids_pack();
    std::vector<tf_test::Case> all;
    for (tf_test::Set set : {tf_test::Set::Edge, tf_test::Set::Extreme, tf_test::Set::Realistic,
                             tf_test::Set::NearEnds}) {
      std::vector<tf_test::Case> some = tf_test::sweep(pack, set);
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }();
  return cases;
}

vo::Answer solve_case(const vo::Pack& pack, const tf_test::Case& c) {
  vo::NamedInputs given;
  for (const auto& [name, v] : c.inputs) given.emplace_back(name, vo::InputValue::real(v));
  return vo::solve(pack, c.rel->key, given, c.target);
}

// Every request of the sweep once: the batch's CPU seconds, the slowest
// request's milliseconds (named in the label), and how many took over 50 ms.
void BM_RelationSweepBatch(benchmark::State& state) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const std::vector<tf_test::Case>& cases = sweep_cases();
  for (auto _ : state) {
    double total = 0.0, slowest = 0.0;
    std::size_t slowest_at = 0, over = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const double start = thread_cpu_seconds();
      vo::Answer a = solve_case(pack, cases[i]);
      benchmark::DoNotOptimize(a);
      const double spent = thread_cpu_seconds() - start;
      total += spent;
      if (spent > 0.050) ++over;
      if (spent > slowest) slowest = spent, slowest_at = i;
    }
    state.counters["requests"] = static_cast<double>(cases.size());
    state.counters["cpu_s"] = total;
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["over_50ms"] = static_cast<double>(over);
    if (!cases.empty()) state.SetLabel("slowest: " + tf_test::request_line(cases[slowest_at]));
  }
}
BENCHMARK(BM_RelationSweepBatch)->Unit(benchmark::kSecond)->Iterations(1);

// One request, solved again and again.
void solve_request(benchmark::State& state, const char* key, const char* target,
                   std::vector<std::pair<const char*, double>> inputs) {
  const vo::Pack& pack = tf::thermofluids_pack();
  vo::NamedInputs given;
  for (const auto& [name, v] : inputs) given.emplace_back(name, vo::InputValue::real(v));
  for (auto _ : state) {
    vo::Answer a = vo::solve(pack, key, given, std::string(target));
    benchmark::DoNotOptimize(a);
  }
}

// A Haaland Reynolds number whose rearrangements leave the float range.
void BM_SlowHaalandReExtreme(benchmark::State& state) {
  solve_request(state, "haaland_friction_factor", "Re",
                {{"f", 3.06679e-08}, {"eps", 2.67654e+130}, {"D", 1.17162e-44}});
}
// A Haaland Reynolds number at a small friction factor.
void BM_SlowHaalandReSmallF(benchmark::State& state) {
  solve_request(state, "haaland_friction_factor", "Re",
                {{"eps", 3.488490025755675e-07}, {"D", 0.3729361652613752}, {"f", 3.708902354065914e-06}});
}
// A cubic's root whose formula cancels over thousands of bits.
void BM_SlowRadiationCoefficientTs(benchmark::State& state) {
  solve_request(state, "radiation_heat_transfer_coefficient", "Ts",
                {{"hr", 8.930839709925001}, {"eps", 0.9}, {"sigma", 1e-300}, {"Tsur", 1e-300}});
}
// Equal temperatures in ordinary inputs.
void BM_SlowCylinderEqualTemperatures(benchmark::State& state) {
  solve_request(state, "cylinder_conduction", "r2",
                {{"q", 23244.36251677461}, {"k", 15.0}, {"L", 5.0}, {"T1", 393.15}, {"T2", 393.15}, {"r1", 0.02}});
}
void BM_SlowLumpedEqualTemperatures(benchmark::State& state) {
  solve_request(state, "lumped_capacitance_temperature", "t",
                {{"T", 573.15}, {"Tinf", 298.15}, {"Ti", 573.15}, {"h", 40.0}, {"A", 0.03}, {"rho", 7800.0},
                 {"V", 0.0005}, {"c", 460.0}});
}
BENCHMARK(BM_SlowHaalandReExtreme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowHaalandReSmallF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowRadiationCoefficientTs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowCylinderEqualTemperatures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowLumpedEqualTemperatures)->Unit(benchmark::kMillisecond);

// The figures of a solved extreme request: the solve, then the figures
// operation re-solving it at up to 400 points.
// Besides the time, the CPU time of the whole on this thread (the figures'
// budget is one of time, so that a loaded machine draws fewer points).
void figures_of(benchmark::State& state, const char* request) {
  const vo::Pack& pack = tf::thermofluids_pack();
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = thread_cpu_seconds();
    vo::solve_json(pack, request);
    std::string figs = vo::figures(pack, request);
    benchmark::DoNotOptimize(figs);
    cpu += thread_cpu_seconds() - start;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}
void BM_FiguresSwameeJainDExtreme(benchmark::State& state) {
  figures_of(state, R"({"key":"swamee_jain_friction_factor","target":"D",)"
                    R"("inputs":{"f":1e+160,"eps":1e+300,"Re":200000}})");
}
void BM_FiguresParallelFlowNTiny(benchmark::State& state) {
  figures_of(state, R"({"key":"effectiveness_parallel_flow","target":"N",)"
                    R"("inputs":{"eps":9.296139131104114e-271,"Cr":4.2921559769994045e-177}})");
}
void BM_FiguresHaalandReSmallF(benchmark::State& state) {
  figures_of(state, R"({"key":"haaland_friction_factor","target":"Re",)"
                    R"("inputs":{"eps":6.163265100441691e-06,"D":0.14316374052416306,"f":3.795542198054269e-06}})");
}
void BM_FiguresLumpedHugeFluid(benchmark::State& state) {
  figures_of(state, R"({"key":"lumped_capacitance_temperature","target":"T","inputs":{"Tinf":1e+160,)"
                    R"("Ti":573.15,"h":40.0,"A":0.03,"t":600.0,"rho":1e+300,"V":0.0005,"c":460.0}})");
}
// A cubic's root that needs some 8000 bits at every point.
void BM_FiguresRadiationCoefficientTsExtreme(benchmark::State& state) {
  figures_of(state, R"({"key":"radiation_heat_transfer_coefficient","target":"Ts",)"
                    R"("inputs":{"hr":8.930839709925001,"eps":0.9,"sigma":1e-300,"Tsur":1e-300}})");
}
BENCHMARK(BM_FiguresSwameeJainDExtreme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresParallelFlowNTiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresHaalandReSmallF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresLumpedHugeFluid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresRadiationCoefficientTsExtreme)->Unit(benchmark::kMillisecond);

}  // namespace
