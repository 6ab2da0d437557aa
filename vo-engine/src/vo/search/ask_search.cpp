/*
 * Ranks the pack's index entries for a free-text query and writes the best hits as JSON. search_in
 * splits the query into words, and expand_term turns each word into a weighted group of vocabulary
 * words matched exactly, by prefix or within a small edit distance. score_capabilities sums per
 * group the best posting weight × expansion weight × idf of each entry and adds a bonus for exact
 * words in its name. search_in then adds bonuses for name words any group reached and for a key or
 * name matching the whole query, re-sorts by score then key and emits the first `limit` hits with
 * snippets. The orders use key_rank only when it has one rank per entry.
 */
#include "vo/search/ask_search.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "vo/search/ask_words.hpp"
#include "vo/core/json.hpp"

namespace vo {

// --- orders ----------------------------------------------------------------

bool by_score_then_key(const SearchIndex& index, const ScoredEntry& a, const ScoredEntry& b) {
  return by_score_then_key(a.score, index.entries[a.entry].key, b.score, index.entries[b.entry].key);
}

namespace {

// by_score_then_key with the keys' places in byte order standing for the
// keys.
bool by_score_then_rank(float score_a, std::uint32_t rank_a, float score_b, std::uint32_t rank_b) {
  // A value unequal to itself is NaN; NaN scores sort after every number, and two NaNs fall back
  // to rank.
  const bool nan_a = score_a != score_a;
  const bool nan_b = score_b != score_b;
  if (nan_a || nan_b) {
    if (nan_a && nan_b) return rank_a < rank_b;
    // Only one is NaN here: `a` goes first exactly when `b` is the NaN.
    return nan_b;
  }
  // Higher scores come first; equal scores go by ascending rank, i.e. key byte order.
  if (score_a > score_b) return true;
  if (score_a == score_b) return rank_a < rank_b;
  return false;
}

}  // namespace

// Heavier expansions first; equal weights by the word's bytes, so the MAX_EXPANSIONS cut is
// deterministic.
bool by_weight_then_word(const TermExpansion& a, const TermExpansion& b) {
  if (a.weight > b.weight) return true;
  if (a.weight == b.weight) return bytes_less(a.word, b.word);
  return false;
}

void sort_by_score_then_key(const SearchIndex& index, std::vector<ScoredEntry>& items) {
  // Without a rank for every entry the keys themselves are compared; the stable sort keeps the
  // earlier order of entries with equal score and key.
  if (index.key_rank.size() != index.entries.size()) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const ScoredEntry& a, const ScoredEntry& b) { return by_score_then_key(index, a, b); });
    return;
  }
  const std::vector<std::uint32_t>& rank = index.key_rank;
  const auto before = [&](const ScoredEntry& a, const ScoredEntry& b) {
    return by_score_then_rank(a.score, rank[a.entry], b.score, rank[b.entry]);
  };
  // With distinct keys no two entries tie, and any sort gives the one order.
  if (index.keys_distinct)
    std::sort(items.begin(), items.end(), before);
  else
    std::stable_sort(items.begin(), items.end(), before);
}

// --- term expansion --------------------------------------------------------

namespace {

// Characters past this count are ignored by the edit distance; it also bounds the stack buffers
// and rows.
constexpr std::size_t kEditChars = 40;

// The first 40 characters of `s` into `out`; returns how many.
std::size_t chars40(std::string_view s, char32_t* out) {
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < s.size() && n < kEditChars) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // ASCII bytes are taken as one character each; other bytes go through utf8_next, which
    // advances `i` past the whole sequence.
    if (b < 0x80) {
      out[n++] = b;
      ++i;
    } else {
      out[n++] = utf8_next(s, i);
    }
  }
  return n;
}

// Levenshtein distance of a and b when it is at most k, else k + 1. Rows are
// abandoned as soon as their smallest entry exceeds k.
std::size_t bounded_distance(const char32_t* a, std::size_t la, const char32_t* b, std::size_t lb, std::size_t k) {
  // la and lb come from chars40, so they never exceed kEditChars and the rows fit.
  std::size_t prev[kEditChars + 1];
  std::size_t cur[kEditChars + 1];
  // Row zero: turning the empty prefix of `a` into j characters of `b` takes j insertions.
  for (std::size_t j = 0; j <= lb; ++j) prev[j] = j;
  for (std::size_t i = 1; i <= la; ++i) {
    cur[0] = i;
    std::size_t row_min = cur[0];
    for (std::size_t j = 0; j < lb; ++j) {
      std::size_t left = cur[j] + 1;
      std::size_t up = prev[j + 1] + 1;
      std::size_t diag = prev[j] + (a[i - 1] == b[j] ? 0 : 1);
      std::size_t v = std::min(std::min(left, up), diag);
      cur[j + 1] = v;
      row_min = std::min(row_min, v);
    }
    // A row's minimum never falls in later rows, so once it exceeds k the final distance does too
    // and the work can stop.
    if (row_min > k) return k + 1;
    std::copy(cur, cur + lb + 1, prev);
  }
  return prev[lb];
}

