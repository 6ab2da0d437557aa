#include "vo/reader/ask_value_apart.hpp"

#include <algorithm>
#include <optional>

#include "vo/core/num.hpp"
#include "vo/core/text.hpp"
#include "vo/reader/ask_naming_words.hpp"
#include "vo/reader/ask_reservoirs.hpp"
#include "vo/reader/ask_value_changes.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

// The words by which the asking sentence asks of one of several parts
// ("each pump", "one wing", "per pump"), as written; empty
// when it does not.
std::string asked_part(std::span<const Token> tokens, const TokenRange& asking) {
  if (asking.to <= asking.from || asking.from >= tokens.size()) return {};
  const TokenRange sentence = sentence_of(tokens, asking.from);
  for (std::size_t i = sentence.from; i + 1 < sentence.to; ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word ||
        !(t.text == "each"sv || t.text == "one"sv || t.text == "either"sv || t.text == "per"sv))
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

namespace {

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
    const std::string_view last =
        dash == std::string::npos ? std::string_view(text) : std::string_view(text).substr(dash + 1);
    // ("two-thirds", "one-third", "a third", "one third", "half"; a word
    // that is no fraction and no ordinal is set aside first, as most words
    // before "the" pass here.)
    if (last.empty() || (!is_fraction_word(last) && !last.ends_with("th") && last != "third"sv) ||
        fraction_start(tokens, i) == tokens.size())
      continue;
    out.emplace_back(std::string(last), sentence_of(tokens, i));
  }
  return out;
}

// Whether a dimension is that of an amount a part of a thing holds: a
// length, area or volume, a mass, a volume or mass flow, a force, an
// energy or a power.
bool is_amount(const Dimension& d) {
  static const Dimension amounts[] = {
      mass_length_time(0, 1, 0),  mass_length_time(0, 2, 0),  mass_length_time(0, 3, 0),
      mass_length_time(1, 0, 0),  mass_length_time(0, 3, -1), mass_length_time(1, 0, -1),
      mass_length_time(1, 1, -2), mass_length_time(1, 2, -2), mass_length_time(1, 2, -3)};
  return std::find(std::begin(amounts), std::end(amounts), d) != std::end(amounts);
}

// Whether a quantity of this dimension, stated for each of several things,
// adds up over them when the question asks of them all: an area, a volume,
// a mass, a volume or mass flow, a force, an energy or a power (not a
// length, which may be each one's size across, nor a temperature or a
// pressure).
bool adds_up_over_things(const Dimension& d) { return is_amount(d) && !(d == mass_length_time(0, 1, 0)); }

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
  // (Its end of a pair, as its naming phrase read it.)
  const int end = v.naming.between;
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

// Whether the words right before the value at `position` (its unit `span`
// tokens long), back to a mark or a number, say it is of a whole
// (WHOLE_WORDS), or the value is the first stated of several counted things
// ("two identical pumps deliver").
bool stated_for_whole(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                      std::size_t span, const std::vector<std::pair<std::size_t, std::size_t>>& shared) {
  // "Five identical drums of 0.2 m^3 each": stated of each one.
  if (!stated_for_each(tokens, units, position, span).empty()) return false;
  for (std::size_t k = position, words = 0; k-- > 0 && words < 5; ++words) {
    if (tokens[k].kind != TokenKind::Word) break;
    if (in_word_class(WHOLE_WORDS, tokens[k].text)) return true;
  }
  // "Two identical pumps working in parallel deliver 0.05 m^3/s": the first
  // value after several counted things in its sentence, with no "each" or
  // "per" between, is stated of them all. The things are named before the
  // value ("three identical 5 cm branches" gives each one's size). A value
  // they share ("Two pumps in parallel work against a 20 m head with 30
  // L/s") is passed over, and so are values in brackets.
  const TokenRange sentence = sentence_of(tokens, position);
  bool plural = false;
  for (std::size_t k = position; k-- > sentence.from;) {
    const Token& t = tokens[k];
    // (A shared value's number and unit.)
    if (const auto in = std::find_if(shared.begin(), shared.end(),
                                     [&](const auto& v) { return k >= v.first && k <= v.first + v.second; });
        in != shared.end()) {
      k = in->first;
      continue;
    }
    // (What a substance is stated with in brackets is not of the things.)
    if (is_mark_in(t, ")")) {
      while (k > sentence.from && !is_mark_in(tokens[k], "(")) --k;
      continue;
    }
    // "4 identical tubes carry": a number with no unit that counts the
    // things.
    if (t.kind == TokenKind::Number)
      return plural && k + 1 < position && tokens[k + 1].kind == TokenKind::Word && !units[k];
    if (t.kind != TokenKind::Word) continue;
    if (t.text == "each"sv || t.text == "per"sv || t.text == "every"sv || t.text == "apiece"sv) return false;
    if ((in_word_class(SMALL_CARDINALS, t.text) || t.text == "both"sv) && plural) return true;
    plural = plural || (t.text.size() > 3 && t.text.back() == 's' && !t.text.ends_with("ss"));
  }
  return false;
}

