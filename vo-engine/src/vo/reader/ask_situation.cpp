#include "vo/reader/ask_situation.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "vo/engine/engine_text.hpp"
#include "vo/reader/ask_procedure.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_situations.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The context phrases of `around`, the question words with `n` asked words
// taken out at `cut`, from those of the whole question (`whole`): a phrase
// that begins before the cut is looked for anew, as it may run across it;
// one that begins after the asked words is the question's own, moved back
// by `n`. In the order situation_phrases_at gives them.
std::vector<SituationPhraseAt> phrases_around_cut(const QuestionTerms& terms, const std::vector<std::string>& around,
                                                  std::size_t cut, std::size_t n,
                                                  const std::vector<SituationPhraseAt>& whole) {
  std::vector<SituationPhraseAt> found;
  for (std::size_t i = 0; i < cut && i < around.size(); ++i) {
    const auto at = terms.context_by_first_word.find(around[i]);
    if (at == terms.context_by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const ContextTerm& c = terms.context[k];
      if (words_occur_at(c.words, around, i)) found.push_back({i, i + c.words.size(), &c});
    }
  }
  for (const SituationPhraseAt& f : whole)
    if (f.start >= cut + n) found.push_back({f.start - n, f.end - n, f.phrase});
  return found;
}

}  // namespace

template <typename Capability>
bool SituationCheck::for_inside_duct(const std::vector<Capability>& list, const Capability& capability,
                                     std::size_t offset) const {
  const std::vector<char>& inside = index_.situation_sets.inside_duct;
  const std::less<const Capability*> before;
  if (before(&capability, list.data()) || !before(&capability, list.data() + list.size())) return false;
  const std::size_t at = offset + static_cast<std::size_t>(&capability - list.data());
  return at < inside.size() && inside[at];
}

