#include "vo/search/ask_numbers.hpp"

#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "vo/core/strings.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/units/units.hpp"

namespace vo {

namespace {

constexpr std::size_t kMaxExponentDigits = 4;

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!is_ascii_digit(c)) return false;
  return true;
}

std::string_view unsigned_part(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return s;
}

bool is_mark(const Token& t, std::string_view raw) { return t.kind == TokenKind::Mark && t.raw == raw; }

bool touches(const Token& t) { return t.spaced == 0; }

Token number_token(std::string raw, std::uint8_t spaced) {
  Token t;
  t.number = read_decimal(raw);
  t.text = raw;
  t.raw = std::move(raw);
  t.spaced = spaced;
  t.kind = TokenKind::Number;
  return t;
}

// --- a mantissa times a power of ten ---------------------------------------

// The digit of a superscript character, or -1.
int superscript_digit(std::string_view raw) {
  static constexpr std::string_view kDigits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                 "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  for (int d = 0; d < 10; ++d)
    if (raw == kDigits[d]) return d;
  return -1;
}

struct Exponent {
  std::string text;  // optional "-", then digits
  std::size_t end = 0;  // token index after the exponent
};

// A signed whole exponent written after "^" or "**": "5", "-3", "+3", "(-3)".
std::optional<Exponent> caret_exponent(std::span<const Token> t, std::size_t p) {
  const bool paren = p < t.size() && is_mark(t[p], "(") && touches(t[p]);
  if (paren) ++p;
  std::string sign;
  if (p < t.size() && (is_mark(t[p], "-") || is_mark(t[p], "+")) && touches(t[p])) {
    if (t[p].raw == "-"sv) sign = "-";
    ++p;
  }
  if (p >= t.size() || t[p].kind != TokenKind::Number || !touches(t[p])) return std::nullopt;
  std::string_view digits = t[p].raw;
  if (sign.empty() && paren && !digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    if (digits[0] == '-') sign = "-";
    digits.remove_prefix(1);
  }
  if (!all_digits(digits) || digits.size() > kMaxExponentDigits) return std::nullopt;
  ++p;
  if (paren) {
    if (p >= t.size() || !is_mark(t[p], ")") || !touches(t[p])) return std::nullopt;
    ++p;
  }
  return Exponent{sign + std::string(digits), p};
}

// The exponent written right after the base "10" that ends before `p`.
std::optional<Exponent> power_of_ten_exponent(std::span<const Token> t, std::size_t p) {
  if (p >= t.size() || !touches(t[p])) return std::nullopt;
  if (is_mark(t[p], "^")) return caret_exponent(t, p + 1);
  if (is_mark(t[p], "*") && p + 1 < t.size() && is_mark(t[p + 1], "*") && touches(t[p + 1]))
    return caret_exponent(t, p + 2);
  // Superscripts: an optional superscript sign, then superscript digits.
  std::string text;
  if (t[p].raw == "\u207B"sv || t[p].raw == "\u207A"sv) {
    if (t[p].raw == "\u207B"sv) text = "-";
    ++p;
  }
  std::size_t digits = 0;
  while (p < t.size() && t[p].kind == TokenKind::Mark && touches(t[p]) && digits < kMaxExponentDigits) {
    const int d = superscript_digit(t[p].raw);
    if (d < 0) break;
    text.push_back(static_cast<char>('0' + d));
    ++digits;
    ++p;
  }
  if (digits == 0) return std::nullopt;
  // More superscript digits than an exponent may have: not read.
  if (p < t.size() && touches(t[p]) && superscript_digit(t[p].raw) >= 0) return std::nullopt;
  return Exponent{text, p};
}

bool plain_mantissa(std::string_view raw) {
  return is_plain_decimal(raw) && raw.find_first_of("eE") == std::string_view::npos;
}

