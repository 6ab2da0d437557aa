#include "vo/search/ask_slots.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <tuple>

#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/search/ask_basis.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The normalised pieces of a name cut at "_" ("centroid_depth", "Th_in").
void add_name_pieces(WordSet& set, std::string_view name) {
  for (const std::string& w : text_words(lower_text(name))) set.insert(normalize_word(w));
}

// The head noun of a name, normalised: its last word before a bracket or a
// word that opens what follows it; empty when it has none.
std::string head_of(std::string_view text) {
  static constexpr std::string_view kOpeners[] = {"of", "by", "at", "per", "in", "on", "from", "for", "to", "with"};
  // Words split at blanks only, so that "air-to-fuel" stays one word.
  const std::string lowered = lower_text(text.substr(0, text.find('(')));
  std::string_view head;
  for (std::size_t from = 0; from < lowered.size();) {
    std::size_t to = lowered.find(' ', from);
    if (to == std::string::npos) to = lowered.size();
    const std::string_view w = std::string_view(lowered).substr(from, to - from);
    from = to + 1;
    if (w.empty()) continue;
    if (std::find(std::begin(kOpeners), std::end(kOpeners), w) != std::end(kOpeners)) break;
    head = w;
  }
  const PhraseWords words = text_words(head);
  return words.empty() ? std::string() : normalize_word(words.back());
}

void add_head(SlotNames& slot, std::string_view text) {
  if (std::string head = head_of(text); !head.empty()) slot.heads.insert(std::move(head));
}

// The pack's phrase labels as the slots read them, prepared once: for each
// kind and role, its labels' positions in label order and their head
// nouns (found on the first slot of that kind and role).
class SlotLabels {
 public:
  struct OfKindRole {
    std::vector<std::size_t> labels;
    std::vector<std::string> heads;  // same positions; empty for none
    std::shared_ptr<const std::vector<PhraseWords>> phrases;  // the labels' words, same positions
    bool read = false;               // whether `heads` and `phrases` are filled
  };

  explicit SlotLabels(const PhraseTables& phrases) : phrases_(phrases) {
    for (std::size_t k = 0; k < phrases.labels.size(); ++k)
      by_kind_role_[{phrases.labels[k].kind, phrases.labels[k].role}].labels.push_back(k);
  }

  // The labels of that kind and role, or nullptr when it has none.
  const OfKindRole* of(const std::string& kind, const std::string& role) {
    const auto at = by_kind_role_.find({kind, role});
    if (at == by_kind_role_.end()) return nullptr;
    OfKindRole& of = at->second;
    if (!of.read) {
      auto words = std::make_shared<std::vector<PhraseWords>>();
      for (std::size_t k : of.labels) {
        of.heads.push_back(head_of(phrases_.labels[k].phrase));
        words->push_back(phrases_.labels[k].words);
      }
      of.phrases = std::move(words);
      of.read = true;
    }
    return &of;
  }

 private:
  const PhraseTables& phrases_;
  std::map<std::pair<std::string, std::string>, OfKindRole> by_kind_role_;
};

// Adds the labels of `kind` and `role` to the slot's words and phrases.
void add_labels(SlotNames& slot, const PhraseTables& phrases, SlotLabels& labels) {
  if (auto it = phrases.label_index_words.find({slot.kind, slot.role}); it != phrases.label_index_words.end())
    slot.words.insert(it->second.begin(), it->second.end());
  const SlotLabels::OfKindRole* of = labels.of(slot.kind, slot.role);
  if (!of) return;
  slot.label_phrases = of->phrases;
  for (const std::string& head : of->heads)
    if (!head.empty()) slot.heads.insert(head);
}

