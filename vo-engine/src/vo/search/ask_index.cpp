#include "vo/search/ask_index.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>

#include "vo/core/helper_threads.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/engine/engine_text.hpp"

namespace vo {

bool WeightedField::contains(std::string_view word) const {
  auto it = std::lower_bound(words.begin(), words.end(), word,
                             [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
  return it != words.end() && *it == word;
}

const CapabilityNames* SearchIndex::names_of(std::string_view key) const {
  // An index put together by hand may have names but no table: they are
  // walked.
  if (!names_by_key.empty() || names.empty()) {
    const auto it = names_by_key.find(key);
    return it == names_by_key.end() ? nullptr : &names[it->second];
  }
  for (const CapabilityNames& c : names)
    if (c.key == key) return &c;
  return nullptr;
}

std::size_t SearchIndex::word_id(std::string_view word) const {
  auto it = std::lower_bound(vocabulary.begin(), vocabulary.end(), word,
                             [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
  if (it == vocabulary.end() || *it != word) return npos;
  return static_cast<std::size_t>(it - vocabulary.begin());
}

namespace {

// Collects the words of one list, then hands them over sorted, without
// repeats, in a vector of exactly that size: the index keeps no spare
// capacity, and the collecting buffer is reused from list to list.
class WordList {
 public:
  std::vector<std::string>& words() { return scratch_; }

  void add_index_words(std::string_view text) { append_index_words(text, scratch_); }

  std::vector<std::string> take_sorted() {
    // Byte order, as std::string compares; most words differ in their
    // first byte.
    std::sort(scratch_.begin(), scratch_.end(), [](const std::string& a, const std::string& b) {
      if (!a.empty() && !b.empty() && a[0] != b[0]) {
        return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
      }
      return a < b;
    });
    const auto end = std::unique(scratch_.begin(), scratch_.end());
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(end - scratch_.begin()));
    out.insert(out.end(), std::make_move_iterator(scratch_.begin()), std::make_move_iterator(end));
    scratch_.clear();
    return out;
  }

 private:
  std::vector<std::string> scratch_;
};

// A field holding the union of the index words of `texts`.
template <class Texts>
void add_words_field(IndexEntry& e, WordList& list, const Texts& texts, float weight) {
  for (const auto& t : texts) list.add_index_words(t);
  e.fields.push_back(WeightedField{list.take_sorted(), weight});
}

// A field holding the index words of one text.
void add_text_field(IndexEntry& e, WordList& list, std::string_view text, float weight) {
  list.add_index_words(text);
  e.fields.push_back(WeightedField{list.take_sorted(), weight});
}

// Index words of each snippet sentence, sorted without repeats.
void add_sentence_words(IndexEntry& e, WordList& list) {
  e.sentence_words.reserve(e.sentences.size());
  for (const std::string& s : e.sentences) {
    list.add_index_words(s);
    e.sentence_words.push_back(list.take_sorted());
  }
}

// A field holding the words of sentences [from, to): the same words that
// add_field would take from those texts.
void add_field_from_sentences(IndexEntry& e, WordList& list, std::size_t from, std::size_t to, float weight) {
  for (std::size_t k = from; k < to; ++k) {
    list.words().insert(list.words().end(), e.sentence_words[k].begin(), e.sentence_words[k].end());
  }
  e.fields.push_back(WeightedField{list.take_sorted(), weight});
}

IndexEntry relation_entry(const Relation& r, WordList& list) {
  IndexEntry e;
  e.key = r.key;
  e.name = r.name;
  e.topic = r.family.empty() ? std::string("formulas") : underscores_to_blanks(r.family);
  e.kind = "formula";
  e.fields.reserve(6);
  add_text_field(e, list, r.name, 4.0f);
  add_text_field(e, list, underscores_to_blanks(r.key), 3.5f);
  add_text_field(e, list, underscores_to_blanks(r.family), 2.0f);
  for (const Symbol& s : r.symbols) list.add_index_words(s.desc + " " + underscores_to_blanks(s.kind));
  e.fields.push_back(WeightedField{list.take_sorted(), 1.5f});
  e.sentences.reserve(r.examples.size() + 1);
  e.sentences.insert(e.sentences.end(), r.examples.begin(), r.examples.end());
  e.sentences.push_back(r.equation);
  e.fallback = r.equation;
  add_sentence_words(e, list);
  // The examples field is the union of the examples' words.
  add_field_from_sentences(e, list, 0, r.examples.size(), 1.0f);
  add_words_field(e, list, r.assumptions, 0.7f);
  return e;
}

IndexEntry procedure_entry(const Procedure& p, WordList& list) {
  IndexEntry e;
  e.key = p.key;
  e.name = p.name;
  e.topic = p.topic.empty() ? std::string("other") : underscores_to_blanks(p.topic);
  e.kind = "procedure";
  e.fields.reserve(7);
  add_text_field(e, list, p.name, 4.0f);
  add_text_field(e, list, underscores_to_blanks(p.key), 3.5f);
  add_words_field(e, list, p.keywords, 3.0f);
  add_text_field(e, list, underscores_to_blanks(p.topic), 2.0f);
  for (const ProcedureInput& in : p.inputs) list.add_index_words(in.meaning);
  for (const ProcedureOutput& out : p.outputs) list.add_index_words(out.meaning);
  e.fields.push_back(WeightedField{list.take_sorted(), 1.5f});
  e.sentences.reserve(p.templates.size() + p.questions.size() + 1);
  e.sentences.insert(e.sentences.end(), p.templates.begin(), p.templates.end());
  e.sentences.insert(e.sentences.end(), p.questions.begin(), p.questions.end());
  e.sentences.push_back(p.method);
  e.fallback = p.method;
  add_sentence_words(e, list);
  // Templates and questions, then the method: the words of the sentences.
  const std::size_t examples = p.templates.size() + p.questions.size();
  add_field_from_sentences(e, list, 0, examples, 1.0f);
  add_field_from_sentences(e, list, examples, examples + 1, 0.7f);
  return e;
}

}  // namespace

void add_field(std::vector<WeightedField>& fields, const std::vector<std::string>& texts, float weight) {
  WordList list;
  for (const std::string& t : texts) list.add_index_words(t);
  fields.push_back(WeightedField{list.take_sorted(), weight});
}

InputSignature input_signature(const std::vector<ProcedureInput>& inputs, bool required_only) {
  InputSignature sig;
  for (const ProcedureInput& in : inputs) {
    if (required_only && !in.required) continue;
    sig.emplace_back(in.type.empty() ? std::string("number") : in.type, in.kind);
  }
  std::stable_sort(sig.begin(), sig.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second < b.second;
  });
  return sig;
}

namespace {

// The heaviest weight among an entry's fields for each word they hold: the
// per-entry postings, collected in `held` and reset after each entry.
struct EntryBest {
  std::vector<float> best;
  std::vector<std::uint8_t> seen;
  std::vector<std::uint32_t> held;

  explicit EntryBest(std::size_t words) : best(words, 0.0f), seen(words, 0) {}
  void add(std::uint32_t id, float weight) {
    if (!seen[id]) {
      seen[id] = 1;
      best[id] = weight;
      held.push_back(id);
    } else if (weight > best[id]) {
      best[id] = weight;
    }
  }
  // Counts the entry's words in `count`, then resets.
  void count(std::vector<std::uint32_t>& count) {
    for (std::uint32_t id : held) {
      ++count[id];
      seen[id] = 0;
    }
    held.clear();
  }
  void flush(std::vector<std::vector<Posting>>& postings, std::uint32_t entry) {
    for (std::uint32_t id : held) {
      postings[id].push_back(Posting{entry, best[id]});
      seen[id] = 0;
    }
    held.clear();
  }
};

// The vocabulary and postings of the entries: every distinct field word,
// sorted by bytes, and per word one posting for each entry holding it, in
// entry order. One hashing pass numbers the words as they come; sorting the
// distinct words then gives their positions.
void vocabulary_and_postings(SearchIndex& ix) {
  std::size_t total = 0;
  for (const IndexEntry& e : ix.entries) {
    for (const WeightedField& f : e.fields) total += f.words.size();
  }
  std::size_t slots = 16;
  while (slots < 2 * total) slots *= 2;
  constexpr std::uint32_t kEmpty = static_cast<std::uint32_t>(-1);
  std::vector<std::uint32_t> table(slots, kEmpty);  // slot -> number in `distinct`
  std::vector<std::string_view> distinct;
  std::vector<std::uint32_t> numbers;  // every field word's number, in order
  numbers.reserve(total);
  const std::hash<std::string_view> hash;
  for (const IndexEntry& e : ix.entries) {
    for (const WeightedField& f : e.fields) {
      for (const std::string& w : f.words) {
        std::size_t at = hash(w) & (slots - 1);
        while (table[at] != kEmpty && distinct[table[at]] != w) at = (at + 1) & (slots - 1);
        if (table[at] == kEmpty) {
          table[at] = static_cast<std::uint32_t>(distinct.size());
          distinct.push_back(w);
        }
        numbers.push_back(table[at]);
      }
    }
  }
  std::vector<std::uint32_t> order(distinct.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; });
  std::vector<std::uint32_t> position(distinct.size());
  ix.vocabulary.clear();
  ix.vocabulary.reserve(order.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) {
    position[order[k]] = k;
    ix.vocabulary.emplace_back(distinct[order[k]]);
  }
  // Twice over the entries: count each word's postings, then fill lists of
  // exactly that size.
  EntryBest best(ix.vocabulary.size());
  std::vector<std::uint32_t> count(ix.vocabulary.size(), 0);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      ix.postings.resize(ix.vocabulary.size());
      for (std::size_t v = 0; v < count.size(); ++v) ix.postings[v].reserve(count[v]);
    }
    std::size_t next = 0;
    for (std::size_t k = 0; k < ix.entries.size(); ++k) {
      for (const WeightedField& f : ix.entries[k].fields) {
        for (std::size_t w = 0; w < f.words.size(); ++w) best.add(position[numbers[next++]], f.weight);
      }
      if (pass == 0) {
        best.count(count);
      } else {
        best.flush(ix.postings, static_cast<std::uint32_t>(k));
      }
    }
  }
}

// The key places of the entries and the vocabulary positions of their
// name words.
void ranking_tables(SearchIndex& ix) {
  std::vector<std::uint32_t> order(ix.entries.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return ix.entries[a].key < ix.entries[b].key; });
  ix.key_rank.assign(ix.entries.size(), 0);
  ix.keys_distinct = true;
  for (std::size_t k = 1; k < order.size(); ++k) {
    const bool same = ix.entries[order[k]].key == ix.entries[order[k - 1]].key;
    ix.key_rank[order[k]] = ix.key_rank[order[k - 1]] + (same ? 0 : 1);
    if (same) ix.keys_distinct = false;
  }
  for (NameWords& nw : ix.name_words) {
    nw.ids.clear();
    nw.ids.reserve(nw.words.size());
    for (const std::string& w : nw.words) nw.ids.push_back(ix.word_id(w));
  }
}

}  // namespace

