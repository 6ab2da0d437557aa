/*
 * Reads numbers and units out of question text and compares the values read. parse_value_text
 * turns a "(...)" tuple into "[...]", tries JSON first and falls back to the hand-written list
 * reader read_list, then checks each element against list_within_limits. read_unit_tokens builds a
 * unit text from the tokens after a number, and parse_unit's answers are memoised per thread.
 * values_equal compares read lists through numbers_close.
 */
#include "vo/search/ask_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vo/search/ask_kept.hpp"

namespace vo {

// A NaN or infinity is never close to anything. The 1e-300 floor keeps two zeros close. Example:
// 100 and 100.00000001 at 1e-9 differ by 1e-8, which is within 100 * 1e-9 = 1e-7.
bool numbers_close(double a, double b, double tolerance) {
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  const double scale = std::max({std::fabs(a), std::fabs(b), 1e-300});
  return std::fabs(a - b) <= scale * tolerance;
}

namespace {

std::vector<char32_t> chars_of(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(utf8_next(s, i));
  return out;
}

}  // namespace

std::optional<Json> read_list(const std::vector<char32_t>& chars, std::size_t& pos, std::size_t depth) {
  // On any failure `pos` is left where reading stopped, so a caller that gets nothing must not go
  // on reading from it.
  if (depth > 3 || pos >= chars.size() || chars[pos] != U'[') return std::nullopt;
  ++pos;
  Json list = Json::array();
  while (true) {
    // Element start.
    while (pos < chars.size() && is_unicode_space(chars[pos])) ++pos;
    if (pos >= chars.size()) return std::nullopt;
    const char32_t c = chars[pos];
    if (c == U']') {
      ++pos;
      return list;
    }
    if (c == U'[') {
      auto inner = read_list(chars, pos, depth + 1);
      if (!inner) return std::nullopt;
      list.push(std::move(*inner));
    } else {
      std::string run;
      while (pos < chars.size()) {
        const char32_t d = chars[pos];
        // The run takes only the characters a number may hold. is_plain_decimal then rejects a
        // malformed run such as "1-2", or an empty one (a letter here), and that fails the whole
        // list.
        if ((d >= U'0' && d <= U'9') || d == U'+' || d == U'-' || d == U'.' || d == U'e' || d == U'E') {
          run.push_back(static_cast<char>(d));
          ++pos;
        } else {
          break;
        }
      }
      if (!is_plain_decimal(run)) return std::nullopt;
      const double v = read_decimal(run);
      if (!std::isfinite(v)) return std::nullopt;
      list.push(Json(v));
    }
    // After an element.
    if (list.items().size() > kMaxListElements) return std::nullopt;
    while (pos < chars.size() && is_unicode_space(chars[pos])) ++pos;
    if (pos >= chars.size()) return std::nullopt;
    // A comma just before ']' is accepted: "[1, 2,]" loops back, skips blanks and closes at ']'.
    if (chars[pos] == U',') {
      ++pos;
    } else if (chars[pos] != U']') {
      return std::nullopt;
    }
  }
}

bool list_within_limits(const Json& value, std::size_t depth) {
  if (value.is_number()) return true;
  if (!value.is_array()) return false;
  // Called with depth 0 for each top element, this lets a top list hold lists that hold lists of
  // numbers, so "[[[1]]]" passes. One more level, as in "[[[[1]]]]", reaches depth 2 and fails.
  if (depth + 1 > 2 || value.items().size() > kMaxListElements) return false;
  for (const Json& e : value.items()) {
    if (!list_within_limits(e, depth + 1)) return false;
  }
  return true;
}

std::optional<Json> parse_value_text(std::string_view text) {
  const std::string_view s = trim_unicode_space(text);
  std::string to_read;
  // char_count needs two characters, so a lone "(" is not rewritten.
  if (char_count(s) >= 2 && s.front() == '(' && s.back() == ')') {
    to_read.reserve(s.size());
    to_read.push_back('[');
    to_read.append(s.substr(1, s.size() - 2));
    to_read.push_back(']');
  } else {
    to_read = std::string(text);
  }
  std::optional<Json> value;
  Fallible<Json> parsed = json_parse(to_read, 8);
  if (parsed) {
    value = std::move(*parsed);
  } else {
    const std::vector<char32_t> chars = chars_of(trim_unicode_space(to_read));
    std::size_t pos = 0;
    auto list = read_list(chars, pos, 0);
    // The fallback must consume the whole trimmed text; anything after the closing ']' rejects it.
    if (list && pos == chars.size()) value = std::move(list);
  }
  // Only an array is accepted at the top: a bare number or an object read as JSON gives nothing.
  if (!value || !value->is_array() || value->items().size() > kMaxListElements) return std::nullopt;
  for (const Json& e : value->items()) {
    if (!list_within_limits(e, 0)) return std::nullopt;
  }
  return value;
}

namespace {

// parse_unit is a pure function of its text, and the few unit texts a pack
// writes are read again and again (indexing its documented questions reads
// some five thousand candidates, of some sixty distinct texts). Each thread
// keeps the answers it has read; the store starts over when it is full.
constexpr std::size_t kKeptUnits = 512;
constexpr std::size_t kKeptUnitBytes = 64;  // longer texts are not kept

std::optional<Unit> cached_unit(const std::string& text) {
  thread_local KeptByText<std::optional<Unit>> kept(kKeptUnits, kKeptUnitBytes);
  return kept.get(text, [](std::string_view t) {
    Fallible<Unit> unit = parse_unit(t);
    return unit ? std::optional<Unit>(*unit) : std::nullopt;
  });
}

}  // namespace

std::optional<UnitReading> read_unit_tokens(std::span<const Token> tokens, std::size_t start) {
  std::optional<UnitReading> reading;
  std::string candidate;
  for (std::size_t i = 1; i <= kMaxUnitTokens && start + i < tokens.size(); ++i) {
    const Token& t = tokens[start + i];
    // From the second unit token on, any white space ends the unit. "5 m/s" reads whole, while "5
    // m s" stops after "m".
    if (i >= 2 && t.spaced) break;
    if (t.kind == TokenKind::Mark) {
      const std::string& r = t.raw;
      const bool joins = r == "/"sv || r == "^"sv || r == "*"sv || r == "("sv || r == ")"sv || r == "\u00B0"sv ||
                         r == "%"sv || r == "-"sv;
      if (!joins) break;
      // "a 150-mm pipe": a hyphen that joins the number to the word after
      // it makes a compound of the two; the unit is the word.
      if (i == 1 && r == "-"sv && !t.spaced && start + 2 < tokens.size() && tokens[start + 2].kind == TokenKind::Word &&
          !tokens[start + 2].spaced)
        continue;
      // As the first token, only "%" or "°" may open a unit; any other joining mark right after
      // the number ends the reading.
      if (i == 1 && !(r == "%"sv || r == "\u00B0"sv)) break;
    }
    if (t.kind == TokenKind::Group) break;
    if (t.kind == TokenKind::Number && i == 1) break;
    candidate += t.raw;
    const char last = candidate.back();
    // A text ending in a joining mark cannot be a whole unit, so it is not parsed but may still
    // grow.
    if (last == '(' || last == '*' || last == '-' || last == '/' || last == '^') continue;
    // A longer text that parses replaces a shorter one. For "W/(m^2*K)", a reading taken at "W"
    // gives way to the nine-token text once it parses.
    if (std::optional<Unit> unit = cached_unit(candidate)) reading = UnitReading{candidate, i, *unit};
  }
  return reading;
}

UnitsAfterNumbers read_units_after_numbers(std::span<const Token> tokens) {
  UnitsAfterNumbers units(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Number) units[i] = read_unit_tokens(tokens, i);
  return units;
}

bool values_equal(const Json& a, const Json& b) {
  if (a.is_array() && b.is_array()) {
    if (a.items().size() != b.items().size()) return false;
    for (std::size_t k = 0; k < a.items().size(); ++k) {
      if (!values_equal(a.items()[k], b.items()[k])) return false;
    }
    return true;
  }
  if (a.is_number() && b.is_number()) {
    auto x = a.as_f64();
    auto y = b.as_f64();
    // as_f64 may yield nothing, and then the values are not equal.
    return x && y && numbers_close(*x, *y, 1e-9);
  }
  return false;
}

}  // namespace vo
