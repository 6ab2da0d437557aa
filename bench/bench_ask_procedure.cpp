// Procedure reading speed: one question read against every procedure of the
// installed model, as `ask` does for its procedure candidates; a typical
// question and one of the longest the reader accepts (399 tokens).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "vo/search/ask_index.hpp"
#include "vo/reader/ask_procedure.hpp"
#include "vo/reader/ask_result.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/engine/pack.hpp"
#include "tf/model.hpp"

namespace {

// The installed model's pack, with its native procedures.
const vo::Pack* thermofluids() { return &tf::thermofluids_pack(); }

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