void index_postings(SearchIndex& ix) {
  ix.vocabulary_idf.assign(ix.vocabulary.size(), 0.0f);
  for (std::size_t v = 0; v < ix.vocabulary.size(); ++v) {
    auto it = ix.idf.find(ix.vocabulary[v]);
    if (it != ix.idf.end()) ix.vocabulary_idf[v] = it->second;
  }
  ix.postings.assign(ix.vocabulary.size(), {});
  EntryBest best(ix.vocabulary.size());
  for (std::size_t k = 0; k < ix.entries.size(); ++k) {
    for (const WeightedField& f : ix.entries[k].fields) {
      for (const std::string& w : f.words) {
        const std::size_t id = ix.word_id(w);
        if (id != SearchIndex::npos) best.add(static_cast<std::uint32_t>(id), f.weight);
      }
    }
    best.flush(ix.postings, static_cast<std::uint32_t>(k));
  }
  ranking_tables(ix);
}

namespace {

// Documented questions that make one helper thread worth starting.
// Measured with bench_helper_threads: the index of the model's relations
// (172 documented questions) builds about twice as fast with helpers, while packs of a few
// dozen questions gain nothing on an idle machine and lose milliseconds on a
// loaded one, where a helper waits for a CPU.
constexpr std::size_t kQuestionsPerHelper = 64;

}  // namespace

