// The formula reader's entry: target symbol, situations, binding and the
// Reading of each candidate formula relation.
#include "vo/reader/ask_formula.hpp"

#include <algorithm>

#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/reader/ask_gives.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_reservoirs.hpp"
#include "vo/reader/ask_stated_conditions.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_apart.hpp"
#include "vo/reader/ask_value_changes.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

std::vector<const Symbol*> fitting_symbols(const Relation& relation, const AskedLabel& label,
                                           const std::unordered_set<std::string>& tags) {
  std::vector<const Symbol*> fitting;
  bool of_kind = false;
  for (const auto& s : relation.symbols)
    if (s.kind == label.kind) {
      of_kind = true;
      if (label.role == "plain"sv || s.role == label.role) fitting.push_back(&s);
    }
  if (!fitting.empty() || !of_kind) return fitting;
  // A relation without the asked state's own role holds it under the role
  // of the same state (a process ends or starts in the state that the
  // machine running it lets out or takes in), where the question states the
  // process the relation describes: the outlet is the compression's final
  // state; a turbine's is no compressor's.
  const std::string_view role = label.role;
  const std::string_view same = role == "outlet"sv    ? "final"sv
                                : role == "final"sv   ? "outlet"sv
                                : role == "inlet"sv   ? "initial"sv
                                : role == "initial"sv ? "inlet"sv
                                                      : std::string_view{};
  if (same.empty() || !std::all_of(relation.requires_tags.begin(), relation.requires_tags.end(),
                                   [&](const std::string& t) { return tags.count(t) > 0; }))
    return fitting;
  for (const auto& s : relation.symbols)
    if (s.kind == label.kind && s.role == same) fitting.push_back(&s);
  return fitting;
}

