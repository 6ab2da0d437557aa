#include "vo/reader/ask_naming_words.hpp"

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

// The position of the word that names the measure written right before
// `next`: an adjective of size there ("3 m deep"), or a one-word phrase
// label after "in" ("2 cm in diameter").
std::optional<std::size_t> measure_after(std::span<const Token> tokens, std::size_t next, const TokenRange& asking,
                                         const PhraseTables& phrases) {
  if (next >= tokens.size() || asking.contains(next)) return std::nullopt;
  if (tokens[next].kind == TokenKind::Word && is_quantity_adjective(tokens[next].text)) return next;
  if (tokens[next].kind != TokenKind::Word || tokens[next].text != "in"sv || next + 1 >= tokens.size() ||
      asking.contains(next + 1) || tokens[next + 1].kind != TokenKind::Word ||
      !names_quantity_alone(phrases, tokens[next + 1].text))
    return std::nullopt;
  return next + 1;
}

namespace {

// The number of tokens of the length unit after the number at `p`, or 0
// when no number with a unit of length stands there.
std::size_t length_unit_at(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t p) {
  if (p >= tokens.size() || tokens[p].kind != TokenKind::Number) return 0;
  const std::optional<UnitReading>& unit = units[p];
  return unit && unit->unit.dimension == mass_length_time(0, 1, 0) ? unit->token_count : 0;
}

// Whether a conduit's noun stands at `k` or after at most two words that
// qualify it ("pipe", "copper tube", "commercial steel pipe").
bool conduit_noun_from(std::span<const Token> tokens, std::size_t k) {
  for (std::size_t words = 0; k < tokens.size() && words <= 2; ++k, ++words) {
    if (tokens[k].kind != TokenKind::Word || is_connector_word(tokens[k].text)) return false;
    if (in_word_class(CONDUIT_WORDS, tokens[k].text)) return true;
  }
  return false;
}

// Whether a length value ends right before `end` (its last unit token at
// end - 1).
bool length_ends_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t end) {
  for (std::size_t n = end; n-- > 0 && end - n <= kMaxUnitTokens + 1;)
    if (const std::size_t unit = length_unit_at(tokens, units, n); unit > 0) return n + unit + 1 == end;
  return false;
}

// Whether the conduit whose noun follows a size at `before_size` has its
// length stated right beside that size: "a 40 m long 25 mm tube", "a 40 m
// long, 25 mm pipe", "a 40 m length of 25 mm tube" before it, or "a 20 mm
// tube, 8 m long" after its noun (`noun_from`).
bool conduit_length_beside(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t before_size,
                           std::size_t noun_from) {
  std::size_t k = before_size;
  if (k > 0 && is_mark_in(tokens[k - 1], ",")) --k;
  if (k > 0 && word_at(tokens, k - 1, "long") && length_ends_before(tokens, units, k - 1)) return true;
  if (k >= 2 && word_at(tokens, k - 1, "of") && in_word_class(ALONG_EXTENT_WORDS, normalize_word(tokens[k - 2].text)) &&
      length_ends_before(tokens, units, k - 2))
    return true;
  std::size_t j = noun_from;
  while (j < tokens.size() && tokens[j].kind == TokenKind::Word && !in_word_class(CONDUIT_WORDS, tokens[j].text)) ++j;
  if (++j < tokens.size() && is_mark_in(tokens[j], ",")) ++j;
  const std::size_t unit = length_unit_at(tokens, units, j);
  return unit > 0 && word_at(tokens, j + unit + 1, "long");
}

}  // namespace

