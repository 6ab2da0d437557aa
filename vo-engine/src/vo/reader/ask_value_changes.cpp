#include "vo/reader/ask_value_changes.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_reservoirs.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

std::size_t change_end(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t i) {
  std::size_t k = i + 1;
  // The particle of a phrasal verb of change ("goes down by", "went up to").
  if (word_in(tokens, k, UP_DOWN_PARTICLES)) ++k;
  // "is cut in half", "is split in thirds": the fraction the verb leaves.
  if (word_at(tokens, k, "in") && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
      is_fraction_word(tokens[k + 1].text))
    return k + 2;
  // ("halves", "halved" are multiplier words: fractions.)
  const bool multiplies = is_multiplier_word(tokens[i].text);
  if (k < tokens.size() && tokens[k].kind == TokenKind::Word &&
      (tokens[k].text == "by"sv || tokens[k].text == "to"sv)) {
    // The amount: a number with its unit or percent sign, or a few words.
    ++k;
    if (k < tokens.size() && tokens[k].kind == TokenKind::Number)
      if (const std::optional<UnitReading>& unit = units[k]) return k + 1 + unit->token_count;
    for (std::size_t words = 0; k < tokens.size() && words < 3; ++words, ++k) {
      const Token& t = tokens[k];
      if (t.kind == TokenKind::Mark && t.raw != "%"sv) break;
      if (t.kind == TokenKind::Word && is_connector_word(t.text) && words > 0) break;
    }
    return k;
  }
  if (k < tokens.size() && tokens[k].kind == TokenKind::Word && is_multiplier_word(tokens[k].text)) return k + 1;
  return multiplies ? k : i;
}

namespace {

// Whether a unit is one of temperature alone (K, °C, °F as read).
bool is_temperature_unit(const Unit& unit) {
  Dimension t;
  t.exponents[Dimension::Temperature] = Rational{1, 1};
  return unit.dimension == t;
}

// The temperature a verb of change or heating at `i` goes on to state
// right after it ("drops 200 K", "is cooled to 280 K", "falls by 15 K"):
// the token after that value's unit, else `i`.
std::size_t temperature_change_end(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t i) {
  std::size_t k = i + 1;
  if (word_in(tokens, k, UP_DOWN_PARTICLES)) ++k;
  if (word_at(tokens, k, "by") || word_at(tokens, k, "to")) ++k;
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Number) return i;
  const std::optional<UnitReading>& unit = units[k];
  if (!unit || !is_temperature_unit(unit->unit)) return i;
  return k + 1 + unit->token_count;
}

// The head noun of the words before `k` back to a determiner, a mark, a
// number or a connector ("the cold room" gives "room"), normalised, and
// where those words start; empty when there are none.
std::pair<std::string, std::size_t> subject_head(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                                 std::size_t k) {
  std::size_t start = k;
  for (std::size_t words = 0; start > 0 && words < kNamingWordsBefore; ++words) {
    const Token& t = tokens[start - 1];
    if (t.kind != TokenKind::Word || is_determiner(t.text) || is_connector_word(t.text)) break;
    --start;
  }
  if (start == k) return {std::string(), k};
  // ("Air at 300 K is heated", "at 20 °C and is heated": the words before
  // the verb are a value's unit, no subject.)
  for (std::size_t n = start; n-- > 0 && start - n <= kMaxUnitTokens + 1;) {
    if (tokens[n].kind != TokenKind::Number) continue;
    if (const std::optional<UnitReading>& unit = units[n]; unit && n + unit->token_count >= start)
      return {std::string(), k};
    break;
  }
  return {normalize_word(without_apostrophes(tokens[k - 1].text)), start};
}

// The reservoir a change's subject words name: "hot" or "cold" said, a
// reservoir word of the device ("sink", "source"), or the surroundings.
std::string reservoir_of_subject(std::span<const Token> tokens, const std::vector<std::string>& subject) {
  std::string reservoir;
  for (const std::string& w : subject) {
    if (w == "hot"sv || w == "cold"sv)
      reservoir = w;
    else if (const auto named = reservoir_named(tokens, w))
      reservoir = std::string(*named);
    else if (const auto around = reservoir_of_surroundings(tokens, w))
      reservoir = std::string(*around);
  }
  return reservoir;
}

}  // namespace

std::vector<std::string> kinds_headed_by(const PhraseTables& phrases, const std::string& word) {
  std::vector<std::string> out;
  const std::string n = normalize_word(word);
  if (!is_content_word(n)) return out;
  // (Not where the words after it are a label of their own, which it only
  // qualifies: "flow speed", "tube diameter".)
  if (const auto first = phrases.labels_by_first_word.find(word); first != phrases.labels_by_first_word.end())
    for (std::size_t k : first->second) {
      const LabelPhrase& label = phrases.labels[k];
      if (label.words.size() < 2 || label.words[1] == "of"sv ||
          std::find(out.begin(), out.end(), label.kind) != out.end())
        continue;
      const std::vector<std::string> rest(label.words.begin() + 1, label.words.end());
      const auto of_rest = phrases.labels_by_first_word.find(rest.front());
      const bool rest_is_label =
          of_rest != phrases.labels_by_first_word.end() &&
          std::any_of(of_rest->second.begin(), of_rest->second.end(),
                      [&](std::size_t j) { return phrases.labels[j].words == rest; });
      if (!rest_is_label) out.push_back(label.kind);
    }
  if (!out.empty()) return out;
  const auto uses = phrases.label_uses.find(n);
  if (uses == phrases.label_uses.end()) return out;
  for (const PhraseTables::LabelUse& u : uses->second)
    if (u.head && std::find(out.begin(), out.end(), u.kind) == out.end()) out.push_back(u.kind);
  return out;
}