namespace {

// The fitting symbols ordered by the asked words their descriptions share,
// most first, stored order among equals; with those counts.
std::vector<std::pair<std::size_t, const Symbol*>> ranked_symbols(const std::vector<const Symbol*>& fitting,
                                                                  const AskedQuantity& asked) {
  std::vector<std::pair<std::size_t, const Symbol*>> ranked;
  for (const Symbol* s : fitting) {
    // (The asked words its description holds, counted in its sorted words.)
    std::vector<std::string> described = index_words(s->desc);
    std::sort(described.begin(), described.end());
    std::size_t shared = 0;
    for (const std::string& w : asked.set)
      if (std::binary_search(described.begin(), described.end(), w)) ++shared;
    ranked.emplace_back(shared, s);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return ranked;
}

// Of the symbols the asked words fit best in `ranked`, the only one that
// `fits`; nullptr when none or several do.
template <class Fits>
const Symbol* only_best_fitting(const std::vector<std::pair<std::size_t, const Symbol*>>& ranked, Fits fits) {
  const Symbol* chosen = nullptr;
  for (const auto& [overlap, s] : ranked) {
    if (overlap != ranked[0].first || !fits(*s)) continue;
    if (chosen) return nullptr;
    chosen = s;
  }
  return chosen;
}

// The symbol the question asks for, or nullptr when the relation has none
// or cannot tell two apart.
const Symbol* target_symbol(const std::vector<std::pair<std::size_t, const Symbol*>>& ranked) {
  if (ranked.empty()) return nullptr;
  if (ranked.size() == 1) return ranked[0].second;
  if (ranked[0].first > 0 && ranked[0].first != ranked[1].first) return ranked[0].second;
  return nullptr;
}

// Of the fitting symbols that the asked words cannot tell apart, the one
// whose role a longer label of the asked kind names, when the words after
// the asked label in the asking sentence continue it: "what is its
// temperature after 30 s" or "the temperature of the sphere after 30 s"
// continue "temperature" by "after", and the label "temperature after"
// names the final temperature. nullptr when no label continues the asked
// one, when two continuations of one length name different roles, or when
// the role is not exactly one tied symbol's.
const Symbol* target_by_continued_label(const PhraseTables& phrases, std::span<const Token> tokens,
                                        const AskedLabel& asked,
                                        const std::vector<std::pair<std::size_t, const Symbol*>>& ranked) {
  const RequestPosition rp = request_word_position(tokens);
  if (asked.words.empty() || ranked.size() < 2 || !at_request_word(tokens, rp)) return nullptr;
  const std::vector<std::string> pieces = request_sentence_pieces(tokens, rp);
  const std::size_t n = asked.words.size();
  std::size_t after = pieces.size();
  for (std::size_t i = 0; i + n <= pieces.size(); ++i)
    if (words_occur_at(asked.words, pieces, i)) {
      after = i + n;
      break;
    }
  if (after >= pieces.size()) return nullptr;
  const auto first = phrases.labels_by_first_word.find(asked.words[0]);
  if (first == phrases.labels_by_first_word.end()) return nullptr;

  const LabelPhrase* best = nullptr;
  bool tied = false;
  for (std::size_t k : first->second) {
    const LabelPhrase& label = phrases.labels[k];
    const auto& w = label.words;
    if (label.kind != asked.kind || label.role == "plain"sv || w.size() <= n || !words_occur_at(asked.words, w, 0))
      continue;
    const auto rest_begin = pieces.begin() + static_cast<std::ptrdiff_t>(after);
    if (std::search(rest_begin, pieces.end(), w.begin() + static_cast<std::ptrdiff_t>(n), w.end()) == pieces.end())
      continue;
    if (!best || w.size() > best->words.size()) {
      best = &label;
      tied = false;
    } else if (w.size() == best->words.size() && label.role != best->role) {
      tied = true;
    }
  }
  if (!best || tied) return nullptr;
  return only_best_fitting(ranked, [&](const Symbol& s) { return s.role == best->role; });
}

// Of the fitting symbols that the asked words cannot tell apart, the one
// whose own words name the end of a contrast that the asked phrase names
// ("the temperature of its heat source" beside a hot and a cold reservoir
// of an engine, "the exit temperature" beside an inlet and an outlet);
// nullptr when none or several do.
const Symbol* target_by_sense(const SearchIndex& index, const Relation& relation, std::span<const Token> tokens,
                              const AskedQuantity& asked,
                              const std::vector<std::pair<std::size_t, const Symbol*>>& ranked) {
  if (ranked.size() < 2) return nullptr;
  const CapabilityNames* names = index.names_of(relation.key);
  if (!names) return nullptr;
  std::vector<const QualifierSense*> senses;
  auto read = [&](const std::string& word) {
    const std::string w = normalize_word(word);
    for (const QualifierSense& s : QUALIFIER_SENSES)
      if (has_sense(s, w)) senses.push_back(&s);
  };
  for (const std::string& w : asked.words) read(w);
  // "What was its temperature on entry?": a few words after the asked ones,
  // in their sentence; "At what temperature is heat supplied to it?", "the
  // outside air from which it extracts heat": the clause of heat after
  // them, read with its voice and where the heat goes.
  if (senses.empty()) {
    for (std::size_t i = asked.phrase.head_end, words = 0;
         i < tokens.size() && tokens[i].kind == TokenKind::Word && words < 3; ++i, ++words)
      read(without_apostrophes(tokens[i].text));
    if (const std::optional<std::string_view> reservoir = reservoir_of_asked_clause(tokens, asked.phrase.head_end))
      senses.push_back(sense_named(*reservoir));
  }
  if (senses.empty()) return nullptr;
  return only_best_fitting(ranked, [&](const Symbol& s) {
    const SlotNames* slot = names->slot(s.name);
    return slot && std::all_of(senses.begin(), senses.end(), [&](const QualifierSense* sense) {
             return sense && slot->holds_sense(*sense);
           });
  });
}

// Of the fitting symbols that the asked words cannot tell apart, the one
// whose own words (description and labels) share the most words with what
// the asked phrase says the quantity is of ("the temperature of the
// surrounding air" beside a surface and a fluid temperature) or with the
// words it passes over before its first word ("the total temperature"
// beside a stagnation and a static one); nullptr when none shares a word or
// two share as many.
// "find the pressure at section 2" beside P1 and P2: of the symbols the
// asked words tie on, the one of the numbered state named right after the
// asked words ("at section 2", "at point 2"), when exactly one of them ends
// in its digit.
const Symbol* target_by_numbered_state(std::span<const Token> tokens, const TokenRange& asking,
                                       const std::vector<std::pair<std::size_t, const Symbol*>>& ranked) {
  if (ranked.size() < 2 || ranked[1].first != ranked[0].first || asking.to <= asking.from) return nullptr;
  constexpr std::size_t kPlaceTokens = 4;  // "at section 2", "at the station 2"
  const std::size_t state = numbered_state_in(tokens, asking.to, asking.to + kPlaceTokens);
  if (state == 0) return nullptr;
  const Symbol* found = nullptr;
  for (const auto& [overlap, s] : ranked) {
    if (overlap != ranked[0].first || s->name.empty() || s->name.back() != static_cast<char>('0' + state)) continue;
    if (found) return nullptr;
    found = s;
  }
  return found;
}

const Symbol* target_by_qualifiers(const SearchIndex& index, const Relation& relation, std::span<const Token> tokens,
                                   const AskedQuantity& asked,
                                   const std::vector<std::pair<std::size_t, const Symbol*>>& ranked) {
  if (ranked.size() < 2) return nullptr;
  const CapabilityNames* names = index.names_of(relation.key);
  if (!names) return nullptr;
  WordSet qualifiers;
  auto add = [&](std::string_view w) {
    std::vector<std::string> pieces;
    append_hyphen_pieces(pieces, without_apostrophes(w));
    for (const std::string& p : pieces)
      if (std::string n = normalize_word(p); is_content_word(n)) qualifiers.insert(std::move(n));
  };
  for (const std::string& w : asked.phrase.qualifiers) add(w);
  // The words between the request word and the asked phrase's first word.
  if (asked.phrase.head.size() <= asked.phrase.head_end)
    for (std::size_t i = asked.phrase.head_end - asked.phrase.head.size(); i-- > 0;) {
      if (tokens[i].kind != TokenKind::Word || is_request_word(tokens[i].text)) break;
      add(tokens[i].text);
    }
  if (qualifiers.empty()) return nullptr;
  const Symbol* best = nullptr;
  std::size_t most = 0;
  bool tied = false;
  for (const auto& [overlap, s] : ranked) {
    if (overlap != ranked[0].first) continue;
    const SlotNames* slot = names->slot(s->name);
    if (!slot) continue;
    const std::size_t shared = shared_word_count(qualifiers, slot->words);
    if (shared > most) {
      best = s;
      most = shared;
      tied = false;
    } else if (shared == most && shared > 0) {
      tied = true;
    }
  }
  return tied ? nullptr : best;
}

// The notes on the question in the reading's doubts, but those of a wording
// the target's own words hold (its description or a label of its kind and
// role): the reading reads that wording.
// A relation between a device's hot and cold reservoirs reads the verbs of
// the way heat goes ("supplied", "rejected", "removed") of a question that
// names the device: they say which reservoir a value or the asked quantity
// is.
void append_notes(const SearchIndex& index, const Relation& relation, std::string_view target,
                  std::span<const Token> tokens, const std::vector<std::string>& notes,
                  const std::vector<const ImpliedTerm*>& implied, Reading& reading) {
  const CapabilityNames* names = index.names_of(relation.key);
  const SlotNames* slot = names ? names->slot(target) : nullptr;
  auto holds = [&](std::string_view sense) {
    return names && std::any_of(names->slots.begin(), names->slots.end(),
                                [&](const SlotNames& s) { return s.holds_sense(*sense_named(sense)); });
  };
  const bool reservoirs = holds("hot") && holds("cold") && reservoir_taking(tokens, true).has_value();
  for (const std::string& note : notes) {
    // (Where the relation holds one state of each quantity, no wording sets
    // which state a value is of: a critical radius, one NTU.)
    if (note == kStateNote && !tells_states_apart(relation, implied)) continue;
    const std::optional<PhraseWords> wording = slot ? refused_wording(note) : std::nullopt;
    if (wording && reservoirs && std::any_of(wording->begin(), wording->end(), is_heat_way_word)) continue;
    if (!wording || !slot->any_phrase([&](const PhraseWords& p) { return words_occur(*wording, p); }))
      reading.doubts.push_back(note);
  }
}

// True when the last asked word (the head noun of the asked phrase) is a
// word of the target symbol's description, kind or role (its
// target_word_set): the relation gives the asked quantity, whatever
// qualifies it.
bool formula_head_fits(const AskedQuantity& asked, const WordSet& target_words) {
  std::optional<std::string> head;
  for (const std::string& w : asked.words) {
    const std::string n = normalize_word(w);
    if (is_content_word(n) && n != "how"sv) head = n;
  }
  if (!head) return true;
  return target_words.contains(*head);
}

// The first extra asked word that neither names the target (whose
// target_word_set is `target_words`) nor is a generic word, nor a word of
// the capability's own name (`name_words`, its index words, sorted):
// "Blasius friction factor" names its correlation, "a Carnot refrigerator"
// its device, "laminar" the flow of "Darcy friction factor in laminar pipe
// flow". A word that asks a limit the question states
// (StatedLimits::asking: "maximum" beside "at most 150 kPa") asks the
// target at it.
std::optional<std::string> foreign_asked_word(const WordSet& target_words, const AskedQuantity& asked,
                                              std::span<const std::string> name_words, const StatedLimits& limits) {
  // An adjective in "-ive" is the word of its noun in "-ion" ("convective"
  // of "convection", "radiative" of "radiation").
  const auto held = [&](const std::string& w) {
    return target_words.count(w) || std::binary_search(name_words.begin(), name_words.end(), w);
  };
  for (const auto& w : asked.extra)
    if (!held(w) && !is_collection_word(w) && !limits.asks(w) &&
        !(w.size() > 5 && w.ends_with("ive") && held(w.substr(0, w.size() - 3) + "ion")))
      return w;
  return std::nullopt;
}

// An extra asked word that the model knows as part of another quantity's
// or situation's name, and that neither the target nor the relation's name
// has ("boiling temperature" for the temperature of a gas). The noun of a
// thing a capability's name is of says whose quantity is asked ("wall
// area"), not which.
bool names_other_quantity(const PhraseTables& phrases, const Relation& relation, const WordSet& target_words,
                          const AskedQuantity& asked) {
  const WordSet name_words = word_set(index_words(relation.name));
  for (const std::string& w : asked.extra) {
    if (target_words.count(w) || name_words.count(w) || !is_telling_piece(w) ||
        phrases.situations.thing_nouns.contains(w))
      continue;
    if (is_naming_word(phrases, w)) return true;
  }
  return false;
}

// What the asking sentence says of the asked quantity beyond its words.
struct AskingSentence {
  // It asks over a span of time ("How much heat is lost in one day?",
  // "within an hour", "over 8 hours", "during a week"): what it asks is an
  // amount gathered over that span, not a rate.
  bool over_duration = false;
  // The word that asks for a process's ideal state in the asking sentence
  // ("the isentropic outlet temperature", "... if the compression were
  // isentropic"), and the one that says the process is ideal elsewhere
  // ("air ... to 300 kPa, isentropic"), neither of them said of an
  // efficiency that compares the actual process with it ("isentropic
  // efficiency", "isentropic and mechanical efficiencies", "efficiency
  // (isentropic)"); both empty where the asking sentence asks for the
  // actual state.
  std::string_view ideal_asked;
  std::string_view ideal_stated;
};

AskingSentence read_asking_sentence(std::span<const Token> tokens, const TokenRange& asking) {
  AskingSentence out;
  const TokenRange sentence =
      asking.to <= asking.from || asking.from >= tokens.size() ? TokenRange{} : sentence_of(tokens, asking.from);
  // An efficiency among the few words around `i`, within its phrase (a
  // bracket stays in it): "isentropic efficiency", "isentropic and
  // mechanical efficiencies", "efficiency (isentropic)".
  const auto of_efficiency = [&](std::size_t i) {
    for (std::size_t k = i + 1; k < std::min(tokens.size(), i + 5); ++k) {
      if (word_at(tokens, k, "efficiency") || word_at(tokens, k, "efficiencies")) return true;
      if (tokens[k].kind != TokenKind::Word && !is_mark_in(tokens[k], "()")) break;
    }
    for (std::size_t k = i; k-- > 0 && k + 3 > i;) {
      if (word_at(tokens, k, "efficiency") || word_at(tokens, k, "efficiencies")) return true;
      if (tokens[k].kind != TokenKind::Word && !is_mark_in(tokens[k], "(")) break;
    }
    return false;
  };
  bool actual = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const bool in_sentence = sentence.contains(i);
    if (word_in(tokens, i, IDEAL_STATE_WORDS) && !of_efficiency(i)) {
      std::string_view& ideal = in_sentence ? out.ideal_asked : out.ideal_stated;
      if (ideal.empty()) ideal = tokens[i].text;
    }
    if (!in_sentence) continue;
    actual = actual || word_at(tokens, i, "actual");
    if (i + 2 >= sentence.to || (!word_at(tokens, i, "in") && !word_at(tokens, i, "within") &&
                                 !word_at(tokens, i, "over") && !word_at(tokens, i, "during")))
      continue;
    const Token& count = tokens[i + 1];
    const bool counted = is_article(count) || word_at(tokens, i + 1, "one") || count.kind == TokenKind::Number ||
                         (count.kind == TokenKind::Word && is_number_word(count.text));
    if (counted && word_in(tokens, i + 2, SPAN_OF_TIME_WORDS)) out.over_duration = true;
  }
  if (actual) out.ideal_asked = out.ideal_stated = {};
  return out;
}

// The relation of the index entry at `e`, or nullptr. The index lists the
// pack's relations first, in pack order, so with distinct keys the entry's
// own place holds it and the list need not be searched.
const Relation* entry_relation(const Pack& pack, const SearchIndex& index, std::size_t e) {
  const std::string& key = index.entries[e].key;
  if (index.keys_distinct && e < pack.relations.size() && pack.relations[e].key == key) return &pack.relations[e];
  return find_capability(pack.relations, key);
}

// Why no asked quantity was read, true of the question: its asked words
// hold two labels of one length that name different quantities; else,
// whether it names the quantity in words the model has no label for ("the
// rate of enthalpy climb"), by a symbol alone ("h = ?") or not at all, the
// reader did not read which it is.
std::string unnamed_asked_note(const AskedQuantity& asked) {
  if (asked.label_tied) return "the asked words may name more than one quantity";
  return "this reader does not read which quantity is asked";
}

// Marks each of `values` (read from `tokens`) that is of an end of a
// process the question states, with a value of the same dimension at the
// other end in its sentence, as an end of a range "from X to Y" is marked
// (NamingPhrase's range_end and range_from), where no range marks it
// already: the values before a verb of compressing or expanding are of the
// state it starts from and the one right after its "to" of the state it
// ends in ("Air at 290 K and 95 kPa is compressed isentropically to 1.2
// MPa"), and so are the values after a verb of entering and those after a
// verb of leaving ("enters at 300 K and 100 kPa and leaves at 600 kPa"),
// and, where no verb of leaving follows, the values after a verb of
// entering. Such a value is stated after "at", "and", "to" or a comma.
void mark_process_ends(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                       std::vector<StatedValue>& values) {
  // (Every verb of PROCESS_VERBS, ENTERING_VERBS and LEAVING_VERBS begins
  // with "c", "e" or "l": a word that begins otherwise is passed over
  // without a look at the lists.)
  constexpr auto begins_so = [](const auto& words) {
    for (std::string_view w : words)
      if (w.empty() || (w.front() != 'c' && w.front() != 'e' && w.front() != 'l')) return false;
    return true;
  };
  static_assert(begins_so(PROCESS_VERBS) && begins_so(ENTERING_VERBS) && begins_so(LEAVING_VERBS));
  const auto may_be_verb = [](const Token& t) {
    return t.kind == TokenKind::Word && !t.text.empty() &&
           (t.text.front() == 'c' || t.text.front() == 'e' || t.text.front() == 'l');
  };
  // A value of a state is stated after "at", "and", "to" or a comma ("at
  // 290 K and 95 kPa", "to 1.2 MPa").
  const auto valued = [&](std::size_t k) {
    if (tokens[k].kind != TokenKind::Number || k == 0 || k >= units.size() || !units[k]) return false;
    const Token& before = tokens[k - 1];
    return is_mark_in(before, ",") || (before.kind == TokenKind::Word &&
                                       (before.text == "at"sv || before.text == "and"sv || before.text == "to"sv));
  };
  const auto set = [&](std::size_t position, bool from) {
    for (StatedValue& v : values)
      if (v.position == position && !v.naming.range_end) {
        v.naming.range_end = true;
        v.naming.range_from = from;
      }
  };
  // Marks the values of [start_from, start_to) and [end_from, end_to) whose
  // dimension a value at the other end has too.
  const auto mark = [&](std::size_t start_from, std::size_t start_to, std::size_t end_from, std::size_t end_to) {
    for (std::size_t a = start_from; a < start_to; ++a)
      for (std::size_t b = end_from; b < end_to; ++b)
        if (valued(a) && valued(b) && units[a]->unit.dimension == units[b]->unit.dimension) {
          set(a, true);
          set(b, false);
        }
  };
  const auto one_of = [](const auto& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
  };
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (!may_be_verb(tokens[k])) continue;
    const bool process = one_of(PROCESS_VERBS, tokens[k].text);
    if (!process && !one_of(ENTERING_VERBS, tokens[k].text)) continue;
    // The verb's sentence [from, to), found here as sentence_of finds it:
    // a call to it would take the question's tokens through one more room.
    std::size_t from = k;
    while (from > 0 && !is_mark_in(tokens[from - 1], ".?!;")) --from;
    std::size_t to = k;
    while (to < tokens.size() && !is_mark_in(tokens[to], ".?!;")) ++to;
    if (process) {
      // The "to" after it and the words that say how ("isentropically",
      // "reversibly and adiabatically").
      std::size_t end = k + 1;
      while (end < to && tokens[end].kind == TokenKind::Word && tokens[end].text != "to"sv) ++end;
      if (end + 1 < to && tokens[end].text == "to"sv) mark(from, k, end + 1, end + 2);
    } else {
      std::size_t leave = k + 1;
      while (leave < to && !(may_be_verb(tokens[leave]) && one_of(LEAVING_VERBS, tokens[leave].text))) ++leave;
      if (leave < to) {
        mark(k + 1, leave, leave + 1, to);
      } else {
        // "enters a duct heater at 15 °C": with no verb of leaving, the
        // values it enters at are of the state the stream enters in all the
        // same: the one after the first "at" and those listed with it ("at
        // 300 K and 100 kPa"), not one a later verb states ("and is heated
        // to 80 °C").
        std::size_t a = k + 1;
        while (a < to && !(tokens[a].kind == TokenKind::Word && tokens[a].text == "at"sv)) ++a;
        for (++a; a < to && valued(a);) {
          set(a, true);
          a += 1 + (units[a] ? units[a]->token_count : 0);
          if (!(a + 1 < to &&
                (is_mark_in(tokens[a], ",") || (tokens[a].kind == TokenKind::Word && tokens[a].text == "and"sv))))
            break;
          ++a;
        }
      }
    }
    // (One process a sentence.)
    k = to;
  }
}

}  // namespace