SituationCheck::SituationCheck(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                               const std::vector<std::string>& words, const AskedQuantity& asked,
                               const std::vector<bool>& gives, const std::vector<SituationPhraseAt>* situation_phrases)
    : pack_(pack), index_(index), words_(words) {
  // A phrase that begins inside a compound led by a number word ("pipe"
  // of "a double-pipe heat exchanger") names no situation.
  const std::vector<bool> quiet = number_compound_pieces(tokens);
  // The situations come from the words around the asked quantity: the
  // "grashof" of "What is the Grashof number" names what is asked, not
  // where.
  std::vector<std::string> around = words_;
  std::vector<bool> around_quiet = quiet;
  around_quiet.resize(around.size(), false);
  const std::size_t n = asked.words.size();
  std::size_t cut = 0, taken_out = 0;
  for (std::size_t i = 0; n > 0 && i + n <= around.size(); ++i)
    if (words_occur_at(asked.words, around, i)) {
      cut = i;
      taken_out = n;
      around.erase(around.begin() + static_cast<std::ptrdiff_t>(i), around.begin() + static_cast<std::ptrdiff_t>(i + n));
      around_quiet.erase(around_quiet.begin() + static_cast<std::ptrdiff_t>(i),
                         around_quiet.begin() + static_cast<std::ptrdiff_t>(i + n));
      break;
    }
  said_ = read_said_words(index.phrases.terms.context, index.phrases.terms.context_by_first_word, words_,
                          sentence_of_words(tokens), run_of_words(tokens), quiet, situation_phrases);
  said_.shapes = said_shapes(tokens);
  past_body_ = flows_past_body(tokens);
  // The noun of what the asked quantity is of: the last word after its head
  // ("cycle" of "Efficiency of a regenerative Brayton cycle").
  if (!asked.phrase.qualifiers.empty()) asked_owner_ = normalize_word(asked.phrase.qualifiers.back());
  std::vector<SituationPhraseAt> around_phrases =
      situation_phrases
          ? phrases_around_cut(index.phrases.terms, around, cut, taken_out, *situation_phrases)
          : situation_phrases_at(index.phrases.terms.context, index.phrases.terms.context_by_first_word, around);
  std::erase_if(around_phrases, [&](const SituationPhraseAt& f) { return around_quiet[f.start]; });
  for (const SituationPhraseAt& f : around_phrases) stated_.insert(f.phrase->tag);
  stated_longest_ = longest_tags(around_phrases);
  for (const ContextTerm* c : said_.phrases) named_anywhere_.insert(c->tag);
  if (stated_.empty()) return;
  // Found through the phrases each word begins, then put in table order.
  std::vector<std::size_t> held;
  for (std::size_t i = 0; i < around.size(); ++i) {
    if (around_quiet[i]) continue;
    const auto at = index.phrases.terms.context_by_first_word.find(around[i]);
    if (at == index.phrases.terms.context_by_first_word.end()) continue;
    for (std::size_t k : at->second) {
      const ContextTerm& c = index.phrases.terms.context[k];
      if (c.words.size() == 1 && stated_.contains(c.tag) && index.situation_sets.required.contains(c.tag))
        held.push_back(k);
    }
  }
  std::sort(held.begin(), held.end());
  held.erase(std::unique(held.begin(), held.end()), held.end());
  for (std::size_t k : held) around_required_.push_back(&index.phrases.terms.context[k]);
  // The relations with a symbol that fits the asked quantity.
  if (asked.label)
    for (std::uint32_t i : index.relations_with_symbol(asked.label->kind, asked.label->role))
      relation_own_.push_back(&index.situation_sets.relation_required[i]);
  // Other capabilities give the asked quantity only when the question
  // names one.
  const bool asked_named = std::any_of(asked.words.begin(), asked.words.end(),
                                       [](const std::string& w) { return is_content_word(normalize_word(w)); });
  if (!asked_named) return;
  for (std::size_t i = 0; i < pack.procedures.size() && i < gives.size(); ++i)
    if (gives[i]) {
      giving_.push_back(&pack.procedures[i]);
      giving_name_tags_.push_back(&index.names[pack.relations.size() + i].name_tags);
    }
  // (A situation some relation requires, "cooled" of a stream, is no
  // correlation's own.)
  for (const std::set<std::string>* tags : giving_name_tags_)
    for (const std::string& t : *tags)
      if (stated_.contains(t) && !index.situation_sets.required.contains(t)) correlations_stated_.insert(t);
}

std::set<std::string> SituationCheck::own_tags(const Procedure& procedure) const {
  std::set<std::string> own = index_.names_of(procedure.key)->name_tags;
  const std::size_t first = pack_.relations.size();
  for (std::size_t i = 0; i < pack_.procedures.size(); ++i)
    if (pack_.procedures[i].key != procedure.key)
      for (const std::string& t : index_.names[first + i].name_tags) own.erase(t);
  return own;
}

// Naming the correlation is choosing its situation: a word of its name that
// fewer than kNamingCapabilities capabilities have (an idf above
// ln(E / kNamingCapabilities + 1), E the number of capabilities; the index's
// idf of a word in d entries is ln(E / d + 1)).
bool SituationCheck::names_capability(const std::string& w) const {
  // 3: a word of at most two capabilities still names the one the question
  // means, as an author's name that two correlations share does
  // ("churchill" of Churchill-Bernstein and Churchill-Chu, each still told
  // apart by its situation); a word of three or more (cylinder, cross,
  // natural) is a common word of situations and names none of them.
  constexpr float kNamingCapabilities = 3.0f;
  const float distinctive = std::log(static_cast<float>(index_.entries.size()) / kNamingCapabilities + 1.0f);
  if (!said_.said.contains(w)) return false;
  const auto idf = index_.idf.find(w);
  return idf != index_.idf.end() && idf->second > distinctive;
}