std::vector<std::string> kinds_named(const PhraseTables& phrases, const std::vector<std::string>& words) {
  const LongestLabel label = longest_label(phrases, words);
  if (label.label && !label.tied) return {label.label->kind};
  if (words.empty()) return {};
  return kinds_headed_by(phrases, words.back());
}

namespace {

// The words of the noun phrase from `from` to `to`, cut at hyphens.
std::vector<std::string> phrase_pieces(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  std::vector<std::string> words;
  for (std::size_t w = from; w < to; ++w)
    if (tokens[w].kind == TokenKind::Word) append_hyphen_pieces(words, without_apostrophes(tokens[w].text));
  return words;
}

// A determiner that opens the noun phrase of a quantity changed or
// multiplied ("double the speed", "halving its flow").
bool opens_quantity_phrase(std::span<const Token> tokens, std::size_t k) {
  return word_at(tokens, k, "the") || word_at(tokens, k, "its") || word_at(tokens, k, "their");
}

// Where the amount of a comparison that ends right before `k` starts ("25
// %" of "25 % denser", "1.25 times" of "1.25 times as dense"), or `k` when
// no amount stands there.
std::size_t comparison_amount_start(std::span<const Token> tokens, std::size_t k) {
  std::size_t from = k;
  while (from > 0 && k - from < 4 &&
         (tokens[from - 1].kind == TokenKind::Number || is_mark_in(tokens[from - 1], "%") ||
          (tokens[from - 1].kind == TokenKind::Word &&
           (is_multiplier_word(tokens[from - 1].text) || tokens[from - 1].text == "times"sv))))
    --from;
  return from;
}

// Whether the word at `k` compares one thing with another: a word of
// COMPARATIVE_WORDS or a comparative in "-er" ("denser", "lighter").
bool is_comparative_at(std::span<const Token> tokens, std::size_t k) {
  if (word_in(tokens, k, COMPARATIVE_WORDS)) return true;
  return k < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k].text.size() > 4 &&
         tokens[k].text.ends_with("er");
}

// The words of a comparison of which the value at `position` is stated of
// the thing compared with ("25 % denser than water (1000 kg/m^3)", "1.25
// times as dense as water, whose density is 1000 kg/m^3"): the value is
// that thing's, and the compared thing's is the one the question uses; else
// empty. Between the thing and the value stand only marks and the words
// that name it ("density", "of", "whose ... is").
std::string compared_base(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                          const PhraseTables& phrases) {
  // (A "than" or "as" within reach first: most values have none.)
  bool compared = false;
  for (std::size_t j = position; j > 0 && position - j < 7 && !compared; --j)
    compared = tokens[j - 1].text == "than"sv || tokens[j - 1].text == "as"sv;
  if (!compared) return {};
  std::size_t k = position;
  for (std::size_t steps = 0; k > 0 && steps < 7; ++steps) {
    const Token& t = tokens[k - 1];
    if (t.kind == TokenKind::Word && (t.text == "than"sv || t.text == "as"sv)) break;
    const bool mark = is_mark_in(t, "(,");
    const bool word = t.kind == TokenKind::Word &&
                      (!is_connector_word(t.text) || in_word_class(COMPARED_NAME_CONNECTORS, t.text));
    if (!mark && !word) return {};
    --k;
  }
  if (k < 2 || k == position) return {};
  const std::size_t than = k - 1;
  std::size_t from = than;
  if (tokens[than].text == "than"sv) {
    // ("30 % less dense than": "less" or "more" before an adjective.)
    std::size_t comparative = than - 1;
    if (comparative > 0 && tokens[comparative].kind == TokenKind::Word &&
        (word_at(tokens, comparative - 1, "less") || word_at(tokens, comparative - 1, "more")))
      --comparative;
    if (!is_comparative_at(tokens, comparative)) return {};
    from = comparison_amount_start(tokens, comparative);
    if (from == comparative) return {};
  } else {
    // "1.25 times as dense as": an adjective between two "as".
    if (than < 3 || !word_at(tokens, than - 2, "as") || tokens[than - 1].kind != TokenKind::Word) return {};
    from = comparison_amount_start(tokens, than - 2);
    if (from == than - 2) return {};
    // "A pipe 400 times as long as its 15 mm internal diameter", "4 times as
    // long as its 0.3 m width": where the words after "as" name a quantity
    // off the line the adjective measures along, the value is that
    // quantity's own, the one the comparison says the other from.
    if (const ExtentLine line = extent_line_of(tokens[than - 1].text); line != ExtentLine::none) {
      std::vector<std::string> words;
      bool on_line = false;
      const std::optional<UnitReading>& unit = units[position];
      const std::size_t unit_end = position + 1 + (unit ? unit->token_count : 0);
      const std::size_t end = noun_phrase_end(tokens, units, than + 1);
      for (std::size_t w = than + 1; w < end; ++w)
        if (tokens[w].kind == TokenKind::Word && (w < position || w >= unit_end)) {
          append_hyphen_pieces(words, without_apostrophes(tokens[w].text));
          on_line = on_line || extent_line_of(tokens[w].text) == line;
        }
      if (const LongestLabel label = longest_label(phrases, words); label.label && !label.tied && !on_line) return {};
    }
  }
  return written_between(tokens, from, noun_phrase_end(tokens, units, than + 1));
}

}  // namespace