FormulaReadings read_formulas(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                              const std::vector<ScoredEntry>& candidates, float best_score) {
  const UnitsAfterNumbers units = read_units_after_numbers(tokens);
  return read_formulas(pack, index, tokens, units, question_words(tokens), read_stated_limits(tokens, units),
                       candidates, best_score);
}

FormulaReadings read_formulas(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                              const UnitsAfterNumbers& units, const std::vector<std::string>& words,
                              const StatedLimits& limits, const std::vector<ScoredEntry>& candidates,
                              float /*best_score*/,
                              const std::vector<SituationPhraseAt>* situation_phrases) {
  FormulaReadings out;
  const PhraseTables& phrases = index.phrases;
  QuestionFacts facts = read_question_facts(pack, phrases.terms, tokens, units, words, situation_phrases);
  const TokenRange asking = asked_span(tokens);
  out.asking = asking;
  out.asked = read_asked_quantity(phrases, tokens, units);
  out.asked_lossless = facts.asked_lossless;
  const AskedQuantity& asked = out.asked;
  const std::string part = asked_part(tokens, asking);
  if (!part.empty()) out.counts_read = counts_of_part(tokens, part);
  for (StatedValue& v : facts.values) {
    v.naming = naming_phrase(tokens, units, v.position, v.span, asking, index);
    v.names_asked = asking.to > asking.from && asked.label && !asked.label->words.empty() &&
                    std::all_of(asked.label->words.begin(), asked.label->words.end(), [&](const std::string& w) {
                      const std::string n = normalize_word(w);
                      return !is_content_word(n) ||
                             std::find(v.naming.content.begin(), v.naming.content.end(), n) != v.naming.content.end();
                    });
    for (const std::string& piece : v.naming.pieces)
      if (is_multiplier_word(piece) &&
          std::find(out.counts_read.begin(), out.counts_read.end(), piece) == out.counts_read.end())
        out.multiplied.emplace_back(piece, v.label);
    if (v.symbol) {
      v.spelled_symbol_known = index.symbol_names.contains(v.symbol->spelled);
      v.known_symbol = names_known_symbol(*v.symbol, index.symbol_names);
    }
  }
  mark_process_ends(tokens, units, facts.values);
  set_values_apart(pack, phrases, tokens, units, part, facts.values, out.multiplied);
  // "For a maximum heat loss of 200 W, what is the highest ... allowed?": a
  // value named as the extreme the asked words ask is a limit stated, as
  // "at most 200 W" would be, and the asked extreme asks the quantity at it.
  StatedLimits stated_limits = limits;
  constexpr std::uint32_t maximum = 1, minimum = 2;
  const auto extreme_of = [](std::string_view w) {
    const auto among = [&](const auto& words) {
      return std::find(std::begin(words), std::end(words), w) != std::end(words);
    };
    return (among(kMaximumWords) ? maximum : 0) | (among(kMinimumWords) ? minimum : 0);
  };
  std::uint32_t asked_extreme = 0;
  for (const std::string& w : asked.words) asked_extreme |= extreme_of(w);
  for (StatedValue& v : facts.values)
    for (std::size_t k = 0; asked_extreme != 0 && k < v.naming.content.size() && !v.naming.extreme_asked; ++k)
      v.naming.extreme_asked = (extreme_of(v.naming.content[k]) & asked_extreme) != 0;
  if (std::any_of(facts.values.begin(), facts.values.end(),
                  [](const StatedValue& v) { return v.naming.extreme_asked; })) {
    if (asked_extreme & maximum)
      stated_limits.asking.insert(stated_limits.asking.end(), std::begin(kMaximumWords), std::end(kMaximumWords));
    if (asked_extreme & minimum)
      stated_limits.asking.insert(stated_limits.asking.end(), std::begin(kMinimumWords), std::end(kMinimumWords));
  }
  // "the power that reaches the water": the verb that says the asked
  // quantity goes to the fluid or to the machine is read, so no note says it
  // is not (a refused wording of that one word, or of a stem it begins
  // with).
  if ((goes_to_fluid(asked) || goes_to_machine(asked)) && !asked.destination_verb.empty())
    std::erase_if(facts.notes, [&](const std::string& note) {
      const std::optional<PhraseWords> wording = refused_wording(note);
      return wording && wording->size() == 1 && asked.destination_verb.starts_with(wording->front());
    });
  out.notes = facts.notes;
  // "the speed of sound in mercury": a quantity asked of a liquid.
  if (asked.label)
    for (std::string& tag : asked_liquid_tags(tokens, asking.from, phrases.terms)) facts.tags.insert(std::move(tag));

  // A power asked over a span of time ("How much heat is lost in one
  // day?") is an energy: no relation that gives the power answers it.
  const AskingSentence asking_sentence = read_asking_sentence(tokens, asking);
  const bool over_duration = asking_sentence.over_duration;
  // A symbol of a reading the question defines by a formula: a value bound
  // to it is taken out, the symbol is needed, and a doubt says why.
  const std::vector<std::pair<WrittenSymbol, std::string>> defined = symbols_defined_by_formula(tokens);
  const auto unbind_defined_symbols = [&](Reading& reading) {
    for (const auto& definition : defined) {
      const WrittenSymbol& symbol = definition.first;
      const std::string& formula = definition.second;
      const auto bound = std::find_if(reading.inputs.begin(), reading.inputs.end(), [&](const NamedInput& in) {
        const std::string name = lower_text(in.first);
        return name == symbol.word || name == symbol.spelled;
      });
      if (bound == reading.inputs.end()) continue;
      const std::string name = bound->first;
      reading.inputs.erase(bound);
      if (std::find(reading.needs.begin(), reading.needs.end(), name) == reading.needs.end())
        reading.needs.push_back(name);
      reading.doubts.push_back(name + " is defined as '" + formula + "', which this reader does not work out");
    }
  };
  const auto is_power = [&](const Symbol* s) {
    const Kind* kind = s ? pack.find_kind(s->kind) : nullptr;
    return kind && kind->dim == mass_length_time(1, 2, -3);
  };
  const std::size_t count = std::min(candidates.size(), kFormulaCandidates);
  // The relations set aside for a situation they exclude, with their targets.
  std::vector<std::pair<const Relation*, const Symbol*>> excluded;
  for (std::size_t i = 0; i < count && asked.label && !pack.relations.empty(); ++i) {
    const ScoredEntry& candidate = candidates[i];
    if (candidate.entry >= index.entries.size()) continue;
    const Relation* relation = entry_relation(pack, index, candidate.entry);
    if (!relation) continue;

    const auto ranked = ranked_symbols(fitting_symbols(*relation, *asked.label, facts.tags), asked);
    if (ranked.empty()) continue;
    const Symbol* target = target_symbol(ranked);
    if (!target) target = target_by_continued_label(phrases, tokens, *asked.label, ranked);
    if (!target) target = target_by_sense(index, *relation, tokens, asked, ranked);
    if (!target) target = target_by_qualifiers(index, *relation, tokens, asked, ranked);
    if (!target) target = target_by_numbered_state(tokens, asking, ranked);
    if (over_duration && (target ? is_power(target) : is_power(ranked.front().second))) continue;

    const std::span<const std::string> name_words(index.name_words[candidate.entry].words);
    Reading reading;
    reading.capability = relation->key;
    for (const auto& tag : relation->requires_tags)
      if (!facts.tags.count(tag))
        reading.doubts.push_back(std::string(kSituationNotStated) + underscores_to_blanks(tag) + "' is not stated");
    if (std::any_of(relation->excludes.begin(), relation->excludes.end(),
                    [&](const std::string& t) { return facts.tags.count(t) > 0; })) {
      if (target) {
        excluded.emplace_back(relation, target);
        out.excluded.push_back(relation);
      }
      continue;
    }
    reading.score = candidate.score;

    // The actual state of a process, asked or given a value, is another
    // quantity than the ideal state the question speaks of ("What inlet
    // temperature would give an isentropic exit temperature of 500 K?"):
    // the reading is refused, and where it placed every value the question
    // is its process's.
    // An ideal process said outside the asking sentence, beside an
    // efficiency the reading binds, is that efficiency's reference ("an
    // efficiency of 85 % relative to isentropic compression").
    const auto refuse_actual_for_ideal = [&](const Symbol& t, Reading& reading) {
      const Symbol* actual = t.desc.starts_with("actual "sv) ? &t : nullptr;
      bool efficiency_bound = false;
      for (const auto& input : reading.inputs)
        if (const Symbol* s = relation->find_symbol(input.first)) {
          if (!actual && s->desc.starts_with("actual "sv)) actual = s;
          efficiency_bound = efficiency_bound || s->kind == "efficiency"sv;
        }
      const std::string_view ideal = !asking_sentence.ideal_asked.empty() ? asking_sentence.ideal_asked
                                     : efficiency_bound                   ? std::string_view{}
                                                                          : asking_sentence.ideal_stated;
      if (!actual || ideal.empty()) return false;
      reading.doubts.push_back("the question speaks of the " + std::string(ideal) + " state, not the " + actual->desc);
      reading.asks_other_quantity = true;
      return true;
    };
    // The binding of every value that fits, read once: whole, it is the
    // reading; with a value left open, it is the partial reading's too.
    const auto read_whole = [&](const Symbol& t, FormulaBinding& binding) {
      reading.target = t.name;
      reading.inputs = std::move(binding.inputs);
      reading.needs = std::move(binding.needs);
      append_notes(index, *relation, t.name, tokens, facts.notes, facts.implied, reading);
      reading.doubts.insert(reading.doubts.end(), binding.placed_doubts.begin(), binding.placed_doubts.end());
      unbind_defined_symbols(reading);
      if (!asked.extra.empty()) {
        const WordSet target_words = target_word_set(t, phrases);
        if (auto word = foreign_asked_word(target_words, asked, name_words, stated_limits)) {
          reading.doubts.push_back("the asked '" + *word + "' is not part of " + t.desc);
          // A word that qualifies the asked quantity ("laminar friction
          // factor") leaves the reading in doubt; one that is its head
          // noun names another quantity.
          reading.asks_other_quantity = !formula_head_fits(asked, target_words) ||
                                        names_other_quantity(phrases, *relation, target_words, asked);
        }
      }
      if (refuse_actual_for_ideal(t, reading) && !reading.inputs.empty()) out.excluded_placed_all = true;
      out.readings.push_back(std::move(reading));
    };
    std::optional<FormulaBinding> target_binding;
    if (target) {
      target_binding = bind_what_fits(pack, index, *relation, target->name, facts);
      if (target_binding->unplaced == 0) {
        read_whole(*target, *target_binding);
        continue;
      }
    }

    // Read in part: the relation gives the asked quantity (some fitting
    // symbol takes every asked word) but a stated value finds no place or
    // the asked words do not tell the fitting symbols apart.
    std::vector<const Symbol*> tied;
    if (target)
      tied.push_back(target);
    else
      for (const auto& [overlap, s] : ranked)
        if (overlap == ranked[0].first) tied.push_back(s);
    const auto fits_asked_words = [&](const Symbol* s) {
      return asked.extra.empty() || !foreign_asked_word(target_word_set(*s, phrases), asked, name_words, stated_limits);
    };
    const auto chosen_at = std::find_if(tied.begin(), tied.end(), fits_asked_words);
    if (chosen_at == tied.end()) continue;
    const Symbol* chosen = *chosen_at;
    FormulaBinding binding =
        target_binding ? std::move(*target_binding) : bind_what_fits(pack, index, *relation, chosen->name, facts);
    // "... where the speed of sound is 340 m/s. What is its speed?": of the
    // symbols the asked words cannot tell apart, a quantity the question
    // gives a value is not the one it asks. Where every value the binding
    // leaves open is one named as the chosen symbol ("340 m/s is named
    // 'sound', which is the asked a"), another that every value leaves open,
    // each other one given a value, is the target.
    const auto names_chosen = [&](const std::string& d) {
      return d.ends_with(chosen->name) && d.ends_with(std::string(kNamedAsAsked) + chosen->name);
    };
    if (!target && binding.unplaced > 0 && binding.unplaced == binding.doubts.size() &&
        std::all_of(binding.doubts.begin(), binding.doubts.end(), names_chosen)) {
      const auto others_given = [&](const Symbol* s, const FormulaBinding& b) {
        return b.unplaced == 0 && std::all_of(tied.begin(), tied.end(), [&](const Symbol* other) {
                 return other == s || std::any_of(b.inputs.begin(), b.inputs.end(),
                                                  [&](const auto& in) { return in.first == other->name; });
               });
      };
      const auto open_one = std::find_if(chosen_at + 1, tied.end(), [&](const Symbol* s) {
        if (!fits_asked_words(s)) return false;
        FormulaBinding other = bind_what_fits(pack, index, *relation, s->name, facts);
        if (!others_given(s, other)) return false;
        binding = std::move(other);
        return true;
      });
      if (open_one != tied.end()) {
        read_whole(**open_one, binding);
        continue;
      }
    }
    // So where the binding places every value and each other symbol takes
    // one named by a word of that symbol's own, or of a sense of it, that
    // neither the asked words nor the chosen symbol's have ("the speed of
    // sound is 340 m/s" beside the object's speed, "a static pressure of 90
    // kPa" beside the total pressure, "starting at 300 K" beside the final
    // temperature).
    const CapabilityNames* names = index.names_of(relation->key);
    const SlotNames* chosen_slot = names ? names->slot(chosen->name) : nullptr;
    const auto named_as_own = [&](const Symbol* other) {
      const SlotNames* slot = names->slot(other->name);
      const auto in = std::find_if(binding.inputs.begin(), binding.inputs.end(),
                                   [&](const auto& bound) { return bound.first == other->name; });
      const std::string* text = in == binding.inputs.end() ? nullptr : std::get_if<std::string>(&in->second.value);
      if (!slot || !text) return false;
      return std::any_of(facts.values.begin(), facts.values.end(), [&](const StatedValue& v) {
        if (v.label != *text) return false;
        for (std::size_t k = 0; k < v.naming.content.size(); ++k) {
          const std::string& w = v.naming.content[k];
          const std::uint32_t senses = k < v.naming.senses.size() ? v.naming.senses[k] : 0;
          if ((slot->words.contains(w) || (senses & slot->senses) != 0) && !chosen_slot->words.contains(w) &&
              (senses & chosen_slot->senses) == 0 && !asked.set.contains(w))
            return true;
        }
        return false;
      });
    };
    // (Read in part for another reason, "Mach 0.3 or less", the target is
    // still told.)
    if (!target && chosen_slot &&
        std::all_of(tied.begin(), tied.end(), [&](const Symbol* s) { return s == chosen || named_as_own(s); })) {
      if (binding.unplaced == 0) {
        read_whole(*chosen, binding);
        continue;
      }
      target = chosen;
    }
    reading.target = chosen->name;
    reading.inputs = std::move(binding.inputs);
    reading.needs = std::move(binding.needs);
    reading.unread = binding.unplaced;
    // A value stated for another capability's symbol is the question's
    // reason not to read it here: the relation is for another quantity.
    if (binding.named_elsewhere > 0) reading.asks_other_quantity = true;
    append_notes(index, *relation, chosen->name, tokens, facts.notes, facts.implied, reading);
    reading.doubts.insert(reading.doubts.end(), binding.doubts.begin(), binding.doubts.end());
    reading.doubts.insert(reading.doubts.end(), binding.placed_doubts.begin(), binding.placed_doubts.end());
    unbind_defined_symbols(reading);
    reading.value_named_otherwise = !binding.doubts.empty() && target;
    reading.open_for_change = reading.value_named_otherwise && binding.open_value_changed;
    reading.leaves_unused_only = binding.unplaced > 0 && !binding.open_value_fits;
    reading.units_read_short =
        target && !reading.inputs.empty() && binding.unplaced > 0 && binding.unread_units == binding.unplaced;
    if (!target) {
      std::string names;
      for (const Symbol* t : tied) names += (names.empty() ? "" : ", ") + t->name;
      reading.doubts.push_back("this reader cannot tell which of " + names + " the question asks for");
    }
    refuse_actual_for_ideal(*chosen, reading);
    out.partial.push_back(std::move(reading));
  }
  // Where no relation reads the question whole, the ones set aside for a
  // situation they exclude are read for their values all the same: the
  // question is one's where they all find a place in it, but for those the
  // excluded situation names ("The Fanning friction factor of a 100 mm
  // pipe is 0.005 ... what is the head loss?"; "0.4 mol of water vapour
  // at 1 atm in a 2 L flask, and mist is forming" is the ideal gas law's,
  // though the isothermal work comes first).
  if (std::none_of(out.readings.begin(), out.readings.end(), [](const Reading& r) { return r.complete(); }))
    for (std::size_t k = 0; k < excluded.size() && !out.excluded_placed_all; ++k) {
      const FormulaBinding binding =
          bind_what_fits(pack, index, *excluded[k].first, excluded[k].second->name, facts, BindCount::OpenForExcluded);
      out.excluded_placed_all = binding.unplaced == binding.open_for_excluded && !binding.inputs.empty();
    }
  if (!asked.label) out.notes.push_back(unnamed_asked_note(asked));
  out.namings.reserve(facts.values.size());
  for (StatedValue& v : facts.values) out.namings.push_back({v.position, v.span, std::move(v.naming)});
  out.said = std::move(facts.said);
  return out;
}

}  // namespace vo
