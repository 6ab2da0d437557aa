// The formula reader's entry: target symbol, situations, binding and the
// Reading of each candidate formula relation.
#include "vo/reader/ask_formula.hpp"

#include <algorithm>

#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/reader/ask_gives.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_reservoirs.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_changes.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

std::vector<const Symbol*> fitting_symbols(const Relation& relation, const AskedLabel& label) {
  std::vector<const Symbol*> fitting;
  for (const auto& s : relation.symbols)
    if (s.kind == label.kind && (label.role == "plain"sv || s.role == label.role)) fitting.push_back(&s);
  return fitting;
}

namespace {

// The fitting symbols ordered by the asked words their descriptions share,
// most first, stored order among equals; with those counts.
std::vector<std::pair<std::size_t, const Symbol*>> ranked_symbols(const std::vector<const Symbol*>& fitting,
                                                                  const AskedQuantity& asked) {
  std::vector<std::pair<std::size_t, const Symbol*>> ranked;
  for (const Symbol* s : fitting) ranked.emplace_back(shared_word_count(asked.set, word_set(index_words(s->desc))), s);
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
  auto read = [&](const std::string& word, bool reservoirs) {
    const std::string w = normalize_word(word);
    // "the outside air" beside a heat pump: its cold reservoir, no outer
    // side.
    if (const std::optional<std::string_view> surroundings = reservoir_of_surroundings(tokens, w)) {
      senses.push_back(sense_named(*surroundings));
      return;
    }
    for (const QualifierSense& s : QUALIFIER_SENSES)
      if (has_sense(s, w)) senses.push_back(&s);
    if (!reservoirs) return;
    if (const std::optional<std::string_view> reservoir = reservoir_named(tokens, word))
      senses.push_back(sense_named(*reservoir));
  };
  for (const std::string& w : asked.words) read(w, true);
  for (const std::string& w : asked.phrase.qualifiers) read(w, true);
  // "What was its temperature on entry?": a few words after the asked ones,
  // in their sentence; "At what temperature is heat supplied to it?", "the
  // outside air from which it extracts heat": the clause of heat after
  // them, read with its voice and where the heat goes.
  if (senses.empty()) {
    for (std::size_t i = asked.phrase.head_end, words = 0;
         i < tokens.size() && tokens[i].kind == TokenKind::Word && words < 3; ++i, ++words)
      read(without_apostrophes(tokens[i].text), false);
    if (const std::optional<std::string_view> reservoir = reservoir_of_asked_clause(tokens, asked.phrase.head_end))
      senses.push_back(sense_named(*reservoir));
  }
  if (senses.empty()) return nullptr;
  return only_best_fitting(ranked, [&](const Symbol& s) {
    const SlotNames* slot = names->slot(s.name);
    return slot && std::all_of(senses.begin(), senses.end(), [&](const QualifierSense* sense) {
             const QualifierSense* opposite = sense ? sense_named(sense->opposite) : nullptr;
             return sense && slot->holds_sense(*sense) && !(opposite && slot->holds_sense(*opposite));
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
                  std::span<const Token> tokens, const std::vector<std::string>& notes, Reading& reading) {
  const CapabilityNames* names = index.names_of(relation.key);
  const SlotNames* slot = names ? names->slot(target) : nullptr;
  auto holds = [&](std::string_view sense) {
    return names && std::any_of(names->slots.begin(), names->slots.end(),
                                [&](const SlotNames& s) { return s.holds_sense(*sense_named(sense)); });
  };
  const bool reservoirs = holds("hot") && holds("cold") && reservoir_taking(tokens, true).has_value();
  for (const std::string& note : notes) {
    const std::optional<PhraseWords> wording = slot ? refused_wording(note) : std::nullopt;
    if (wording && reservoirs && std::any_of(wording->begin(), wording->end(), is_heat_way_word)) continue;
    if (!wording || !slot->any_phrase([&](const PhraseWords& p) { return words_occur(*wording, p); }))
      reading.doubts.push_back(note);
  }
}

// The first extra asked word that neither names the target (whose
// target_word_set is `target_words`) nor is a generic word, nor a word of
// the capability's own name (`name_words`, its index words, sorted):
// "Blasius friction factor" names its correlation, "a Carnot refrigerator"
// its device, "laminar" the flow of "Darcy friction factor in laminar pipe
// flow".
std::optional<std::string> foreign_asked_word(const WordSet& target_words, const AskedQuantity& asked,
                                              std::span<const std::string> name_words) {
  for (const auto& w : asked.extra)
    if (!target_words.count(w) && !is_collection_word(w) &&
        !std::binary_search(name_words.begin(), name_words.end(), w))
      return w;
  return std::nullopt;
}

// An extra asked word that the model knows as part of another quantity's
// or situation's name, and that neither the target nor the relation's name
// has ("boiling temperature" for the temperature of a gas).
bool names_other_quantity(const PhraseTables& phrases, const Relation& relation, const WordSet& target_words,
                          const AskedQuantity& asked) {
  // The name's words, whole and cut at hyphens ("air-standard").
  WordSet name_words = word_set(index_words(relation.name));
  for (const std::string& w : text_words(relation.name)) name_words.insert(normalize_word(w));
  for (const std::string& w : asked.extra) {
    if (target_words.count(w) || name_words.count(w) || !is_telling_piece(w)) continue;
    if (is_naming_word(phrases, w)) return true;
  }
  return false;
}

// The tokens of the sentence that holds the token at `i`, between the
// marks that end sentences.
TokenRange sentence_of(std::span<const Token> tokens, std::size_t i) {
  TokenRange s{i, i + 1};
  while (s.from > 0 && !is_mark_in(tokens[s.from - 1], ".;?!")) --s.from;
  while (s.to < tokens.size() && !is_mark_in(tokens[s.to], ".;?!")) ++s.to;
  return s;
}

// The fractions of a state in the question ("is only two-thirds
// inflated"), each with the tokens of its sentence.
std::vector<std::pair<std::string, TokenRange>> state_fractions(std::span<const Token> tokens) {
  std::vector<std::pair<std::string, TokenRange>> out;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const Token& next = tokens[i + 1];
    if (next.kind != TokenKind::Word ||
        !((next.text.size() > 4 && next.text.ends_with("ed")) || in_word_class(STATE_WORDS, next.text)))
      continue;
    const std::string& text = tokens[i].text;
    const std::size_t dash = text.rfind('-');
    const std::string_view last = dash == std::string::npos ? std::string_view(text) : std::string_view(text).substr(dash + 1);
    if (last.empty() || !is_fraction_word(last)) continue;
    out.emplace_back(std::string(last), sentence_of(tokens, i));
  }
  return out;
}

// Whether a dimension is that of an amount a part of a thing holds: a
// length, area or volume, a mass, a volume or mass flow, a force, an
// energy or a power.
bool is_amount(const Dimension& d) {
  static const Dimension amounts[] = {mass_length_time(0, 1, 0), mass_length_time(0, 2, 0),  mass_length_time(0, 3, 0),
                                      mass_length_time(1, 0, 0), mass_length_time(0, 3, -1), mass_length_time(1, 0, -1),
                                      mass_length_time(1, 1, -2), mass_length_time(1, 2, -2), mass_length_time(1, 2, -3)};
  return std::find(std::begin(amounts), std::end(amounts), d) != std::end(amounts);
}

// Whether a quantity of this dimension, stated for each of several things,
// adds up over them when the question asks of them all: an area, a volume,
// a mass, a volume or mass flow, a force, an energy or a power (not a
// length, which may be each one's size across, nor a temperature or a
// pressure).
bool adds_up_over_things(const Dimension& d) {
  static const Dimension amounts[] = {
      mass_length_time(0, 2, 0),  mass_length_time(0, 3, 0),  mass_length_time(1, 0, 0),  mass_length_time(0, 3, -1),
      mass_length_time(1, 0, -1), mass_length_time(1, 1, -2), mass_length_time(1, 2, -2), mass_length_time(1, 2, -3)};
  return std::find(std::begin(amounts), std::end(amounts), d) != std::end(amounts);
}

// The reservoir ("hot" or "cold") a stated temperature is of, or empty when
// its words do not say: its own label ("a cold reservoir at 350 K"), the
// way heat goes there ("rejects heat to a river at 12 °C"), or, for an end
// of a pair "between 600 K and 350 K", the larger or smaller of the two.
std::string_view reservoir_of_value(std::span<const Token> tokens, const std::vector<StatedValue>& values,
                                    const StatedValue& v) {
  if (v.naming.label && (v.naming.label->role == "hot"sv || v.naming.label->role == "cold"sv))
    return v.naming.label->role;
  for (const std::string& w : v.naming.pieces)
    if (w == "hot"sv || w == "cold"sv) return w == "hot"sv ? "hot" : "cold";
  if (const auto by_flow = reservoir_by_heat_flow(tokens, v.position)) return *by_flow;
  const int end = between_end(tokens, v.position);
  if (end == 0) return {};
  const auto at = std::find_if(values.begin(), values.end(), [&](const StatedValue& o) { return &o == &v; });
  const StatedValue* other = nullptr;
  if (end == 1 && at != values.end() && at + 1 != values.end()) other = &*(at + 1);
  if (end == 2 && at != values.begin() && at != values.end()) other = &*(at - 1);
  if (!other || other->dimension != v.dimension || other->si == v.si) return {};
  return v.si > other->si ? "hot" : "cold";
}

// The thing a value is stated of right around it, normalised: the word
// before "at" ("a river at 15 °C", "a cold room at -5 °C") or a noun right
// after its unit ("30 °C air"); else empty.
std::string thing_at_value(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  if (position >= 2 && word_at(tokens, position - 1, "at") && tokens[position - 2].kind == TokenKind::Word)
    return normalize_word(without_apostrophes(tokens[position - 2].text));
  const std::size_t after = position + span + 1;
  if (after < tokens.size() && tokens[after].kind == TokenKind::Word && !is_connector_word(tokens[after].text) &&
      !is_stop_word(tokens[after].text))
    return normalize_word(without_apostrophes(tokens[after].text));
  return {};
}

// The words by which the asking sentence asks of one of several parts
// ("each pump", "one wing", "a single tube", "per pump"), as written; empty
// when it does not.
std::string asked_part(std::span<const Token> tokens, const TokenRange& asking) {
  if (asking.to <= asking.from || asking.from >= tokens.size()) return {};
  const TokenRange sentence = sentence_of(tokens, asking.from);
  for (std::size_t i = sentence.from; i + 1 < sentence.to; ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word ||
        !(t.text == "each"sv || t.text == "one"sv || t.text == "either"sv || t.text == "per"sv ||
          (t.text == "single"sv && i > 0 && word_at(tokens, i - 1, "a"))))
      continue;
    const Token& next = tokens[i + 1];
    // ("per second", "each hour": a rate, no part.)
    if (next.kind == TokenKind::Word && !is_connector_word(next.text) && !is_determiner(next.text) &&
        !in_word_class(SPAN_OF_TIME_WORDS, next.text))
      return t.raw + " " + next.raw;
  }
  return {};
}

// The words that count the things whose one `part` asks of ("each drum"):
// a number word right before their plural, or before one word and it
// ("five identical drums", "three pumps").
std::vector<std::string> counts_of_part(std::span<const Token> tokens, std::string_view part) {
  std::vector<std::string> out;
  const std::size_t blank = part.find(' ');
  if (blank == std::string_view::npos) return out;
  const std::string noun = lower_text(part.substr(blank + 1));
  const auto plural_of_noun = [&](std::size_t i) {
    if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) return false;
    const std::string_view w = tokens[i].text;
    return w.starts_with(noun) && (w.size() == noun.size() + 1 || w.size() == noun.size() + 2) && w.back() == 's';
  };
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word || !in_word_class(SMALL_CARDINALS, t.text)) continue;
    if (plural_of_noun(i + 1) || plural_of_noun(i + 2)) out.push_back(t.text);
  }
  return out;
}