// The words of the change whose amount the value at `position` (its unit
// `span` tokens long) is: "rises by 40 K" after a verb of change and "by",
// "15 % less than" before a comparative and "than"; else empty.
std::string change_amount_of(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                             std::size_t span, bool& compared) {
  compared = false;
  const std::size_t after = position + span + 1;
  // "30 % above 40 W/m^2/K": the share of a comparison.
  if (span == 1 && tokens[position + 1].raw == "%"sv && after + 1 < tokens.size() &&
      tokens[after].kind == TokenKind::Word && is_measured_from_word(tokens[after].text) &&
      tokens[after].text != "from"sv && tokens[after + 1].kind == TokenKind::Number) {
    compared = true;
    return written_between(tokens, position, after + 1);
  }
  // "a cold one 300 K colder", "400 K below the hot side": the amount of a
  // comparison ("4 m below the surface", a length, is a place, not one; so
  // is "0.045 m^3 below the waterline", what lies under a liquid's surface).
  const std::optional<UnitReading>& unit = units[position];
  const auto under_surface = [&] {
    const std::size_t surface = word_at(tokens, after + 1, "the") ? after + 2 : after + 1;
    return word_at(tokens, surface, "surface") || word_at(tokens, surface, "waterline") ||
           word_at(tokens, surface, "water");
  };
  const bool place = after < tokens.size() && is_measured_from_word(tokens[after].text) &&
                     (!unit || unit->unit.dimension == mass_length_time(0, 1, 0) || under_surface());
  if (word_in(tokens, after, COMPARATIVE_WORDS) && !place && !word_at(tokens, after + 1, "than")) {
    compared = true;
    return written_between(tokens, position, after + 1);
  }
  // "The gas is heated 60 K": a temperature right after a verb of heating
  // is the amount it heats by.
  if (position >= 1 && tokens[position - 1].kind == TokenKind::Word &&
      in_word_class(HEATING_VERB_FORMS, tokens[position - 1].text))
    if (const std::optional<UnitReading>& unit = units[position]; unit && is_temperature_unit(unit->unit))
      return written_between(tokens, position - 1, after);
  // "hotter by 35 K than the air", "2 m higher by": a comparative before
  // "by" makes the value the amount of a difference.
  if (position >= 2 && word_at(tokens, position - 1, "by") && word_in(tokens, position - 2, COMPARATIVE_WORDS)) {
    compared = true;
    return written_between(tokens, position - 2, after);
  }
  if (position >= 2 && word_at(tokens, position - 1, "by")) {
    std::size_t verb = position - 2;
    if (verb > 0 && word_in(tokens, verb, UP_DOWN_PARTICLES)) --verb;
    if (tokens[verb].kind == TokenKind::Word &&
        (is_change_verb(tokens[verb].text) || in_word_class(HEATING_VERBS, tokens[verb].text)))
      return written_between(tokens, verb, after);
    // "cuts its viscosity by 20 %", "reduces the flow rate by 15 %": the
    // verb before its object.
    for (std::size_t k = position - 1, words = 0; k-- > 0 && words < kNamingWordsBefore; ++words) {
      if (tokens[k].kind != TokenKind::Word || is_connector_word(tokens[k].text)) break;
      if (is_change_verb(tokens[k].text)) return written_between(tokens, k, after);
    }
  }
  if (word_in(tokens, after, COMPARATIVE_WORDS) && word_at(tokens, after + 1, "than")) {
    compared = true;
    return written_between(tokens, position, after + 2);
  }
  return {};
}

// The words that say the value at `position` (its unit `span` tokens long)
// is the quantity before a change the question states (see
// NamingPhrase::changed_later_by), else empty.
std::optional<Dimension> unit_dimension_at(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                           std::size_t position) {
  if (position >= tokens.size() || tokens[position].kind != TokenKind::Number) return std::nullopt;
  const std::optional<UnitReading>& unit = units[position];
  if (!unit) return std::nullopt;
  return unit->unit.dimension;
}