std::string_view conduit_measure(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                 std::size_t span) {
  if (span == 0) return {};
  const std::size_t after = position + span + 1;
  // "a 25 m run of pipe": a word of a stretch of conduit between the amount
  // and its "of".
  const auto run_at = [&](std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
           (tokens[k].text == "run"sv || tokens[k].text == "stretch"sv || tokens[k].text == "length"sv);
  };
  const std::size_t of_at = run_at(after) ? after + 1 : after;
  // "30 m of pipe", "30 m of 25 mm pipe": the amount is the conduit's
  // length.
  // (The words first: most values after or before "of" are of no conduit,
  // "0.02 m^3/s of water", "a depth of 12 m".)
  if (word_at(tokens, of_at, "of")) {
    const std::size_t k = of_at + 1;
    const bool conduit = k < tokens.size() && tokens[k].kind == TokenKind::Number
                             ? length_unit_at(tokens, units, k) > 0 &&
                                   conduit_noun_from(tokens, k + length_unit_at(tokens, units, k) + 1)
                             : conduit_noun_from(tokens, k);
    if (conduit && length_unit_at(tokens, units, position) > 0) return "length";
  }
  // "25 mm" of "30 m of 25 mm pipe": the size the conduit is named by is
  // its bore.
  if (position >= 2 && word_at(tokens, position - 1, "of") && conduit_noun_from(tokens, after) &&
      length_unit_at(tokens, units, position) > 0)
    for (std::size_t n = position - 1; n-- > 0 && position - 1 - n <= kMaxUnitTokens + 1;)
      if (const std::size_t unit = length_unit_at(tokens, units, n); unit > 0) {
        if (n + unit + 1 == position - 1 || (n + unit + 2 == position - 1 && run_at(n + unit + 1))) return "diameter";
        break;
      }
  // So is such a size where the conduit's length is stated beside it.
  if (conduit_noun_from(tokens, after) && length_unit_at(tokens, units, position) > 0 &&
      conduit_length_beside(tokens, units, position, after))
    return "diameter";
  // "a 25 m pipe", "a 2 km pipeline": a conduit is named by its bore in
  // sizes below a metre ("a 50 mm pipe", "a 0.1 m tube"); a metre or more
  // before its noun is its length, unless the question states a length in
  // other words ("a 1.2 m pipe ... over a length of 500 m"). (A measure
  // after the size names it: "a 30 m long pipe".)
  if (length_unit_at(tokens, units, position) > 0 && conduit_noun_from(tokens, after) &&
      !is_quantity_adjective(tokens[after].text) && tokens[position].number * units[position]->unit.scale >= 1.0 &&
      std::none_of(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.kind == TokenKind::Word && (t.text == "long"sv || normalize_word(t.text) == "length"sv);
      }))
    return "length";
  return {};
}

// Whether a word names a quantity on its own: it is a one-word phrase label
// ("lift").
bool names_quantity_alone(const PhraseTables& phrases, const std::string& w) {
  const auto at = phrases.labels_by_first_word.find(w);
  return at != phrases.labels_by_first_word.end() &&
         std::any_of(at->second.begin(), at->second.end(),
                     [&](std::size_t k) { return phrases.labels[k].words.size() == 1; });
}

// Whether the token at `i` is a word of the model's quantity names that no
// connector is ("pipe", "diameter"; not "carries", not "of").
bool noun_of_names_at(std::span<const Token> tokens, std::size_t i, const PhraseTables& phrases) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && !is_connector_word(tokens[i].text) &&
         phrases.label_words.contains(tokens[i].text);
}

