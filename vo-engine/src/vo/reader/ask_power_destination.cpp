#include "vo/reader/ask_power_destination.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The letters a verb and its other forms share ("deliver" of "delivers",
// "delivered").
constexpr std::size_t kVerbStem = 5;

// The phrase label that says a quantity goes to `noun` ("water" of "power
// delivered to the water"): of those, the one that holds `verb` (the verb
// of the question, "delivers" for "delivered"), else the first.
const LabelPhrase* label_going_to(const PhraseTables& phrases, std::string_view noun, std::string_view verb) {
  const LabelPhrase* first = nullptr;
  for (const auto& [to, k] : phrases.labels_to) {
    if (to != noun) continue;
    const LabelPhrase& l = phrases.labels[k];
    if (!first) first = &l;
    const bool says_verb = std::any_of(l.words.begin(), l.words.end(), [&](const std::string& w) {
      return verb.size() >= kVerbStem && w.size() >= kVerbStem && verb.substr(0, kVerbStem) == w.substr(0, kVerbStem);
    });
    if (says_verb) return &l;
  }
  return first;
}

// The label for a quantity that goes to the thing `noun` names: the noun's
// own ("water"), or for any other fluid the question names
// (question_names_fluid: "glycol", "the crude") the label of a fluid.
const LabelPhrase* label_going_to_thing(std::span<const Token> tokens, const PhraseTables& phrases,
                                        std::string_view noun, std::string_view verb) {
  if (phrases.label_words.contains(std::string(noun)))
    if (const LabelPhrase* own = label_going_to(phrases, noun, verb)) return own;
  if (question_names_fluid(tokens, noun)) return label_going_to(phrases, "fluid", verb);
  return nullptr;
}

// Words that link a stated value to the participle after it ("15 kW is
// delivered to the oil").
bool is_passive_link(std::string_view w) {
  return w == "is"sv || w == "are"sv || w == "was"sv || w == "were"sv || w == "being"sv;
}

}  // namespace

// Where a stated value goes, by the words after it: "delivers 6 kW to the
// water", "15 kW is transferred to the glycol", "8 kW is taken up by the
// air". `from` is the token after the value and its unit; `verb` the word
// right before the value.
const LabelPhrase* value_destination(std::span<const Token> tokens, std::size_t from, std::string_view verb,
                                     const TokenRange& asking, const PhraseTables& phrases) {
  auto word = [&](std::size_t i) -> const std::string* {
    return i < tokens.size() && !asking.contains(i) && tokens[i].kind == TokenKind::Word ? &tokens[i].text : nullptr;
  };
  std::size_t at = from;
  bool received = false;
  if (const std::string* link = word(at); link && is_passive_link(*link))
    if (const std::string* participle = word(at + 1);
        participle && (is_transfer_verb(*participle) || is_receiving_verb(*participle))) {
      received = is_receiving_verb(*participle);
      verb = *participle;
      at += 2;
      if (const std::string* up = word(at); up && *up == "up"sv) ++at;
    }
  // "delivers 20 kW of power to glycerin": what the value is of, before
  // where it goes.
  if (const std::string* of = word(at); !received && of && *of == "of"sv)
    if (const std::string* what = word(at + 1); what && in_word_class(ENERGY_NOUNS, *what)) at += 2;
  const std::string* to = word(at);
  if (!to || !(received ? *to == "by"sv : (*to == "to"sv || *to == "into"sv))) return nullptr;
  ++at;
  if (const std::string* the = word(at); the && is_determiner(*the)) ++at;
  // "gives 6 kW to 0.015 m^3/s of water": the amount of the thing, then
  // "of" and the thing.
  if (at < tokens.size() && tokens[at].kind == TokenKind::Number && !asking.contains(at)) {
    const std::optional<UnitReading> unit = read_unit_tokens(tokens, at);
    at += 1 + (unit ? unit->token_count : 0);
    const std::string* of = word(at);
    if (!of || *of != "of"sv) return nullptr;
    ++at;
  }
  const std::string* noun = word(at);
  if (!noun) return nullptr;
  return label_going_to_thing(tokens, phrases, *noun, verb);
}

