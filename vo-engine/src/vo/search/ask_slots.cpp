#include "vo/search/ask_slots.hpp"

#include <algorithm>
#include <set>

#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The normalised pieces of a name cut at "_" ("centroid_depth", "Th_in").
void add_name_pieces(WordSet& set, std::string_view name) {
  for (const std::string& w : text_words(lower_text(name))) set.insert(normalize_word(w));
}

// Adds the labels of `kind` and `role` to the slot's words and phrases.
void add_labels(SlotNames& slot, const PhraseTables& phrases) {
  if (auto it = phrases.label_index_words.find({slot.kind, slot.role}); it != phrases.label_index_words.end())
    slot.words.insert(it->second.begin(), it->second.end());
  for (const LabelPhrase& l : phrases.labels)
    if (l.kind == slot.kind && l.role == slot.role) slot.phrases.push_back(l.words);
}

void add_own_words(SlotNames& slot, const Pack& pack, const PhraseTables& phrases, std::string_view text) {
  add_index_words(slot.words, text);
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
  for (std::size_t k = 0; k + 1 < meaning.size(); ++k)
    if (meaning[k] == "by") slot.basis = meaning[k + 1];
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

std::vector<CapabilityNames> capability_names(const Pack& pack, const PhraseTables& phrases) {
  std::vector<CapabilityNames> out;
  out.reserve(pack.relations.size() + pack.procedures.size());
  for (const Relation& r : pack.relations) out.push_back(relation_names(pack, phrases, r));
  for (const Procedure& p : pack.procedures) out.push_back(procedure_names(pack, phrases, p));
  return out;
}

}  // namespace vo