// A value no word has set apart yet: it is no amount of a change, no value
// before one and no whole taken in part.
bool untouched(const StatedValue& v) {
  return v.naming.amount_of_change.empty() && v.naming.changed_later_by.empty() && v.naming.whole_taken_in_part.empty();
}

// Where the multiple or share said by the word at `m` starts ("twice",
// "double", "half", "three times", "a third"), with the token after its
// words; nothing for a word that says none.
std::optional<std::pair<std::size_t, std::size_t>> multiple_at(std::span<const Token> tokens, std::size_t m) {
  const Token& t = tokens[m];
  if (t.kind != TokenKind::Word) return std::nullopt;
  if (in_word_class(MULTIPLICATIVE_WORDS, t.text) || t.text == "half"sv) return std::pair{m, m + 1};
  if (m == 0) return std::nullopt;
  const Token& before = tokens[m - 1];
  // "three times", "3 times".
  if (t.text == "times"sv && (before.kind == TokenKind::Number ||
                              (before.kind == TokenKind::Word && is_number_word(before.text) && before.text != "one"sv)))
    return std::pair{m - 1, m + 1};
  // "a third of", "one quarter of": a fraction said by an ordinal.
  if ((t.text == "quarter"sv || t.text.ends_with("th") || t.text.ends_with("rd")) && word_at(tokens, m + 1, "of") &&
      before.kind == TokenKind::Word && (before.text == "a"sv || before.text == "one"sv) && is_number_word(t.text))
    return std::pair{m - 1, m + 1};
  return std::nullopt;
}

// Whether the multiple that starts at `first` is said of another quantity
// than the one the value's own words name: the words right before it, past
// a linking word ("The pipe length is 500 times its diameter of 0.04 m", "a
// depth of 1.5 times the tank's 2 m diameter", "an outer radius twice its
// 10 cm inner radius"), name by a label a quantity of another kind or of
// another role of its kind (a plain label names none), or say the opposite
// side, end or state. The multiple says that quantity's value from the
// value, which is the named quantity's own and changes in nothing.
bool multiple_of_another_quantity(const PhraseTables& phrases, std::span<const Token> tokens, std::size_t first,
                                  const StatedValue& v) {
  std::size_t end = first;
  while (end > 0 && tokens[end - 1].kind == TokenKind::Word && is_link_word(tokens[end - 1].text)) --end;
  // The subject's noun phrase, an inner "of" and its determiner kept ("The
  // length of the tube is"), a possessive read as the word it is of ("A
  // tube's length").
  std::size_t start = end;
  for (std::size_t words = 0; start > 0 && words < kNamingWordsBefore + 2; ++words) {
    const Token& t = tokens[start - 1];
    if (t.kind != TokenKind::Word) break;
    if (is_determiner(t.text) && !(start >= 2 && word_at(tokens, start - 2, "of"))) break;
    if (is_connector_word(t.text) && t.text != "of"sv) break;
    --start;
  }
  std::vector<std::string> subject;
  for (std::size_t w = start; w < end; ++w) {
    const std::string_view text = tokens[w].text;
    append_hyphen_pieces(subject, text.size() > 2 && text.ends_with("'s") ? std::string(text.substr(0, text.size() - 2))
                                                                          : without_apostrophes(text));
  }
  if (subject.empty()) return false;
  if (said_of_other_side(subject_senses(subject), tokens, v.position, v.naming)) return true;
  if (!v.naming.label || v.naming.label_tied) return false;
  const LabelPhrase& own = *v.naming.label;
  const LongestLabel label = longest_label(phrases, subject);
  return label.label && !label.tied &&
         (label.label->kind != own.kind ||
          (label.label->role != "plain"sv && own.role != "plain"sv && label.label->role != own.role));
}

