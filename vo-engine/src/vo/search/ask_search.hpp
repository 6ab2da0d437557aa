// Capability search: expansion of query terms over the index vocabulary
// (prefixes and typing errors), scoring of capabilities against term groups,
// the ranking orders, and the `search` operation that writes ranked hits as
// compact JSON.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vo/search/ask_index.hpp"

namespace vo {

// Weights of term expansions (single precision).
inline constexpr float kExactWeight = 1.0f;
inline constexpr float PREFIX_WEIGHT_TYPING = 0.85f;
inline constexpr float PREFIX_WEIGHT = 0.7f;
inline constexpr float EDIT_WEIGHT_NEAR = 0.65f;
inline constexpr float EDIT_WEIGHT_FAR = 0.5f;
inline constexpr std::size_t MAX_EXPANSIONS = 40;

// One vocabulary word reached by a query term.
struct TermExpansion {
  std::string word;
  float weight = 0.0f;
};
using TermGroup = std::vector<TermExpansion>;

// The vocabulary words that `term` (already normalised) may stand for, best
// first, at most 40. `unfinished`: the user is still typing this term.
TermGroup expand_term(const std::vector<std::string>& vocabulary, std::string_view term, bool unfinished);

// One scored capability: its position in the index and its score.
struct ScoredEntry {
  std::size_t entry = 0;
  float score = 0.0f;
};

inline constexpr float EXACT_NAME_BONUS = 4.0f;

// Every entry with a positive score against `groups`, with the exact-name
// bonus, ordered by by_score_then_key.
std::vector<ScoredEntry> score_capabilities(const SearchIndex& index, const std::vector<TermGroup>& groups);

// Byte-order comparison of texts (unsigned bytes; a prefix comes first).
inline bool bytes_less(std::string_view a, std::string_view b) { return a < b; }

// Ranking orders: true when a comes before b. Higher score first, equal
// scores by key in ascending byte order. Scores are never NaN here; should
// one be, it ranks after every number (NaNs among themselves by key), which
// keeps the order a strict weak ordering.
inline bool by_score_then_key(float score_a, std::string_view key_a, float score_b, std::string_view key_b) {
  const bool nan_a = score_a != score_a;
  const bool nan_b = score_b != score_b;
  if (nan_a || nan_b) {
    if (nan_a && nan_b) return bytes_less(key_a, key_b);
    return nan_b;
  }
  if (score_a > score_b) return true;
  if (score_a == score_b) return bytes_less(key_a, key_b);
  return false;
}
bool by_score_then_key(const SearchIndex& index, const ScoredEntry& a, const ScoredEntry& b);
bool by_weight_then_word(const TermExpansion& a, const TermExpansion& b);

// Stable sort of the question reader's readings (records with a float
// `score` and a `capability` key) by by_score_then_key.
template <class Reading>
void stable_sort_readings(std::vector<Reading>& readings) {
  std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
    return by_score_then_key(a.score, a.capability, b.score, b.capability);
  });
}

// Stable sort of scored entries by by_score_then_key.
void sort_by_score_then_key(const SearchIndex& index, std::vector<ScoredEntry>& items);

// Search constants.
inline constexpr std::size_t MAX_QUERY_CHARS = 200;
inline constexpr std::size_t MAX_QUERY_TERMS = 12;
inline constexpr float NAME_WORD_BONUS = 3.0f;
inline constexpr float KEY_MATCH_BONUS = 10.0f;
inline constexpr float NAME_CONTAINS_BONUS = 3.0f;
inline constexpr std::size_t SNIPPET_CHARS = 160;

// The best-matching capabilities of `pack` for `query`, at most `limit`, as
// the compact JSON text of an array of hit objects with "key", "name",
// "kind", "topic", "score" and "snippet". Never fails: "[]" when nothing
// matches.
std::string search(const Pack& pack, std::string_view query, std::size_t limit);

// The same on an index already at hand.
std::string search_in(const SearchIndex& index, std::string_view query, std::size_t limit);

// A score rounded to three decimals (half away from zero) as its shortest
// decimal text; an integral value keeps ".0" ("10.0").
std::string score_text(float score);

}  // namespace vo