bool SituationCheck::named(std::string_view key, std::string_view name) const {
  auto names = [&](const std::string& w) { return names_capability(w); };
  // The name's index words as the index read them, once per pack, when it
  // has them for this capability; else they are read here.
  if (const auto at = index_.names_by_key.find(key);
      at != index_.names_by_key.end() && at->second < index_.name_words.size() &&
      at->second < index_.entries.size() && index_.entries[at->second].name == name)
    return std::any_of(index_.name_words[at->second].words.begin(), index_.name_words[at->second].words.end(), names);
  const std::vector<std::string> words = index_words(name);
  return std::any_of(words.begin(), words.end(), names);
}

bool SituationCheck::named_after_person(std::string_view name) const {
  const auto capitalised = [](std::string_view w) { return !w.empty() && w.front() >= 'A' && w.front() <= 'Z'; };
  const std::vector<Token> tokens = tokenize(name);
  bool first = true;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    const std::string_view raw = tokens[k].raw;
    const bool was_first = std::exchange(first, false);
    if (!capitalised(raw)) continue;
    const std::size_t hyphen = raw.find('-');
    const bool marked = raw.find('\'') != std::string_view::npos ||
                        (hyphen != std::string_view::npos && capitalised(raw.substr(hyphen + 1)));
    if (was_first && !marked) continue;
    // (A possessive is the word it is of: "Bernoulli's" says "bernoulli".)
    const std::vector<std::string> pieces = question_words(std::span<const Token>(&tokens[k], 1));
    if (std::any_of(pieces.begin(), pieces.end(),
                    [&](const std::string& p) { return names_capability(normalize_word(p)); }))
      return true;
  }
  return false;
}

Qualifier SituationCheck::qualified(std::string_view key, std::string_view name,
                                    const std::vector<std::string>& requires_tags) const {
  if (const auto kept = qualified_.find(key); kept != qualified_.end()) return kept->second;
  Qualifier q = read_qualified(key, name, requires_tags);
  qualified_.emplace(key, q);
  return q;
}

Qualifier SituationCheck::read_qualified(std::string_view key, std::string_view name,
                                         const std::vector<std::string>& requires_tags) const {
  const SituationTables& tables = index_.phrases.situations;
  const bool says_name = named(key, name);
  Qualifier found = qualifies_named_thing_otherwise(tables, key, index_.model_words, said_, says_name);
  auto take = [&](Qualifier q) {
    if (q.reading == QualifierReading::other ||
        (q.reading == QualifierReading::unknown && found.reading == QualifierReading::none))
      found = std::move(q);
  };
  // A situation it requires, named by its thing qualified otherwise ("a
  // hexagonal duct" for a circular one).
  for (const std::string& t : requires_tags) {
    if (found.reading == QualifierReading::other) return found;
    take(qualifies_situation_thing_otherwise(tables, t, index_.model_words, said_, says_name));
  }
  // Or its thing as the relation assumes it, qualified otherwise ("a
  // triangular channel" for a rectangular one).
  if (found.reading != QualifierReading::other && !requires_tags.empty())
    take(qualifies_assumed_thing_otherwise(tables, key, requires_tags, index_.model_words, said_));
  return found;
}

std::optional<std::string> SituationCheck::doubt_for(const Qualifier& q) const {
  if (q.reading != QualifierReading::unknown) return std::nullopt;
  return "the question asks about '" + q.word + "', which this capability does not mention";
}

std::optional<std::string> SituationCheck::qualifier_doubt(const Relation& relation) const {
  return doubt_for(qualified(relation.key, relation.name, relation.requires_tags));
}

std::optional<std::string> SituationCheck::qualifier_doubt(const Procedure& procedure) const {
  return doubt_for(qualified(procedure.key, procedure.name, {}));
}