// "M × 10^n" (or "10^n" alone) starting at `i`: the joined token and the
// index after it.
std::optional<std::pair<Token, std::size_t>> power_of_ten_at(std::span<const Token> t, std::size_t i) {
  const Token& first = t[i];
  if (first.kind != TokenKind::Number || !plain_mantissa(first.raw)) return std::nullopt;
  if (i > 0 && is_mark(t[i - 1], "^")) return std::nullopt;  // itself an exponent
  std::size_t p = i + 1;
  if (p < t.size()) {
    const Token& times = t[p];
    std::optional<std::size_t> after_base;
    if ((is_mark(times, "*") || (times.kind == TokenKind::Word && times.text == "x"sv)) && p + 1 < t.size() &&
        t[p + 1].kind == TokenKind::Number && t[p + 1].raw == "10"sv)
      after_base = p + 2;
    else if (times.kind == TokenKind::Word && times.text == "x10"sv)
      after_base = p + 1;
    if (after_base) {
      if (auto e = power_of_ten_exponent(t, *after_base))
        return std::pair{number_token(first.raw + "e" + e->text, first.spaced), e->end};
    }
  }
  if (first.raw == "10"sv) {
    if (auto e = power_of_ten_exponent(t, i + 1))
      return std::pair{number_token("1e" + e->text, first.spaced), e->end};
  }
  return std::nullopt;
}

// --- thousands groups -------------------------------------------------------

bool is_group(std::string_view raw) { return raw.size() == 3 && all_digits(raw); }

bool is_last_group(std::string_view raw) {
  if (raw.size() < 3 || !all_digits(raw.substr(0, 3))) return false;
  if (raw.size() == 3) return true;
  return raw[3] == '.' && raw.size() > 4 && all_digits(raw.substr(4));
}

bool is_leading_group(std::string_view raw) {
  const std::string_view u = unsigned_part(raw);
  return !u.empty() && u.size() <= 3 && all_digits(u) && u[0] != '0';
}

struct Chain {
  std::vector<std::size_t> numbers;  // token indices, joined by "," without spaces
};

Chain comma_chain(std::span<const Token> t, std::size_t i) {
  Chain c{{i}};
  std::size_t j = i;
  while (j + 2 < t.size() && is_mark(t[j + 1], ",") && touches(t[j + 1]) && t[j + 2].kind == TokenKind::Number &&
         touches(t[j + 2])) {
    j += 2;
    c.numbers.push_back(j);
  }
  return c;
}

// A comma right after a whole number and before three digits: it may
// separate thousands.
bool has_possible_group(std::span<const Token> t, const Chain& c) {
  for (std::size_t k = 1; k < c.numbers.size(); ++k)
    if (all_digits(unsigned_part(t[c.numbers[k - 1]].raw)) && is_last_group(t[c.numbers[k]].raw)) return true;
  return false;
}

bool is_grouped_number(std::span<const Token> t, const Chain& c) {
  if (!is_leading_group(t[c.numbers.front()].raw)) return false;
  for (std::size_t k = 1; k + 1 < c.numbers.size(); ++k)
    if (!is_group(t[c.numbers[k]].raw)) return false;
  return is_last_group(t[c.numbers.back()].raw);
}

// --- digit groups parted by blanks --------------------------------------------

// "90 000", "1 200", "101 325", "1 000 000", "2 000.5": a whole number of one
// to three digits, then groups of three digits, each after one blank (the
// last may carry a fraction). The index after the last group, or `i` when
// no group follows.
std::size_t blank_groups_end(std::span<const Token> t, std::size_t i) {
  if (!is_leading_group(t[i].raw)) return i;
  std::size_t j = i + 1;
  while (j < t.size() && t[j].kind == TokenKind::Number && t[j].spaced == 1 && is_last_group(t[j].raw)) {
    ++j;
    if (!is_group(t[j - 1].raw)) break;  // a fraction ends the number
  }
  return j == i + 1 ? i : j;
}

