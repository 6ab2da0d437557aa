#include "vo/search/ask_slots.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/search/ask_basis.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The normalised pieces of a name cut at "_" ("centroid_depth", "Th_in").
void add_name_pieces(WordSet& set, std::string_view name) {
  for (const std::string& w : text_words(lower_text(name))) set.insert(normalize_word(w));
}

// The head noun of a name: its last word before a bracket or a word that
// opens what follows it.
void add_head(SlotNames& slot, std::string_view text) {
  static constexpr std::string_view kOpeners[] = {"of", "by", "at", "per", "in", "on", "from", "for", "to", "with"};
  // Words split at blanks only, so that "air-to-fuel" stays one word.
  const std::string lowered = lower_text(text.substr(0, text.find('(')));
  std::string head;
  for (const std::string& w : split_pieces(lowered, ' ')) {
    if (std::find(std::begin(kOpeners), std::end(kOpeners), w) != std::end(kOpeners)) break;
    head = w;
  }
  const PhraseWords words = text_words(head);
  if (!words.empty()) slot.heads.insert(normalize_word(words.back()));
}

// Adds the labels of `kind` and `role` to the slot's words and phrases.
void add_labels(SlotNames& slot, const PhraseTables& phrases) {
  if (auto it = phrases.label_index_words.find({slot.kind, slot.role}); it != phrases.label_index_words.end())
    slot.words.insert(it->second.begin(), it->second.end());
  for (const LabelPhrase& l : phrases.labels)
    if (l.kind == slot.kind && l.role == slot.role) {
      slot.phrases.push_back(l.words);
      add_head(slot, l.phrase);
    }
}

