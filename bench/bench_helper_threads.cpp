// Helper threads of the pack loader and the search-index build: each on
// packs made of the installed model's first N relations (with their
// documented questions), read on one thread and with helpers. Where the two
// cross is where the loader and the index start helpers by themselves; run
// it also under load (another build on every CPU), where starting a thread
// costs most.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>

#include "tf/model.hpp"
#include "vo/core/helper_threads.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"
#include "vo/search/ask_index.hpp"

namespace {

const vo::Json& installed_document() {
  static const vo::Json doc = [] {
    auto parsed = vo::json_parse(tf::pack_document());
    return parsed ? std::move(*parsed) : vo::Json();
  }();
  return doc;
}

// The document with only its first `n` relations, no procedures, and the
// documented questions of those relations.
const std::string& document_of(std::size_t n) {
  static std::map<std::size_t, std::string> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  vo::Json doc = installed_document();
  std::set<std::string> keys;
  if (vo::Json* relations = doc.find("relations"); relations && relations->is_array()) {
    vo::Json kept = vo::Json::array();
    for (const vo::Json& r : relations->items()) {
      if (keys.size() == n) break;
      keys.insert(std::string(r.find("key")->text()));
      kept.push(r);
    }
    *relations = std::move(kept);
  }
  if (vo::Json* procedures = doc.find("procedures")) *procedures = vo::Json::array();
  if (vo::Json* forms = doc.find("forms"); forms && forms->is_array()) {
    vo::Json kept = vo::Json::array();
    for (const vo::Json& f : forms->items())
      if (const vo::Json* k = f.find("key"); k && k->is_string() && keys.count(std::string(k->text()))) kept.push(f);
    *forms = std::move(kept);
  }
  return cache.emplace(n, doc.dump()).first->second;
}

// Argument 1: 0 one thread, 1 three helpers, 2 as many as the size warrants.
vo::HelperThreads mode_of(const benchmark::State& state) {
  if (state.range(1) == 0) return vo::HelperThreads::Never;
  return state.range(1) == 1 ? vo::HelperThreads::Always : vo::HelperThreads::BySize;
}

void label(benchmark::State& state, const std::string& what) {
  const char* mode = state.range(1) == 0 ? ", one thread" : state.range(1) == 1 ? ", three helpers" : ", by size";
  state.SetLabel(what + mode + ", " + std::to_string(vo::usable_cpus()) + " usable CPUs");
}

void BM_LoadPackRelations(benchmark::State& state) {
  const std::string& doc = document_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto pack = vo::load_pack(doc, vo::TextLife::Passing, mode_of(state));
    if (!pack) state.SkipWithError(pack.error().c_str());
    benchmark::DoNotOptimize(pack);
  }
  label(state, std::to_string(doc.size()) + " bytes");
}

void BM_BuildIndexRelations(benchmark::State& state) {
  const std::string& doc = document_of(static_cast<std::size_t>(state.range(0)));
  auto pack = vo::load_pack(doc);
  if (!pack) {
    state.SkipWithError(pack.error().c_str());
    return;
  }
  for (auto _ : state) {
    vo::SearchIndex index = vo::build_search_index(*pack, mode_of(state));
    benchmark::DoNotOptimize(index);
  }
  label(state, std::to_string(pack->forms.root().size()) + " documented questions");
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {5, 10, 20, 30, 40, 60, 86})
    for (int helpers : {0, 1, 2}) b->Args({n, helpers});
}

BENCHMARK(BM_LoadPackRelations)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildIndexRelations)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