bool SituationCheck::other_situation(const Procedure& procedure) const {
  if (!shape_contradiction(index_.phrases.situations, procedure.key, said_.shapes).empty()) return true;
  if (past_body_ && for_inside_duct(pack_.procedures, procedure, pack_.relations.size())) return true;
  if (qualified(procedure.key, procedure.name, {}).reading == QualifierReading::other) return true;
  if (of_other_substance(procedure)) return true;
  if (stated_.empty() || named(procedure.key, procedure.name)) return false;
  if (!contradicting_situation(index_.phrases.situations, procedure.key, stated_longest_).empty()) return true;
  const std::set<std::string>& mentioned = index_.names_of(procedure.key)->catalogue_tags;
  const std::set<std::string> own = own_tags(procedure);
  auto foreign = [&](const std::string& t) { return !mentioned.contains(t); };

  const bool own_stated = std::any_of(own.begin(), own.end(), [&](const std::string& t) { return stated_.contains(t); });
  if (!own.empty() && !own_stated &&
      std::any_of(stated_.begin(), stated_.end(), [&](const std::string& t) { return index_.situation_sets.all.contains(t) && foreign(t); }))
    return true;

  // A situation that another capability giving the asked quantity holds for.
  auto other_holds = [&](const std::set<std::string>& theirs) {
    for (const std::string& t : theirs)
      if (stated_.contains(t) && foreign(t)) return true;
    return false;
  };
  for (std::size_t i = 0; i < giving_.size(); ++i) {
    if (giving_[i]->key == procedure.key) continue;
    std::set<std::string> theirs = *giving_name_tags_[i];
    for (std::size_t j = 0; j < giving_.size(); ++j)
      if (j != i)
        for (const std::string& t : *giving_name_tags_[j]) theirs.erase(t);
    if (other_holds(theirs)) return true;
  }
  for (const std::set<std::string>* theirs : relation_own_)
    if (other_holds(*theirs)) return true;

  // A distinctive word of another situation that the procedure's entry
  // never has ("sphere" beside a cylinder in cross flow). A situation the
  // model also names by a verb of flowing is that of a moving fluid: the
  // duct the air moves in is no other situation of the air ("Supply duct:
  // ... What is its humidity ratio?").
  const float threshold = reading_threshold(index_);
  const IndexEntry* entry = nullptr;
  for (const IndexEntry& e : index_.entries)
    if (e.key == procedure.key) entry = &e;
  if (entry == nullptr) return false;
  for (const ContextTerm* c : around_required_) {
    if (!foreign(c->tag)) continue;
    if (index_.phrases.situations.flow_tags.contains(c->tag)) continue;
    const std::string w = normalize_word(c->words.front());
    const auto idf = index_.idf.find(w);
    if (idf == index_.idf.end() || !(idf->second >= threshold)) continue;
    if (std::none_of(entry->fields.begin(), entry->fields.end(), [&](const WeightedField& f) { return f.contains(w); }))
      return true;
  }
  return false;
}

// The substances a procedure is for are those its own texts name
// (CapabilityNames::substances): its name, keywords, topic, the meanings of
// its inputs and outputs and the choices of its inputs ("methane" of a
// fuel), not its example sentences. A question that names a substance and
// none of these asks of another: "A tank of nitrogen ... What is the
// pressure?" is no saturation pressure of water vapour, "12 m of mercury"
// no humidity of air. A procedure whose texts name no substance is for any.
bool SituationCheck::of_other_substance(const Procedure& procedure) const {
  const CapabilityNames* names = index_.names_of(procedure.key);
  if (!names || names->substances.empty()) return false;
  const std::vector<std::pair<std::string_view, std::string>>& substances = substance_words();
  static const std::string vapour = normalize_word("vapour");
  // The substances the question says, found once per question (one bit
  // each, in list order).
  if (!said_substances_) {
    said_substances_ = 0;
    for (std::size_t k = 0; k < substances.size() && k < 64; ++k)
      if (said_.said.contains(substances[k].second)) *said_substances_ |= std::uint64_t{1} << k;
  }
  // Air surrounds most things, and it holds water vapour: it is no other
  // substance, nor a sign of a procedure's own (the air of a combustion
  // beside a vessel of argon), but a procedure of water vapour is of the
  // air that holds it ("the air around a liquid-nitrogen dewar ... dew
  // point"). Steam is water's vapour, and "vapor" the word's other
  // spelling: they are a procedure of water vapour's own.
  const auto own = [&](std::string_view n) {
    return std::find(names->substances.begin(), names->substances.end(), n) != names->substances.end();
  };
  bool other_said = false;
  for (std::size_t k = 0; k < substances.size() && k < 64; ++k) {
    if ((*said_substances_ & (std::uint64_t{1} << k)) == 0) continue;
    const auto& [w, n] = substances[k];
    if (w == "air" || w == "steam" || w == "vapor" ? own(vapour) : own(n)) return false;
    other_said = other_said || w != "air";
  }
  return other_said;
}