std::optional<Dimension> change_amount_dimension(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                                 std::size_t i) {
  std::size_t k = i + 1;
  if (word_in(tokens, k, UP_DOWN_PARTICLES)) ++k;
  if (!word_at(tokens, k, "by")) return std::nullopt;
  const std::optional<Dimension> d = unit_dimension_at(tokens, units, k + 1);
  // (A share, "by 20 %", or a plain number is of no other quantity.)
  if (!d || d->is_dimensionless()) return std::nullopt;
  return d;
}

std::string later_change_of(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                            std::size_t span, const PhraseTables& phrases) {
  const std::size_t after = position + span + 1;
  // "15 % less than 0.04 m^3/s", "20 % less than its rated 50 L/s": the
  // amount and the comparative before "than".
  std::size_t than = position;
  while (than > 0 && position - than < 3 && tokens[than - 1].kind == TokenKind::Word &&
         tokens[than - 1].text != "than"sv && !is_connector_word(tokens[than - 1].text))
    --than;
  if (than >= 2 && word_at(tokens, than - 1, "than") && word_in(tokens, than - 2, COMPARATIVE_WORDS)) {
    std::size_t from = than - 2;
    while (from > 0 && from + 4 > than - 2 &&
           (tokens[from - 1].kind == TokenKind::Number ||
            (tokens[from - 1].kind == TokenKind::Mark && tokens[from - 1].raw == "%"sv) ||
            (tokens[from - 1].kind == TokenKind::Word &&
             (is_multiplier_word(tokens[from - 1].text) || tokens[from - 1].text == "times"sv))))
      --from;
    // "no more than 600 W", "less than 2 m": with no amount before it, the
    // comparative bounds the value; it changes nothing.
    if (from == than - 2) return {};
    return written_between(tokens, from, position);
  }
  if (std::string base = compared_base(tokens, units, position, phrases); !base.empty()) return base;
  // "triples from 10 W/(m^2*K)", "is halved from 8 cm", "drops by 5 K from
  // 300 K": the value a change in its clause starts from.
  // ("rises from 300 K to 350 K", an end of a range, is none.)
  if (position >= 2 && word_at(tokens, position - 1, "from"))
    for (std::size_t k = position - 1; k-- > 0 && position - k <= 2 + 2 + kMaxUnitTokens;) {
      const Token& t = tokens[k];
      if (is_mark_in(t, ".,;?!")) break;
      if (t.kind == TokenKind::Word && (is_change_verb(t.text) || is_multiplier_word(t.text))) {
        // ("its entropy drops by 0.2 kJ/K when it is cooled from 80 °C": a
        // change by an amount of another quantity starts from none of this
        // value's.)
        if (const std::optional<Dimension> amount = change_amount_dimension(tokens, units, k);
            amount && amount != unit_dimension_at(tokens, units, position))
          break;
        return written_between(tokens, k, position);
      }
      // ("increases by a factor of 1.5 from 20 m/s": the amount stands
      // between; a clause of its own does not.)
      if (t.kind == TokenKind::Word && in_word_class(CLAUSE_JOINING_WORDS, t.text)) break;
    }
  // "30 % above 40 W/m^2/K", "10 % below 2 bar": a share above or below
  // the value.
  if (position >= 3 && tokens[position - 1].kind == TokenKind::Word &&
      is_measured_from_word(tokens[position - 1].text) && tokens[position - 1].text != "from"sv &&
      tokens[position - 2].raw == "%"sv && tokens[position - 3].kind == TokenKind::Number)
    return written_between(tokens, position - 3, position);
  // "30 m +20 %": a signed percentage right after the value.
  if (after + 1 < tokens.size() && tokens[after].kind == TokenKind::Number && !tokens[after].raw.empty() &&
      (tokens[after].raw[0] == '+' || tokens[after].raw[0] == '-') && tokens[after + 1].raw == "%"sv)
    return written_between(tokens, after, after + 2);
  // "a head of 30 m is cut by 20 %", "a pressure of 200 kPa, which then
  // drops by 15 %": the verb after the value, past linking words.
  for (std::size_t i = after, links = 0; i < tokens.size() && links <= 4; ++i, ++links) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw == ","sv) continue;
    if (t.kind != TokenKind::Word) break;
    if (in_word_class(CHANGE_LINK_WORDS, t.text)) continue;
    if (is_change_verb(t.text))
      if (const std::size_t end = change_end(tokens, units, i); end > i) {
        // ("The flow of 0.03 m^3/s pumped through 20 m rises by 0.01
        // m^3/s": an amount of another quantity than the value's changes
        // that quantity, not the value.)
        if (const std::optional<Dimension> amount = change_amount_dimension(tokens, units, i);
            amount && amount != unit_dimension_at(tokens, units, position))
          return {};
        return written_between(tokens, i, end);
      }
    break;
  }
  // "Heating reduces its viscosity, 0.002 Pa*s, to one quarter": the verb
  // whose object the value's name is, and "to" or "by" after the value.
  std::size_t next = after;
  if (next < tokens.size() && tokens[next].kind == TokenKind::Mark && tokens[next].raw == ","sv) ++next;
  // (What follows "to" or "by" is an amount: "to one quarter", "by 20 %";
  // "climbs 12 m to a reservoir" says where, not how much.)
  const auto amount_at = [&](std::size_t k) {
    if (k >= tokens.size()) return false;
    if (tokens[k].kind == TokenKind::Number) return true;
    if (tokens[k].kind != TokenKind::Word) return false;
    const std::string& w = tokens[k].text;
    if (is_number_word(w) || is_fraction_word(w) || is_multiplier_word(w)) return true;
    return is_article(tokens[k]) && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
           (is_fraction_word(tokens[k + 1].text) || is_number_word(tokens[k + 1].text));
  };
  if (next < tokens.size() && tokens[next].kind == TokenKind::Word &&
      (tokens[next].text == "to"sv || tokens[next].text == "by"sv) && amount_at(next + 1)) {
    std::size_t i = position;
    if (i > 0 && tokens[i - 1].kind == TokenKind::Mark && tokens[i - 1].raw == ","sv) --i;
    for (std::size_t words = 0; i-- > 0 && words < kNamingWordsBefore; ++words) {
      if (tokens[i].kind != TokenKind::Word) break;
      if (is_change_verb(tokens[i].text)) {
        const std::size_t end = change_end(tokens, units, next - 1);
        return tokens[i].raw + " ... " + written_between(tokens, next, std::max(end, next + 1));
      }
    }
  }
  return {};
}