bool is_word_in(const Token& t, std::initializer_list<std::string_view> words) {
  if (t.kind != TokenKind::Word) return false;
  for (std::string_view w : words)
    if (t.text == w) return true;
  return false;
}

// Whether the groups t[i, end) may as well be several numbers: none of the
// later groups begins with 0 (no value is written "050" or "000" alone) and
// they stand in a list of numbers, a number right before or after them or
// parted from them by ",", "and" or "or" ("at 100 200 and 300 kPa"; the two
// ends of "between X and Y" are no list). `before` are the tokens read so
// far; a heading word right before them ("Problem 3 200 kg") may number
// the problem with the first. A comma right after them that may be a decimal mark ("1 234,5")
// gives two readings too.
bool blank_groups_have_two_readings(std::span<const Token> t, std::size_t i, std::size_t end,
                                    std::span<const Token> before) {
  if (end + 1 < t.size() && is_mark(t[end], ",") && touches(t[end]) && t[end + 1].kind == TokenKind::Number &&
      touches(t[end + 1]))
    return true;
  for (std::size_t k = i + 1; k < end; ++k)
    if (unsigned_part(t[k].raw)[0] == '0') return false;
  auto separator = [](const Token& x) { return is_mark(x, ",") || is_word_in(x, {"and", "or"}); };
  const std::size_t n = before.size();
  if (n >= 1 && before[n - 1].kind == TokenKind::Number) return true;
  // "Problem 3 200 kg ...": a heading's number and a value.
  if (n >= 1 && before[n - 1].kind == TokenKind::Word && in_word_class(HEADING_WORDS, before[n - 1].text)) return true;
  if (n >= 2 && separator(before[n - 1]) && before[n - 2].kind == TokenKind::Number &&
      !(n >= 3 && is_word_in(before[n - 3], {"between"})))
    return true;
  if (end < t.size() && t[end].kind == TokenKind::Number) return true;
  const bool pair = n >= 1 && is_word_in(before[n - 1], {"between"});
  return end + 1 < t.size() && separator(t[end]) && t[end + 1].kind == TokenKind::Number && !pair;
}

std::string two_readings(std::string_view text) {
  return "the numbers in '" + std::string(text) + "' can be read in more than one way";
}

// A list written in one token that may hold thousands groups: after a comma
// that follows one to three digits, three digits beginning with 0 ("1,000"),
// or three digits right after the comma in a list that separates its
// elements both with and without a space ("[1,500, 2,500]").
bool list_has_two_readings(std::string_view s) {
  bool possible_group = false, zero_group = false, spaced = false, unspaced = false;
  for (std::size_t k = 0; k < s.size(); ++k) {
    if (s[k] != ',') continue;
    std::size_t a = k;
    std::size_t before = 0;
    while (a > 0 && is_ascii_digit(s[a - 1])) --a, ++before;
    const bool whole_before = before >= 1 && before <= 3 && (a == 0 || (s[a - 1] != '.' && s[a - 1] != 'e' &&
                                                                         s[a - 1] != 'E'));
    std::size_t b = k + 1;
    const bool space_after = b < s.size() && (s[b] == ' ' || s[b] == '\t');
    (space_after ? spaced : unspaced) = true;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    std::size_t after = 0;
    while (b + after < s.size() && is_ascii_digit(s[b + after])) ++after;
    const bool three = after == 3 && (b + 3 == s.size() || !(s[b + 3] == '.' || s[b + 3] == 'e' || s[b + 3] == 'E'));
    if (three && whole_before && s[b] == '0') zero_group = true;
    if (three && whole_before && !space_after) possible_group = true;
  }
  return zero_group || (possible_group && spaced && unspaced);
}

// A document's number of a part: digits, with dotted parts ("3", "2.4",
// "12.10"), never signed, never a fraction below one.
bool is_dotted_name(std::string_view raw) {
  if (raw.empty() || raw[0] < '1' || raw[0] > '9' || raw.back() == '.') return false;
  for (std::size_t k = 0; k < raw.size(); ++k)
    if (!is_ascii_digit(raw[k]) && !(raw[k] == '.' && raw[k - 1] != '.')) return false;
  return true;
}