bool SituationCheck::asks_of_other_thing(const Relation& relation, std::string_view target) const {
  // A question that names the situations the relation requires names its
  // thing, whatever word it has for it ("a black body" for a blackbody).
  if (asked_owner_.empty() || (!relation.requires_tags.empty() && all_required_stated(relation))) return false;
  const auto symbol = std::find_if(relation.symbols.begin(), relation.symbols.end(),
                                   [&](const Symbol& s) { return s.name == target; });
  if (symbol == relation.symbols.end()) return false;
  // Only a quantity whose description or role says whose it is
  // ("isentropic efficiency of the compressor", the pump's "pump
  // efficiency") belongs to one thing.
  const SituationTables& tables = index_.phrases.situations;
  const std::vector<std::string> desc = text_words(symbol->desc);
  const bool owned = std::find(desc.begin(), desc.end(), "of") != desc.end() ||
                     tables.thing_nouns.contains(normalize_word(symbol->role));
  if (!owned) return false;
  return asked_of_other_thing(tables, relation.key, asked_owner_);
}

bool SituationCheck::all_required_stated(const Relation& relation) const {
  return std::all_of(relation.requires_tags.begin(), relation.requires_tags.end(),
                     [&](const std::string& t) { return named_anywhere_.contains(t); });
}

bool SituationCheck::none_required_stated(const Relation& relation) const {
  return std::none_of(relation.requires_tags.begin(), relation.requires_tags.end(),
                      [&](const std::string& t) { return named_anywhere_.contains(t); });
}

bool SituationCheck::other_situation(const Relation& relation) const {
  // A shape other than the one its texts state ("an elliptical tube" for a
  // circular pipe, "a triangular ditch" for a rectangular channel), or its
  // own thing qualified as another one.
  if (!shape_contradiction(index_.phrases.situations, relation.key, said_.shapes).empty() ||
      qualified(relation.key, relation.name, relation.requires_tags).reading == QualifierReading::other)
    return true;
  // A flow past a body is no flow inside a duct: "Using Dittus-Boelter, ...
  // air being heated as it flows over a hot sphere", whatever the name says.
  if (past_body_ && for_inside_duct(pack_.relations, relation, 0)) return true;
  // The question names none of the situations the relation requires, and
  // states one that only the name of a correlation giving the asked
  // quantity holds and this relation does not: "a sphere in cross flow" is
  // no tube of Dittus-Boelter. A situation of another capability beside one
  // of the relation's own ("is cooled by air" beside the convection asked
  // for) refuses nothing.
  if (correlations_stated_.empty() || relation.requires_tags.empty() || !none_required_stated(relation)) return false;
  const std::set<std::string>& name_tags = index_.names_of(relation.key)->name_tags;
  auto held = [&](const std::string& t) {
    return name_tags.contains(t) ||
           std::find(relation.requires_tags.begin(), relation.requires_tags.end(), t) != relation.requires_tags.end() ||
           std::find(relation.excludes.begin(), relation.excludes.end(), t) != relation.excludes.end();
  };
  return std::any_of(correlations_stated_.begin(), correlations_stated_.end(),
                     [&](const std::string& t) { return !held(t); });
}

}  // namespace vo
