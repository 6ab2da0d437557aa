// The desktop bridge's per-compute costs: building and solving a form,
// asking for and rasterising its figures, and a cached search.
#include <benchmark/benchmark.h>

#include "vd/bridge/compute.hpp"
#include "vd/bridge/data.hpp"
#include "vd/bridge/search.hpp"
#include "tf/model.hpp"

namespace {

// The form is loaded once before timing, so each iteration times only the solve of the
// reynolds_number form against the first installed model.
void BM_ComputeWorkedExample(benchmark::State& state) {
  auto form = vd::data::load_capability("reynolds_number");
  for (auto _ : state) benchmark::DoNotOptimize(vd::compute::compute(tf::INSTALLED_MODELS[0], *form));
}
BENCHMARK(BM_ComputeWorkedExample);

// Each iteration times a compute and then the figures built from that compute's request, so the
// figures step always gets a fresh request.
void BM_ComputeAndFigures(benchmark::State& state) {
  auto form = vd::data::load_capability("reynolds_number");
  for (auto _ : state) {
    auto out = vd::compute::compute(tf::INSTALLED_MODELS[0], *form);
    benchmark::DoNotOptimize(vd::compute::figures(tf::INSTALLED_MODELS[0].engine_pack, out.request, false, 2.0f));
  }
}
BENCHMARK(BM_ComputeAndFigures)->Unit(benchmark::kMillisecond);

// The compute and the figure list are made once before timing, so only rasterising the first
// figure's SVG at scale 2 is measured. With no figures the run is skipped rather than reading
// figs[0] of an empty list.
void BM_RenderFigureScale2(benchmark::State& state) {
  auto form = vd::data::load_capability("reynolds_number");
  auto out = vd::compute::compute(tf::INSTALLED_MODELS[0], *form);
  auto figs = vd::compute::figures(tf::INSTALLED_MODELS[0].engine_pack, out.request, false, 1.0f);
  if (figs.empty()) {
    state.SkipWithError("no figure");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(vd::compute::render_svg(figs[0].svg, true, 2.0f));
}
BENCHMARK(BM_RenderFigureScale2)->Unit(benchmark::kMillisecond);

// The first, untimed search makes every timed call a repeat of the same query and limit.
void BM_CachedSearch(benchmark::State& state) {
  vd::search::search("pipe friction", 20);
  for (auto _ : state) benchmark::DoNotOptimize(vd::search::search("pipe friction", 20));
}
BENCHMARK(BM_CachedSearch);

}  // namespace
