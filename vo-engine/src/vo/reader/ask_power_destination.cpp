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


// The index of the "(" that opens the bracket closed by the ")" at `close`,
// brackets inside it and all ("(cp 4180 J/(kg*K))"), or `close` itself
// when none opens it.
std::size_t bracket_opening(std::span<const Token> tokens, std::size_t close) {
  std::size_t depth = 0;
  for (std::size_t k = close; k-- > 0;) {
    if (is_mark_in(tokens[k], ")")) ++depth;
    if (!is_mark_in(tokens[k], "(")) continue;
    if (depth == 0) return k;
    --depth;
  }
  return close;
}

}  // namespace

// ("efficiency moves": a word of a quantity's name before a verb of flow.)
bool names_fluid_or_machine(std::span<const Token> tokens, std::size_t i, const PhraseTables& phrases) {
  if (tokens[i].kind != TokenKind::Word) return false;
  const std::string& w = tokens[i].text;
  if (is_machine_word(w)) return true;
  return !is_connector_word(w) && !is_determiner(w) && !is_stop_word(normalize_word(w)) &&
         (is_fluid_word(w) || !phrases.label_words.contains(w)) && question_names_fluid(tokens, w);
}

std::string thing_named_at(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t at,
                           std::size_t end, const PhraseTables& phrases) {
  end = std::min(end, tokens.size());
  auto word = [&](std::size_t i) -> const std::string* {
    return i < end && tokens[i].kind == TokenKind::Word ? &tokens[i].text : nullptr;
  };
  while (word(at) && is_determiner(*word(at))) ++at;
  // "to 0.015 m^3/s of water": the amount of the thing, then "of".
  if (at < end && tokens[at].kind == TokenKind::Number) {
    const std::optional<UnitReading>& unit = units[at];
    at += 1 + (unit ? unit->token_count : 0);
    if (!word(at) || *word(at) != "of"sv) return {};
    ++at;
    while (word(at) && is_determiner(*word(at))) ++at;
  }
  // "to it": the pronoun, for the caller to read.
  if (word(at) && in_word_class(OBJECT_PRONOUNS, *word(at))) return *word(at);
  // The words of its noun phrase end at a connector, a mark, a number or a
  // pronoun that opens a clause of its own ("to the water it moves"). Of
  // them, the first that names a fluid or a machine ("the water flowing
  // through it"), else the last ("the cold glycol").
  std::string last;
  for (; word(at) && !is_connector_word(*word(at)) && !in_word_class(SUBJECT_PRONOUNS, *word(at)); ++at) {
    if (names_fluid_or_machine(tokens, at, phrases)) return *word(at);
    last = *word(at);
  }
  return last;
}