// "The water passing through the pump receives 15 kW", "the oil gains 5
// kW": a value right after a verb of receiving goes to the subject of that
// verb, the first fluid or machine the clause names before it.
const LabelPhrase* value_receiver(std::span<const Token> tokens, std::size_t position, const TokenRange& asking,
                                  const PhraseTables& phrases) {
  std::size_t at = position;
  // "picks up 9 kW", "takes up 3 kW": the verb's particle.
  if (at >= 2 && tokens[at - 1].kind == TokenKind::Word && tokens[at - 1].text == "up"sv) --at;
  if (at == 0 || tokens[at - 1].kind != TokenKind::Word || asking.contains(at - 1)) return nullptr;
  const std::string& verb = tokens[at - 1].text;
  // "Water ... is given 12 kW by a pump": the subject of a verb of giving
  // in the passive receives the value.
  const bool given = is_transfer_verb(verb) && (verb.ends_with("ed") || verb.ends_with("en")) && at >= 2 &&
                     tokens[at - 2].kind == TokenKind::Word && is_passive_link(tokens[at - 2].text);
  if (!given && (!is_receiving_verb(verb) || verb.ends_with("ed") || verb.ends_with("en"))) return nullptr;
  // The subject: back to the start of the clause, past the amounts its
  // thing is stated with ("Milk of density 1030 kg/m^3 gets 4 kW").
  std::size_t start = at - 1;
  while (start > 0 && !asking.contains(start - 1) && !is_mark_in(tokens[start - 1], ".;:?!,") &&
         !(tokens[start - 1].kind == TokenKind::Word &&
           (tokens[start - 1].text == "and"sv || in_word_class(CLAUSE_OPENING_WORDS, tokens[start - 1].text))))
    --start;
  for (std::size_t i = start; i + 1 < at; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& w = tokens[i].text;
    if (is_machine_word(w)) return nullptr;
    if (question_names_fluid(tokens, w)) return label_going_to_thing(tokens, phrases, w, verb);
  }
  return nullptr;
}

std::string motor_driven_machine(std::span<const Token> tokens, std::size_t asking_at) {
  std::size_t from = std::min(asking_at, tokens.size());
  while (from > 0 && !is_mark_in(tokens[from - 1], ".?!;:")) --from;
  bool motor = false;
  for (std::size_t i = from; i < tokens.size() && !is_mark_in(tokens[i], ".?!;"); ++i)
    motor = motor || (tokens[i].kind == TokenKind::Word && in_word_class(DRIVING_MACHINES, tokens[i].text));
  if (!motor) return {};
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word && is_machine_word(t.text) && !in_word_class(DRIVING_MACHINES, t.text)) return t.text;
  return {};
}

std::string pronoun_receiver(std::span<const Token> tokens, std::size_t asking_at, const PhraseTables& phrases) {
  std::size_t end = std::min(asking_at, tokens.size());
  while (end > 0 && !is_mark_in(tokens[end - 1], ".?!;:")) --end;
  auto word = [&](std::size_t i) -> const std::string* {
    return i < end && tokens[i].kind == TokenKind::Word ? &tokens[i].text : nullptr;
  };
  // The things said to receive: the noun after "to"/"into" that follows a
  // verb of giving within its clause, or after "by" that follows a verb of
  // receiving; the last one that is no pronoun.
  std::string receiver;
  for (std::size_t i = 0; i < end; ++i) {
    const std::string* w = word(i);
    if (!w) continue;
    // "A motor drives a pump": the machine driven receives.
    if (in_word_class(DRIVING_VERBS, *w)) {
      std::size_t n = i + 1;
      while (word(n) && is_determiner(*word(n))) ++n;
      if (word(n) && is_machine_word(*word(n))) receiver = *word(n);
      continue;
    }
    const bool to = *w == "to"sv || *w == "into"sv;
    const bool by = *w == "by"sv && i > 0 && word(i - 1) && is_receiving_verb(*word(i - 1));
    if (!to && !by) continue;
    if (to) {
      bool gives = false;
      for (std::size_t k = i, seen = 0; k-- > 0 && seen < kNamingWordsBefore + 4 && !ends_sentence(tokens[k]); ++seen)
        if (const std::string* v = word(k); v && is_transfer_verb(*v)) {
          gives = true;
          break;
        }
      if (!gives) continue;
    }
    std::size_t n = i + 1;
    while (word(n) && is_determiner(*word(n))) ++n;
    // The noun: the last word before a connector, a mark or a number.
    std::string noun;
    for (; word(n) && !is_connector_word(*word(n)); ++n) noun = *word(n);
    if (noun.empty() || in_word_class(OBJECT_PRONOUNS, noun)) continue;
    if (is_machine_word(noun) || is_fluid_word(noun) ||
        (!phrases.label_words.contains(noun) && question_names_fluid(tokens, noun)))
      receiver = noun;
  }
  if (!receiver.empty()) return receiver;
  // No thing said to receive: the one fluid the question names.
  std::string fluid;
  for (std::size_t i = 0; i < end; ++i) {
    const std::string* w = word(i);
    // ("of density 880 kg/m^3" names no fluid by its "of".)
    // (A word of a quantity's name before a verb of flow, "efficiency
    // moves", is no fluid.)
    if (!w || is_connector_word(*w) || is_determiner(*w) || is_stop_word(normalize_word(*w)) ||
        (!is_fluid_word(*w) && phrases.label_words.contains(*w)) || !question_names_fluid(tokens, *w))
      continue;
    if (!fluid.empty() && fluid != *w) return {};
    fluid = *w;
  }
  return fluid;
}

// Whether a slot's own words hold the verb with which a label says where
// its quantity goes ("added" of "power added to the water" in "heat added
// to the stream").
bool says_how_it_goes(const SlotNames& slot, const LabelPhrase& label) {
  for (std::size_t k = 0; k + 1 < label.words.size(); ++k)
    if (label.words[k + 1] == "to"sv) return k > 0 && slot.words.contains(normalize_word(label.words[k]));
  return false;
}

}  // namespace vo
