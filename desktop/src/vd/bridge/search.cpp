// The search and question wrappers: engine hits and question results turned
// into records with the model index's titles, topics and display names, and
// the one-entry cache of the last search.

#include "vd/bridge/search.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <mutex>

#include "vo/search/ask_search.hpp"
#include "vd/bridge/data.hpp"
#include "vd/bridge/engine_calls.hpp"
#include "tf/model.hpp"
#include "vo/core/text.hpp"

namespace vd {

namespace {

using vo::Json;

// The id of the first installed model; every hit built from engine text in this file (search hits,
// question hits, alternatives) is attributed to it.
std::string_view installed_id() { return tf::INSTALLED_MODELS[0].id; }

// Reads the number from its source text with from_chars, which must use up the whole text. A
// missing score, a non-number, trailing characters, an out-of-range value or a non-finite value
// all give 0. For example, "0.75" gives 0.75f.
float score_of(const Json* score) {
  if (!score || !score->is_number()) return 0.0f;
  const std::string& t = score->text();
  double x = 0.0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(x)) return 0.0f;
  return static_cast<float>(x);
}

// Gives an empty string both when the member is missing and when it is not a string, so callers
// cannot tell those cases from an empty text.
std::string text_member(const Json& object, std::string_view name) {
  const Json* m = object.find(name);
  return m && m->is_string() ? m->text() : std::string();
}

// The parse error is dropped; callers only see whether the text parsed.
std::optional<Json> parse(std::string_view text) {
  vo::Fallible<vo::Json> parsed = vo::json_parse(text);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

// Holds a single entry keyed by (query, limit) that each new search replaces. `filled` stays false
// until the first search stores its hits. Every field is read and written only under `lock`,
// because searches run on worker threads.
struct SearchCache {
  std::mutex lock;
  bool filled = false;
  std::string query;
  std::size_t limit = 0;
  std::vector<SearchHit> hits;
};

SearchCache& search_cache() {
  static SearchCache cache;
  return cache;
}

// Relaxed ordering is enough: this is only a count and orders no other data.
std::atomic<std::size_t> engine_searches{0};

// Hits of the alternatives array of a question result.
std::vector<SearchHit> alternative_hits(const Json& result, const SearchHit* own, bool drop_repeats) {
  std::vector<SearchHit> out;
  const Json* alts = result.find("alternatives");
  if (!alts || !alts->is_array()) return out;
  for (const Json& a : alts->items()) {
    const Json* cap = a.find("capability");
    if (!cap || !cap->is_string()) continue;
    // Alternatives carry score 0 and no topic. make_hit still takes the title and topic from the
    // model index when the capability is listed there.
    SearchHit h = make_hit(installed_id(), cap->text(), text_member(a, "name"), 0.0f, "");
    if (drop_repeats) {
      // Skips the alternative that repeats the reading's own hit, matched on model and key.
      if (own && own->model == h.model && own->key == h.key) continue;
      // Keeps the first occurrence of each (model, key) pair. The linear scan is quadratic in the
      // list length.
      bool seen = std::any_of(out.begin(), out.end(),
                              [&](const SearchHit& o) { return o.model == h.model && o.key == h.key; });
      if (seen) continue;
    }
    out.push_back(std::move(h));
  }
  return out;
}

// Strings, numbers, booleans and null count as scalars.
bool is_scalar(const Json& v) { return !v.is_array() && !v.is_object(); }

}  // namespace

// Ties on score are broken by model id and then key, so sorting gives the same order whatever
// order the engine listed the hits in.
bool hit_before(const SearchHit& a, const SearchHit& b) {
  if (a.score > b.score) return true;
  if (b.score > a.score) return false;
  if (a.model != b.model) return a.model < b.model;
  return a.key < b.key;
}

SearchHit make_hit(std::string_view model, std::string_view key, std::string_view name, float score,
                   std::string_view topic) {
  SearchHit hit;
  hit.key = std::string(key);
  hit.score = score;
  hit.model = model;
  for (const tf::InstalledModel& m : tf::INSTALLED_MODELS)
    if (m.id == model) hit.model = m.id;  // refer to the static id
  const IndexModel* entry = find_index_model(model);
  std::optional<IndexCapRef> listed = entry ? find_index_cap(*entry, key) : std::nullopt;
  // A capability listed in the model index takes its title and topic from the index, overriding
  // the name and topic the engine gave.
  if (listed) {
    hit.name = listed->cap->title;
    hit.topic = listed->topic->name;
  } else {
    // When there is no index entry and no name, the key itself becomes the shown name.
    hit.name = name.empty() ? std::string(key) : std::string(name);
    hit.topic = std::string(topic);
  }
  // Without an index entry, the raw model id is shown as the display name.
  hit.model_display = entry ? entry->display : std::string(model);
  return hit;
}

std::vector<SearchHit> hits_from_engine(std::string_view text) {
  std::vector<SearchHit> hits;
  std::optional<Json> doc = parse(text);
  // Text that does not parse, or is not a JSON array, gives no hits rather than an error.
  if (!doc || !doc->is_array()) return hits;
  for (const Json& e : doc->items()) {
    const Json* key = e.find("key");
    if (!key || !key->is_string()) continue;
    hits.push_back(
        make_hit(installed_id(), key->text(), text_member(e, "name"), score_of(e.find("score")), text_member(e, "topic")));
  }
  return hits;
}

ReadInput read_input(std::string name, const Json& value) {
  ReadInput in{std::move(name), {}, {}};
  // Null gives an empty value. Numbers keep their source text. Objects, and arrays holding any
  // array or object, are written out as JSON.
  switch (value.type()) {
    case Json::Type::Null: return in;
    case Json::Type::Bool: in.value = value.as_bool() ? "true" : "false"; return in;
    case Json::Type::Number: in.value = value.text(); return in;
    case Json::Type::Object: in.value = value.dump(); return in;
    case Json::Type::Array: {
      if (!std::all_of(value.items().begin(), value.items().end(), is_scalar)) {
        in.value = value.dump();
        return in;
      }
      // An array of scalars is joined with ", ", with strings unquoted; for example ["a", 2] gives
      // "a, 2".
      for (std::size_t i = 0; i < value.items().size(); ++i) {
        if (i) in.value += ", ";
        const Json& item = value.items()[i];
        in.value += item.is_string() ? item.text() : item.dump();
      }
      return in;
    }
    case Json::Type::String: break;
  }
  // A string is split into a leading number and a unit. For example, "12.5 kg" scans "12.5" (i =
  // 4); the next character is a space, so value is "12.5" and unit is "kg". "3e8 m/s" takes the
  // exponent, giving value "3e8" and unit "m/s". "5kg" has no space after the number, so the whole
  // text is the value.
  std::string_view t = vo::trim_unicode_space(value.text());
  // A leading number: sign, digits and points with at least one digit, then
  // an optional exponent with at least one digit.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digit = false;
  while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) {
    digit = digit || t[i] != '.';
    ++i;
  }
  // An "e" with no digits after it is not taken as an exponent. For "1e", i stays at 1 and the
  // whole text becomes the value.
  if (digit && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t k = j;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    if (k > j) i = k;
  }
  if (digit && i < t.size()) {
    std::size_t after = i;
    // Decodes the whole code point after the number, so a non-ASCII space also separates the
    // number from its unit.
    char32_t c = vo::utf8_next(t, after);
    std::string_view rest = vo::trim_unicode_space(t.substr(i));
    if (vo::is_unicode_space(c) && !rest.empty()) {
      in.value = std::string(t.substr(0, i));
      in.unit = std::string(rest);
      return in;
    }
  }
  in.value = std::string(t);
  return in;
}