namespace {

// The thing a stated value goes to by the words after it: "delivers 6 kW
// to the water", "15 kW is transferred to the glycol", "8 kW is taken up by
// the air", "5 kW is supplied to the pump", "7 kW goes into the pump".
// `from` is the token after the value and its unit; `verb` the word right
// before the value, replaced by the participle or the verb after it where
// there is one. Empty when they say none.
std::string thing_after_value(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t from,
                              std::string_view& verb, const TokenRange& asking, const PhraseTables& phrases) {
  auto word = [&](std::size_t i) -> const std::string* {
    return i < tokens.size() && !asking.contains(i) && tokens[i].kind == TokenKind::Word ? &tokens[i].text : nullptr;
  };
  std::size_t at = from;
  bool received = false;
  if (const std::string* link = word(at); link && in_word_class(PASSIVE_LINKS, *link)) {
    if (const std::string* participle = word(at + 1);
        participle && (is_transfer_verb(*participle) || is_receiving_verb(*participle))) {
      received = is_receiving_verb(*participle);
      verb = *participle;
      at += 2;
      if (const std::string* up = word(at); up && *up == "up"sv) ++at;
    }
  } else if (const std::string* goes = word(at); goes && is_transfer_verb(*goes)) {
    // "7 kW goes into the pump", "6 kW passes to the water": the value is
    // the subject of a verb of going.
    verb = *goes;
    ++at;
  }
  // "delivers 20 kW of power to glycerin": what the value is of, before
  // where it goes.
  if (const std::string* of = word(at); !received && of && *of == "of"sv)
    if (const std::string* what = word(at + 1); what && in_word_class(ENERGY_NOUNS, *what)) at += 2;
  const std::string* to = word(at);
  if (!to || !(received ? *to == "by"sv : (*to == "to"sv || *to == "into"sv))) return {};
  return thing_named_at(tokens, units, at + 1, asking.from > at ? asking.from : tokens.size(), phrases);
}

// The most tokens of the amounts set off by commas between a thing and its
// verb ("Kerosene, 810 kg/m^3, absorbs", "Brine, at 1200 kg/m^3 and 0.01
// m^3/s, picks up"), and the most such pieces read past.
constexpr std::size_t kAppositionTokens = 16;
constexpr std::size_t kAppositions = 2;

// The comma that opens the amounts set off by commas whose closing comma is
// at `close`: the words between hold a number and open with no "and", which
// would open a clause of its own ("Kerosene, 810 kg/m^3, absorbs"). `close`
// itself when none opens there.
std::size_t apposition_opening(std::span<const Token> tokens, std::size_t close, const TokenRange& asking) {
  bool amount = false;
  for (std::size_t k = close; k-- > 0 && close - k <= kAppositionTokens && !asking.contains(k);) {
    if (is_mark_in(tokens[k], ","))
      return amount && k + 1 < close && !word_at(tokens, k + 1, "and") ? k : close;
    if (is_mark_in(tokens[k], ".;:?!")) return close;
    amount = amount || tokens[k].kind == TokenKind::Number;
  }
  return close;
}

// The first fluid or machine the clause that ends before `verb_at` names:
// the subject of the verb there. The clause runs back to a mark, "and" or a
// word that opens a clause of its own, past the amounts and the bracket its
// thing is stated with ("Milk of density 1030 kg/m^3 gets 4 kW", "The water
// (1000 kg/m^3, 0.02 m^3/s) absorbs 6 kW"); where it names none, past an
// amount set off by commas to the clause before it ("Kerosene, 810 kg/m^3,
// absorbs 3 kW"). Empty when it names none.
std::string clause_subject(std::span<const Token> tokens, std::size_t verb_at, const TokenRange& asking,
                           const PhraseTables& phrases) {
  for (std::size_t apposition = 0; apposition <= kAppositions; ++apposition) {
    std::size_t start = verb_at;
    while (start > 0 && !asking.contains(start - 1)) {
      if (is_mark_in(tokens[start - 1], ")")) {
        const std::size_t open = bracket_opening(tokens, start - 1);
        if (open == start - 1) break;
        start = open;
        continue;
      }
      if (is_mark_in(tokens[start - 1], ".;:?!,") ||
          (tokens[start - 1].kind == TokenKind::Word &&
           (tokens[start - 1].text == "and"sv || in_word_class(CLAUSE_OPENING_WORDS, tokens[start - 1].text))))
        break;
      --start;
    }
    // ("A brine pump takes 5.5 kW": of a compound, the last noun is the
    // thing, the ones before say what it is for.)
    for (std::size_t i = start; i < verb_at; ++i)
      if (names_fluid_or_machine(tokens, i, phrases)) {
        while (i + 1 < verb_at && names_fluid_or_machine(tokens, i + 1, phrases)) ++i;
        return tokens[i].text;
      }
    if (start == 0 || asking.contains(start - 1) || !is_mark_in(tokens[start - 1], ",")) break;
    const std::size_t open = apposition_opening(tokens, start - 1, asking);
    if (open == start - 1) break;
    verb_at = open;
  }
  return {};
}

// The most words of the first object between a verb of giving and the value
// it gives ("gives the cold brine 2 kW").
constexpr std::size_t kFirstObjectWords = 4;

// The most tokens of an aside set off between a thing and the value after
// it ("(850 kg/m^3)", ", at 0.02 m^3/s and 1000 kg/m^3,").
constexpr std::size_t kAsideTokens = 16;

// The thing a verb of giving with two objects says gets the value: the
// first object, the words between the verb and the value ("gives the water
// 6 kW", "hands the oil 3 kW", "gave the brine 2 kW"), past an aside that
// says more of it ("hands the oil (850 kg/m^3) 3 kW", "gives the water, at
// 0.02 m^3/s and 1000 kg/m^3, 5 kW"), read as thing_named_at reads them.
// `verb` is set to that verb. Empty when no verb of giving stands a few
// words before the value with only words between.
std::string first_object_given(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                               std::string_view& verb, const TokenRange& asking, const PhraseTables& phrases) {
  // The aside that ends right before the value, a bracket or words set off
  // by two commas within one sentence, says more of the thing before it
  // and is no part of the clause: the object ends where it opens.
  std::size_t end = position;
  if (position > 0 && is_mark_in(tokens[position - 1], "),")) {
    const std::string_view open = tokens[position - 1].raw == ")"sv ? "("sv : ","sv;
    for (std::size_t k = position - 1; k-- > 0 && position - k <= kAsideTokens && !is_mark_in(tokens[k], ".?!;");)
      if (tokens[k].kind == TokenKind::Mark && tokens[k].raw == open) {
        if (k + 1 < position - 1) end = k;
        break;
      }
  }
  for (std::size_t k = end; k-- > 0 && end - k <= kFirstObjectWords + 1;) {
    if (tokens[k].kind != TokenKind::Word || asking.contains(k)) return {};
    const std::string& w = tokens[k].text;
    if (is_transfer_verb(w)) {
      if (k + 1 == end) return {};
      verb = w;
      return thing_named_at(tokens, units, k + 1, end, phrases);
    }
    if (is_connector_word(w) || in_word_class(SUBJECT_PRONOUNS, w)) return {};
  }
  return {};
}

// The most words between a verb of giving and the "with" of its value
// ("supplies the cold brine with 5 kW").
constexpr std::size_t kSuppliedWords = 5;

// The thing a verb of giving with "with" says gets the value: its object in
// the active ("supplies the oil with 5 kW", "provides the water with 3
// kW"), its subject in the passive ("Water ... is supplied with 4 kW").
// `verb` is set to that verb. Empty when no such verb stands there.
std::string thing_supplied_with(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                std::string_view& verb, const TokenRange& asking, const PhraseTables& phrases) {
  if (position < 2 || !word_at(tokens, position - 1, "with") || asking.contains(position - 1)) return {};
  const std::size_t with = position - 1;
  for (std::size_t k = with; k-- > 0 && with - k <= kSuppliedWords && tokens[k].kind == TokenKind::Word;) {
    if (!is_transfer_verb(tokens[k].text)) continue;
    verb = tokens[k].text;
    const bool passive = k + 1 == with && k > 0 && word_in(tokens, k - 1, PASSIVE_LINKS);
    if (passive) return clause_subject(tokens, k - 1, asking, phrases);
    return k + 1 < with ? thing_named_at(tokens, units, k + 1, with, phrases) : std::string();
  }
  return {};
}

// The thing the name before a value says it goes to: "whose output to the
// water is 9 kW", "the power delivered to the fluid is 3.2 kW", "the power
// supplied to the pump (by its motor) is 5 kW". The name ends in "to" or
// "into" and the thing, after a verb of giving or a noun of power, right
// before the word that links it to the value. `verb` is set to that verb
// where there is one. Empty when the name says none.
std::string thing_named_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                               std::string_view& verb, const TokenRange& asking, const PhraseTables& phrases) {
  std::size_t link = position;
  auto word = [&](std::size_t i) { return tokens[i].kind == TokenKind::Word && !asking.contains(i); };
  while (link > 0 && word(link - 1) && is_approximation_word(tokens[link - 1].text)) --link;
  if (link == 0 || !(is_mark_in(tokens[link - 1], "=:") ||
                     (word(link - 1) &&
                      (in_word_class(PASSIVE_LINKS, tokens[link - 1].text) || tokens[link - 1].text == "of"sv))))
    return {};
  // Back over the thing's words, the bracket it is stated with ("to the
  // brine (1200 kg/m^3)", "to the oil (ρ = 850 kg/m³) by a pump") and the
  // agent it may name ("by its motor"), to the "to".
  constexpr std::size_t kWordsBack = 8;
  std::size_t end = link - 1;
  if (end > 0 && is_mark_in(tokens[end - 1], ")")) end = bracket_opening(tokens, end - 1);
  for (std::size_t k = end, words = 0; k-- > 0 && words < kWordsBack; ++words) {
    if (is_mark_in(tokens[k], ")")) {
      const std::size_t open = bracket_opening(tokens, k);
      if (open == k) break;
      k = open;
      continue;
    }
    if (!word(k)) break;
    const std::string& w = tokens[k].text;
    if (w != "to"sv && w != "into"sv) continue;
    if (k == 0 || !word(k - 1)) return {};
    const std::string& before = tokens[k - 1].text;
    if (!is_transfer_verb(before) && !in_word_class(ENERGY_NOUNS, before) && !in_word_class(OUTPUT_NOUNS, before))
      return {};
    if (is_transfer_verb(before)) verb = before;
    for (std::size_t b = k + 1; b < end; ++b)
      if (tokens[b].text == "by"sv) end = b;
    return thing_named_at(tokens, units, k + 1, end, phrases);
  }
  return {};
}