// Whether the words right before the value at `position` (its unit `span`
// tokens long), back to a mark or a number, or a few right after it, say it
// is of a whole (WHOLE_WORDS, "in all"), or the value is the first stated
// of several counted things ("two identical pumps deliver").
bool stated_for_whole(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  // "Five identical drums of 0.2 m^3 each": stated of each one.
  if (!stated_for_each(tokens, position, span).empty()) return false;
  for (std::size_t k = position, words = 0; k-- > 0 && words < 5; ++words) {
    if (tokens[k].kind != TokenKind::Word) break;
    if (in_word_class(WHOLE_WORDS, tokens[k].text)) return true;
  }
  // "2 kg/s of water in total", "0.24 m^3/s altogether": the same words
  // after the value and what it is of.
  for (std::size_t k = position + span + 1, words = 0; k < tokens.size() && words < 4; ++k, ++words) {
    if (tokens[k].kind != TokenKind::Word) break;
    if (in_word_class(WHOLE_WORDS, tokens[k].text) || (tokens[k].text == "all"sv && word_at(tokens, k - 1, "in")))
      return true;
  }
  // "Two identical pumps working in parallel deliver 0.05 m^3/s": the first
  // value after several counted things in its sentence, with no "each" or
  // "per" between, is stated of them all. The things are named before the
  // value ("three identical 5 cm branches" gives each one's size).
  const TokenRange sentence = sentence_of(tokens, position);
  bool plural = false;
  for (std::size_t k = position; k-- > sentence.from;) {
    const Token& t = tokens[k];
    // "4 identical tubes carry": a number with no unit that counts the
    // things.
    if (t.kind == TokenKind::Number)
      return plural && k + 1 < position && tokens[k + 1].kind == TokenKind::Word && !read_unit_tokens(tokens, k);
    if (t.kind != TokenKind::Word) continue;
    if (t.text == "each"sv || t.text == "per"sv || t.text == "every"sv || t.text == "apiece"sv) return false;
    if ((in_word_class(SMALL_CARDINALS, t.text) || t.text == "both"sv) && plural) return true;
    plural = plural || (t.text.size() > 3 && t.text.back() == 's' && !t.text.ends_with("ss"));
  }
  return false;
}