AskView interpret_ask(const Json& result, std::string_view score_search,
                        const std::function<std::vector<SearchHit>()>& closest) {
  // A result with a text "capability" becomes a reading; any other result becomes a failure.
  const Json* capability = result.find("capability");
  if (capability && capability->is_string()) {
    AskReading reading;
    float score = 0.0f;
    // The score is that of the first search entry whose key equals the capability. It is 0 when
    // the capability is not among those hits or the search text does not parse.
    if (std::optional<Json> hits = parse(score_search); hits && hits->is_array()) {
      for (const Json& e : hits->items()) {
        const Json* key = e.find("key");
        if (key && key->is_string() && key->text() == capability->text()) {
          score = score_of(e.find("score"));
          break;
        }
      }
    }
    reading.hit = make_hit(installed_id(), capability->text(), text_member(result, "name"), score, "");
    const Json* request = result.find("request");
    const Json* inputs = nullptr;
    if (request) {
      const Json* ri = request->find("inputs");
      if (ri && ri->is_object()) inputs = ri;
    }
    // The request's inputs object is preferred; the result's top-level inputs object is used only
    // when the request has none.
    if (!inputs) {
      const Json* ti = result.find("inputs");
      if (ti && ti->is_object()) inputs = ti;
    }
    if (inputs)
      for (const vo::JsonMember& m : inputs->members()) reading.inputs.push_back(read_input(m.first, m.second));
    if (request) {
      const Json* t = request->find("target");
      if (t && t->is_string()) reading.target = t->text();
    }
    reading.alternatives = alternative_hits(result, &reading.hit, true);
    // At most six alternatives are kept, in the order the result lists them after repeats are
    // dropped.
    if (reading.alternatives.size() > 6) reading.alternatives.resize(6);
    reading.outcome = vo::outcome_from_text(text_member(result, "outcome"));
    const Json* answer = result.find("answer");
    // An outcome code that is not recognised (nullopt) is not Ambiguous, so such a result still
    // counts as answered when it has a non-null answer.
    reading.answered = reading.outcome != vo::Outcome::Ambiguous && answer && !answer->is_null();
    reading.message = text_member(result, "message");
    if (const Json* needs = result.find("needs"); needs && needs->is_array())
      for (const Json& n : needs->items())
        if (n.is_string()) reading.needs.push_back(n.text());
    return reading;
  }
  AskFailure failure;
  // Repeats are kept here, since there is no own hit to compare against.
  std::vector<SearchHit> hits = alternative_hits(result, nullptr, false);
  // The reader's own sentence says why it read nothing (a question too long
  // to read, words that match no capability, a choice to make, a documented
  // question the model does not answer); the fixed sentence stands only
  // where the reader gives none.
  failure.message = text_member(result, "message");
  if (vo::is_blank(failure.message)) failure.message = std::string(kNoModelReads);
  // `closest` is called only when the result lists no alternatives, so the fallback search runs
  // only in that case.
  failure.closest = hits.empty() ? closest() : std::move(hits);
  if (failure.closest.size() > 6) failure.closest.resize(6);
  return failure;
}