// "Mach number 2": the word before "number" and "number" open a label of
// the model, so the number after them is that quantity's value.
bool opens_number_label(std::string_view word, const PhraseTables* phrases) {
  if (phrases == nullptr) return true;  // not known: never read as a name
  const auto at = phrases->labels_by_first_word.find(std::string(word));
  if (at == phrases->labels_by_first_word.end()) return false;
  for (std::size_t k : at->second) {
    const PhraseWords& w = phrases->labels[k].words;
    if (w.size() >= 2 && w[1] == "number"sv) return true;
  }
  return false;
}

// The sign of numbering right before a whole number ("Sphere No. 2", "Pump
// no. 3", "Nos. 1 and 2", "Test #2", "tank number 4"): the number names the
// thing before the sign. "number" is such a sign only after a noun that does
// not open a label "<noun> number" of the model ("Mach number 2" states a
// value) and not after a determiner ("the number 4").
bool numbering_sign_before(std::span<const Token> before, const PhraseTables* phrases) {
  const std::size_t b = before.size();
  if (b >= 1 && is_mark(before[b - 1], "#")) return true;
  if (b >= 2 && is_mark(before[b - 1], ".") && touches(before[b - 1]) &&
      is_word_in(before[b - 2], {"no", "nos"}))
    return true;
  return b >= 2 && is_word_in(before[b - 1], {"number"}) && before[b - 2].kind == TokenKind::Word &&
         !is_determiner(before[b - 2].text) && !opens_number_label(before[b - 2].text, phrases);
}

// Whether the token at `k` is a number written with digits and a point
// only (no sign or exponent).
bool unsigned_number_at(std::span<const Token> t, std::size_t k) {
  return k < t.size() && t[k].kind == TokenKind::Number && is_plain_decimal(t[k].raw) &&
         t[k].raw.find_first_of("eE+-") == std::string::npos;
}

// "at section 2", "State 1:", "For part 2 300 K air", "Plate 1 (ε = 0.6)",
// "Sphere No. 2", "Test #3": a whole number (digits only) right after a noun
// that names things by number or after a sign of numbering, with no unit or
// percent sign after it, names a section, point, part or question; it is no
// value ("a plate 2 m wide" and "section 4 m long" state values). A
// fraction names nothing there: "the skin-friction coefficient on a flat
// plate 0.0025" states the coefficient; only after a noun of a document's
// parts does a dotted number name one ("Figure 3.2", "Table 2.1"). `before`
// are the tokens read so far.
bool names_by_number(std::span<const Token> t, std::size_t i, std::span<const Token> before,
                     const PhraseTables* phrases) {
  const Token& n = t[i];
  // "No.2": the tokenizer reads the point after "no" with the digits.
  if (!before.empty() && n.raw.size() > 1 && n.raw[0] == '.' && touches(n) && all_digits(n.raw.substr(1)) &&
      is_word_in(before.back(), {"no", "nos"}))
    return !read_unit_tokens(t, i).has_value();
  if (before.empty() || !unsigned_number_at(t, i)) return false;
  const std::size_t b = before.size();
  const bool whole = all_digits(n.raw);
  // "sections 1 and 2", "points 1, 2 and 3": a whole number after a name
  // number and "and", "or", "to" or a comma names one too.
  const bool listed = whole && b >= 3 &&
                      (is_mark(before[b - 1], ",") || is_word_in(before[b - 1], {"and", "or", "to"})) &&
                      before[b - 2].kind == TokenKind::Word && !before[b - 2].text.empty() &&
                      is_ascii_digit(before[b - 2].text[0]);
  const bool after_noun = before.back().kind == TokenKind::Word &&
                          ((whole && in_word_class(NUMBERED_NOUNS, before.back().text)) ||
                           (is_dotted_name(n.raw) && in_word_class(DOCUMENT_PART_NOUNS, before.back().text)));
  if (!listed && !after_noun && !(whole && numbering_sign_before(before, phrases))) return false;
  if (i + 1 < t.size() && is_mark(t[i + 1], "%")) return false;
  return !read_unit_tokens(t, i).has_value();
}