SearchIndex build_search_index(const Pack& pack, HelperThreads threads) {
  // The phrase tables and the documented questions are tasks shared with up
  // to three helpers, as many as the pack's size and the usable CPUs
  // warrant, while this thread indexes the entries and then takes what is
  // left. Each task reads only the pack and writes its own slot, and the
  // slots join in a fixed order, so the index is the same as one built on
  // one thread.
  std::vector<JsonView> forms;
  for (const JsonView form : pack.forms.root().items()) forms.push_back(form);
  std::vector<std::optional<IndexedQuestion>> prepared(forms.size());
  PhraseTables phrase_tables;
  // A task that fails (only memory can) has its failure raised here, the
  // first in task order.
  std::vector<std::exception_ptr> failed(forms.size() + 1);
  SharedTasks tasks(forms.size() + 1, [&](std::size_t k) {
    try {
      if (k == 0)
        phrase_tables = prepare_phrases(pack);
      else
        // One question's tree at a time: each is freed before the next is made.
        prepared[k - 1] = index_documented_question(pack, forms[k - 1].to_json());
    } catch (...) {
      failed[k] = std::current_exception();
    }
  });
  tasks.start_helpers(helper_count(threads, forms.size(), kQuestionsPerHelper, 3));

  SearchIndex ix;
  ix.entries.reserve(pack.relations.size() + pack.procedures.size());
  WordList list;
  for (const Relation& r : pack.relations) ix.entries.push_back(relation_entry(r, list));
  for (const Procedure& p : pack.procedures) ix.entries.push_back(procedure_entry(p, list));
  vocabulary_and_postings(ix);

  // Document frequencies: a word counts once per entry, so a word's
  // frequency is the number of its postings.
  const std::uint32_t n_entries = ix.entries.empty() ? 1u : static_cast<std::uint32_t>(ix.entries.size());
  const float n = static_cast<float>(n_entries);
  ix.vocabulary_idf.assign(ix.vocabulary.size(), 0.0f);
  ix.idf.reserve(ix.vocabulary.size());
  for (std::size_t v = 0; v < ix.vocabulary.size(); ++v) {
    const auto count = static_cast<std::uint32_t>(ix.postings[v].size());
    const float ratio = n / static_cast<float>(count) + 1.0f;
    const float idf = std::log(ratio);
    ix.idf.emplace(ix.vocabulary[v], idf);
    ix.vocabulary_idf[v] = idf;
  }

  for (const Relation& r : pack.relations) {
    for (const Symbol& s : r.symbols) ix.symbol_names.insert(lower_text(s.name));
  }
  for (const Procedure& p : pack.procedures) {
    for (const ProcedureInput& in : p.inputs) ix.symbol_names.insert(lower_text(in.symbol));
  }

  ix.name_words.reserve(ix.entries.size());
  for (const IndexEntry& e : ix.entries) {
    NameWords nw;
    list.add_index_words(e.name);
    nw.words = list.take_sorted();
    float total = 0.0f;
    for (const std::string& w : nw.words) {
      auto it = ix.idf.find(w);
      if (it != ix.idf.end()) total = total + it->second;
    }
    nw.total = total;
    ix.name_words.push_back(std::move(nw));
  }
  ranking_tables(ix);

  for (const Procedure& p : pack.procedures) {
    ix.signatures[input_signature(p.inputs, true)].push_back(p.key);
    InputSignature all = input_signature(p.inputs, false);
    all.emplace_back("*", "all");
    ix.signatures[all].push_back(p.key);
  }

  tasks.finish();
  for (const std::exception_ptr& f : failed)
    if (f) std::rethrow_exception(f);
  std::size_t count = 0;
  for (const auto& q : prepared) count += q.has_value();
  // The prepared questions in pack order, leaving out those declined.
  ix.questions.reserve(count);
  for (auto& q : prepared)
    if (q) ix.questions.push_back(std::move(*q));
  ix.phrases = std::move(phrase_tables);
  ix.names = capability_names(pack, ix.phrases);
  ix.other_names = OtherQuantityNames(pack, ix.phrases);
  ix.names_by_key.reserve(ix.names.size());
  for (std::uint32_t k = 0; k < ix.names.size(); ++k) ix.names_by_key.emplace(ix.names[k].key, k);
  ix.quantity_words = ix.phrases.naming_words;
  for (const CapabilityNames& c : ix.names) {
    for (const SlotNames& slot : c.slots) ix.quantity_words.insert(slot.words.begin(), slot.words.end());
    ix.model_words.insert(c.situation.begin(), c.situation.end());
  }
  ix.model_words.insert(ix.quantity_words.begin(), ix.quantity_words.end());
  for (std::uint32_t i = 0; i < pack.relations.size(); ++i) {
    const Relation& r = pack.relations[i];
    ix.situation_sets.relation_required.emplace_back(r.requires_tags.begin(), r.requires_tags.end());
    ix.situation_sets.required.insert(r.requires_tags.begin(), r.requires_tags.end());
    for (const Symbol& sym : r.symbols) {
      for (std::vector<std::uint32_t>* list :
           {&ix.relations_of_kind[sym.kind], &ix.relations_of_kind_role[{sym.kind, sym.role}]})
        if (list->empty() || list->back() != i) list->push_back(i);
    }
  }
  // Flow inside a duct, by the capability's name or assumptions.
  const auto inside_duct = [](std::string_view name, const std::vector<std::string>& assumptions) {
    // The name's runs of letters, in lower case (the names are ASCII).
    std::string word;
    for (std::size_t i = 0; i <= name.size(); ++i) {
      const char c = i < name.size() ? name[i] : ' ';
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        word.push_back(static_cast<char>(c | 0x20));
        continue;
      }
      if (in_word_class(CONDUIT_WORDS, word)) return true;
      word.clear();
    }
    return std::any_of(assumptions.begin(), assumptions.end(),
                       [](const std::string& a) { return a.find(DEVELOPED_FLOW_WORDS) != std::string::npos; });
  };
  for (const Relation& r : pack.relations) ix.situation_sets.inside_duct.push_back(inside_duct(r.name, r.assumptions));
  for (const Procedure& p : pack.procedures) ix.situation_sets.inside_duct.push_back(inside_duct(p.name, p.assumptions));
  ix.situation_sets.all = ix.situation_sets.required;
  for (std::size_t i = pack.relations.size(); i < ix.names.size(); ++i)
    ix.situation_sets.all.insert(ix.names[i].name_tags.begin(), ix.names[i].name_tags.end());
  return ix;
}