namespace search {

std::vector<SearchHit> search(std::string_view query_in, std::size_t limit) {
  // Only leading space is trimmed, so "energy" and "energy " are different cache keys.
  std::string_view query = vo::trim_unicode_space_start(query_in);
  if (vo::is_blank(query)) return {};
  SearchCache& cache = search_cache();
  {
    std::lock_guard<std::mutex> g(cache.lock);
    // The lock is released before the engine runs. Two threads given the same new query may both
    // search, and the last to store its hits wins.
    if (cache.filled && cache.query == query && cache.limit == limit) return cache.hits;
  }
  const vo::Pack& pack = tf::INSTALLED_MODELS[0].engine_pack();
  engine_searches.fetch_add(1, std::memory_order_relaxed);
  // The limit goes to the engine, and the list is cut again after sorting because the engine's
  // count is not relied upon.
  std::vector<SearchHit> hits = hits_from_engine(vo::search(pack, query, limit));
  std::stable_sort(hits.begin(), hits.end(), hit_before);
  if (hits.size() > limit) hits.resize(limit);
  {
    std::lock_guard<std::mutex> g(cache.lock);
    cache.filled = true;
    cache.query = std::string(query);
    cache.limit = limit;
    cache.hits = hits;
  }
  return hits;
}

std::optional<std::vector<SearchHit>> cached(std::string_view query_in, std::size_t limit) {
  std::string_view query = vo::trim_unicode_space_start(query_in);
  // A blank query is known to give an empty list, matching what search() returns for it.
  if (vo::is_blank(query)) return std::vector<SearchHit>{};
  SearchCache& cache = search_cache();
  std::lock_guard<std::mutex> g(cache.lock);
  if (cache.filled && cache.query == query && cache.limit == limit) return cache.hits;
  return std::nullopt;
}

AskView ask(std::string_view question_in) {
  // A blank question never reaches the engine.
  if (vo::is_blank(question_in)) return AskFailure{std::string(kTypeAQuestion), {}};
  std::string question(vo::trim_unicode_space(question_in));
  const vo::Pack& pack = tf::INSTALLED_MODELS[0].engine_pack();
  Json result = engine_ask(pack, question);
  std::string score_text;
  const Json* capability = result.find("capability");
  // The score search (limit 20) runs only when a capability was read, because only interpret_ask's
  // reading path uses its text.
  if (capability && capability->is_string()) score_text = vo::search(pack, question, 20);
  // The fallback goes through search(), so a question typed just like an earlier search can be
  // served from the cache.
  AskView view = interpret_ask(result, score_text, [&] { return search(question, 6); });
  // The written units are taken from the trimmed question, not from the engine result.
  if (AskReading* reading = std::get_if<AskReading>(&view)) reading->written_units = units_written(question);
  return view;
}

std::size_t engine_search_count() { return engine_searches.load(std::memory_order_relaxed); }

}  // namespace search

}  // namespace vd
