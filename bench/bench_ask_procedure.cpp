// Procedure reading speed: one question read against every procedure of the
// installed model, as `ask` does for its procedure candidates; a typical
// question and one of the longest the reader accepts (399 tokens).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ask_index.hpp"
#include "ask_procedure.hpp"
#include "ask_result.hpp"
#include "ask_tokenize.hpp"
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

void read_all(benchmark::State& state, const std::string& question) {
  const vo::Pack* pack = thermofluids();
  if (!pack) {
    state.SkipWithError("the thermofluids pack document does not load");
    return;
  }
  const auto index = vo::search_index(*pack);
  const std::vector<vo::Token> tokens = vo::tokenize(question);
  for (auto _ : state)
    for (const vo::Procedure& p : pack->procedures) benchmark::DoNotOptimize(vo::read_procedure(*pack, *index, p, tokens));
}

void BM_ReadProcedures_Typical(benchmark::State& state) {
  read_all(state,
           "What is the cold outlet temperature of a counterflow heat exchanger with C_hot = 2000 W/K, "
           "C_cold = 1500 W/K, UA = 3000 W/K, hot inlet 150 °C and cold inlet 20 °C?");
}
BENCHMARK(BM_ReadProcedures_Typical);

void BM_ReadProcedures_Longest(benchmark::State& state) {
  std::string q = "What is the heat transfer rate for";
  while (vo::tokenize(q + " hot inlet 90 °C, 4,").size() < 399) q += " hot inlet 90 °C, 4,";
  read_all(state, q);
}
BENCHMARK(BM_ReadProcedures_Longest);

}  // namespace