// "moving at twice a velocity of 1.5 m/s", "at half of a 30 m/s stream's
// speed", "three times a flow of 0.02 m^3/s", "a third of the 9 m/s jet
// speed": a multiple or share said right before the noun phrase that
// states a value (after "of" and a determiner, or right before the value)
// is of that value, which is then the value before it, not the one the
// question means; unless what the multiple is said of is another quantity
// than the value's own words name (multiple_of_another_quantity).
void mark_multiples_before_values(const PhraseTables& phrases, std::span<const Token> tokens,
                                  std::vector<StatedValue>& values) {
  constexpr std::size_t kPhraseWords = 5;
  // Whether the multiple's words end right before `e`.
  const auto multiple_ends_at = [&](std::size_t e) {
    if (e == 0) return std::optional<std::pair<std::size_t, std::size_t>>{};
    const auto multiple = multiple_at(tokens, e - 1);
    return multiple && multiple->second == e ? multiple : std::nullopt;
  };
  // (Most questions say no multiple: every word of one begins with one of
  // these letters, "twice", "double", "half", "quarter", "three times", "a
  // fifth of".)
  bool any = false;
  for (std::size_t m = 0; m < tokens.size() && !any; ++m) {
    const Token& t = tokens[m];
    if (t.kind != TokenKind::Word || t.text.size() < 4 ||
        std::string_view("tdhqfsen").find(t.text.front()) == std::string_view::npos)
      continue;
    any = t.text == "times"sv || t.text == "half"sv || in_word_class(MULTIPLICATIVE_WORDS, t.text) ||
          (word_at(tokens, m + 1, "of") && (t.text == "quarter"sv || t.text.ends_with("th") || t.text.ends_with("rd")));
  }
  if (!any) return;
  for (StatedValue& v : values) {
    if (v.position == 0 || !untouched(v)) continue;
    // The value right after the multiple, or after "of" ("twice 1.5 m/s",
    // "half of 30 m/s"); else after a determiner and at most a few words
    // ("a velocity of", "the", "a 30 m/s stream's").
    std::size_t k = v.position;
    if (word_at(tokens, k - 1, "of")) --k;
    auto multiple = multiple_ends_at(k);
    for (std::size_t words = 0; !multiple && k > 0 && words <= kPhraseWords; ++words) {
      const Token& t = tokens[--k];
      if (t.kind != TokenKind::Word) break;
      if (is_determiner(t.text)) {
        multiple = multiple_ends_at(word_at(tokens, k - 1, "of") ? k - 1 : k);
        break;
      }
      if (is_connector_word(t.text)) break;
    }
    if (!multiple || multiple_of_another_quantity(phrases, tokens, multiple->first, v)) continue;
    v.naming.changed_later_by = written_between(tokens, multiple->first, multiple->second);
  }
}

// "At section 1 the pressure is 200 kPa and the speed 2 m/s; at section 2
// the speed is 5 m/s": where a question names exactly two numbered places
// or states along a flow, they are a relation's first and second states in
// the order of their numbers ("sections 2 and 3": 2 first); a value stated
// in the part of its sentence that names one (the nearest before it, back
// to a ";" or the sentence's start) is of that state.
// The numbered places of a question: where each single one is named, with
// its number, and the numbers named at all (a list included).
struct NumberedPlaces {
  std::vector<std::pair<std::size_t, double>> places;
  std::vector<double> numbers;
};

NumberedPlaces numbered_places(std::span<const Token> tokens) {
  NumberedPlaces out;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !in_word_class(STATE_PLACE_NOUNS, tokens[i].text)) continue;
    // "the first point", "the second section": the ordinal numbers the
    // place.
    if (i > 0 && (word_at(tokens, i - 1, "first") || word_at(tokens, i - 1, "second"))) {
      const double n = word_at(tokens, i - 1, "first") ? 1.0 : 2.0;
      out.places.emplace_back(i - 1, n);
      if (std::find(out.numbers.begin(), out.numbers.end(), n) == out.numbers.end()) out.numbers.push_back(n);
      continue;
    }
    // (The number that names a place was read as a word of its name.)
    for (std::size_t k = i + 1; k < tokens.size() && k <= i + 3; ++k) {
      if (tokens[k].kind == TokenKind::Word && !tokens[k].text.empty() && tokens[k].text[0] >= '0' &&
          tokens[k].text[0] <= '9') {
        const std::optional<double> n = number_text_f64(tokens[k].raw);
        if (!n) break;
        // ("between points 1 and 2": a list names both, and so places no
        // value at either.)
        const bool listed = (word_at(tokens, k + 1, "and") || word_at(tokens, k + 1, "to")) && k + 2 < tokens.size() &&
                            !tokens[k + 2].text.empty() && tokens[k + 2].text[0] >= '0' && tokens[k + 2].text[0] <= '9';
        if (k == i + 1 && !listed) out.places.emplace_back(k, *n);
        if (std::find(out.numbers.begin(), out.numbers.end(), *n) == out.numbers.end()) out.numbers.push_back(*n);
        continue;
      }
      if (!(tokens[k].kind == TokenKind::Word && (tokens[k].text == "and"sv || tokens[k].text == "to"sv))) break;
    }
  }
  return out;
}

// The state (1 or 2) of the numbered place said in the part of its sentence
// that holds `position`, the nearest before it; 0 for none, or where the
// question names other than two numbers.
std::size_t state_of_place_at(std::span<const Token> tokens, const NumberedPlaces& named, std::size_t position) {
  if (named.numbers.size() != 2) return 0;
  const double first = std::min(named.numbers[0], named.numbers[1]);
  const auto in_part = [&](std::size_t at) {
    for (std::size_t k = std::min(at, position); k < std::max(at, position); ++k)
      if (is_mark_in(tokens[k], ".;?!")) return false;
    return true;
  };
  const std::pair<std::size_t, double>* place = nullptr;
  for (const auto& p : named.places)
    if (p.first < position && in_part(p.first)) place = &p;
  return place ? (place->second == first ? 1 : 2) : 0;
}