// The words right after the value and its unit that name it: the quantity
// words there ("8 cm thick", "4 m below the surface"), after the first
// `attribute_words` words whatever they are (the noun a measure qualifies,
// "a 5 cm hole"; the words a percentage is of, "150% theoretical air").
// Quantity words followed by a number name that number instead ("20 °C
// density 998 kg/m^3").
std::vector<std::string> words_after(std::span<const Token> tokens, std::size_t from, std::size_t attribute_words,
                                     const TokenRange& asking, const PhraseTables& phrases) {
  std::vector<std::string> after;
  std::size_t i = from;
  std::size_t attributes = 0;
  for (std::size_t content = 0; i < tokens.size() && content < kNamingWordsAfter; ++i) {
    const Token& t = tokens[i];
    if (asking.contains(i) || t.kind != TokenKind::Word) break;
    std::string w = without_apostrophes(t.text);
    const bool attribute = i - from < attribute_words;
    // A label word.
    if (is_connector_word(w) || !(attribute || phrases.label_words.contains(w))) break;
    if (attribute) ++attributes;
    if (is_content_word(normalize_word(w))) ++content;
    after.push_back(std::move(w));
  }
  // "... to 0.1 L starting at 300 K": words that "at" links to the next
  // number name that number too.
  if (i + 1 < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].text == "at"sv &&
      tokens[i + 1].kind == TokenKind::Number)
    ++i;
  if (i < tokens.size() && tokens[i].kind == TokenKind::Number) after.resize(attributes);
  return after;
}

// The noun of the thing a value right after its unit is measured from
// ("surface" of "1 m below the free surface"); nothing when no word of
// place follows the unit, and an empty word when no noun does.
std::optional<std::string> measured_from(std::span<const Token> tokens, std::size_t from, const TokenRange& asking) {
  if (from >= tokens.size() || asking.contains(from) || tokens[from].kind != TokenKind::Word ||
      !is_measured_from_word(tokens[from].text))
    return std::nullopt;
  std::string noun;
  for (std::size_t i = from + 1, content = 0; i < tokens.size() && content < kNamingWordsAfter; ++i) {
    const Token& t = tokens[i];
    if (asking.contains(i) || t.kind != TokenKind::Word) break;
    std::string w = without_apostrophes(t.text);
    if (is_determiner(w)) continue;
    if (is_connector_word(w)) break;
    if (is_content_word(normalize_word(w))) ++content;
    noun = std::move(w);
  }
  return noun;
}

std::vector<std::string> sentence_opening(std::span<const Token> tokens, std::size_t position) {
  std::size_t start = position;
  while (start > 0 && !is_mark_in(tokens[start - 1], ".?!;:")) --start;
  std::vector<std::string> out;
  for (std::size_t i = start; i < position && out.size() < kNamingWordsBefore; ++i) {
    if (tokens[i].kind != TokenKind::Word || is_connector_word(tokens[i].text)) break;
    std::string n = normalize_word(without_apostrophes(tokens[i].text));
    if (is_content_word(n)) out.push_back(std::move(n));
  }
  return out;
}

// "At the inlet the pressure is 200 kPa and the speed 2 m/s": the place of
// QUALIFIER_SENSES that opens the clause holding `position` ("at the
// inlet", "in the exit"), when no other such word stands between it and
// the value; every value of the clause is at that place.
std::optional<std::string> clause_place(std::span<const Token> tokens, std::size_t position, const TokenRange& asking) {
  std::size_t start = position;
  while (start > 0) {
    const Token& t = tokens[start - 1];
    if (asking.contains(start - 1)) return std::nullopt;
    if (is_mark_in(t, ".?!;:")) break;
    --start;
  }
  if (start >= position || tokens[start].kind != TokenKind::Word) return std::nullopt;
  const std::string& opener = tokens[start].text;
  if (opener != "at"sv && opener != "in"sv) return std::nullopt;
  std::size_t k = start + 1;
  if (k < position && tokens[k].kind == TokenKind::Word && tokens[k].text == "the"sv) ++k;
  if (k >= position || tokens[k].kind != TokenKind::Word) return std::nullopt;
  const std::string place = normalize_word(without_apostrophes(tokens[k].text));
  if (!is_qualifier_word(place)) return std::nullopt;
  for (std::size_t i = k + 1; i < position; ++i)
    if (tokens[i].kind == TokenKind::Word && is_qualifier_word(normalize_word(without_apostrophes(tokens[i].text))))
      return std::nullopt;
  return tokens[k].text;
}

}  // namespace vo
