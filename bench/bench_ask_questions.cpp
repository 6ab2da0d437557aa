// Question reading over a set of questions worded as people type them into
// the top bar (none of them a documented question, data/ask_questions.txt):
// every round asks each question once, and the median and 99th percentile
// of the single-question times over all rounds are reported as counters.
// Target: median at most 1 ms, 99th percentile at most 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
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
  for (auto _ : state) {
    for (const std::string& q : set) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(vo::ask(pack, q));
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["questions"] = static_cast<double>(set.size());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}
BENCHMARK(BM_AskQuestionSet)->Unit(benchmark::kMillisecond);

}  // namespace