void add_own_words(SlotNames& slot, const Pack& pack, const PhraseTables& phrases, std::string_view text) {
  add_index_words(slot.words, text);
  add_head(slot, text);
  slot.phrases.push_back(text_words(text));
  {
    const PhraseWords& own = slot.phrases.back();
    const auto of = std::find(own.begin(), own.end(), "of");
    const std::size_t head = static_cast<std::size_t>(of - own.begin());
    if (head > 0) {
      slot.own_head = normalize_word(own[head - 1]);
      if (head >= 2) {
        std::string q = normalize_word(own[head - 2]);
        if (!is_stop_word(q)) slot.own_qualifier = std::move(q);
      }
    }
  }
  slot.roles.insert(slot.role);
  // The labels of its kind that the text holds, leaving out those inside a
  // longer one ("thickness" inside "half thickness").
  const PhraseWords& own = slot.phrases.back();
  if (const auto of = std::find(own.begin(), own.end(), "of"); of != own.end())
    for (auto w = of + 1; w != own.end(); ++w) {
      std::string n = normalize_word(*w);
      if (!is_stop_word(n)) slot.owner_words.insert(std::move(n));
    }
  struct Held {
    std::size_t from, to;
    const LabelPhrase* label;
  };
  std::vector<Held> held;
  for (std::size_t i = 0; i < own.size(); ++i) {
    const auto at = phrases.labels_by_first_word.find(own[i]);
    if (at == phrases.labels_by_first_word.end()) continue;
    for (std::size_t k : at->second)
      if (phrases.labels[k].kind == slot.kind && words_occur_at(phrases.labels[k].words, own, i))
        held.push_back({i, i + phrases.labels[k].words.size(), &phrases.labels[k]});
  }
  for (const Held& h : held) {
    const bool inside = std::any_of(held.begin(), held.end(), [&](const Held& o) {
      return o.from <= h.from && h.to <= o.to && o.to - o.from > h.to - h.from;
    });
    if (!inside) slot.roles.insert(h.label->role);
  }
  add_name_pieces(slot.words, slot.symbol);
  if (slot.role != "plain"sv)
    add_name_pieces(slot.words, slot.role);
  else add_name_pieces(slot.words, slot.kind);
  if (const Kind* kind = pack.find_kind(slot.kind)) {
    slot.dimension = kind->dim;
    slot.kind_known = true;
  }
}

// The senses and the fluid its words name (SlotNames::senses, names_fluid).
void read_senses(SlotNames& slot) {
  for (const std::string& w : slot.words) {
    slot.senses |= sense_bits(w);
    slot.names_fluid = slot.names_fluid || w == "fluid"sv || w == "stream"sv || w == "liquid"sv;
  }
}

SlotNames symbol_names(const Pack& pack, const PhraseTables& phrases, SlotLabels& labels, const Symbol& s) {
  SlotNames slot;
  slot.symbol = s.name;
  slot.kind = s.kind;
  slot.role = s.role;
  add_own_words(slot, pack, phrases, s.desc);
  add_labels(slot, phrases, labels);
  add_index_words(slot.match_words, s.desc);
  if (auto it = phrases.label_index_words.find({s.kind, s.role}); it != phrases.label_index_words.end())
    slot.match_words.insert(it->second.begin(), it->second.end());
  read_senses(slot);
  return slot;
}

// A procedure input's quantity is that of the longest phrase label its
// meaning holds (first in label order among equals), else its own kind.
SlotNames input_names(const Pack& pack, const PhraseTables& phrases, SlotLabels& labels,
                      const ProcedureInput& in) {
  SlotNames slot;
  slot.symbol = in.symbol;
  slot.kind = in.kind;
  const PhraseWords meaning = text_words(in.meaning);
  slot.basis = basis_of_words(meaning);
  // The labels that occur, found by their first words.
  const LabelPhrase* held = nullptr;
  for (std::size_t i = 0; i < meaning.size(); ++i) {
    const auto at = phrases.labels_by_first_word.find(meaning[i]);
    if (at == phrases.labels_by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const LabelPhrase& l = phrases.labels[k];
      if (l.words.empty() || !words_occur_at(l.words, meaning, i)) continue;
      if (!held || l.words.size() > held->words.size() ||
          (l.words.size() == held->words.size() && &l < held))
        held = &l;
    }
  }
  if (held) {
    slot.kind = held->kind;
    slot.role = held->role;
  }
  add_own_words(slot, pack, phrases, in.meaning);
  if (held) add_labels(slot, phrases, labels);
  const Kind* own = pack.find_kind(in.kind);
  slot.dimension = own ? own->dim : Dimension{};
  slot.kind_known = own != nullptr;
  add_index_words(slot.match_words, in.meaning);
  for (const std::string& piece : split_pieces(lower_text(in.symbol), '_')) slot.match_words.insert(normalize_word(piece));
  read_senses(slot);
  return slot;
}

// CapabilityNames::named.
void add_named_words(WordSet& set, const Procedure& p) {
  add_index_words(set, p.name);
  add_index_words(set, p.topic);
  for (const std::string& k : p.keywords) add_index_words(set, k);
}