void add_own_words(SlotNames& slot, const Pack& pack, const PhraseTables& phrases, std::string_view text) {
  add_index_words(slot.words, text);
  add_head(slot, text);
  {
    const PhraseWords own = text_words(text);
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
  slot.phrases.push_back(text_words(text));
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
  if (slot.role != "plain") add_name_pieces(slot.words, slot.role);
  else add_name_pieces(slot.words, slot.kind);
  if (const Kind* kind = pack.find_kind(slot.kind)) slot.dimension = kind->dim;
}

SlotNames symbol_names(const Pack& pack, const PhraseTables& phrases, const Symbol& s) {
  SlotNames slot;
  slot.symbol = s.name;
  slot.kind = s.kind;
  slot.role = s.role;
  add_own_words(slot, pack, phrases, s.desc);
  add_labels(slot, phrases);
  add_index_words(slot.match_words, s.desc);
  if (auto it = phrases.label_index_words.find({s.kind, s.role}); it != phrases.label_index_words.end())
    slot.match_words.insert(it->second.begin(), it->second.end());
  return slot;
}

// A procedure input's quantity is that of the longest phrase label its
// meaning holds (first in label order among equals), else its own kind.
SlotNames input_names(const Pack& pack, const PhraseTables& phrases, const ProcedureInput& in) {
  SlotNames slot;
  slot.symbol = in.symbol;
  slot.kind = in.kind;
  const PhraseWords meaning = text_words(in.meaning);
  slot.basis = basis_of_words(meaning);
  const LabelPhrase* held = nullptr;
  for (const LabelPhrase& l : phrases.labels) {
    if (l.words.empty() || (held && l.words.size() <= held->words.size())) continue;
    if (words_occur(l.words, meaning)) held = &l;
  }
  if (held) {
    slot.kind = held->kind;
    slot.role = held->role;
  }
  add_own_words(slot, pack, phrases, in.meaning);
  if (held) add_labels(slot, phrases);
  const Kind* own = pack.find_kind(in.kind);
  slot.dimension = own ? own->dim : Dimension{};
  add_index_words(slot.match_words, in.meaning);
  for (const std::string& piece : split_pieces(lower_text(in.symbol), '_')) slot.match_words.insert(normalize_word(piece));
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

CapabilityNames relation_names(const Pack& pack, const PhraseTables& phrases, const Relation& r) {
  CapabilityNames c;
  c.key = r.key;
  c.name_tags = tags_in_name(phrases, r.name);
  for (std::string_view text : {std::string_view(r.name), std::string_view(r.key), std::string_view(r.family)})
    add_index_words(c.situation, underscores_to_blanks(text));
  for (const auto* list : {&r.examples, &r.assumptions})
    for (const std::string& text : *list) add_index_words(c.situation, text);
  for (const Symbol& s : r.symbols) c.slots.push_back(symbol_names(pack, phrases, s));
  return c;
}

CapabilityNames procedure_names(const Pack& pack, const PhraseTables& phrases, const Procedure& p) {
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
  for (const ProcedureInput& in : p.inputs) c.slots.push_back(input_names(pack, phrases, in));
  add_catalogue(c.catalogue, p);
  add_named_words(c.named, p);
  c.result_words = result_words(p);
  return c;
}

}  // namespace

const SlotNames* CapabilityNames::slot(std::string_view symbol) const {
  for (const SlotNames& s : slots)
    if (s.symbol == symbol) return &s;
  return nullptr;
}

namespace {

// Fills each slot's rivals and excluded words from the whole model.
void add_model_qualifiers(std::vector<CapabilityNames>& names, const Pack& pack, const PhraseTables& phrases) {
  std::map<std::pair<std::string, std::string>, std::unordered_set<std::string>> rivals;
  for (const CapabilityNames& c : names)
    for (const SlotNames& a : c.slots)
      for (const SlotNames& b : c.slots)
        if (a.kind == b.kind && a.role != b.role) rivals[{a.kind, a.role}].insert(b.role);
  // Symbols the model's texts write ("Cmin/Cmax" in a description): words
  // with a capital after the first letter or with letters and digits.
  std::unordered_set<std::string> symbol_words;
  auto add_symbols = [&](std::string_view text) {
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
      if (letter && (digit || inner_capital || short_capital) && w.size() <= 8) symbol_words.insert(lower_text(w));
      from = to;
    }
  };
  // Each quantity the model describes: its kind and description.
  struct Described {
    std::string kind, role, text;
    bool operator<(const Described& o) const { return std::tie(kind, role, text) < std::tie(o.kind, o.role, o.text); }
  };
  std::set<Described> described;
  for (const Relation& r : pack.relations)
    for (const Symbol& sym : r.symbols) {
      add_symbols(sym.desc);
      described.insert({sym.kind, sym.role, sym.desc});
    }
  for (const Procedure& p : pack.procedures) {
    for (const ProcedureInput& in : p.inputs) {
      add_symbols(in.meaning);
      described.insert({in.kind, "", in.meaning});
    }
    for (const ProcedureOutput& out : p.outputs) described.insert({out.kind, "", out.meaning});
  }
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
  // The quantities the model names, each with its dimension and its words
  // (as written, normalised), prepared once.
  struct Named {
    std::string kind, role;
    bool label = false;
    bool known_kind = false;
    Dimension dim;
    std::vector<std::pair<std::string, std::string>> words;
    std::vector<std::string> pairs;  // neighbouring words that are no stop words
  };
  std::vector<Named> named;
  auto words_of = [](const PhraseWords& words) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& w : words) {
      std::string n = normalize_word(w);
      if (!is_stop_word(n)) out.emplace_back(w, std::move(n));
    }
    return out;
  };
  auto pairs_of = [](const PhraseWords& words) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (!is_stop_word(normalize_word(words[i])) && !is_stop_word(normalize_word(words[i + 1])))
        out.push_back(words[i] + " " + words[i + 1]);
    return out;
  };
  for (const LabelPhrase& l : phrases.labels) {
    const Kind* k = pack.find_kind(l.kind);
    named.push_back({l.kind, l.role, true, k != nullptr, k ? k->dim : Dimension{}, words_of(l.words), pairs_of(l.words)});
  }
  // A description names its quantity before its first "of"; the words after
  // it name the thing the quantity belongs to ("body" of "volume of the
  // body"), which is no name of a quantity.
  for (const Described& d : described) {
    const Kind* k = pack.find_kind(d.kind);
    PhraseWords words = text_words(d.text);
    words.erase(std::find(words.begin(), words.end(), "of"), words.end());
    named.push_back({d.kind, d.role, false, k != nullptr, k ? k->dim : Dimension{}, words_of(words), pairs_of(words)});
  }
  // The named quantities by dimension: a slot looks only at its own.
  std::vector<std::pair<Dimension, std::vector<const Named*>>> by_dimension;
  for (const Named& q : named) {
    auto at = std::find_if(by_dimension.begin(), by_dimension.end(), [&](const auto& e) { return e.first == q.dim; });
    if (at == by_dimension.end()) at = by_dimension.insert(by_dimension.end(), {q.dim, {}});
    at->second.push_back(&q);
  }
  static const std::vector<const Named*> kNone;
  std::vector<std::pair<std::string, std::string>> kind_words;
  for (const auto& [kind, unused] : pack.kinds)
    if (kind.find('_') == std::string::npos) kind_words.emplace_back(kind, normalize_word(kind));
  for (CapabilityNames& c : names)
    for (SlotNames& slot : c.slots) {
      if (const auto at = rivals.find({slot.kind, slot.role}); at != rivals.end()) slot.rivals = at->second;
      auto add_other = [&](const std::string& w, const std::string& n) {
        if (!slot.words.contains(n)) slot.other_names.insert(w);
      };
      for (const std::string& role : slot.rivals)
        for (const std::string& piece : split_pieces(role, '_'))
          if (const std::string n = normalize_word(piece); !is_stop_word(n)) add_other(piece, n);
      const PhraseWords& own = slot.phrases.front();
      const auto same = std::find_if(by_dimension.begin(), by_dimension.end(),
                                     [&](const auto& e) { return e.first == slot.dimension; });
      for (const Named* quantity : same == by_dimension.end() ? kNone : same->second) {
        const Named& q = *quantity;
        // Labels of another quantity of the slot's dimension: another kind,
        // or another named role of its kind (a plain label names the kind
        // itself). The model's descriptions of the other quantities of the
        // slot's dimension: relation symbols, procedure inputs and results
        // ("relative roughness" beside a friction factor, "wet-bulb
        // temperature" beside a dry-bulb one).
        bool other;
        if (q.label)
          other = q.kind == slot.kind ? q.role != "plain" && !slot.roles.contains(q.role)
                                      : q.known_kind;
        else
          other = !(q.kind == slot.kind && (q.role == slot.role || slot.roles.contains(q.role)));
        if (!other) continue;
        for (const auto& [w, n] : q.words)
          if (q.label || std::find(own.begin(), own.end(), w) == own.end()) add_other(w, n);
        slot.other_pairs.insert(q.pairs.begin(), q.pairs.end());
      }
      // The names of the other kinds written as one word ("temperature").
      for (const auto& [kind, n] : kind_words)
        if (kind != slot.kind) add_other(kind, n);
      const std::string symbol = lower_text(slot.symbol);
      for (const std::string& w : symbol_words)
        if (w != symbol) add_other(w, normalize_word(w));
      // A procedure's own results are told from its inputs by the doubt
      // that a number's words describe a result, not refused here.
      if (const Procedure* proc = find_capability(pack.procedures, c.key))
        for (const ProcedureOutput& out : proc->outputs)
          for (const std::string& w : text_words(out.meaning)) slot.other_names.erase(w);
      const auto tags = excluded.find(slot.kind);
      if (tags == excluded.end() || tags->second.empty()) continue;
      for (const ContextTerm& t : phrases.terms.context)
        if (tags->second.contains(t.tag))
          for (const std::string& w : t.words) slot.excluded_words.insert(normalize_word(w));
    }
}

}  // namespace

std::vector<CapabilityNames> capability_names(const Pack& pack, const PhraseTables& phrases) {
  std::vector<CapabilityNames> out;
  out.reserve(pack.relations.size() + pack.procedures.size());
  for (const Relation& r : pack.relations) out.push_back(relation_names(pack, phrases, r));
  for (const Procedure& p : pack.procedures) out.push_back(procedure_names(pack, phrases, p));
  add_model_qualifiers(out, pack, phrases);
  return out;
}

}  // namespace vo