// Whether the asking sentence asks over a span of time ("How much heat is
// lost in one day?", "within an hour", "over 8 hours", "during a week"):
// what it asks is an amount gathered over that span, not a rate.
bool asks_over_duration(std::span<const Token> tokens, const TokenRange& asking) {
  if (asking.to <= asking.from || asking.from >= tokens.size()) return false;
  const TokenRange sentence = sentence_of(tokens, asking.from);
  for (std::size_t i = sentence.from; i + 2 < sentence.to; ++i) {
    if (!word_at(tokens, i, "in") && !word_at(tokens, i, "within") && !word_at(tokens, i, "over") &&
        !word_at(tokens, i, "during"))
      continue;
    const Token& count = tokens[i + 1];
    const bool counted = is_article(count) || word_at(tokens, i + 1, "one") || count.kind == TokenKind::Number ||
                         (count.kind == TokenKind::Word && is_number_word(count.text));
    if (counted && word_in(tokens, i + 2, SPAN_OF_TIME_WORDS)) return true;
  }
  return false;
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

}  // namespace

FormulaReadings read_formulas(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                              const std::vector<ScoredEntry>& candidates, float best_score) {
  return read_formulas(pack, index, tokens, question_words(tokens), candidates, best_score);
}

FormulaReadings read_formulas(const Pack& pack, const SearchIndex& index, std::span<const Token> tokens,
                              const std::vector<std::string>& words, const std::vector<ScoredEntry>& candidates,
                              float /*best_score*/) {
  FormulaReadings out;
  const PhraseTables& phrases = index.phrases;
  QuestionFacts facts = read_question_facts(pack, phrases.terms, tokens, words);
  const TokenRange asking = asked_span(tokens);
  out.asking = asking;
  out.asked = read_asked_quantity(phrases, tokens);
  const AskedQuantity& asked = out.asked;
  const std::string part = asked_part(tokens, asking);
  if (!part.empty()) out.counts_read = counts_of_part(tokens, part);
  for (StatedValue& v : facts.values) {
    v.naming = naming_phrase(tokens, v.position, v.span, asking, index);
    // "lengths of 10 cm pipe": the words before the "of" are not the value's.
    if (qualifies_next_noun(tokens, v.position, v.span, phrases))
      v.phrase_words = words_after_value(tokens, v.position, v.span);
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
  // "A balloon of 3 m^3 is only two-thirds inflated", "the tank is half
  // full", "floats with half its volume under water": a fraction of the
  // state of a thing takes only a part of each amount its sentence states
  // (a length, an area, a volume, a mass, a flow, a force, an energy or a
  // power), not of its intensive values.
  for (const auto& [word, at] : state_fractions(tokens))
    for (const StatedValue& v : facts.values)
      if (v.position >= at.from && v.position < at.to && is_amount(v.dimension) &&
          v.naming.whole_taken_in_part.empty())
        out.multiplied.emplace_back(word, v.label);
  // "total wing planform area 30 m^2 ... what lift does one wing produce?",
  // "two pumps deliver a combined 0.24 m^3/s ... each pump": an amount
  // stated for the whole, where the question asks of one part, is taken
  // only in part.
  // "Four identical heaters, each rated 3 kW", "two pumps in series each
  // add 15 m of head", "three layers, each 3 cm thick", "two compressors,
  // each with a pressure ratio of 3", where the question asks of them all:
  // an amount stated for each adds up (a ratio of stages multiplies) over
  // them, and is no value of the whole.
  if (!part.empty()) {
    for (StatedValue& v : facts.values)
      if (is_amount(v.dimension) && v.naming.whole_taken_in_part.empty() &&
          stated_for_whole(tokens, v.position, v.span))
        v.naming.whole_taken_in_part = part;
  } else {
    for (StatedValue& v : facts.values)
      if (adds_up_over_things(v.dimension) ||
          (v.dimension == mass_length_time(0, 1, 0) &&
           (names_head(tokens, v.position, v.span) || counts_layers_before(tokens, v.position))) ||
          (v.naming.label && in_word_class(STAGE_RATIO_KINDS, v.naming.label->kind)))
        v.naming.each_of_several = stated_for_each(tokens, v.position, v.span);
  }
  // "The temperature rises by 40 K": a value of the changed quantity stated
  // before the change is the value before it.
  // A part the question takes of a named quantity ("three quarters of its
  // volume", "a hole at mid-height") takes the values of that quantity in
  // part, wherever they stand.
  for (const NamedChange& change : named_changes(tokens, phrases)) {
    if (change.kind.empty()) {
      // Of a pronoun: the last value stated before, in its sentence or the
      // one before.
      const auto last = std::find_if(facts.values.rbegin(), facts.values.rend(),
                                     [&](const StatedValue& v) { return v.position < change.position; });
      if (last != facts.values.rend() && last->naming.amount_of_change.empty() &&
          last->naming.changed_later_by.empty() && last->naming.whole_taken_in_part.empty() &&
          !last->dimension.is_dimensionless())
        last->naming.changed_later_by = change.words;
      continue;
    }
    const Kind* kind = pack.find_kind(change.kind);
    if (!kind) continue;
    // A ratio or another number without a unit is told by its own name ("a
    // pressure ratio of 4 ... if the pressure ratio is tripled").
    const bool by_name = kind->dim.is_dimensionless();
    const auto open = [&](const StatedValue& v) {
      // A change of a thing's temperature ("the river is 10 K warmer") is
      // of the value its words or its reservoir give.
      if (!change.thing.empty()) {
        const bool of_thing =
            std::find(v.naming.content.begin(), v.naming.content.end(), change.thing) != v.naming.content.end() ||
            thing_at_value(tokens, v.position, v.span) == change.thing;
        if (!of_thing && (change.reservoir.empty() || reservoir_of_value(tokens, facts.values, v) != change.reservoir))
          return false;
      } else if (!change.reservoir.empty() && reservoir_of_value(tokens, facts.values, v) != change.reservoir) {
        return false;
      }
      return v.dimension == kind->dim &&
             (!by_name || (v.naming.label && v.naming.label->kind == change.kind && v.naming.content_after == 0)) &&
             v.naming.amount_of_change.empty() && v.naming.changed_later_by.empty() &&
             v.naming.whole_taken_in_part.empty();
    };
    if (change.anywhere) {
      for (StatedValue& v : facts.values)
        if (open(v) && (change.extent == ExtentLine::none || is_extent_along(v.naming, change.extent)))
          v.naming.whole_taken_in_part = change.words;
      continue;
    }
    // "1.5 mol of an ideal gas is held in a vessel at 290 K. The gas is
    // heated 60 K.": where no value's words name the thing a verb changes,
    // the one temperature stated before the change, in its sentence or the
    // one before, is the thing's.
    if (!change.thing.empty() && change.by_verb && change.reservoir.empty() &&
        std::none_of(facts.values.begin(), facts.values.end(),
                     [&](const StatedValue& v) { return v.position < change.position && open(v); })) {
      const TokenRange own = sentence_of(tokens, change.position);
      const std::size_t from = own.from > 0 ? sentence_of(tokens, own.from - 1).from : own.from;
      StatedValue* only = nullptr;
      std::size_t candidates = 0;
      for (StatedValue& v : facts.values)
        if (v.position >= from && v.position < change.position && v.dimension == kind->dim &&
            v.naming.amount_of_change.empty() && v.naming.changed_later_by.empty() &&
            v.naming.whole_taken_in_part.empty() && !v.naming.range_end) {
          only = &v;
          ++candidates;
        }
      if (candidates == 1) only->naming.changed_later_by = change.words;
      continue;
    }
    // The value before the change is one stated earlier in the change's
    // own sentence ("its hot reservoir, now at 500 K, has its temperature
    // doubled"), else any stated before it ("Air flows at 20 m/s. If the
    // velocity is doubled, ...").
    const TokenRange sentence = sentence_of(tokens, change.position);
    const bool in_sentence = std::any_of(facts.values.begin(), facts.values.end(), [&](const StatedValue& v) {
      return open(v) && v.position >= sentence.from && v.position < change.position;
    });
    for (StatedValue& v : facts.values)
      if (open(v) && v.position < change.position && (!in_sentence || v.position >= sentence.from))
        v.naming.changed_later_by = change.words;
  }
  // "A diver working at 18 m rises 6 m": the place up or down stated
  // before the move, in its sentence or the one before, is the place
  // before it, and the amount is no place of its own.
  for (const VerticalMove& move : vertical_moves(tokens)) {
    const Dimension length = mass_length_time(0, 1, 0);
    const auto amount = std::find_if(facts.values.begin(), facts.values.end(), [&](const StatedValue& v) {
      return v.position == move.amount && v.dimension == length;
    });
    if (amount == facts.values.end()) continue;
    const TokenRange sentence = sentence_of(tokens, move.verb);
    const std::size_t from = sentence.from > 0 ? sentence_of(tokens, sentence.from - 1).from : sentence.from;
    StatedValue* place = nullptr;
    for (StatedValue& v : facts.values)
      if (v.position >= from && v.position < move.verb && v.dimension == length && v.naming.amount_of_change.empty() &&
          v.naming.changed_later_by.empty() && v.naming.whole_taken_in_part.empty() && !v.naming.range_end &&
          is_extent_along(v.naming, ExtentLine::vertical) && states_place_up_or_down(tokens, v.position, v.span))
        place = &v;
    if (!place) continue;
    place->naming.changed_later_by = move.words;
    if (amount->naming.amount_of_change.empty()) amount->naming.amount_of_change = move.words;
  }
  out.notes = facts.notes;

  // A power asked over a span of time ("How much heat is lost in one
  // day?") is an energy: no relation that gives the power answers it.
  const bool over_duration = asks_over_duration(tokens, asking);
  const auto is_power = [&](const Symbol* s) {
    const Kind* kind = s ? pack.find_kind(s->kind) : nullptr;
    return kind && kind->dim == mass_length_time(1, 2, -3);
  };
  const std::size_t count = std::min(candidates.size(), kFormulaCandidates);
  for (std::size_t i = 0; i < count && asked.label && !pack.relations.empty(); ++i) {
    const ScoredEntry& candidate = candidates[i];
    if (candidate.entry >= index.entries.size()) continue;
    const Relation* relation = entry_relation(pack, index, candidate.entry);
    if (!relation) continue;

    const auto ranked = ranked_symbols(fitting_symbols(*relation, *asked.label), asked);
    if (ranked.empty()) continue;
    const Symbol* target = target_symbol(ranked);
    if (!target) target = target_by_continued_label(phrases, tokens, *asked.label, ranked);
    if (!target) target = target_by_sense(index, *relation, tokens, asked, ranked);
    if (!target) target = target_by_qualifiers(index, *relation, tokens, asked, ranked);
    if (over_duration && (target ? is_power(target) : is_power(ranked.front().second))) continue;

    const std::span<const std::string> name_words(index.name_words[candidate.entry].words);
    Reading reading;
    reading.capability = relation->key;
    for (const auto& tag : relation->requires_tags)
      if (!facts.tags.count(tag)) reading.doubts.push_back("the situation '" + underscores_to_blanks(tag) + "' is not stated");
    if (std::any_of(relation->excludes.begin(), relation->excludes.end(),
                    [&](const std::string& t) { return facts.tags.count(t) > 0; }))
      continue;
    reading.score = candidate.score;

    // The binding of every value that fits, read once: whole, it is the
    // reading; with a value left open, it is the partial reading's too.
    std::optional<FormulaBinding> target_binding;
    if (target) {
      reading.target = target->name;
      target_binding = bind_what_fits(pack, index, *relation, target->name, facts);
      if (target_binding->unplaced == 0) {
        reading.inputs = std::move(target_binding->inputs);
        reading.needs = std::move(target_binding->needs);
        append_notes(index, *relation, target->name, tokens, facts.notes, reading);
        reading.doubts.insert(reading.doubts.end(), target_binding->placed_doubts.begin(),
                              target_binding->placed_doubts.end());
        if (!asked.extra.empty()) {
          const WordSet target_words = target_word_set(*target, phrases);
          if (auto word = foreign_asked_word(target_words, asked, name_words)) {
            reading.doubts.push_back("the asked '" + *word + "' is not part of " + target->desc);
            // A word that qualifies the asked quantity ("laminar friction
            // factor") leaves the reading in doubt; one that is its head
            // noun names another quantity.
            reading.asks_other_quantity = !formula_head_fits(asked, target_words) ||
                                          names_other_quantity(phrases, *relation, target_words, asked);
          }
        }
        out.readings.push_back(std::move(reading));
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
    const auto chosen_at = std::find_if(tied.begin(), tied.end(), [&](const Symbol* s) {
      return asked.extra.empty() || !foreign_asked_word(target_word_set(*s, phrases), asked, name_words);
    });
    if (chosen_at == tied.end()) continue;
    const Symbol* chosen = *chosen_at;
    FormulaBinding binding =
        target_binding ? std::move(*target_binding) : bind_what_fits(pack, index, *relation, chosen->name, facts);
    reading.target = chosen->name;
    reading.inputs = std::move(binding.inputs);
    reading.needs = std::move(binding.needs);
    reading.unread = binding.unplaced;
    // A value stated for another capability's symbol is the question's
    // reason not to read it here: the relation is for another quantity.
    if (binding.named_elsewhere > 0) reading.asks_other_quantity = true;
    append_notes(index, *relation, chosen->name, tokens, facts.notes, reading);
    reading.doubts.insert(reading.doubts.end(), binding.doubts.begin(), binding.doubts.end());
    reading.doubts.insert(reading.doubts.end(), binding.placed_doubts.begin(), binding.placed_doubts.end());
    reading.value_named_otherwise = !binding.doubts.empty() && target;
    reading.units_read_short = target && !reading.inputs.empty() && binding.unplaced > 0 &&
                               binding.unread_units == binding.unplaced && !binding.placed_short_unit &&
                               !binding.placed_after_conflict && binding.named_elsewhere == 0;
    if (!target) {
      std::string names;
      for (const Symbol* t : tied) names += (names.empty() ? "" : ", ") + t->name;
      reading.doubts.push_back("this reader cannot tell which of " + names + " the question asks for");
    }
    out.partial.push_back(std::move(reading));
  }
  if (!asked.label) out.notes.push_back(unnamed_asked_note(asked));
  for (StatedValue& v : facts.values) out.namings.push_back({v.position, v.span, std::move(v.naming)});
  out.said = std::move(facts.said);
  return out;
}

}  // namespace vo