// A number that names a thing, as a word of its name: it fills no slot.
Token name_token(const Token& number) {
  Token t = number;
  if (t.raw.starts_with('.')) t.raw.erase(0, 1);  // "No.2"
  t.text = t.raw;
  t.kind = TokenKind::Word;
  t.number = 0.0;
  return t;
}

// "No." before a number that names a thing abbreviates "number": it is no
// negation, and its point ends no sentence. `read` are the tokens read so
// far, the name number not yet among them.
void spell_out_numbering_sign(std::vector<Token>& read) {
  std::size_t b = read.size();
  const bool point = b >= 2 && is_mark(read[b - 1], ".");
  if (point) --b;
  if (b == 0 || !is_word_in(read[b - 1], {"no", "nos"})) return;
  Token& sign = read[b - 1];
  sign.text = sign.text == "no"sv ? "number" : "numbers";
  sign.raw += ".";
  if (point) read.pop_back();
}

// The most tokens between the word "ratio" and a ratio to one said in
// words ("a ratio of 8 to 1", "an 8 to 1 compression ratio").
constexpr std::size_t kRatioWordReach = 3;

// A ratio to one written with blanks or in words at `i`: "8 : 1" (the
// same blanks on both sides of ":"), or "8 to 1" beside the word "ratio"
// ("a compression ratio of 8 to 1", "an 8 to 1 pressure ratio"; elsewhere
// "8 to 1" may be a range). The one must stand alone, with no unit after
// it. The index after the one, or `i`.
std::size_t ratio_to_one_end(std::span<const Token> t, std::size_t i) {
  if (!unsigned_number_at(t, i) || !unsigned_number_at(t, i + 2) || t[i + 2].number != 1.0) return i;
  if (read_unit_tokens(t, i + 2).has_value() || (i + 3 < t.size() && is_mark(t[i + 3], "%"))) return i;
  const Token& between = t[i + 1];
  if (is_mark(between, ":") && between.spaced > 0 && between.spaced == t[i + 2].spaced) return i + 3;
  if (!is_word_in(between, {"to"})) return i;
  auto ratio_word = [&](std::size_t k) { return is_word_in(t[k], {"ratio", "ratios"}); };
  for (std::size_t k = i; k-- > 0 && i - k <= kRatioWordReach;)
    if (ratio_word(k)) return i + 3;
  for (std::size_t k = i + 3; k < t.size() && k <= i + 2 + kRatioWordReach; ++k)
    if (ratio_word(k)) return i + 3;
  return i;
}

// "8:1", "3:45", "1:2:4": whole or decimal numbers joined by ":" without
// blanks. The index after the last of them, or `i` when no ":" joins one.
std::size_t colon_chain_end(std::span<const Token> t, std::size_t i) {
  if (!unsigned_number_at(t, i)) return i;
  std::size_t j = i + 1;
  while (j + 1 < t.size() && is_mark(t[j], ":") && touches(t[j]) && touches(t[j + 1]) && unsigned_number_at(t, j + 1))
    j += 2;
  return j == i + 1 ? i : j;
}

// A unit symbol as a word of its own ("W", "m", "K", "kg").
bool unit_symbol(const Token& t) { return t.kind == TokenKind::Word && parse_unit(t.raw).ok(); }