// "At section 1 the pressure is 200 kPa and the speed 2 m/s; at section 2
// the speed is 5 m/s": where a question names exactly two numbered places
// or states along a flow, they are a relation's first and second states in
// the order of their numbers ("sections 2 and 3": 2 first); a value stated
// in the part of its sentence that names one is of that state.
void mark_numbered_states(std::span<const Token> tokens, std::vector<StatedValue>& values) {
  const NumberedPlaces named = numbered_places(tokens);
  if (named.numbers.size() != 2) return;
  for (StatedValue& v : values) v.naming.numbered_state = state_of_place_at(tokens, named, v.position);
}

// The place up or down a move at `verb` starts from: the last length
// stated before it, in its sentence or the one before, as a place up or
// down ("at 18 m", "at a depth of 18 m"; "A diver is 15 m below the
// surface": a word of place up or down after the value says the line,
// whatever label its name holds), that nothing has set apart yet.
std::size_t sentence_before_from(std::span<const Token> tokens, std::size_t i);

StatedValue* place_before_move(std::span<const Token> tokens, std::vector<StatedValue>& values, std::size_t verb) {
  const Dimension length = mass_length_time(0, 1, 0);
  const std::size_t from = sentence_before_from(tokens, verb);
  StatedValue* place = nullptr;
  for (StatedValue& v : values)
    if (v.position >= from && v.position < verb && v.dimension == length && untouched(v) && !v.naming.range_end &&
        states_place_up_or_down(tokens, v.position, v.span) &&
        (is_extent_along(v.naming, ExtentLine::vertical) || word_in(tokens, v.position + v.span + 1, PLACE_AFTER_WORDS)))
      place = &v;
  return place;
}

// Moves up or down that state no amount to add or take off the place
// before them: a share of the way ("rises a quarter of the way to the
// surface", "sinks two-thirds of the way down", "40 % of the way"), and a
// change of a place with no direction ("changes depth by 3 m", "changes
// her depth by 3 m"). The place stated before is not the place after; a
// length the change is by is its amount.
void mark_moves_of_no_amount(std::span<const Token> tokens, std::vector<StatedValue>& values) {
  constexpr std::size_t kShareTokens = 4;
  for (std::size_t w = 3; w < tokens.size(); ++w) {
    if (tokens[w].kind != TokenKind::Word || tokens[w].text != "way"sv || !word_at(tokens, w - 1, "the") ||
        !word_at(tokens, w - 2, "of"))
      continue;
    for (std::size_t k = w - 2; k-- > 0 && w - 2 - k <= kShareTokens;) {
      if (tokens[k].kind != TokenKind::Word) continue;
      if (!in_word_class(VERTICAL_MOVE_VERBS, tokens[k].text) && !in_word_class(MOTION_VERBS, tokens[k].text))
        continue;
      if (StatedValue* place = place_before_move(tokens, values, k))
        place->naming.changed_later_by = written_between(tokens, k, w + 1);
      break;
    }
  }
  for (StatedValue& amount : values) {
    const std::size_t p = amount.position;
    if (p < 3 || !word_at(tokens, p - 1, "by") || !word_in(tokens, p - 2, PLACE_NOUNS)) continue;
    std::size_t verb = p - 3;
    if (verb > 0 && tokens[verb].kind == TokenKind::Word && is_determiner(tokens[verb].text)) --verb;
    if (tokens[verb].kind != TokenKind::Word || !is_change_verb(tokens[verb].text)) continue;
    StatedValue* place = place_before_move(tokens, values, verb);
    if (!place) continue;
    const std::string words = written_between(tokens, verb, p + amount.span + 1);
    place->naming.changed_later_by = words;
    if (amount.naming.amount_of_change.empty()) amount.naming.amount_of_change = words;
  }
}

// "The flow of 0.03 m^3/s of water pumped through 20 m rises by 0.01
// m^3/s": an amount with a unit that a verb of change says its quantity
// changes "by" is of that quantity; the last value of its dimension stated
// before the verb in its sentence is the value before the change, whatever
// value stands right before the verb.
void mark_changes_by_amount(const PhraseTables& phrases, std::span<const Token> tokens, const UnitsAfterNumbers& units,
                            std::vector<StatedValue>& values) {
  for (StatedValue& amount : values) {
    const std::size_t p = amount.position;
    if (p < 2 || amount.dimension.is_dimensionless() || !word_at(tokens, p - 1, "by")) continue;
    std::size_t verb = p - 2;
    if (verb > 0 && (word_at(tokens, verb, "up") || word_at(tokens, verb, "down"))) --verb;
    if (tokens[verb].kind != TokenKind::Word || !is_change_verb(tokens[verb].text)) continue;
    const std::size_t from = sentence_of(tokens, verb).from;
    // ("The outer surface is at 5 °C and the inner temperature rises by 10
    // K": a value said of the other side than the subject's is not it; "a
    // specific heat of 385 J/(kg*K) ... its specific entropy increases by
    // 0.07 kJ/(kg*K)": nor is a value named as another quantity than the
    // subject names.)
    const ChangeSubject subject = change_subject(tokens, units, verb);
    const std::uint32_t senses = subject_senses(subject.words);
    const std::vector<std::string> kinds = kinds_named(phrases, subject.words);
    const auto of_subject = [&](const StatedValue& v) {
      return kinds.empty() || !v.naming.label || v.naming.label_tied ||
             std::find(kinds.begin(), kinds.end(), v.naming.label->kind) != kinds.end();
    };
    StatedValue* before = nullptr;
    for (StatedValue& v : values)
      if (v.position >= from && v.position < verb && v.dimension == amount.dimension &&
          !said_of_other_side(senses, tokens, v.position, v.naming) && of_subject(v))
        before = &v;
    if (!before || !untouched(*before)) continue;
    const std::string words = written_between(tokens, verb, p + amount.span + 1);
    before->naming.changed_later_by = words;
    if (amount.naming.amount_of_change.empty()) amount.naming.amount_of_change = words;
  }
}