// The index words of an input's meaning, its lower-cased symbol and the
// words of its choices.
void add_input_words(WordSet& set, const ProcedureInput& in) {
  add_index_words(set, in.meaning);
  set.insert(normalize_word(lower_text(in.symbol)));
  for (const std::string& choice : in.choices)
    for (const std::string& w : text_words(choice)) set.insert(normalize_word(w));
}

// CapabilityNames::result_words.
WordSet result_words(const Procedure& p) {
  WordSet set;
  add_index_words(set, p.name);
  for (const ProcedureOutput& out : p.outputs) {
    add_index_words(set, out.meaning);
    set.insert(normalize_word(lower_text(out.symbol)));
  }
  // The capability names its own input symbols and choices too: "for Re"
  // or "of methane" qualify the question with a value it reads.
  for (const ProcedureInput& in : p.inputs) add_input_words(set, in);
  for (const std::string& k : p.keywords) add_index_words(set, k);
  return set;
}

void add_catalogue(WordSet& set, const Procedure& p) {
  add_named_words(set, p);
  for (const ProcedureOutput& o : p.outputs) {
    add_index_words(set, o.meaning);
    const std::string symbol = lower_text(o.symbol);
    for (const std::string& piece : split_pieces(symbol, '_')) set.insert(normalize_word(piece));
    set.insert(normalize_word(symbol));
  }
  for (const ProcedureInput& in : p.inputs) add_input_words(set, in);
  std::vector<std::string> pieces;
  for (const std::string& w : set)
    if (w.find('-') != std::string::npos)
      for (const std::string& piece : split_pieces(w, '-')) pieces.push_back(normalize_word(piece));
  set.insert(pieces.begin(), pieces.end());
}

// The tags of the context phrases in a name or phrase text.
std::set<std::string> tags_in_name(const PhraseTables& phrases, std::string_view name) {
  std::set<std::string> tags;
  const PhraseWords words = text_words(underscores_to_blanks(name));
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto at = phrases.terms.context_by_first_word.find(words[i]);
    if (at == phrases.terms.context_by_first_word.end()) continue;
    for (std::size_t k : at->second)
      if (words_occur_at(phrases.terms.context[k].words, words, i)) tags.insert(phrases.terms.context[k].tag);
  }
  return tags;
}

CapabilityNames relation_names(const Pack& pack, const PhraseTables& phrases, SlotLabels& labels,
                               const Relation& r) {
  CapabilityNames c;
  c.key = r.key;
  c.name_tags = tags_in_name(phrases, r.name);
  for (std::string_view text : {std::string_view(r.name), std::string_view(r.key), std::string_view(r.family)})
    add_index_words(c.situation, underscores_to_blanks(text));
  for (const auto* list : {&r.examples, &r.assumptions})
    for (const std::string& text : *list) add_index_words(c.situation, text);
  for (const Symbol& s : r.symbols) c.slots.push_back(symbol_names(pack, phrases, labels, s));
  return c;
}

CapabilityNames procedure_names(const Pack& pack, const PhraseTables& phrases, SlotLabels& labels,
                                const Procedure& p) {
  CapabilityNames c;
  c.key = p.key;
  c.name_tags = tags_in_name(phrases, p.name);
  c.catalogue_tags = c.name_tags;
  auto add_tags = [&](std::string_view text) {
    const std::set<std::string> more = tags_in_name(phrases, text);
    c.catalogue_tags.insert(more.begin(), more.end());
  };
  add_tags(p.topic);
  for (const std::string& k : p.keywords) add_tags(k);
  for (const ProcedureInput& in : p.inputs) add_tags(in.meaning);
  for (const ProcedureOutput& out : p.outputs) add_tags(out.meaning);
  for (std::string_view text : {std::string_view(p.name), std::string_view(p.key), std::string_view(p.topic)})
    add_index_words(c.situation, underscores_to_blanks(text));
  for (const std::string& k : p.keywords) add_index_words(c.situation, k);
  for (const auto* list : {&p.templates, &p.questions})
    for (const std::string& text : *list) add_index_words(c.situation, text);
  add_index_words(c.situation, p.method);
  for (const ProcedureInput& in : p.inputs) c.slots.push_back(input_names(pack, phrases, labels, in));
  for (const ProcedureOutput& o : p.outputs) {
    const LongestLabel own = longest_label(phrases, question_words(tokenize(o.meaning)));
    CapabilityNames::ResultLabel& label = c.result_labels.emplace_back();
    if (own.label) label.label = static_cast<std::size_t>(own.label - phrases.labels.data());
    label.tied = own.tied;
  }
  add_catalogue(c.catalogue, p);
  add_named_words(c.named, p);
  c.result_words = result_words(p);
  for (const auto& substance : substance_words())
    if (c.named.contains(substance.second) || c.catalogue.contains(substance.second))
      c.substances.push_back(substance.second);
  return c;
}

}  // namespace