// Whether the value at `position` is an end of a "from X ... to Y" range
// within its sentence.
bool is_range_end(std::span<const Token> tokens, std::size_t position) {
  if (position == 0 || tokens[position - 1].kind != TokenKind::Word) return false;
  const std::string& before = tokens[position - 1].text;
  if (before == "from"sv) {
    for (std::size_t i = position + 1; i < tokens.size() && !ends_sentence(tokens[i]); ++i)
      if (word_opens_number(tokens, i, "to")) return true;
  } else if (before == "to"sv) {
    for (std::size_t i = position - 1; i-- > 0 && !ends_sentence(tokens[i]);)
      if (word_opens_number(tokens, i, "from")) return true;
  }
  return false;
}

namespace {

// Verbs of change after their subject ("the flow is then halved", "the
// sink temperature is lowered by 50 K", "if it is halved"): the changes of
// what the subject names. Appends to `out`, and the positions of the verbs
// of change (in order) to `change_verbs`, for the changes of a thing's
// temperature.
void changes_of_subjects(std::span<const Token> tokens, const UnitsAfterNumbers& units, const PhraseTables& phrases,
                         std::vector<NamedChange>& out, std::vector<std::size_t>& change_verbs) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !is_change_verb(tokens[i].text)) continue;
    change_verbs.push_back(i);
    const std::size_t end = change_end(tokens, units, i);
    if (end == i) continue;
    const ChangeSubject subject_at = change_subject(tokens, units, i);
    const std::size_t start = subject_at.start;
    const std::size_t k = subject_at.end;
    const std::vector<std::string>& subject = subject_at.words;
    // "The air speed is 50 m/s; if it is halved": the pronoun stands for
    // the last value stated before.
    if (subject.size() == 1 && (subject[0] == "it"sv || subject[0] == "this"sv) && k > start) {
      out.push_back({start, std::string(), written_between(tokens, start, end)});
      continue;
    }
    // "the cold reservoir", "the sink temperature", "the hot reservoir's
    // temperature": a change of one reservoir's temperature.
    std::string reservoir = reservoir_of_subject(tokens, subject);
    const LongestLabel label = longest_label(phrases, subject);
    const std::size_t first = out.size();
    if (label.label && !label.tied) {
      if (label.label->role == "hot"sv || label.label->role == "cold"sv) reservoir = label.label->role;
      if (label.label->kind != "temperature"sv) reservoir.clear();
      NamedChange change{start, label.label->kind, written_between(tokens, start, end), false, ExtentLine::none,
                         reservoir};
      for (const std::string& w : subject) {
        const std::string n = normalize_word(w);
        if (is_content_word(n) && !is_qualifier_word(n) &&
            std::find(label.label->words.begin(), label.label->words.end(), w) == label.label->words.end()) {
          change.subject_thing = n;
          break;
        }
      }
      out.push_back(std::move(change));
    } else if (!reservoir.empty() && std::any_of(subject.begin(), subject.end(), [](const std::string& w) {
                 return in_word_class(RESERVOIR_NOUNS, w);
               })) {
      out.push_back({start, "temperature", written_between(tokens, start, end), false, ExtentLine::none, reservoir});
    } else if (!subject.empty()) {
      // "the flow is then halved": a subject that no one label reads names
      // the kinds its head noun heads labels of; "the level then drops by 1
      // m": a place up or down changes a length along that line.
      const std::vector<std::string> kinds = kinds_headed_by(phrases, subject.back());
      for (const std::string& kind : kinds) out.push_back({start, kind, written_between(tokens, start, end)});
      if (kinds.empty() && in_word_class(PLACE_NOUNS, subject.back()))
        out.push_back({start, "length", written_between(tokens, start, end), false, ExtentLine::vertical});
    }
    // "its entropy increases by 200 J/K": the amount says the dimension of
    // what changes.
    const std::optional<Dimension> amount = change_amount_dimension(tokens, units, i);
    const std::uint32_t senses = subject_senses(subject);
    for (std::size_t c = first; c < out.size(); ++c) {
      out[c].amount = amount;
      out[c].senses = senses;
    }
  }
}