// The end of the power written right at `j` after a unit symbol ("-2" of
// "m-2", read as one signed number or as a sign and a digit): a one-digit
// number glued to it, with a sign. `j` when none stands there.
std::size_t power_end(std::span<const Token> t, std::size_t j) {
  auto digit = [&](std::size_t k, std::size_t size) {
    return k < t.size() && t[k].kind == TokenKind::Number && touches(t[k]) && t[k].raw.size() == size &&
           is_ascii_digit(t[k].raw.back());
  };
  if (digit(j, 2) && (t[j].raw[0] == '-' || t[j].raw[0] == '+')) return j + 1;
  if (j < t.size() && (is_mark(t[j], "-") || is_mark(t[j], "+")) && touches(t[j]) && digit(j + 1, 1)) return j + 2;
  return j;
}

// The most tokens back from "per" to the value whose unit ends there.
constexpr std::size_t kUnitReach = kMaxUnitTokens + 1;

// Numbers that are parts of the unit of a value before them, no values of
// their own: the powers of a unit written with signed exponents ("25 W m-2
// K-1") and the number of a denominator after "per" ("1000 kg per 1 m^3").
// Each becomes a mark, and the unit, which the unit grammar does not read,
// is named in a doubt, so the value is never read as if its unit were whole.
void mark_numbers_inside_units(WrittenNumbers& out) {
  std::vector<Token>& t = out.tokens;
  auto unread = [&](std::size_t value, std::size_t end) {
    out.doubts.push_back(t[value].raw + " is written in '" + written_between(t, value + 1, end) +
                         "', a unit this reader does not read");
  };
  for (std::size_t k = 0; k < t.size(); ++k) {
    // A power glued to a word ("m-2"): only then are the words around it
    // read as units.
    if (k > 0 && t[k - 1].kind == TokenKind::Word && power_end(t, k) > k && unit_symbol(t[k - 1])) {
      // Back over the unit's symbols and powers to the value.
      std::size_t v = k - 1;
      while (v > 0 && (unit_symbol(t[v]) || t[v].kind == TokenKind::Mark)) --v;
      std::size_t end = v + 1;
      if (t[v].kind == TokenKind::Number && end < k) {
        // On over the unit's symbols, each with its power, if any.
        while (end < t.size() && unit_symbol(t[end])) {
          const std::size_t power = power_end(t, end + 1);
          for (std::size_t p = end + 1; p < power; ++p) t[p].kind = TokenKind::Mark;
          end = power > end + 1 ? power : end + 1;
        }
        unread(v, end);
        k = end - 1;
      }
      continue;
    }
    if (t[k].kind != TokenKind::Word || t[k].text != "per"sv || k + 1 >= t.size() ||
        t[k + 1].kind != TokenKind::Number || t[k + 1].raw.find_first_of("+-eE") != std::string::npos)
      continue;
    const std::optional<UnitReading> denominator = read_unit_tokens(t, k + 1);
    if (!denominator) continue;
    for (std::size_t v = k; v-- > 0 && k - v <= kUnitReach;) {
      if (t[v].kind != TokenKind::Number) continue;
      const std::optional<UnitReading> unit = read_unit_tokens(t, v);
      if (unit && v + unit->token_count + 1 == k) {
        t[k + 1].kind = TokenKind::Mark;
        unread(v, k + 2 + denominator->token_count);
      }
      break;
    }
  }
}

}  // namespace