const std::vector<std::uint32_t>& SearchIndex::relations_with_symbol(const std::string& kind,
                                                                    const std::string& role) const {
  static const std::vector<std::uint32_t> none;
  if (role == "plain"sv) {
    const auto at = relations_of_kind.find(kind);
    return at == relations_of_kind.end() ? none : at->second;
  }
  const auto at = relations_of_kind_role.find(std::pair{kind, role});
  return at == relations_of_kind_role.end() ? none : at->second;
}

// --- fingerprint -----------------------------------------------------------

namespace {

inline std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;
  void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
};

std::uint64_t load_le(const std::uint8_t* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t k = 0; k < n; ++k) v |= static_cast<std::uint64_t>(p[k]) << (8 * k);
  return v;
}

// A whole little-endian word: one load where the machine is little-endian.
std::uint64_t load_le8(const std::uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  } else {
    return load_le(p, 8);
  }
}

void put_u64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

void put_text(std::vector<std::uint8_t>& out, std::string_view s) {
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0xFF);
}

}  // namespace

std::uint64_t siphash(std::uint64_t k0, std::uint64_t k1, const std::uint8_t* data, std::size_t size,
                      int c_rounds, int d_rounds) {
  SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
             k1 ^ 0x7465646279746573ULL};
  const std::size_t full = size - size % 8;
  for (std::size_t i = 0; i < full; i += 8) {
    std::uint64_t m = load_le8(data + i);
    s.v3 ^= m;
    for (int r = 0; r < c_rounds; ++r) s.round();
    s.v0 ^= m;
  }
  std::uint64_t b = static_cast<std::uint64_t>(size) << 56;
  b |= load_le(data + full, size - full);
  s.v3 ^= b;
  for (int r = 0; r < c_rounds; ++r) s.round();
  s.v0 ^= b;
  s.v2 ^= 0xFF;
  for (int r = 0; r < d_rounds; ++r) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::uint64_t pack_fingerprint(const Pack& pack) {
  // Every ask looks its index up by this key: the bytes are counted first so
  // that they are gathered without growing the buffer.
  std::size_t size = pack.model.size() + pack.version.size() + 2 + 8;
  for (const Relation& r : pack.relations) size += r.key.size() + 1;
  for (const Procedure& p : pack.procedures) size += p.key.size() + p.name.size() + 2 + 16;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  put_text(bytes, pack.model);
  put_text(bytes, pack.version);
  put_u64(bytes, pack.forms.root().size());
  for (const Relation& r : pack.relations) put_text(bytes, r.key);
  for (const Procedure& p : pack.procedures) {
    put_text(bytes, p.key);
    put_text(bytes, p.name);
    put_u64(bytes, p.templates.size());
    put_u64(bytes, p.inputs.size());
  }
  return siphash13(0, 0, bytes.data(), bytes.size());
}