bool starts_with(std::string_view word, std::string_view term) {
  // Strictly longer only: an equal word is handled as an exact match instead.
  return word.size() > term.size() && word.compare(0, term.size(), term) == 0;
}

}  // namespace

TermGroup expand_term(const std::vector<std::string>& vocabulary, std::string_view term, bool unfinished) {
  TermGroup group;
  if (vocabulary.empty()) return group;
  const std::size_t n = char_count(term);
  const float prefix = unfinished ? PREFIX_WEIGHT_TYPING : PREFIX_WEIGHT;
  char32_t a[kEditChars];
  char32_t b[kEditChars];
  std::size_t la = 0;
  std::size_t k = 0;
  // Edit matching is only for terms of four or more characters, allowing one edit up to six
  // characters and two beyond; shorter terms never reach the distance code, so la = 0 is unused
  // there.
  if (n >= 4) {
    la = chars40(term, a);
    k = n <= 6 ? 1 : 2;
  }
  for (const std::string& word : vocabulary) {
    if (word == term) {
      group.push_back(TermExpansion{word, kExactWeight});
      continue;
    }
    // One-character terms match only exactly.
    if (n <= 1) continue;
    if (n <= 3) {
      // Three-character terms always match as prefixes; two-character ones only while still being
      // typed.
      if ((n == 3 || unfinished) && starts_with(word, term)) group.push_back(TermExpansion{word, prefix});
      continue;
    }
    if (starts_with(word, term)) {
      group.push_back(TermExpansion{word, prefix});
      continue;
    }
    // Cheap length test on bytes first: for ASCII texts bytes are characters.
    const std::size_t lb = chars40(word, b);
    // The distance is at least the length difference, so a gap above k rules the word out without
    // the table.
    const std::size_t diff = la > lb ? la - lb : lb - la;
    if (diff > k) continue;
    const std::size_t d = bounded_distance(a, la, b, lb, k);
    // One edit weighs more than two: "densty" (six characters, k = 1) reaches "density" at
    // distance 1 and gets EDIT_WEIGHT_NEAR.
    if (d <= k) group.push_back(TermExpansion{word, d < 2 ? EDIT_WEIGHT_NEAR : EDIT_WEIGHT_FAR});
  }
  if (group.size() >= 2) std::stable_sort(group.begin(), group.end(), by_weight_then_word);
  // After sorting, the cut keeps the heaviest expansions.
  if (group.size() > MAX_EXPANSIONS) group.resize(MAX_EXPANSIONS);
  return group;
}

// --- scoring ---------------------------------------------------------------