// "Doubling the velocity, ...", "if we halve the flow", "the valve cuts
// the flow rate by 20 %": a verb of change before the quantity it
// changes, named without a value (a value there is read with it:
// later_change_of).
void changes_of_objects(std::span<const Token> tokens, const UnitsAfterNumbers& units, const PhraseTables& phrases,
                        std::vector<NamedChange>& out) {
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word || !opens_quantity_phrase(tokens, i + 1) ||
        !(is_change_verb(t.text) || in_word_class(MULTIPLYING_VERBS, t.text)))
      continue;
    const std::size_t end = noun_phrase_end(tokens, units, i + 1);
    if (end <= i + 2 || valued_after(tokens, units, i + 1)) continue;
    // ("raises the temperature to 50 °C": the new value is stated, and the
    // one before is its state before, as "from 20 °C to 50 °C" says.)
    if (word_opens_number(tokens, end, "to")) continue;
    const std::size_t to = std::max(end, change_end(tokens, units, end - 1));
    const std::vector<std::string> object = phrase_pieces(tokens, i + 2, end);
    for (const std::string& kind : kinds_named(phrases, object)) {
      NamedChange change{i, kind, written_between(tokens, i, to)};
      change.amount = change_amount_dimension(tokens, units, end - 1);
      change.senses = subject_senses(object);
      out.push_back(std::move(change));
    }
  }
}

// "The source temperature drops 200 K", "the sink is cooled to 280 K",
// "the surroundings drop by 15 K", "the river is 10 K warmer", "the cold
// room is set 10 K colder": a temperature change of a thing the question
// names, with or without "by", or to a new value.
void temperature_changes_of_things(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                   const PhraseTables& phrases, std::vector<NamedChange>& out,
                                   const std::vector<std::size_t>& change_verbs) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word || t.text.empty()) continue;
    std::size_t end = i;
    std::size_t verb = i;
    // (Every comparative and verb form of heating begins with one of these
    // letters: tested first, as every word of the question passes here.)
    const char first = t.text.front();
    const bool heat_word = first == 'c' || first == 'w' || first == 'h' || first == 'l';
    if (heat_word && in_word_class(TEMPERATURE_COMPARATIVES, t.text)) {
      // The amount before the comparative: a number whose temperature unit
      // ends right there.
      if (word_at(tokens, i + 1, "than")) continue;
      std::size_t n = i;
      while (n > 0 && i - n <= kMaxUnitTokens && tokens[n - 1].kind != TokenKind::Number) --n;
      if (n == 0 || tokens[n - 1].kind != TokenKind::Number) continue;
      verb = n - 1;
      const std::optional<UnitReading>& unit = units[verb];
      if (!unit || !is_temperature_unit(unit->unit) || verb + 1 + unit->token_count != i) continue;
      end = i + 1;
      const std::size_t number = verb;
      while (verb > 0 && tokens[verb - 1].kind == TokenKind::Word &&
             in_word_class(STATE_LINK_WORDS, tokens[verb - 1].text))
        --verb;
      if (verb == number) continue;  // "a cold one 300 K colder" states, changes nothing
    } else if (std::binary_search(change_verbs.begin(), change_verbs.end(), i) ||
               (heat_word && in_word_class(HEATING_VERB_FORMS, t.text))) {
      end = temperature_change_end(tokens, units, i);
      if (end == i) continue;
      while (verb > 0 && tokens[verb - 1].kind == TokenKind::Word &&
             in_word_class(CHANGE_LINK_WORDS, tokens[verb - 1].text))
        --verb;
    } else {
      continue;
    }
    // (Named apart, not bound as a pair: the lambda below reads `start`.)
    const std::pair<std::string, std::size_t> subject_at = subject_head(tokens, units, verb);
    const std::string& head = subject_at.first;
    const std::size_t start = subject_at.second;
    if (head.empty()) continue;
    std::vector<std::string> subject;
    for (std::size_t w = start; w < verb; ++w) append_hyphen_pieces(subject, without_apostrophes(tokens[w].text));
    if (std::any_of(out.begin(), out.end(), [&](const NamedChange& c) { return c.position == start; })) continue;
    NamedChange change{start, "temperature",    written_between(tokens, start, end),
                       false, ExtentLine::none, reservoir_of_subject(tokens, subject)};
    change.senses = subject_senses(subject);
    // A subject a label reads ("the source temperature", "the cold
    // reservoir temperature") is told by that label's reservoir, or the
    // subject's own; one of another kind changes no temperature.
    if (const LongestLabel label = longest_label(phrases, subject); label.label && !label.tied) {
      if (label.label->kind != "temperature"sv) continue;
      if (label.label->role == "hot"sv || label.label->role == "cold"sv) change.reservoir = label.label->role;
    } else {
      change.thing = head;
      // (A pronoun may stand for a thing stated at its initial state, "when
      // it is heated by 30 °C": no value is taken for it by place alone.)
      change.by_verb = !in_word_class(TEMPERATURE_COMPARATIVES, t.text) && !in_word_class(SUBJECT_PRONOUNS, head) &&
                       head != "this"sv;
    }
    out.push_back(std::move(change));
  }
}