// Whether a relation of the model writes the word at `t` as one of its
// symbols (as written, "Q", "Re", "Ts", "A", or as a Greek letter's name,
// "ρ" as "rho"); the kinds of the symbols so written, each once, in
// `kinds`.
bool written_as_symbol(const Pack& pack, const Token& t, std::vector<std::string>& kinds) {
  const std::string greek = normalize_word(t.text);
  for (const Relation& r : pack.relations)
    for (const Symbol& s : r.symbols)
      if ((s.name == t.raw || (greek != t.text && s.name == greek)) &&
          std::find(kinds.begin(), kinds.end(), s.kind) == kinds.end())
        kinds.push_back(s.kind);
  return !kinds.empty();
}

// "What is the heat rate when h is halved?", "if Q doubles", "with ρ
// halved", "if Re is increased by 50 %": a change whose subject is a
// symbol, alone after the word that opens its clause, changes the value
// that symbol names: the value written after it ("h = 25 W/(m^2*K)"), else
// the one value stated before of a kind some relation writes with that
// symbol (by its own name for a number without a unit). That value is the
// one before the change. A function word in lower case ("if a ...", "when
// it ...") is no symbol.
void mark_symbol_changes(const Pack& pack, std::span<const Token> tokens, const UnitsAfterNumbers& units,
                         std::vector<StatedValue>& values) {
  for (std::size_t at = 1; at + 1 < tokens.size(); ++at) {
    const Token& subject = tokens[at];
    const Token& opener = tokens[at - 1];
    if (subject.kind != TokenKind::Word || subject.raw.size() > 4 || opener.kind != TokenKind::Word ||
        opener.text.size() > 5 || !in_word_class(SYMBOL_CHANGE_OPENERS, opener.text))
      continue;
    if ((is_determiner(subject.text) || is_connector_word(subject.text) ||
         in_word_class(SUBJECT_PRONOUNS, subject.text)) &&
        subject.raw == subject.text)
      continue;
    std::size_t i = at + 1;
    while (i < tokens.size() && tokens[i].kind == TokenKind::Word && in_word_class(CHANGE_LINK_WORDS, tokens[i].text))
      ++i;
    if (i >= tokens.size() || tokens[i].kind != TokenKind::Word || !is_change_verb(tokens[i].text)) continue;
    const std::size_t end = change_end(tokens, units, i);
    if (end == i) continue;
    const std::string words = written_between(tokens, at, end);
    const std::string greek = normalize_word(subject.text);
    StatedValue* written = nullptr;
    for (StatedValue& v : values)
      if (v.position < at && v.symbol && (v.symbol->word == subject.text || v.symbol->spelled == greek)) written = &v;
    if (written) {
      if (untouched(*written)) written->naming.changed_later_by = words;
      continue;
    }
    std::vector<std::string> kinds;
    if (!written_as_symbol(pack, subject, kinds)) continue;
    StatedValue* only = nullptr;
    std::size_t fits = 0;
    for (StatedValue& v : values) {
      if (v.position >= at || !untouched(v)) continue;
      const bool of_kind = std::any_of(kinds.begin(), kinds.end(), [&](const std::string& name) {
        const Kind* kind = pack.find_kind(name);
        if (!kind || kind->dim != v.dimension) return false;
        return !kind->dim.is_dimensionless() || (v.naming.label && v.naming.label->kind == name);
      });
      if (of_kind) {
        only = &v;
        ++fits;
      }
    }
    // (Of two such values, "a plate at 350 K ... surroundings at 300 K ...
    // if Ts rises", the symbol alone does not tell which one changes.)
    if (fits == 1) only->naming.changed_later_by = words;
  }
}

// Where the sentence before the one that holds the token at `i` starts (its
// own start when it is the first): a change reaches back that far.
std::size_t sentence_before_from(std::span<const Token> tokens, std::size_t i) {
  const TokenRange own = sentence_of(tokens, i);
  return own.from > 0 ? sentence_of(tokens, own.from - 1).from : own.from;
}