std::vector<ScoredEntry> score_capabilities(const SearchIndex& index, const std::vector<TermGroup>& groups) {
  std::vector<ScoredEntry> result;
  const std::size_t count = index.entries.size();
  // No entries or no groups gives no hits.
  if (count == 0 || groups.empty()) return result;

  // For each group, an entry's best candidate is (field weight x expansion
  // weight) x idf over the fields holding the word. Products of non-negative
  // factors are monotone under rounding, so the heaviest holding field (the
  // posting's weight) gives that best.
  std::vector<float> totals(count, 0.0f);
  std::vector<float> best(count, 0.0f);
  for (const TermGroup& group : groups) {
    // Reset per group, so each group adds only its best expansion to an entry, however many of its
    // words the entry holds.
    std::fill(best.begin(), best.end(), 0.0f);
    for (const TermExpansion& x : group) {
      const std::size_t id = index.word_id(x.word);
      if (id == SearchIndex::npos) continue;  // in no field of any entry
      const float idf = index.vocabulary_idf[id];
      for (const Posting& p : index.postings[id]) {
        const float candidate = (p.weight * x.weight) * idf;
        if (candidate > best[p.entry]) best[p.entry] = candidate;
      }
    }
    for (std::size_t e = 0; e < count; ++e) totals[e] = totals[e] + best[e];
  }
  for (std::size_t e = 0; e < count; ++e) {
    // Entries no group reached (total 0) are not hits.
    if (totals[e] > 0.0f) result.push_back(ScoredEntry{e, totals[e]});
  }
  // Ties after the bonus keep this order when two entries share a key;
  // otherwise there are none, and the order before the bonus is not needed.
  if (!index.keys_distinct || index.key_rank.size() != count) sort_by_score_then_key(index, result);

  // The exact words by vocabulary position (sorted), and those the
  // vocabulary lacks as they are.
  std::vector<std::size_t> exact_ids;
  std::vector<std::string_view> exact_other;
  for (const TermGroup& group : groups) {
    for (const TermExpansion& x : group) {
      // Only expansions of weight at least 1.0 count as exact here; a NaN weight fails the test
      // and is skipped.
      if (!(x.weight >= 1.0f)) continue;
      const std::size_t id = index.word_id(x.word);
      if (id != SearchIndex::npos) exact_ids.push_back(id);
      else exact_other.push_back(x.word);
    }
  }
  // (Marked by vocabulary position: every name word of every hit is looked
  // up in them.)
  std::vector<bool> exact(exact_ids.empty() ? 0 : index.vocabulary_idf.size());
  for (std::size_t id : exact_ids)
    if (id < exact.size()) exact[id] = true;
  if (!exact_ids.empty() || !exact_other.empty()) {
    for (ScoredEntry& s : result) {
      const NameWords& nw = index.name_words[s.entry];
      const float t = nw.total;
      // Entries with no positive name total get no bonus, which also keeps the division below
      // defined.
      if (!(t > 0.0f)) continue;
      // Cached word ids are used only when there is one per name word; otherwise each word is
      // looked up.
      const bool have_ids = nw.ids.size() == nw.words.size();
      float sum = 0.0f;
      for (std::size_t k = 0; k < nw.words.size(); ++k) {
        const std::string& w = nw.words[k];
        const std::size_t id = have_ids ? nw.ids[k] : index.word_id(w);
        if (id != SearchIndex::npos) {
          if (id < exact.size() && exact[id]) sum = sum + index.vocabulary_idf[id];
          continue;
        }
        // A name word outside the vocabulary counts only when it is one of the exact words, with
        // its idf from the map or 0.
        if (std::find(exact_other.begin(), exact_other.end(), w) == exact_other.end()) continue;
        auto it = index.idf.find(w);
        sum = sum + (it == index.idf.end() ? 0.0f : it->second);
      }
      // The bonus is the share of the name's idf total that exact words cover: idf 2 matched of a
      // total 4 adds 0.5 × EXACT_NAME_BONUS.
      s.score = s.score + (sum * EXACT_NAME_BONUS) / t;
    }
  }
  sort_by_score_then_key(index, result);
  return result;
}

// --- search ----------------------------------------------------------------