// "accelerates to 1.5 times that speed", "gusts to twice that speed",
// "rides 25 % faster", "three times as fast": a change to a multiple of a
// quantity stated before, named by its label after "that" or by a
// comparative of speed. ("A cold reservoir at half that temperature"
// states another quantity by the first, and changes none.)
// "At half that speed", "at twice the speed", "three times the flow",
// "a speed half as large": a multiple of a quantity stated before, which
// restates its value (NamedChange::restates); fractions with "the" or
// "its" are parts (named_parts).
void multiples_of_stated_quantities(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                    const PhraseTables& phrases, std::vector<NamedChange>& out) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    // (What may follow first: every word of the question passes here.)
    const std::size_t k = i + 1;
    const bool that = word_at(tokens, k, "that") || word_at(tokens, k, "this");
    // (A multiple before "the" is "times" or a multiplicative word, which
    // all begin with "t", "d" or "q": most words before "the" pass here.)
    const char first = t.text.empty() ? '\0' : t.text.front();
    const bool the = (first == 't' || first == 'd' || first == 'q') && opens_quantity_phrase(tokens, k);
    if (t.kind != TokenKind::Word ||
        !(that || the || word_in(tokens, k, SPEED_COMPARATIVES) || word_at(tokens, k, "as")))
      continue;
    std::size_t from = i;
    if (t.text == "times"sv && i > 0 &&
        (tokens[i - 1].kind == TokenKind::Number ||
         (tokens[i - 1].kind == TokenKind::Word && is_number_word(tokens[i - 1].text))))
      from = i - 1;
    else if (!(t.text == "times"sv || is_multiplier_word(t.text)))
      continue;
    if (that || (the && !is_fraction_word(t.text))) {
      const std::size_t end = noun_phrase_end(tokens, units, k + 1);
      if (end <= k + 1 || valued_after(tokens, units, k + 1)) continue;
      const std::vector<std::string> words = phrase_pieces(tokens, k + 1, end);
      // ("to three times that speed": a change to it.)
      if (that && from > 0 && word_at(tokens, from - 1, "to")) {
        const LongestLabel label = longest_label(phrases, words);
        if (label.label && !label.tied) out.push_back({from, label.label->kind, written_between(tokens, from, end)});
        continue;
      }
      const LongestLabel named = longest_label(phrases, words);
      for (const std::string& kind : kinds_named(phrases, words)) {
        NamedChange change{from, kind, written_between(tokens, from, end)};
        change.restates = true;
        if (named.label && !named.tied && named.label->kind == kind && named.label->role != "plain"sv)
          change.role = named.label->role;
        out.push_back(std::move(change));
      }
    } else if (word_at(tokens, k, "as") && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
               is_quantity_adjective(tokens[k + 1].text)) {
      // "a wall twice as thick", "a tank half as deep": a length along the
      // line the adjective names; "(cooled) for twice as long" a time.
      const bool span_of_time = from > 0 && word_at(tokens, from - 1, "for") && tokens[k + 1].text == "long"sv;
      NamedChange change{from, span_of_time ? "time" : "length", written_between(tokens, from, k + 2), false,
                         span_of_time ? ExtentLine::none : extent_line_of(tokens[k + 1].text)};
      change.restates = true;
      out.push_back(std::move(change));
    } else if (word_at(tokens, k, "as") && from > 0 && tokens[from - 1].kind == TokenKind::Word &&
               !word_in(tokens, k + 1, SPEED_COMPARATIVES)) {
      // "a speed half as large": the noun before names the quantity.
      for (const std::string& kind : kinds_headed_by(phrases, tokens[from - 1].text)) {
        NamedChange change{from, kind, written_between(tokens, from, std::min(k + 2, tokens.size()))};
        change.restates = true;
        out.push_back(std::move(change));
      }
    } else if (word_in(tokens, k, SPEED_COMPARATIVES) ||
               (word_at(tokens, k, "as") && word_in(tokens, k + 1, SPEED_COMPARATIVES))) {
      out.push_back({from, "speed", written_between(tokens, from, word_at(tokens, k, "as") ? k + 2 : k + 1)});
    }
  }
}

// "20 % faster": a change of the speed by a share, not compared with a
// value after it.
void shares_faster_or_slower(std::span<const Token> tokens, std::vector<NamedChange>& out) {
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i)
    if (tokens[i].raw == "%"sv && tokens[i - 1].kind == TokenKind::Number &&
        word_in(tokens, i + 1, SPEED_COMPARATIVES) && !word_at(tokens, i + 2, "than"))
      out.push_back({i - 1, "speed", written_between(tokens, i - 1, i + 2)});
}