const std::vector<std::pair<std::string_view, std::string>>& substance_words() {
  static const std::vector<std::pair<std::string_view, std::string>> words = [] {
    std::vector<std::pair<std::string_view, std::string>> out;
    const auto add = [&](std::span<const std::string_view> list) {
      for (std::string_view w : list)
        if (w != "liquid" && w != "liquids" && w != "gas" && w != "gaseous" && w != "gases")
          out.emplace_back(w, normalize_word(w));
    };
    add(LIQUID_WORDS);
    add(GAS_WORDS);
    // Gases written as their formulas, with ASCII or subscript digits ("a
    // tank of O2", "of O₂"); water's is its own.
    for (const auto& entry : SUBSTANCE_FORMULAS) {
      const std::string_view formula = entry.first;
      if (entry.second == "water") continue;
      if (std::none_of(out.begin(), out.end(), [&](const auto& s) { return s.first == formula; }))
        out.emplace_back(formula, normalize_word(formula));
      out.emplace_back(formula, normalize_word(formula_digits(formula, true)));
    }
    return out;
  }();
  return words;
}

const std::unordered_set<std::string>& SharedWords::words() const {
  static const std::unordered_set<std::string> kNone;
  return words_ ? *words_ : kNone;
}

const SlotNames* CapabilityNames::slot(std::string_view symbol) const {
  for (const SlotNames& s : slots)
    if (s.symbol == symbol) return &s;
  return nullptr;
}