std::string score_text(float score) {
  const double wide = static_cast<double>(score);
  // Rounded in double to three decimals, so 1.23456f prints "1.235".
  const double rounded = std::round(wide * 1000.0) / 1000.0;
  if (!std::isfinite(rounded)) return "0.0";
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
  std::string text(buf, r.ptr);
  // Fixed format prints a whole value without a point ("2"), so ".0" is added to give "2.0".
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

namespace {

std::string snippet_of(const IndexEntry& e, const std::unordered_set<std::string_view>& matched) {
  const std::string* chosen = &e.fallback;
  if (!matched.empty()) {
    // The first sentence holding any matched word is chosen; its precomputed words are used when
    // present, otherwise its words are derived again. With no hit the fallback text is used.
    for (std::size_t k = 0; k < e.sentences.size(); ++k) {
      bool hit = false;
      if (k < e.sentence_words.size()) {
        for (const std::string& w : e.sentence_words[k]) {
          if (matched.count(w)) {
            hit = true;
            break;
          }
        }
      } else {
        for (const std::string& w : index_words(e.sentences[k])) {
          if (matched.count(w)) {
            hit = true;
            break;
          }
        }
      }
      if (hit) {
        chosen = &e.sentences[k];
        break;
      }
    }
  }
  std::string cut = take_chars(*chosen, SNIPPET_CHARS);
  // The ellipsis marks only a snippet that was actually shortened.
  if (cut.size() < chosen->size()) cut += "\u2026";
  return cut;
}

}  // namespace

std::string search_in(const SearchIndex& index, std::string_view query, std::size_t limit) {
  const std::string q = take_chars(query, MAX_QUERY_CHARS);
  // A query not ending in white space is taken as still being typed, which loosens matching of its
  // last word.
  const bool unfinished = !ends_in_white_space(q);

  std::vector<std::string> words;
  for (const Token& t : tokenize(q)) {
    if (t.kind != TokenKind::Word) continue;
    std::string w;
    for (char ch : t.text) {
      // Apostrophes are removed from words, so "don't" is searched as "dont".
      if (ch != '\'') w.push_back(ch);
    }
    words.push_back(std::move(w));
    // The cap counts stop words too, even though they are skipped below.
    if (words.size() == MAX_QUERY_TERMS) break;
  }

  std::vector<TermGroup> groups;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool typing = unfinished && i + 1 == words.size();
    // Stop words are skipped, except the last word while typing, since it may be the start of a
    // longer word.
    if (is_stop_word(w) && !typing) continue;
    groups.push_back(expand_term(index.vocabulary, normalize_word(w), typing));
    // A hyphenated word also adds each part of two or more bytes as its own, finished group:
    // "heat-transfer" gives groups for the whole, "heat" and "transfer".
    if (w.find('-') != std::string::npos) {
      std::size_t start = 0;
      // `<=` lets the part after the last dash be taken; dash = size then sets start past the end
      // and ends the loop.
      while (start <= w.size()) {
        std::size_t dash = w.find('-', start);
        if (dash == std::string::npos) dash = w.size();
        std::string_view part(w.data() + start, dash - start);
        if (part.size() >= 2) groups.push_back(expand_term(index.vocabulary, normalize_word(part), false));
        start = dash + 1;
      }
    }
  }

  const std::string ql = lower_text(trim_unicode_space(q));
  std::string ql_key = ql;
  // The whole query is compared with keys by turning spaces into underscores: "Heat Transfer"
  // matches key "heat_transfer".
  std::replace(ql_key.begin(), ql_key.end(), ' ', '_');
  const std::size_t ql_chars = char_count(ql);

  std::vector<ScoredEntry> hits = score_capabilities(index, groups);

  // The best weight with which any group reached each word.
  std::unordered_map<std::string_view, float> best_weight;
  std::unordered_set<std::string_view> matched;
  for (const TermGroup& g : groups) {
    for (const TermExpansion& x : g) {
      matched.insert(x.word);
      auto [it, fresh] = best_weight.emplace(x.word, x.weight);
      if (!fresh && x.weight > it->second) it->second = x.weight;
    }
  }

  for (ScoredEntry& h : hits) {
    const NameWords& nw = index.name_words[h.entry];
    if (!nw.words.empty()) {
      float sum = 0.0f;
      for (const std::string& w : nw.words) {
        auto it = best_weight.find(w);
        sum = sum + (it == best_weight.end() ? 0.0f : it->second);
      }
      // Adds NAME_WORD_BONUS times the average best weight over the name's words, counting 0 for
      // words no group reached.
      h.score = h.score + (sum * NAME_WORD_BONUS) / static_cast<float>(nw.words.size());
    }
    const IndexEntry& e = index.entries[h.entry];
    // The two bonuses exclude each other; the name test needs a query of at least three
    // characters.
    if (!ql.empty() && lower_text(e.key) == ql_key) {
      h.score = h.score + KEY_MATCH_BONUS;
    } else if (ql_chars >= 3 && lower_text(e.name).find(ql) != std::string::npos) {
      h.score = h.score + NAME_CONTAINS_BONUS;
    }
  }
  // Bonuses change scores, so the hits are sorted again.
  sort_by_score_then_key(index, hits);

  Json out = Json::array();
  const std::size_t n = std::min(limit, hits.size());
  for (std::size_t k = 0; k < n; ++k) {
    const IndexEntry& e = index.entries[hits[k].entry];
    Json hit = Json::object();
    hit.push("key", Json(e.key));
    hit.push("name", Json(e.name));
    hit.push("kind", Json(e.kind));
    hit.push("topic", Json(e.topic));
    // Written as number text, so the JSON shows the rounded decimal form.
    hit.push("score", Json::number_text(score_text(hits[k].score)));
    hit.push("snippet", Json(snippet_of(e, matched)));
    out.push(std::move(hit));
  }
  return out.dump();
}

std::string search(const Pack& pack, std::string_view query, std::size_t limit) {
  try {
    // The shared pointer keeps the index alive for the whole search.
    std::shared_ptr<const SearchIndex> index = search_index(pack);
    return search_in(*index, query, limit);
  } catch (...) {
    // Out of memory is the only failure possible here; the search reports
    // no hits rather than letting it escape.
    return "[]";
  }
}

}  // namespace vo