// --- cache -----------------------------------------------------------------

namespace {

struct CacheRecord {
  const Pack* pack;
  std::uint64_t fingerprint;
  std::shared_ptr<const SearchIndex> index;
};

// The process-wide cache: oldest record first. `unusable` is set when an
// operation failed while the lock was held; the list is then never read or
// written again and every call builds its own index.
struct IndexCache {
  std::mutex lock;
  std::deque<CacheRecord> records;
  bool unusable = false;
};

// Created on first use and never destroyed: detached worker threads may
// still look an index up while the process exits.
IndexCache& index_cache() {
  static IndexCache* cache = new IndexCache;
  return *cache;
}

// Where the pack's lists and texts are and how long they are (see
// PackCacheKey).
std::array<std::uintptr_t, 9> pack_shape(const Pack& pack) {
  auto at = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  return {at(pack.relations.data()), pack.relations.size(), at(pack.procedures.data()), pack.procedures.size(),
          at(pack.model.data()),     pack.model.size(),     at(pack.version.data()),    pack.version.size(),
          pack.forms.root().size()};
}

}  // namespace

std::shared_ptr<const SearchIndex> search_index(const Pack& pack) {
  IndexCache& cache = index_cache();
  const std::array<std::uintptr_t, 9> shape = pack_shape(pack);
  std::optional<std::uint64_t> kept;
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    if (pack.cache_key.known && pack.cache_key.shape == shape) kept = pack.cache_key.fingerprint;
  }
  // Hashed without the lock, once per pack object.
  const std::uint64_t fp = kept ? *kept : pack_fingerprint(pack);
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!kept) {
      pack.cache_key.known = true;
      pack.cache_key.fingerprint = fp;
      pack.cache_key.shape = shape;
    }
    if (!cache.unusable) {
      for (const CacheRecord& r : cache.records) {
        if (r.pack == &pack && r.fingerprint == fp) return r.index;
      }
    }
  }
  // Built without the lock: a slow build blocks no other lookup.
  auto index = std::make_shared<const SearchIndex>(build_search_index(pack));
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!cache.unusable) {
      try {
        if (cache.records.size() >= kIndexCacheCapacity) cache.records.pop_front();
        cache.records.push_back(CacheRecord{&pack, fp, index});
      } catch (...) {
        cache.unusable = true;
      }
    }
  }
  return index;
}

}  // namespace vo
