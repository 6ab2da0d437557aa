// The desktop's search and question wrappers: engine search hits and
// question results turned into plain records decorated with the model
// index's titles, topics and model display names, with a one-entry cache of
// the last search.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vo/core/json.hpp"
#include "vo/engine/outcome.hpp"

namespace vd {

struct SearchHit {
  std::string key;
  std::string name;
  std::string topic;
  std::string model_display;
  std::string_view model;  // the installed model's id (static lifetime)
  float score = 0.0f;
};

// Hit order: higher score first; then smaller model id, then smaller key.
bool hit_before(const SearchHit& a, const SearchHit& b);

struct ReadInput {
  std::string name;
  std::string value;
  std::string unit;
};

struct AskReading {
  SearchHit hit;
  std::vector<ReadInput> inputs;
  std::vector<SearchHit> alternatives;
  std::optional<vo::Outcome> outcome;  // nothing when the result names no known code
  std::string message;
  std::vector<std::string> needs;
  std::optional<std::string> target;
  bool answered = false;
  // The units the question writes after its numbers, placed or not
  // (units_written of data.hpp), for the boxes the reading leaves empty.
  std::vector<std::string> written_units;
};

struct AskFailure {
  std::string message;
  std::vector<SearchHit> closest;
};

// The desktop's view of a question result: a reading, or why there is none.
using AskView = std::variant<AskReading, AskFailure>;

inline constexpr std::string_view kTypeAQuestion = "Type a question, e.g. one of the worked examples.";
// What a question that is not read says when the reader gives no sentence
// of its own.
inline constexpr std::string_view kNoModelReads =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

// One hit with its title, topic and model display name from the model index.
SearchHit make_hit(std::string_view model, std::string_view key, std::string_view name, float score,
                   std::string_view topic);

// The hits of an engine search text, unsorted; elements without a text
// "key" are skipped.
std::vector<SearchHit> hits_from_engine(std::string_view text);

// A value read by the question reader split into value and unit texts.
ReadInput read_input(std::string name, const vo::Json& value);

// The wrapper's reading of an engine question result `result`:
// `score_search` is the engine's search text for the question (limit 20);
// `closest` gives the fallback closest capabilities.
AskView interpret_ask(const vo::Json& result, std::string_view score_search,
                        const std::function<std::vector<SearchHit>()>& closest);

namespace search {

// Ranked hits for the query, at most `limit`; repeated calls with the same
// query and limit come from the cache.
std::vector<SearchHit> search(std::string_view query, std::size_t limit);

// The hits search() gives for the query when they are known without the
// engine: an empty list for a blank query, the cached list when the cache
// holds this query and limit; nothing otherwise.
std::optional<std::vector<SearchHit>> cached(std::string_view query, std::size_t limit);

// The question read by the engine, as a reading or a failure.
AskView ask(std::string_view question);

// Number of engine searches run by search() so far (for tests).
std::size_t engine_search_count();

}  // namespace search

}  // namespace vd