WrittenNumbers read_written_numbers(std::span<const Token> tokens, const PhraseTables* phrases) {
  WrittenNumbers out;
  out.tokens.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Group) {
      if (list_has_two_readings(t.raw)) out.doubts.push_back(two_readings(t.raw));
      out.tokens.push_back(t);
      ++i;
      continue;
    }
    if (t.kind != TokenKind::Number) {
      out.tokens.push_back(t);
      ++i;
      continue;
    }
    if (names_by_number(tokens, i, out.tokens, phrases)) {
      spell_out_numbering_sign(out.tokens);
      out.tokens.push_back(name_token(t));
      ++i;
      continue;
    }
    // A ratio to one, "a compression ratio of 8:1", states one value, the
    // first number. Any other text of numbers joined by ":" ("16:2", a time
    // "3:45", "1:2:4") is read as no value, with a doubt: no part of it is
    // a stated value of its own.
    if (const std::size_t end = ratio_to_one_end(tokens, i); end > i) {
      out.tokens.push_back(number_token(t.raw, t.spaced));
      i = end;
      continue;
    }
    if (const std::size_t end = colon_chain_end(tokens, i); end > i) {
      if (end == i + 3 && tokens[i + 2].number == 1.0) {
        out.tokens.push_back(number_token(t.raw, t.spaced));
      } else {
        std::string written;
        for (std::size_t k = i; k < end; ++k) written += tokens[k].raw;
        out.doubts.push_back("'" + written + "' is read as no value: a ratio is read only to 1, as '8:1'");
        out.unclear_runs.emplace_back(out.tokens.size(), out.tokens.size() + (end - i));
        for (std::size_t k = i; k < end; ++k) out.tokens.push_back(tokens[k]);
      }
      i = end;
      continue;
    }
    if (auto joined = power_of_ten_at(tokens, i)) {
      out.tokens.push_back(std::move(joined->first));
      i = joined->second;
      continue;
    }
    if (const std::size_t end = blank_groups_end(tokens, i); end > i) {
      if (blank_groups_have_two_readings(tokens, i, end, out.tokens)) {
        std::string written;
        for (std::size_t k = i; k < end; ++k) written += (k > i ? " " : "") + tokens[k].raw;
        out.doubts.push_back(two_readings(written));
        out.unclear_runs.emplace_back(out.tokens.size(), out.tokens.size() + (end - i));
        for (std::size_t k = i; k < end; ++k) out.tokens.push_back(tokens[k]);
      } else {
        std::string digits;
        for (std::size_t k = i; k < end; ++k) digits += tokens[k].raw;
        out.tokens.push_back(number_token(std::move(digits), t.spaced));
      }
      i = end;
      continue;
    }
    const Chain chain = comma_chain(tokens, i);
    const std::size_t end = chain.numbers.back() + 1;
    if (chain.numbers.size() >= 2 && has_possible_group(tokens, chain)) {
      if (is_grouped_number(tokens, chain)) {
        std::string digits;
        for (std::size_t k : chain.numbers) digits += tokens[k].raw;
        out.tokens.push_back(number_token(std::move(digits), t.spaced));
        i = end;
        continue;
      }
      std::string written;
      for (std::size_t k = i; k < end; ++k) written += tokens[k].raw;
      out.doubts.push_back(two_readings(written));
      out.unclear_runs.emplace_back(out.tokens.size(), out.tokens.size() + (end - i));
    }
    for (std::size_t k = i; k < end; ++k) out.tokens.push_back(tokens[k]);
    i = end;
  }
  mark_numbers_inside_units(out);
  return out;
}

std::vector<Token> without_unclear_numbers(const WrittenNumbers& written) {
  if (written.unclear_runs.empty()) return written.tokens;
  std::vector<Token> out;
  out.reserve(written.tokens.size());
  std::size_t next = 0;
  for (const auto& [first, end] : written.unclear_runs) {
    out.insert(out.end(), written.tokens.begin() + static_cast<std::ptrdiff_t>(next),
               written.tokens.begin() + static_cast<std::ptrdiff_t>(first));
    Token mark;
    mark.number = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = first; k < end; ++k)
      mark.raw += (k > first && written.tokens[k].spaced ? " " : "") + written.tokens[k].raw;
    mark.text = mark.raw;
    mark.spaced = written.tokens[first].spaced;
    mark.kind = TokenKind::Mark;
    out.push_back(std::move(mark));
    next = end;
  }
  out.insert(out.end(), written.tokens.begin() + static_cast<std::ptrdiff_t>(next), written.tokens.end());
  return out;
}

}  // namespace vo
