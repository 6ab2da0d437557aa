// Question reading over a set of questions worded as people type them into
// the top bar (none of them a documented question, data/ask_questions.txt):
// every round asks each question once, and the median and 99th percentile
// of the single-question times over all rounds are reported as counters
// (median_us, p99_us). On a loaded machine these carry the waits of a
// preempted thread; the same percentiles over each question's fastest round
// (best_median_us, best_p99_us) show the reading's own cost.
// Target: median at most 1 ms, 99th percentile at most 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vo/reader/ask_driver.hpp"
#include "vo/search/ask_index.hpp"

namespace {

std::vector<std::string> questions() {
  std::vector<std::string> out;
  std::ifstream in(std::string(VELMOR_BENCH_DIR) + "/data/ask_questions.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

void BM_AskQuestionSet(benchmark::State& state) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const std::vector<std::string> set = questions();
  if (set.empty()) {
    state.SkipWithError("the question set does not load");
    return;
  }
  vo::search_index(pack);
  std::vector<double> us;
  std::vector<double> best(set.size(), std::numeric_limits<double>::infinity());
  for (auto _ : state) {
    for (std::size_t i = 0; i < set.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(vo::ask(pack, set[i]));
      const double t = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      us.push_back(t);
      best[i] = std::min(best[i], t);
    }
  }
  auto percentile = [](std::vector<double> v, std::size_t per_cent) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * per_cent / 100)];
  };
  state.counters["questions"] = static_cast<double>(set.size());
  state.counters["median_us"] = percentile(us, 50);
  state.counters["p99_us"] = percentile(us, 99);
  state.counters["best_median_us"] = percentile(best, 50);
  state.counters["best_p99_us"] = percentile(best, 99);
}
BENCHMARK(BM_AskQuestionSet)->Unit(benchmark::kMillisecond);

}  // namespace