// "A hole 1.5 m above the floor of a tank whose water surface is 5 m above
// the floor": lengths measured from one same thing ("floor") place two
// others, and the distance between those is their difference. Each such
// value's record names the thing and one other value measured from it.
void mark_shared_references(std::span<const Token> tokens, std::vector<StatedValue>& values) {
  const Dimension length = mass_length_time(0, 1, 0);
  std::vector<std::pair<StatedValue*, std::string>> measured;
  for (StatedValue& v : values) {
    if (v.dimension != length) continue;
    const std::optional<std::string> from = measured_from(tokens, v.position + v.span + 1, TokenRange{});
    if (from && !from->empty()) measured.emplace_back(&v, normalize_word(*from));
  }
  for (auto& [v, reference] : measured)
    for (const auto& [other, other_reference] : measured)
      if (other != v && other_reference == reference && other->si != v->si) {
        v->naming.reference_shared = reference;
        v->naming.reference_shared_with = other->position;
        break;
      }
}

// Parts of a thing's state, amounts stated for the whole where one part
// is asked, and amounts stated for each of several things.
void mark_parts_and_shares(std::span<const Token> tokens, const UnitsAfterNumbers& units, const std::string& part,
                           std::vector<StatedValue>& values,
                           std::vector<std::pair<std::string, std::string>>& multiplied) {
  // "A balloon of 3 m^3 is only two-thirds inflated", "the tank is half
  // full", "floats with half its volume under water": a fraction of the
  // state of a thing takes only a part of each amount its sentence states
  // (a length, an area, a volume, a mass, a flow, a force, an energy or a
  // power), not of its intensive values.
  for (const auto& [word, at] : state_fractions(tokens))
    for (const StatedValue& v : values)
      if (v.position >= at.from && v.position < at.to && is_amount(v.dimension) && v.naming.whole_taken_in_part.empty())
        multiplied.emplace_back(word, v.label);
  // "total wing planform area 30 m^2 ... what lift does one wing produce?",
  // "two pumps deliver a combined 0.24 m^3/s ... each pump": an amount
  // stated for the whole, where the question asks of one part, is taken
  // only in part.
  // "Four identical heaters, each rated 3 kW", "two pumps in series each
  // add 15 m of head", "three layers, each 3 cm thick", "two compressors,
  // each with a pressure ratio of 3", where the question asks of them all:
  // an amount stated for each adds up (a ratio of stages multiplies) over
  // them, and is no value of the whole.
  // ("Two pumps in parallel work against a 20 m head": things in parallel
  // share the head across them, things in series the flow through them;
  // what they share is each one's whole, and the whole's.)
  // (An amount is stated for each only where "each" or "apiece" is said;
  // the words are looked for once, and only then the rest.)
  bool parallel = false;
  bool series = false;
  bool says_each = false;
  for (const Token& t : tokens) {
    parallel = parallel || t.text == "parallel"sv;
    series = series || t.text == "series"sv;
    says_each = says_each || t.text == "each"sv || t.text == "apiece"sv;
  }
  const auto is_shared = [&](const StatedValue& v) {
    return (parallel && v.dimension == mass_length_time(0, 1, 0) && names_head(tokens, v.position, v.span)) ||
           (series && (v.dimension == mass_length_time(0, 3, -1) || v.dimension == mass_length_time(1, 0, -1)));
  };
  if (!part.empty()) {
    std::vector<std::pair<std::size_t, std::size_t>> shared;
    for (const StatedValue& v : values)
      if (is_shared(v)) shared.emplace_back(v.position, v.span);
    for (StatedValue& v : values)
      if (is_amount(v.dimension) && v.naming.whole_taken_in_part.empty() &&
          std::none_of(shared.begin(), shared.end(), [&](const auto& o) { return o.first == v.position; }) &&
          stated_for_whole(tokens, units, v.position, v.span, shared))
        v.naming.whole_taken_in_part = part;
  } else if (says_each) {
    // ("Two pumps in parallel each add 15 m of head": the head of each is
    // the head of them all.)
    for (StatedValue& v : values)
      if (!is_shared(v) &&
          (adds_up_over_things(v.dimension) ||
           (v.dimension == mass_length_time(0, 1, 0) &&
            (names_head(tokens, v.position, v.span) || counts_layers_before(tokens, units, v.position))) ||
           (v.naming.label && in_word_class(STAGE_RATIO_KINDS, v.naming.label->kind))))
        v.naming.each_of_several = stated_for_each(tokens, units, v.position, v.span);
  }
}