// Whether the number at `position` is written with a unit of power.
bool is_power_at(const UnitsAfterNumbers& units, std::size_t position) {
  const std::optional<UnitReading>& unit = units[position];
  return unit && unit->unit.dimension == mass_length_time(1, 2, -3);
}

// The most words between a power and the machine it is the rating of ("a
// 7.5 kW centrifugal pump"), and the most words of a rating's name before
// the word that links it to the value ("the rated power of the pump is").
constexpr std::size_t kRatingModifiers = 2;
constexpr std::size_t kRatingNameWords = 6;
// The most words between a machine and the "with" of its rating ("a
// centrifugal pump with a power of 3 kW").
constexpr std::size_t kRatingWithWords = 3;

// Whether a machine word stands within a few words before `at`, in one noun
// phrase ("a centrifugal pump with", "The pump whose").
bool machine_right_before(std::span<const Token> tokens, std::size_t at, const TokenRange& asking) {
  for (std::size_t k = at; k-- > 0 && at - k <= kRatingWithWords;) {
    if (tokens[k].kind != TokenKind::Word || asking.contains(k) || is_connector_word(tokens[k].text)) return false;
    if (names_machine(tokens[k].text)) return true;
  }
  return false;
}

// Whether the name that ends right before the word linking it to the value
// at `link` ("is", "was", ":", "=", "of") names a machine's own power: a
// noun of rating with no word of its own but machines, determiners, "of",
// words of rating and the words that qualify a machine ("the pump power",
// "Pump power:", "the power of the pump", "the centrifugal pump's rated
// power"), whose machine is named in it, by the thing a possessive stands
// for ("its power", the subject of its sentence), or before the "with" or
// "whose" that opens it ("a pump with a power of", "a pump whose power
// is").
bool rating_named_before(std::span<const Token> tokens, std::size_t link, const TokenRange& asking,
                         const PhraseTables& phrases) {
  std::size_t start = link;
  auto in_name = [&](std::size_t k) {
    const Token& t = tokens[k];
    return t.kind == TokenKind::Word && !asking.contains(k) && (!is_connector_word(t.text) || t.text == "of"sv) &&
           !in_word_class(CLAUSE_OPENING_WORDS, t.text);
  };
  while (start > 0 && link - start < kRatingNameWords && in_name(start - 1)) --start;
  bool noun = false;
  bool machine = false;
  bool possessive = false;
  for (std::size_t k = start; k < link; ++k) {
    const std::string& w = tokens[k].text;
    if (w == "of"sv || w == "a"sv || w == "an"sv || w == "the"sv) continue;
    if (w == "its"sv || w == "their"sv) {
      possessive = true;
      continue;
    }
    if (in_word_class(RATING_NOUNS, w)) {
      noun = true;
      continue;
    }
    if (in_word_class(RATING_ADJECTIVES, w)) continue;
    if (names_machine(w)) {
      machine = true;
      continue;
    }
    return false;
  }
  if (!noun) return false;
  if (machine) return true;
  if (start > 0 && (word_at(tokens, start - 1, "with") || word_at(tokens, start - 1, "whose")))
    return machine_right_before(tokens, start - 1, asking);
  if (!possessive) return false;
  // "A pump delivers ... and its power is 7 kW": the subject of the
  // sentence.
  std::size_t from = start;
  while (from > 0 && !ends_sentence(tokens[from - 1])) --from;
  for (std::size_t i = from; i < start; ++i)
    if (names_fluid_or_machine(tokens, i, phrases)) return is_machine_word(tokens[i].text);
  return false;
}