namespace {

// Fills each slot's rivals and excluded words, and each capability's
// result meaning words, from the whole model.
void add_model_qualifiers(std::vector<CapabilityNames>& names, const Pack& pack, const PhraseTables& phrases) {
  std::map<std::pair<std::string, std::string>, std::unordered_set<std::string>> rival_roles;
  for (const CapabilityNames& c : names)
    for (const SlotNames& a : c.slots)
      for (const SlotNames& b : c.slots)
        if (a.kind == b.kind && a.role != b.role) rival_roles[{a.kind, a.role}].insert(b.role);
  std::map<std::pair<std::string, std::string>, SharedWords> rivals;
  for (auto& [of, roles] : rival_roles)
    rivals.emplace(of, SharedWords(std::make_shared<const std::unordered_set<std::string>>(std::move(roles))));
  // The situations every relation with a quantity of a kind excludes.
  std::map<std::string, std::set<std::string>> excluded;
  for (const Relation& r : pack.relations) {
    const std::set<std::string> own(r.excludes.begin(), r.excludes.end());
    std::set<std::string> kinds;
    for (const Symbol& s : r.symbols) kinds.insert(s.kind);
    for (const std::string& k : kinds) {
      const auto [at, fresh] = excluded.try_emplace(k, own);
      if (fresh) continue;
      std::set<std::string> both;
      std::set_intersection(at->second.begin(), at->second.end(), own.begin(), own.end(),
                            std::inserter(both, both.begin()));
      at->second = std::move(both);
    }
  }
  // Their context phrases' words, per kind.
  std::map<std::string, SharedWords> excluded_words;
  for (const auto& [kind, tags] : excluded) {
    if (tags.empty()) continue;
    auto words = std::make_shared<std::unordered_set<std::string>>();
    for (const ContextTerm& t : phrases.terms.context)
      if (tags.contains(t.tag))
        for (const std::string& w : t.words) words->insert(normalize_word(w));
    excluded_words.emplace(kind, SharedWords(std::move(words)));
  }
  for (CapabilityNames& c : names) {
    if (const Procedure* proc = find_capability(pack.procedures, c.key))
      for (const ProcedureOutput& out : proc->outputs)
        for (std::string& w : text_words(out.meaning)) c.result_meaning_words.insert(std::move(w));
    for (SlotNames& slot : c.slots) {
      if (const auto at = rivals.find({slot.kind, slot.role}); at != rivals.end()) slot.rivals = at->second;
      if (const auto at = excluded_words.find(slot.kind); at != excluded_words.end()) slot.excluded_words = at->second;
    }
  }
}

// Adds to `out` the words of `text` that look like symbols: with a capital
// after the first letter, a short word starting with a capital, or letters
// and digits.
void add_symbol_words(std::unordered_set<std::string>& out, std::string_view text) {
  std::size_t from = 0;
  while (from < text.size()) {
    while (from < text.size() && !std::isalnum(static_cast<unsigned char>(text[from]))) ++from;
    std::size_t to = from;
    while (to < text.size() && std::isalnum(static_cast<unsigned char>(text[to]))) ++to;
    const std::string_view w = text.substr(from, to - from);
    const bool digit = std::any_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    const bool letter = std::any_of(w.begin(), w.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    const bool inner_capital =
        w.size() > 1 && std::any_of(w.begin() + 1, w.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
    const bool short_capital = !w.empty() && std::isupper(static_cast<unsigned char>(w[0])) && w.size() <= 4;
    if (letter && (digit || inner_capital || short_capital) && w.size() <= 8) out.insert(lower_text(w));
    from = to;
  }
}

}  // namespace

std::vector<CapabilityNames> capability_names(const Pack& pack, const PhraseTables& phrases) {
  std::vector<CapabilityNames> out;
  out.reserve(pack.relations.size() + pack.procedures.size());
  SlotLabels labels(phrases);
  for (const Relation& r : pack.relations) out.push_back(relation_names(pack, phrases, labels, r));
  for (const Procedure& p : pack.procedures) out.push_back(procedure_names(pack, phrases, labels, p));
  add_model_qualifiers(out, pack, phrases);
  return out;
}

OtherQuantityNames::OtherQuantityNames(const Pack& pack, const PhraseTables& phrases) {
  // Each quantity the model describes: its kind, role and description.
  struct Described {
    std::string kind, role, text;
    bool operator<(const Described& o) const { return std::tie(kind, role, text) < std::tie(o.kind, o.role, o.text); }
  };
  std::set<Described> described;
  for (const Relation& r : pack.relations)
    for (const Symbol& sym : r.symbols) {
      add_symbol_words(symbol_words_, sym.desc);
      described.insert({sym.kind, sym.role, sym.desc});
    }
  for (const Procedure& p : pack.procedures) {
    for (const ProcedureInput& in : p.inputs) {
      add_symbol_words(symbol_words_, in.meaning);
      described.insert({in.kind, "", in.meaning});
    }
    for (const ProcedureOutput& out : p.outputs) described.insert({out.kind, "", out.meaning});
  }
  for (const auto& [kind, unused] : pack.kinds)
    if (kind.find('_') == std::string::npos) kind_words_.insert(kind);
  // The stop words once normalised, as written: no word of them is numbered.
  std::unordered_set<std::string> stop_words;
  // Per kind, its place in `dimensions_` and whether the pack has it.
  std::unordered_map<std::string, std::pair<std::size_t, bool>> kind_at;
  std::vector<std::optional<std::uint32_t>> ids;
  auto add = [&](const std::string& kind, const std::string& role, bool label, const PhraseWords& words) {
    auto [place, fresh_kind] = kind_at.try_emplace(kind);
    if (fresh_kind) {
      const Kind* k = pack.find_kind(kind);
      const Dimension dim = k ? k->dim : Dimension{};
      auto d = std::find_if(dimensions_.begin(), dimensions_.end(), [&](const OfDimension& o) { return o.dimension == dim; });
      if (d == dimensions_.end()) {
        d = dimensions_.insert(dimensions_.end(), OfDimension{});
        d->dimension = dim;
      }
      place->second = {static_cast<std::size_t>(d - dimensions_.begin()), k != nullptr};
    }
    OfDimension* at = &dimensions_[place->second.first];
    const auto position = static_cast<std::uint32_t>(at->named.size());
    at->named.push_back({kind, role, label, place->second.second});
    // The words that are no stop words, and the neighbouring pairs of them.
    // Each word's number, none for a stop word; a numbered word is none.
    ids.assign(words.size(), std::nullopt);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (const auto numbered = word_ids_.find(words[i]); numbered != word_ids_.end()) {
        ids[i] = numbered->second;
      } else {
        if (stop_words.contains(words[i])) continue;
        if (is_stop_word(normalize_word(words[i]))) {
          stop_words.insert(words[i]);
          continue;
        }
        ids[i] = word_ids_.emplace(words[i], static_cast<std::uint32_t>(word_ids_.size())).first->second;
      }
      at->by_word.emplace_back(*ids[i], position);
    }
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (ids[i] && ids[i + 1]) at->by_pair.emplace_back(std::uint64_t{*ids[i]} << 32 | *ids[i + 1], position);
  };
  for (const LabelPhrase& l : phrases.labels) add(l.kind, l.role, true, l.words);
  // A description names its quantity before its first "of"; the words after
  // it name the thing the quantity belongs to ("body" of "volume of the
  // body"), which is no name of a quantity.
  for (const Described& d : described) {
    PhraseWords words = text_words(d.text);
    words.erase(std::find(words.begin(), words.end(), "of"), words.end());
    add(d.kind, d.role, false, words);
  }
  auto sorted = [](auto& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    list.shrink_to_fit();
  };
  for (OfDimension& d : dimensions_) {
    sorted(d.by_word);
    sorted(d.by_pair);
  }
}

namespace {

// Orders (word, position) entries by their word alone.
struct ByWord {
  template <class Word>
  bool operator()(const std::pair<Word, std::uint32_t>& entry, Word word) const { return entry.first < word; }
  template <class Word>
  bool operator()(Word word, const std::pair<Word, std::uint32_t>& entry) const { return word < entry.first; }
};

}  // namespace

std::optional<std::uint32_t> OtherQuantityNames::word_id(std::string_view written) const {
  const auto at = word_ids_.find(written);
  if (at == word_ids_.end()) return std::nullopt;
  return at->second;
}

const OtherQuantityNames::OfDimension* OtherQuantityNames::of_dimension(const Dimension& dimension) const {
  for (const OfDimension& d : dimensions_)
    if (d.dimension == dimension) return &d;
  return nullptr;
}

// A label names another quantity when it is of another kind of the pack, or
// of another named role of the slot's kind (a plain label names the kind
// itself); a description when it is not of the slot's kind and one of its
// roles.
bool OtherQuantityNames::is_other(const Named& q, const SlotNames& slot) {
  if (q.label) return q.kind == slot.kind ? q.role != "plain"sv && !slot.roles.contains(q.role) : q.known_kind;
  return !(q.kind == slot.kind && (q.role == slot.role || slot.roles.contains(q.role)));
}

bool OtherQuantityNames::names_other(const CapabilityNames& names, const SlotNames& slot,
                                     const std::string& written) const {
  auto names_another = [&] {
    if (written != slot.kind && kind_words_.contains(written)) return true;
    if (symbol_words_.contains(written) && written != lower_text(slot.symbol)) return true;
    for (const std::string& role : slot.rivals)
      for (const std::string& piece : split_pieces(role, '_'))
        if (piece == written && !is_stop_word(normalize_word(piece))) return true;
    const OfDimension* same = of_dimension(slot.dimension);
    const std::optional<std::uint32_t> id = word_id(written);
    if (!same || !id) return false;
    const auto [from, to] = std::equal_range(same->by_word.begin(), same->by_word.end(), *id, ByWord{});
    if (from == to) return false;
    // A description's word that the slot's own description holds names it
    // too ("temperature" of "wet-bulb temperature" beside a dry-bulb one).
    const PhraseWords& own = slot.phrases.front();
    const bool in_own = std::find(own.begin(), own.end(), written) != own.end();
    return std::any_of(from, to, [&](const auto& entry) {
      const Named& q = same->named[entry.second];
      return (q.label || !in_own) && is_other(q, slot);
    });
  };
  return names_another() && !names.result_meaning_words.contains(written) &&
         !slot.words.contains(normalize_word(written));
}

bool OtherQuantityNames::names_other_pair(const SlotNames& slot, const std::string& run) const {
  const OfDimension* same = of_dimension(slot.dimension);
  // The two words of the run: no word holds a blank.
  const std::size_t blank = run.find(' ');
  if (!same || blank == std::string::npos || run.find(' ', blank + 1) != std::string::npos) return false;
  const std::optional<std::uint32_t> first = word_id(std::string_view(run).substr(0, blank));
  const std::optional<std::uint32_t> second = word_id(std::string_view(run).substr(blank + 1));
  if (!first || !second) return false;
  const auto [from, to] =
      std::equal_range(same->by_pair.begin(), same->by_pair.end(), std::uint64_t{*first} << 32 | *second, ByWord{});
  return std::any_of(from, to, [&](const auto& entry) { return is_other(same->named[entry.second], slot); });
}

}  // namespace vo
