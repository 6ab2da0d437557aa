// The search index of one pack: weighted index words of every capability,
// inverse document frequencies, the sorted vocabulary, display-name words,
// the documented questions prepared for matching, symbol names and procedure
// input signatures, and the pack's phrases prepared for question reading. Built once per pack and cached process-wide; never
// changed after it is built, so any thread may read it without a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vo/search/ask_docq.hpp"
#include "vo/engine/pack.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"

namespace vo {

// The index words of one or more texts of a capability, with their weight.
// `words` is sorted ascending by bytes without repeats.
struct WeightedField {
  std::vector<std::string> words;
  float weight = 0.0f;

  bool contains(std::string_view word) const;
};

struct IndexEntry {
  std::string key;
  std::string name;
  std::string topic;
  std::vector<WeightedField> fields;
  std::vector<std::string> sentences;  // snippet candidates, in order
  // Index words of each sentence (sorted, no repeats), same positions.
  std::vector<std::vector<std::string>> sentence_words;
  std::string fallback;                // snippet when no sentence fits
  std::string_view kind;               // "formula" or "procedure"
};

// Index words of an entry's display name (sorted, no repeats) and the sum of
// their idf values.
struct NameWords {
  std::vector<std::string> words;
  float total = 0.0f;
  // Derived: the vocabulary position of each word, npos when it has none.
  std::vector<std::size_t> ids;
};

// (input type, input kind) pairs, sorted by type then kind.
using InputSignature = std::vector<std::pair<std::string, std::string>>;

// Where a vocabulary word occurs: entry position and the heaviest weight of
// the entry's fields that hold the word.
struct Posting {
  std::uint32_t entry;
  float weight;
};

struct SearchIndex {
  std::vector<IndexEntry> entries;  // relations in pack order, then procedures
  std::vector<std::string> vocabulary;  // sorted ascending by bytes
  std::vector<IndexedQuestion> questions;
  std::vector<NameWords> name_words;  // same positions as entries
  std::unordered_map<std::string, float> idf;
  std::unordered_set<std::string> symbol_names;
  std::map<InputSignature, std::vector<std::string>> signatures;
  PhraseTables phrases;  // what question reading needs from the pack's phrases
  // What names each capability's slots and situation, same positions as
  // entries.
  std::vector<CapabilityNames> names;
  // The names of the model's quantities, by dimension, that tell a value
  // named by other words from a slot.
  OtherQuantityNames other_names;
  // Normalised words that name a quantity or a situation in the model's
  // own words: the words of its phrase labels and context phrases and of
  // every capability's slots.
  std::unordered_set<std::string> quantity_words;
  // Those and the words of every capability's own texts.
  std::unordered_set<std::string> model_words;
  // The situation tags the relations require and the procedures' names
  // name, read once for the question reader's situation check.
  struct SituationSets {
    std::vector<std::set<std::string>> relation_required;  // per relation, pack order
    std::set<std::string> required;                         // of every relation
    std::set<std::string> all;                              // those and the procedures' name tags
    // Per capability, relations first, each list in pack order: whether it
    // is for flow inside a duct, by a conduit its name holds ("in a pipe",
    // "pipe flow": CONDUIT_WORDS) or by assumptions that say its flow is
    // fully developed (DEVELOPED_FLOW_WORDS).
    std::vector<char> inside_duct;
  } situation_sets;
  // Per symbol kind, the relations (positions in pack order, ascending)
  // with a symbol of that kind; per kind and role, those with a symbol of
  // both: the relations that have a symbol fitting an asked quantity.
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> relations_of_kind;
  std::map<std::pair<std::string, std::string>, std::vector<std::uint32_t>> relations_of_kind_role;

  // Derived for fast scoring: per vocabulary position, its idf and postings.
  std::vector<float> vocabulary_idf;
  std::vector<std::vector<Posting>> postings;
  // Derived for ranking: per entry, the place of its key in ascending byte
  // order (equal keys share a place), so that ties on score are broken
  // without comparing the keys.
  std::vector<std::uint32_t> key_rank;
  // Whether no two entries share a key: then score and key place order the
  // entries fully, whatever order they come in.
  bool keys_distinct = false;
  // Derived for names_of: the position in `names` of each key's first
  // capability.
  std::unordered_map<std::string, std::uint32_t, TextHash, TextEq> names_by_key;

  // The names of the capability with that key, or nullptr.
  const CapabilityNames* names_of(std::string_view key) const;

  // The relations (positions in pack order, ascending) with a symbol of
  // `kind` whose role is `role`, of any role when `role` is "plain".
  const std::vector<std::uint32_t>& relations_with_symbol(const std::string& kind, const std::string& role) const;

  // Position of `word` in the vocabulary, or npos.
  std::size_t word_id(std::string_view word) const;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

// The signature of a procedure's inputs: all of them, or only the required
// ones. An empty type reads "number".
InputSignature input_signature(const std::vector<ProcedureInput>& inputs, bool required_only);

// Appends a field holding the union of the index words of `texts`.
void add_field(std::vector<WeightedField>& fields, const std::vector<std::string>& texts, float weight);

// Derives `vocabulary_idf`, `postings`, `key_rank` and the name words' ids
// from the entries, vocabulary, idf and name words (for indexes put together
// by hand).
void index_postings(SearchIndex& index);

// Builds the index of `pack` (no caching). Up to three more threads share
// the work when the pack is large enough and this process may run on more
// than one CPU (`threads`); the index is the same as one built on one
// thread.
SearchIndex build_search_index(const Pack& pack, HelperThreads threads = HelperThreads::BySize);

// The shared index of `pack`, from the process-wide cache or built on first
// use. Never fails. The pack's fingerprint is hashed once per pack object
// and kept with it (Pack::cache_key) while its lists keep their place and
// length; packs are only read after loading.
std::shared_ptr<const SearchIndex> search_index(const Pack& pack);

// SipHash with `c` compression and `d` finalisation rounds over `data`.
std::uint64_t siphash(std::uint64_t k0, std::uint64_t k1, const std::uint8_t* data, std::size_t size,
                      int c_rounds, int d_rounds);
inline std::uint64_t siphash13(std::uint64_t k0, std::uint64_t k1, const std::uint8_t* data, std::size_t size) {
  return siphash(k0, k1, data, size, 1, 3);
}

// The cache key of a pack: SipHash-1-3 (zero key) over its model id, version,
// documented-question count, relation keys and procedure keys, names and
// counts.
std::uint64_t pack_fingerprint(const Pack& pack);

// How many indexes the cache holds at most.
inline constexpr std::size_t kIndexCacheCapacity = 64;

}  // namespace vo