// The value before each change or part the question names of a quantity
// without a value (named_changes).
void mark_named_changes(const Pack& pack, const PhraseTables& phrases, std::span<const Token> tokens,
                        const UnitsAfterNumbers& units, std::vector<StatedValue>& values) {
  // "The temperature rises by 40 K": a value of the changed quantity stated
  // before the change is the value before it.
  // A part the question takes of a named quantity ("three quarters of its
  // volume", "a hole at mid-height") takes the values of that quantity in
  // part, wherever they stand.
  const RequestPosition request = request_word_position(tokens);
  const TokenRange asked_sentence =
      request.position < tokens.size() ? sentence_of(tokens, request.position) : TokenRange{};
  for (const NamedChange& change : named_changes(tokens, units, phrases)) {
    if (change.kind.empty()) {
      // Of a pronoun: the last value stated before, in its sentence or the
      // one before.
      const auto last = std::find_if(values.rbegin(), values.rend(),
                                     [&](const StatedValue& v) { return v.position < change.position; });
      if (last != values.rend() && untouched(*last) && !last->dimension.is_dimensionless())
        last->naming.changed_later_by = change.words;
      continue;
    }
    const Kind* kind = pack.find_kind(change.kind);
    if (!kind) continue;
    // "its entropy increases by 200 J/K": a kind the subject's words may
    // name whose dimension is not the amount's is not what changes.
    if (change.amount && kind->dim != *change.amount) continue;
    // A ratio or another number without a unit is told by its own name ("a
    // pressure ratio of 4 ... if the pressure ratio is tripled").
    const bool by_name = kind->dim.is_dimensionless();
    // "A furnace at 900 K ... a river at 290 K. The river temperature rises
    // by 10 K": where a value is said of the thing the subject names, only
    // such a value is the one before the change.
    const auto of_subject_thing = [&](const StatedValue& v) {
      const std::string& t = change.subject_thing;
      return std::find(v.naming.content.begin(), v.naming.content.end(), t) != v.naming.content.end() ||
             std::find(v.naming.owner.begin(), v.naming.owner.end(), t) != v.naming.owner.end() ||
             thing_at_value(tokens, v.position, v.span) == t;
    };
    const bool subject_thing_said =
        !change.subject_thing.empty() && std::any_of(values.begin(), values.end(), [&](const StatedValue& v) {
          return v.position < change.position && v.dimension == kind->dim && of_subject_thing(v);
        });
    const auto open = [&](const StatedValue& v) {
      if (subject_thing_said && !of_subject_thing(v)) return false;
      // A change of a thing's temperature ("the river is 10 K warmer") is
      // of the value its words or its reservoir give.
      if (!change.thing.empty()) {
        const bool of_thing =
            std::find(v.naming.content.begin(), v.naming.content.end(), change.thing) != v.naming.content.end() ||
            thing_at_value(tokens, v.position, v.span) == change.thing;
        if (!of_thing && (change.reservoir.empty() || reservoir_of_value(tokens, values, v) != change.reservoir))
          return false;
      } else if (!change.reservoir.empty() && reservoir_of_value(tokens, values, v) != change.reservoir) {
        return false;
      }
      // A value its own words name as another quantity of the dimension ("a
      // specific heat of 385 J/(kg*K)" beside a specific entropy that
      // rises) is not the changed one's.
      if (v.naming.label && !v.naming.label_tied && v.naming.label->kind != change.kind) return false;
      // "The outer surface is at 5 °C and the inner temperature rises by
      // 10 K": a change of one side, end or state of a thing is not of a
      // value said of the other.
      if (said_of_other_side(change.senses, tokens, v.position, v.naming)) return false;
      return v.dimension == kind->dim &&
             (!by_name || (v.naming.label && v.naming.label->kind == change.kind && v.naming.content_after == 0)) &&
             untouched(v);
    };
    if (change.anywhere) {
      // (The part stated as a value, "0.05 m^3 of its volume", is no whole;
      // nor is a volume its words put under the surface, "the volume of hull
      // below the waterline is 3.2 m^3" beside "partly submerged".)
      // (The words of the value's own clause, back to a mark, and the word
      // right after it: "which is 0.045 m^3 below the waterline".)
      const auto under_surface = [&](const StatedValue& v) {
        const auto submerged = [&](std::size_t k) {
          return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
                 in_word_class(SUBMERGED_WORDS, tokens[k].text);
        };
        for (std::size_t k = v.position; k-- > 0 && !is_mark_in(tokens[k], ",;:.?!");)
          if (submerged(k)) return true;
        return submerged(v.position + v.span + 1);
      };
      for (StatedValue& v : values)
        if (open(v) && v.position != change.position && !(change.kind == "volume"sv && under_surface(v)) &&
            (change.extent == ExtentLine::none || is_extent_along(v.naming, change.extent)))
          v.naming.whole_taken_in_part = change.words;
      continue;
    }
    // "1.5 mol of an ideal gas is held in a vessel at 290 K. The gas is
    // heated 60 K.": where no value's words name the thing a verb changes,
    // the one temperature stated before the change, in its sentence or the
    // one before, is the thing's.
    if (!change.thing.empty() && change.by_verb && change.reservoir.empty() &&
        std::none_of(values.begin(), values.end(),
                     [&](const StatedValue& v) { return v.position < change.position && open(v); })) {
      const std::size_t from = sentence_before_from(tokens, change.position);
      StatedValue* only = nullptr;
      std::size_t candidates = 0;
      for (StatedValue& v : values)
        if (v.position >= from && v.position < change.position && v.dimension == kind->dim && untouched(v) &&
            !v.naming.range_end && !said_of_other_side(change.senses, tokens, v.position, v.naming)) {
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
    const bool in_sentence = std::any_of(values.begin(), values.end(), [&](const StatedValue& v) {
      return open(v) && v.position >= sentence.from && v.position < change.position &&
             (change.extent == ExtentLine::none || is_extent_along(v.naming, change.extent));
    });
    // A multiple in the asking sentence ("What is its Mach number at twice
    // that speed?") asks at another state of the same thing: it changes
    // the value, whatever the relation's inputs.
    const bool restates =
        change.restates && !(asked_sentence.from <= change.position && change.position < asked_sentence.to);
    // ("the level then drops by 1 m": only a length up or down.)
    const auto before = [&](const StatedValue& v) {
      return open(v) && v.position < change.position && (!in_sentence || v.position >= sentence.from) &&
             (change.extent == ExtentLine::none || is_extent_along(v.naming, change.extent));
    };
    if (!change.restates) {
      for (StatedValue& v : values)
        if (before(v)) v.naming.changed_later_by = change.words;
      continue;
    }
    // "flies at 250 m/s where the speed of sound is 300 m/s ... at twice
    // that speed": a multiple of one value, the last stated before it that
    // no label names as another quantity of its kind.
    // A multiple that names a label of its own role ("at twice the
    // diameter" beside a pipe 100 m long) restates the last value of that
    // label, where there is one.
    StatedValue* multiplied_value = nullptr;
    const auto of_role = [&](const StatedValue& v, const std::string& role) {
      return v.naming.label && !v.naming.label_tied && v.naming.label->kind == change.kind &&
             v.naming.label->role == role;
    };
    if (!change.role.empty())
      for (StatedValue& v : values)
        if (before(v) && of_role(v, change.role)) multiplied_value = &v;
    // (Else, of a label of its own role, never a value its words name as
    // another role of the kind, or as an extent along a line the
    // multiple's words do not measure: "a pipe 100 m long" is no diameter.)
    std::uint32_t lines = 0;
    for (std::size_t from = 0; !change.role.empty() && from < change.words.size();) {
      const std::size_t to = std::min(change.words.find(' ', from), change.words.size());
      const std::string word = lower_text(std::string_view(change.words).substr(from, to - from));
      lines |= 1u << static_cast<unsigned>(extent_line_of(word));
      from = to + 1;
    }
    const auto on_other_line = [&](const StatedValue& v) {
      return std::any_of(v.naming.pieces.begin(), v.naming.pieces.end(), [&](const std::string& p) {
        const ExtentLine line = extent_line_of(p);
        return line != ExtentLine::none && (lines & (1u << static_cast<unsigned>(line))) == 0;
      });
    };
    for (StatedValue& v : values) {
      if (multiplied_value && !change.role.empty() && of_role(*multiplied_value, change.role)) break;
      if (!before(v)) continue;
      const bool other_role = v.naming.label && !v.naming.label_tied && v.naming.label->kind == change.kind &&
                              v.naming.label->role != "plain"sv;
      if (!change.role.empty() && (other_role || on_other_line(v))) continue;
      if (!other_role || !multiplied_value) multiplied_value = &v;
    }
    if (multiplied_value) (restates ? multiplied_value->naming.restated_by : multiplied_value->naming.changed_later_by) =
        change.words;
  }
}

}  // namespace

void set_values_apart(const Pack& pack, const PhraseTables& phrases, std::span<const Token> tokens,
                      const UnitsAfterNumbers& units, const std::string& part, std::vector<StatedValue>& values,
                      std::vector<std::pair<std::string, std::string>>& multiplied) {
  mark_parts_and_shares(tokens, units, part, values, multiplied);
  mark_named_changes(pack, phrases, tokens, units, values);
  mark_shared_references(tokens, values);
  // "A diver working at 18 m rises 6 m": the place up or down stated
  // before the move, in its sentence or the one before, is the place
  // before it, and the amount is no place of its own.
  for (const VerticalMove& move : vertical_moves(tokens, units)) {
    const Dimension length = mass_length_time(0, 1, 0);
    // (A length spelled out, "8 metres", is read with no unit.)
    const auto amount = std::find_if(values.begin(), values.end(), [&](const StatedValue& v) {
      return v.position == move.amount && (v.dimension == length || !v.naming.unread_unit.empty());
    });
    if (amount == values.end()) continue;
    StatedValue* place = place_before_move(tokens, values, move.verb);
    if (!place) continue;
    place->naming.changed_later_by = move.words;
    if (amount->naming.amount_of_change.empty()) amount->naming.amount_of_change = move.words;
  }
  mark_numbered_states(tokens, values);
  mark_moves_of_no_amount(tokens, values);
  mark_changes_by_amount(phrases, tokens, units, values);
  mark_symbol_changes(pack, tokens, units, values);
  mark_multiples_before_values(phrases, tokens, values);
}

std::size_t numbered_state_in(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  const NumberedPlaces named = numbered_places(tokens);
  if (named.numbers.size() != 2) return 0;
  const double first = std::min(named.numbers[0], named.numbers[1]);
  for (const auto& p : named.places)
    if (p.first >= from && p.first < to) return p.second == first ? 1 : 2;
  return 0;
}

}  // namespace vo