// "with 60 % of its volume submerged": a share of a quantity the
// question names; "with 0.05 m^3 of its volume below the waterline": a
// part of it stated as a value of its own.
void shares_of_named_quantities(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                const PhraseTables& phrases, std::vector<NamedChange>& out) {
  for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Number) continue;
    std::size_t of = i + 1;
    if (tokens[i + 1].raw != "%"sv) {
      // (An "of its" within a unit's reach first: most values have none.)
      bool of_its = false;
      for (std::size_t k = i + 2; k + 1 < tokens.size() && k <= i + 2 + kMaxUnitTokens && !of_its; ++k)
        of_its = tokens[k].text == "of"sv && (tokens[k + 1].text == "its"sv || tokens[k + 1].text == "their"sv);
      if (!of_its) continue;
      const std::optional<UnitReading>& unit = units[i];
      if (!unit || unit->unit.dimension.is_dimensionless()) continue;
      of = i + 1 + unit->token_count;
      if (!word_at(tokens, of + 1, "its") && !word_at(tokens, of + 1, "their")) continue;
    } else {
      of = i + 2;
    }
    if (!word_at(tokens, of, "of")) continue;
    const std::size_t end = noun_phrase_end(tokens, units, of + 1);
    if (valued_after(tokens, units, of + 1)) continue;  // a share of a stated value is read with that value
    std::vector<std::string> words;
    for (std::size_t w = of + 1; w < end; ++w)
      if (tokens[w].kind == TokenKind::Word) append_hyphen_pieces(words, without_apostrophes(tokens[w].text));
    const LongestLabel label = longest_label(phrases, words);
    if (!label.label || label.tied) continue;
    out.push_back({i, label.label->kind, written_between(tokens, i, end), true});
  }
}

}  // namespace

std::vector<NamedChange> named_changes(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                       const PhraseTables& phrases) {
  std::vector<NamedChange> out;
  std::vector<std::size_t> change_verbs;
  changes_of_subjects(tokens, units, phrases, out, change_verbs);
  changes_of_objects(tokens, units, phrases, out);
  temperature_changes_of_things(tokens, units, phrases, out, change_verbs);
  multiples_of_stated_quantities(tokens, units, phrases, out);
  shares_faster_or_slower(tokens, out);
  shares_of_named_quantities(tokens, units, phrases, out);
  for (NamedChange& part : named_parts(tokens, units, phrases)) out.push_back(std::move(part));
  return out;
}

std::vector<VerticalMove> vertical_moves(std::span<const Token> tokens, const UnitsAfterNumbers& units) {
  std::vector<VerticalMove> out;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) continue;
    // The amount first (every word of the question passes here): a number
    // after the verb, its particle, "by", and "a further" or "another".
    const Token& next = tokens[i + 1];
    const std::string_view w = next.text;
    if (next.kind != TokenKind::Number &&
        !(next.kind == TokenKind::Word && in_word_class(BEFORE_MOVE_AMOUNT_WORDS, w)))
      continue;
    std::size_t k = i + 1;
    const bool particle = word_in(tokens, k, UP_DOWN_PARTICLES);
    if (particle) ++k;
    if (word_at(tokens, k, "by") || word_at(tokens, k, "through")) ++k;
    if (k + 1 < tokens.size() && (is_article(tokens[k]) || word_at(tokens, k, "another")) &&
        word_in(tokens, k + (is_article(tokens[k]) ? 1 : 0), FURTHER_WORDS))
      k += is_article(tokens[k]) ? 2 : 1;
    // "ascends a distance of 8 m", "a height of 8 m".
    if (k + 2 < tokens.size() && is_article(tokens[k]) && word_in(tokens, k + 1, MOVED_SPAN_NOUNS) &&
        word_at(tokens, k + 2, "of"))
      k += 3;
    if (k >= tokens.size() || tokens[k].kind != TokenKind::Number) continue;
    if (in_word_class(MOTION_VERBS, t.text)) {
      if (!particle) continue;
    } else if (!in_word_class(VERTICAL_MOVE_VERBS, t.text)) {
      continue;
    }
    // (A length spelled out, "8 metres", is an amount the unit grammar does
    // not read: the move is still one.)
    const std::optional<UnitReading>& unit = units[k];
    const bool spelled = !unit && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
                         is_spelled_length_unit(tokens[k + 1].text);
    if (!unit && !spelled) continue;
    std::size_t end = k + 1 + (unit ? unit->token_count : 1);
    if (word_in(tokens, end, FURTHER_AFTER_WORDS)) ++end;
    out.push_back({i, k, written_between(tokens, i, end)});
  }
  return out;
}

bool states_place_up_or_down(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  if (position > 0 && word_at(tokens, position - 1, "at")) return true;
  if (position >= 2 && word_at(tokens, position - 1, "of") && word_in(tokens, position - 2, PLACE_NOUNS)) return true;
  return word_in(tokens, position + span + 1, PLACE_AFTER_WORDS);
}

}  // namespace vo