// Whether the power at `position` (its unit `span` tokens long) is stated as
// a machine's own, its rating: right before the machine's noun ("a 5 kW
// pump", "a 7.5 kW centrifugal pump"), after "rated" said of the machine ("a
// pump rated at 5 kW"), or named as the machine's power
// (rating_named_before: "Pump power: 9 kW", "a pump with a power of 3 kW",
// "its power is 7 kW").
bool stated_as_rating(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                      std::size_t span, const TokenRange& asking, const PhraseTables& phrases) {
  auto word = [&](std::size_t i) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word && !asking.contains(i);
  };
  bool rating = false;
  if (position > 0 && word(position - 1) && is_determiner(tokens[position - 1].text))
    for (std::size_t k = position + span + 1; word(k) && k <= position + span + 1 + kRatingModifiers; ++k) {
      if (is_machine_word(tokens[k].text)) {
        rating = true;
        break;
      }
      // ("the 5 kW the pump delivers": another noun phrase.)
      if (is_connector_word(tokens[k].text) || is_determiner(tokens[k].text)) break;
    }
  std::size_t link = position;
  while (link > 0 && word(link - 1) && is_approximation_word(tokens[link - 1].text)) --link;
  if (!rating && link > 0) {
    const std::size_t rated = word_at(tokens, link - 1, "at") ? link - 1 : link;
    if (rated > 0 && word(rated - 1) && tokens[rated - 1].text == "rated"sv)
      rating = is_machine_word(clause_subject(tokens, rated - 1, asking, phrases));
    else if (is_mark_in(tokens[link - 1], ":=") ||
             (word(link - 1) &&
              (in_word_class(PASSIVE_LINKS, tokens[link - 1].text) || tokens[link - 1].text == "of"sv)))
      rating = rating_named_before(tokens, link - 1, asking, phrases);
  }
  return rating && is_power_at(units, position);
}

}  // namespace

