#include "vo/reader/ask_unread_unit.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/units/units.hpp"

namespace vo {

namespace {

// The most letters of an abbreviation read by its shape ("KTAS", "SCFM").
constexpr std::size_t kLongestAbbreviation = 6;
// The most letters of a short unit word with no vowel ("cSt", "bhp").
constexpr std::size_t kLongestShortUnit = 3;

bool is_word(std::span<const Token> tokens, std::size_t k) {
  return k < tokens.size() && tokens[k].kind == TokenKind::Word;
}

bool ascii_letters(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool capitals(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A unit of another system or spelled out, whatever else the model uses
// the word for: right after a number it is a unit.
bool named_unit(const Token& t) { return in_word_class(UNREAD_UNIT_WORDS, t.text) || spelled_measure(t.text); }

}  // namespace

bool unread_temperature_unit(std::string_view unit) {
  std::string folded;
  for (const char c : unit)
    if (c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (folded.starts_with("\u00B0")) folded.erase(0, std::string_view("\u00B0").size());
  for (const std::string_view word : {"degrees"sv, "degree"sv, "deg"sv})
    if (folded.starts_with(word)) {
      folded.erase(0, word.size());
      break;
    }
  return in_word_class(CELSIUS_WORDS, folded) || in_word_class(DEGREE_SCALE_WORDS, folded);
}

bool celsius_without_degree_unit(std::string_view unit) { return unit == "C"sv; }

bool is_temperature(const Dimension& d) {
  Dimension temperature;
  temperature.exponents[Dimension::Temperature] = Rational::integer(1);
  return d == temperature;
}

bool names_unit(std::string_view w) {
  return in_word_class(UNREAD_UNIT_WORDS, w) || spelled_measure(w) || in_word_class(SHARE_UNIT_WORDS, w) ||
         in_word_class(DEGREE_WORDS, w);
}

namespace {

// A unit of the grammar written in capitals, which the grammar reads only
// as its symbol is spelled ("MPH" for "mph").
bool capitalised_grammar_unit(const Token& t) {
  return t.raw.size() >= 2 && capitals(t.raw) && t.raw != t.text && parse_unit(t.text).ok();
}

// Whether some word of the question has a lower-case letter: in a question
// written all in capitals an abbreviation's shape tells nothing.
bool has_lower_case(std::span<const Token> tokens) {
  return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
    return t.kind == TokenKind::Word && std::any_of(t.raw.begin(), t.raw.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  });
}

// A word the model or the reader reads: a stop or connector word, a word
// of the model's names, texts or symbols, or a word of a class the reader
// reads by meaning that may follow a number.
bool read_elsewhere(const Token& t, const SearchIndex& index) {
  const std::string& w = t.text;
  if (is_stop_word(w) || is_connector_word(w) || index.symbol_names.contains(w)) return true;
  const std::string n = normalize_word(w);
  if (index.model_words.contains(n) || index.idf.contains(n)) return true;
  return in_word_class(SHORT_NON_UNIT_WORDS, w) || in_word_class(MARKS_WORDS, w) || in_word_class(HEADING_WORDS, w) ||
         in_word_class(ROMAN_PART_NUMERALS, w) || in_word_class(MULTIPLICATIVE_WORDS, w) ||
         in_word_class(FRACTION_WORDS, w) || in_word_class(COUNTING_WORDS, w) || in_word_class(RELATION_WORDS, w) ||
         in_word_class(COMPARATIVE_WORDS, w) || in_word_class(CLAUSE_OPENING_WORDS, w) ||
         in_word_class(QUANTITY_ADJECTIVES, w) || in_word_class(APPROXIMATION_WORDS, w) || in_word_class(DETERMINERS, w);
}

// Whether a measure stands at `k`: a spelled one, a unit of the grammar
// ("min", "s"), or a qualifier and one ("cubic foot").
bool measure_at(std::span<const Token> tokens, std::size_t k) {
  if (!is_word(tokens, k)) return false;
  if (in_word_class(UNIT_QUALIFIERS, tokens[k].text)) ++k;
  if (!is_word(tokens, k)) return false;
  return spelled_measure(tokens[k].text) || in_word_class(UNREAD_UNIT_WORDS, tokens[k].text) ||
         parse_unit(tokens[k].raw).ok();
}

// "per" and a measure at `k` ("per minute", "per cubic foot"): the index
// after them, else `k`.
std::size_t per_measure_end(std::span<const Token> tokens, std::size_t k) {
  if (!word_at(tokens, k, "per") || !measure_at(tokens, k + 1)) return k;
  return in_word_class(UNIT_QUALIFIERS, tokens[k + 1].text) ? k + 3 : k + 2;
}

// The end of the unit whose first word is at `k`, when the words there are
// a unit the grammar does not read; else `k`.
std::size_t unit_word_end(std::span<const Token> tokens, std::size_t k, const SearchIndex& index) {
  if (!is_word(tokens, k)) return k;
  const Token& t = tokens[k];
  // "68 F" without a degree is no temperature the words say.
  if (t.text == "f"sv) return k;
  if (named_unit(t) || capitalised_grammar_unit(t)) return k + 1;
  if (in_word_class(UNIT_QUALIFIERS, t.text) && is_word(tokens, k + 1)) {
    const Token& next = tokens[k + 1];
    if (named_unit(next) || capitalised_grammar_unit(next) || parse_unit(next.raw).ok()) return k + 2;
  }
  // "0.03 m3/s", "2 cm2": a unit of the grammar with its power written
  // after it without a caret.
  if (t.raw.size() >= 2 && (t.raw.back() == '2' || t.raw.back() == '3')) {
    const std::string_view base = std::string_view(t.raw).substr(0, t.raw.size() - 1);
    if (ascii_letters(base) && parse_unit(base).ok()) return k + 1;
  }
  if (!ascii_letters(t.raw) || read_elsewhere(t, index)) return k;
  if (capitals(t.raw) && t.raw.size() >= 2 && t.raw.size() <= kLongestAbbreviation && has_lower_case(tokens))
    return k + 1;
  if (t.raw.size() >= 2 && t.raw.size() <= kLongestShortUnit && t.text.find_first_of("aeiouy") == std::string::npos)
    return k + 1;
  if (per_measure_end(tokens, k + 1) > k + 1) return k + 1;
  return k;
}


// "80 C", "80C": a Celsius temperature written without its degree, which
// the grammar reads as the coulomb. In a question that speaks of electric
// charge (CHARGE_WORDS) the C may be that coulomb, and stays as read.
bool celsius_without_degree(std::span<const Token> tokens, std::size_t k) {
  if (!(is_word(tokens, k) && tokens[k].raw == "C"sv)) return false;
  return std::none_of(tokens.begin(), tokens.end(), [](const Token& t) {
    return t.kind == TokenKind::Word && in_word_class(CHARGE_WORDS, t.text);
  });
}

// A degree mark or word at `k` ("°", "deg", "degrees").
bool degree_at(std::span<const Token> tokens, std::size_t k) {
  return k < tokens.size() && ((tokens[k].kind == TokenKind::Mark && tokens[k].raw == "\u00B0"sv) ||
                               (tokens[k].kind == TokenKind::Word && in_word_class(DEGREE_WORDS, tokens[k].text)));
}

}  // namespace

// The unit ending at `end` taken on over what touches it ("BTU/h",
// "kgf/cm2", "lbf/in^2") and over "per" and a measure after it.
std::size_t whole_unit_end(std::span<const Token> tokens, std::size_t end) {
  int open = 0;
  while (end < tokens.size() && !tokens[end].spaced) {
    const Token& t = tokens[end];
    if (t.kind == TokenKind::Word || t.kind == TokenKind::Number) {
      ++end;
      continue;
    }
    if (t.kind != TokenKind::Mark) break;
    if (t.raw == "("sv) {
      ++open;
    } else if (t.raw == ")"sv) {
      if (open == 0) break;
      --open;
    } else if (!(t.raw == "/"sv || t.raw == "^"sv || t.raw == "*"sv || t.raw == "\u00B0"sv)) {
      break;
    }
    // A mark that joins only when something follows it.
    if (t.raw != ")"sv && (end + 1 >= tokens.size() || tokens[end + 1].spaced)) break;
    ++end;
  }
  return per_measure_end(tokens, end);
}

// (A degree word before the C says it is no coulomb, whatever else the
// question speaks of.)
bool celsius_written_at(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t at = position + 1;
  return (span == 1 && celsius_without_degree(tokens, at)) ||
         ((span == 0 || span == 1) && word_in(tokens, at, DEGREE_WORDS) && word_in(tokens, at + 1, CELSIUS_WORDS));
}

std::string unread_unit_at(std::span<const Token> tokens, std::size_t position, std::size_t span,
                           const SearchIndex& index) {
  const std::size_t at = position + 1;
  // "68 °F", "70 degrees F", "60 deg Rankine": a degree ("°" and "deg" read
  // as degrees of angle) of a scale the grammar does not read; "80 deg C",
  // "80 degrees Celsius": Celsius written in words the grammar reads so.
  if ((span == 0 || span == 1) && degree_at(tokens, at)) {
    if (word_in(tokens, at + 1, DEGREE_SCALE_WORDS) ||
        (tokens[at].kind == TokenKind::Word && word_in(tokens, at + 1, CELSIUS_WORDS)))
      return written_between(tokens, at, at + 2);
    if (span == 1) return {};
  }
  // "3 ft per second": a unit the grammar read, made a rate by words.
  if (span > 0) {
    if (span == 1 && celsius_without_degree(tokens, at)) return tokens[at].raw;
    const std::size_t end = per_measure_end(tokens, at + span);
    if (end > at + span && !parse_unit(tokens[at + span + 1].raw).ok())
      return written_between(tokens, at, end);
    return {};
  }
  const std::size_t end = unit_word_end(tokens, at, index);
  if (end == at) return {};
  return written_between(tokens, at, whole_unit_end(tokens, end));
}

}  // namespace vo