ValueReceiver value_receiver(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                             std::size_t span, bool reads_after, const TokenRange& asking,
                             const PhraseTables& phrases) {
  ValueReceiver out;
  // A machine takes it in; a fluid gets the label that says a quantity goes
  // to it, the power a machine gives it.
  // A machine that drives another, but its shaft, which is the driven
  // machine's, takes in its own input, which reaches the driven machine
  // only less its losses ("The electric motor of a water pump draws 4.5
  // kW", "6 kW is supplied to the motor").
  auto take = [&](const std::string& thing, std::string_view verb) {
    if (thing.empty()) return false;
    if (in_word_class(DRIVER_MACHINES, thing)) {
      out.driver = thing;
      return true;
    }
    if (is_machine_word(thing)) {
      out.machine = true;
      return true;
    }
    out.destination = label_going_to_thing(tokens, phrases, thing, verb);
    return out.destination != nullptr;
  };
  std::string_view verb = position > 0 && tokens[position - 1].kind == TokenKind::Word
                              ? std::string_view(tokens[position - 1].text)
                              : std::string_view();
  if (reads_after && take(thing_after_value(tokens, units, position + span + 1, verb, asking, phrases), verb)) {
    out.by_words_after = true;
    return out;
  }
  // A verb right before the value: "the oil gains 5 kW", "picks up 9 kW",
  // "The water absorbs 6 kW", "the pump consumes 11 kW", "requires a 3 kW";
  // "Water ... is given 12 kW by a pump".
  std::size_t at = position;
  if (at >= 2 && tokens[at - 1].kind == TokenKind::Word && tokens[at - 1].text == "up"sv) --at;
  // "A pump produces 10 kW", "puts out 10 kW": what the machine that moves
  // the fluid gives off, the fluid gets; what a machine that drives it gives
  // off, it takes in. (A power only: "develops 30 m of head" is a head.)
  // What a machine that drives it gives with no object named ("a shaft
  // supplying 6 kW"), the driven machine takes in too.
  // So is a machine's output ("A pump rated at 3 kW output", "A motor with
  // a 5 kW output").
  const bool puts_out = at >= 3 && word_at(tokens, at - 1, "out") &&
                        (word_at(tokens, at - 2, "puts") || word_at(tokens, at - 2, "put"));
  const bool output = !asking.contains(position + span + 1) && (word_at(tokens, position + span + 1, "output") ||
                                                                word_at(tokens, position + span + 1, "outputs"));
  if (const std::size_t verb_at = puts_out ? at - 2 : at - 1;
      verb_at > 0 && verb_at < at && !asking.contains(verb_at) && tokens[verb_at].kind == TokenKind::Word) {
    const bool produces = puts_out || output || in_word_class(PRODUCING_VERBS, tokens[verb_at].text);
    if ((produces || is_transfer_verb(tokens[verb_at].text)) && is_power_at(units, position)) {
      // ("a motor that produces 10 kW": the noun the relative pronoun is of.)
      const bool relative =
          verb_at >= 2 && (word_at(tokens, verb_at - 1, "that") || word_at(tokens, verb_at - 1, "which"));
      const std::string subject = relative
                                      ? (tokens[verb_at - 2].kind == TokenKind::Word ? tokens[verb_at - 2].text : "")
                                      : clause_subject(tokens, verb_at, asking, phrases);
      if (in_word_class(DRIVING_MACHINES, subject)) {
        out.machine = true;
        return out;
      }
      if (produces && is_machine_word(subject))
        if ((out.destination = label_going_to(phrases, "fluid", tokens[verb_at].text))) return out;
    }
  }
  const bool article = at >= 2 && is_article(tokens[at - 1]);
  if (article) --at;
  if (at > 0 && tokens[at - 1].kind == TokenKind::Word && !asking.contains(at - 1)) {
    const std::string& v = tokens[at - 1].text;
    const bool participle = v.ends_with("ed") || v.ends_with("en");
    const bool given =
        !article && is_transfer_verb(v) && participle && at >= 2 && word_in(tokens, at - 2, PASSIVE_LINKS);
    const bool receives = !article && is_receiving_verb(v) && !participle;
    const bool consumes = in_word_class(CONSUMING_VERBS, v);
    // The subject of a verb of receiving or using gets the value, and so
    // does the subject of a verb of giving in the passive; a verb of using
    // whose subject names no fluid or machine ("if it consumes 11 kW") is
    // said of the machine.
    if (given || receives || consumes) {
      // ("driven by a motor drawing 6 kW": a verb in "-ing" is said of the
      // noun right before it.)
      const std::string subject = !given && v.ends_with("ing") && at >= 2 && tokens[at - 2].kind == TokenKind::Word
                                      ? tokens[at - 2].text
                                      : clause_subject(tokens, given ? at - 2 : at - 1, asking, phrases);
      if (take(subject, v)) return out;
      if (consumes && subject.empty()) {
        out.machine = true;
        return out;
      }
    }
  }
  // "gives the water 6 kW": the first of two objects gets the second.
  if (std::string_view given_by; take(first_object_given(tokens, units, position, given_by, asking, phrases), given_by))
    return out;
  if (take(thing_supplied_with(tokens, units, position, verb, asking, phrases), verb)) return out;
  if (take(thing_named_before(tokens, units, position, verb, asking, phrases), verb)) return out;
  // "a 5 kW pump", "Pump power: 9 kW": a power stated as the machine's own,
  // its rating, is by convention the power it takes in.
  out.machine = stated_as_rating(tokens, units, position, span, asking, phrases);
  return out;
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
  const std::size_t asked = std::min(asking_at, tokens.size());
  std::size_t end = asked;
  while (end > 0 && !is_mark_in(tokens[end - 1], ".?!;:")) --end;
  auto word = [&](std::size_t i) -> const std::string* {
    return i < end && tokens[i].kind == TokenKind::Word ? &tokens[i].text : nullptr;
  };
  // The things said to receive: the noun after "to"/"into", or after "by"
  // that follows a verb of receiving; the last one that is no pronoun.
  std::string receiver;
  bool pronoun_receives = false;
  for (std::size_t i = 0; i < end; ++i) {
    const std::string* w = word(i);
    if (!w) continue;
    const bool to = *w == "to"sv || *w == "into"sv;
    const bool by = *w == "by"sv && i > 0 && word(i - 1) && is_receiving_verb(*word(i - 1));
    if (!to && !by) continue;
    std::size_t n = i + 1;
    while (word(n) && is_determiner(*word(n))) ++n;
    // The noun: the last word before a connector, a mark or a number.
    std::string noun;
    for (; word(n) && !is_connector_word(*word(n)); ++n) noun = *word(n);
    if (in_word_class(OBJECT_PRONOUNS, noun)) pronoun_receives = true;
    if (noun.empty() || in_word_class(OBJECT_PRONOUNS, noun)) continue;
    if (is_machine_word(noun) || is_fluid_word(noun) ||
        (!phrases.label_words.contains(noun) && question_names_fluid(tokens, noun)))
      receiver = noun;
  }
  if (!receiver.empty()) return receiver;
  // A word that names a fluid the question speaks of.
  auto names_fluid = [&](std::size_t i) {
    return !is_machine_word(tokens[i].text) && names_fluid_or_machine(tokens, i, phrases);
  };
  // "Petrol ... flows; a pump ... adds 18 m of head to it. What power is
  // given to it?": the thing a pronoun was said to receive from a machine is
  // the one fluid the question names.
  if (pronoun_receives) {
    std::string fluid;
    for (std::size_t i = 0; i < end; ++i) {
      if (!names_fluid(i)) continue;
      if (!fluid.empty() && fluid != tokens[i].text) return {};
      fluid = tokens[i].text;
    }
    return fluid;
  }
  // Otherwise the pronoun stands for the subject of the nearest clause
  // before it that names a fluid or a machine: its first such word ("A
  // pump of 75 % efficiency moves 0.02 m^3/s of oil ... What power must be
  // supplied to it?" is the pump's). The asking sentence's own words before
  // its request word come first ("If a pump ..., what power ...?").
  std::size_t request = end;
  while (request < asked && !(tokens[request].kind == TokenKind::Word && is_request_word(tokens[request].text)))
    ++request;
  for (std::size_t to = request; to > 0;) {
    std::size_t from = to;
    while (from > 0 && !is_mark_in(tokens[from - 1], ".?!;:")) --from;
    for (std::size_t i = from; i < to; ++i)
      if (names_fluid_or_machine(tokens, i, phrases)) return tokens[i].text;
    to = from == 0 ? 0 : from - 1;
  }
  return {};
}

// Whether a slot's own words hold the verb with which a label says where
// its quantity goes ("added" of "power added to the water" in "heat added
// to the stream").
bool says_how_it_goes(const SlotNames& slot, const LabelPhrase& label) {
  for (std::size_t k = 0; k + 1 < label.words.size(); ++k)
    if (label.words[k + 1] == "to"sv) return k > 0 && slot.words.contains(normalize_word(label.words[k]));
  return false;
}

bool moves_stream(const Relation& relation) {
  return std::any_of(relation.symbols.begin(), relation.symbols.end(),
                     [](const Symbol& s) { return s.kind == "flow_rate"sv; });
}

bool says_goes_to_fluid(const SlotNames& slot) {
  return slot.any_phrase([](const PhraseWords& p) {
    for (std::size_t k = 0; k < p.size(); ++k)
      if (const std::size_t noun = noun_after_to(p, k); noun < p.size() && is_fluid_word(p[noun])) return true;
    return false;
  });
}

}  // namespace vo
