// The unit-text reader: normalisation, tokens, and a small recursive-descent
// parser over products, quotients, groups and rational powers.
#include "vo/units/units.hpp"

#include "vo/core/text.hpp"
#include "vo/core/strings.hpp"

#include <unicode/uchar.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vo {

namespace {

using i128 = __int128;

// Bounds for narrowing 128-bit intermediates back to the 64-bit fields of Rational.
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

// Euclid's algorithm on magnitudes, so the result is never negative; gcd of 0 and 0 is 0, which
// normalise's g > 1 test then leaves alone.
i128 gcd128(i128 a, i128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    i128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Puts n/d in lowest terms with a positive denominator. Example: (4, -6) flips to (-4, 6), gcd 2
// gives -2/3. Any zero denominator is refused.
std::optional<Rational> normalise(i128 n, i128 d) {
  if (d == 0) return std::nullopt;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  i128 g = gcd128(n, d);
  if (g > 1) {
    n /= g;
    d /= g;
  }
  if (n == 0) d = 1;
  // The range test comes after reduction, so a 128-bit product such as a sum's cross terms can
  // still succeed when it reduces back into 64 bits. The denominator is positive here, so only its
  // upper bound needs checking.
  if (n > kI64Max || n < kI64Min || d > kI64Max) return std::nullopt;
  return Rational{static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
}

// ---- characters -----------------------------------------------------------

// A letter or digit in the Unicode sense (Alphabetic, or a numeric category).
bool is_alphanumeric(char32_t c) {
  // ASCII is answered directly; other code points ask ICU for the Alphabetic property or a numeric
  // general category.
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  UChar32 u = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) return true;
  int8_t t = u_charType(u);
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

// Characters a unit word may hold: ASCII letters plus degree sign, micro sign, capital omega and
// small mu. Digits are excluded, so "m2" does not tokenize and must be written "m^2".
bool is_word_char(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == 0x00B0 || c == 0x00B5 || c == 0x03A9 ||
         c == 0x03BC;
}

// The error text for a rejected unit names the caller's original text, not the normalised copy.
std::string not_a_unit(std::string_view caller_text) {
  std::string m = "not a unit: ";
  m.append(caller_text);
  return m;
}

// A decimal integer with at most one leading sign, within the 64-bit range.
std::optional<std::int64_t> parse_i64(std::string_view s) {
  if (s.empty()) return std::nullopt;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  i128 v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // The limit is one past the maximum so that the magnitude of the most negative value is still
    // accepted before the sign is applied.
    if (v > static_cast<i128>(kI64Max) + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v > kI64Max || v < kI64Min) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// ---- tables -----------------------------------------------------------------

struct SymbolEntry {
  std::string_view symbol;
  UnitSymbol unit;
};

//                                  M  L  T  I  Θ  N  J  angle
#define VO_DIM(m, l, t, i, th, n, j, a) \
  std::array<std::int8_t, 8> { m, l, t, i, th, n, j, a }

// Each entry gives exponents in the column order above, the factor to the coherent unit, and
// whether a one-character prefix may be put before it (lookup_word checks this). Lookup is exact
// and case-sensitive, so "S" and "s", "cal" and "Cal" differ.
const SymbolEntry kSymbols[] = {
    {"m", {VO_DIM(0, 1, 0, 0, 0, 0, 0, 0), 1.0, true}},
    {"g", {VO_DIM(1, 0, 0, 0, 0, 0, 0, 0), 0.001, true}},
    {"kg", {VO_DIM(1, 0, 0, 0, 0, 0, 0, 0), 1.0, false}},
    {"t", {VO_DIM(1, 0, 0, 0, 0, 0, 0, 0), 1000.0, false}},
    {"s", {VO_DIM(0, 0, 1, 0, 0, 0, 0, 0), 1.0, true}},
    {"min", {VO_DIM(0, 0, 1, 0, 0, 0, 0, 0), 60.0, false}},
    {"h", {VO_DIM(0, 0, 1, 0, 0, 0, 0, 0), 3600.0, false}},
    {"hr", {VO_DIM(0, 0, 1, 0, 0, 0, 0, 0), 3600.0, false}},
    {"day", {VO_DIM(0, 0, 1, 0, 0, 0, 0, 0), 86400.0, false}},
    {"yr", {VO_DIM(0, 0, 1, 0, 0, 0, 0, 0), 31557600.0, false}},
    {"A", {VO_DIM(0, 0, 0, 1, 0, 0, 0, 0), 1.0, true}},
    {"K", {VO_DIM(0, 0, 0, 0, 1, 0, 0, 0), 1.0, true}},
    {"mol", {VO_DIM(0, 0, 0, 0, 0, 1, 0, 0), 1.0, true}},
    {"cd", {VO_DIM(0, 0, 0, 0, 0, 0, 1, 0), 1.0, false}},
    {"rad", {VO_DIM(0, 0, 0, 0, 0, 0, 0, 1), 1.0, true}},
    {"%", {VO_DIM(0, 0, 0, 0, 0, 0, 0, 0), 0.01, false}},
    {"L", {VO_DIM(0, 3, 0, 0, 0, 0, 0, 0), 0.001, true}},
    {"N", {VO_DIM(1, 1, -2, 0, 0, 0, 0, 0), 1.0, true}},
    {"Pa", {VO_DIM(1, -1, -2, 0, 0, 0, 0, 0), 1.0, true}},
    {"bar", {VO_DIM(1, -1, -2, 0, 0, 0, 0, 0), 100000.0, true}},
    {"atm", {VO_DIM(1, -1, -2, 0, 0, 0, 0, 0), 101325.0, false}},
    {"mmHg", {VO_DIM(1, -1, -2, 0, 0, 0, 0, 0), 133.322387415, false}},
    {"J", {VO_DIM(1, 2, -2, 0, 0, 0, 0, 0), 1.0, true}},
    {"cal", {VO_DIM(1, 2, -2, 0, 0, 0, 0, 0), 4.184, true}},
    {"Cal", {VO_DIM(1, 2, -2, 0, 0, 0, 0, 0), 4184.0, false}},
    {"eV", {VO_DIM(1, 2, -2, 0, 0, 0, 0, 0), 1.602176634e-19, true}},
    {"Wh", {VO_DIM(1, 2, -2, 0, 0, 0, 0, 0), 3600.0, true}},
    {"Nm", {VO_DIM(1, 2, -2, 0, 0, 0, 0, 0), 1.0, false}},
    {"W", {VO_DIM(1, 2, -3, 0, 0, 0, 0, 0), 1.0, true}},
    {"VA", {VO_DIM(1, 2, -3, 0, 0, 0, 0, 0), 1.0, true}},
    {"var", {VO_DIM(1, 2, -3, 0, 0, 0, 0, 0), 1.0, true}},
    {"VAr", {VO_DIM(1, 2, -3, 0, 0, 0, 0, 0), 1.0, true}},
    {"hp", {VO_DIM(1, 2, -3, 0, 0, 0, 0, 0), 745.6998715822702, false}},
    {"Hz", {VO_DIM(0, 0, -1, 0, 0, 0, 0, 0), 1.0, true}},
    {"rpm", {VO_DIM(0, 0, -1, 0, 0, 0, 0, 1), 0.10471975511965977, false}},
    {"C", {VO_DIM(0, 0, 1, 1, 0, 0, 0, 0), 1.0, true}},
    {"V", {VO_DIM(1, 2, -3, -1, 0, 0, 0, 0), 1.0, true}},
    {"\u03A9", {VO_DIM(1, 2, -3, -2, 0, 0, 0, 0), 1.0, true}},
    {"ohm", {VO_DIM(1, 2, -3, -2, 0, 0, 0, 0), 1.0, true}},
    {"F", {VO_DIM(-1, -2, 4, 2, 0, 0, 0, 0), 1.0, true}},
    {"S", {VO_DIM(-1, -2, 3, 2, 0, 0, 0, 0), 1.0, true}},
    {"mho", {VO_DIM(-1, -2, 3, 2, 0, 0, 0, 0), 1.0, false}},
    {"H", {VO_DIM(1, 2, -2, -2, 0, 0, 0, 0), 1.0, true}},
    {"Wb", {VO_DIM(1, 2, -2, -1, 0, 0, 0, 0), 1.0, true}},
    {"T", {VO_DIM(1, 0, -2, -1, 0, 0, 0, 0), 1.0, true}},
    {"ft", {VO_DIM(0, 1, 0, 0, 0, 0, 0, 0), 0.3048, false}},
    {"yd", {VO_DIM(0, 1, 0, 0, 0, 0, 0, 0), 0.9144, false}},
    {"mi", {VO_DIM(0, 1, 0, 0, 0, 0, 0, 0), 1609.344, false}},
    {"mph", {VO_DIM(0, 1, -1, 0, 0, 0, 0, 0), 0.44704, false}},
};
#undef VO_DIM

// Single code point prefixes; micro is accepted as "u", the micro sign or small mu.
std::optional<double> prefix_factor(char32_t c) {
  switch (c) {
    case 'G': return 1e9;
    case 'M': return 1e6;
    case 'k': return 1e3;
    case 'c': return 0.01;
    case 'm': return 0.001;
    case 'u':
    case 0x00B5:
    case 0x03BC: return 1e-6;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    case 'f': return 1e-15;
    default: return std::nullopt;
  }
}

// Widens the table's small integer exponents to rationals and sets no offset.
Unit unit_of(const UnitSymbol& s) {
  Unit u;
  for (std::size_t i = 0; i < Dimension::kCount; ++i) u.dimension.exponents[i] = Rational::integer(s.exponents[i]);
  u.scale = s.scale;
  u.offset = 0.0;
  return u;
}

Unit single_base(Dimension::Base base, double scale, double offset = 0.0) {
  Unit u;
  u.dimension.exponents[base] = Rational::integer(1);
  u.scale = scale;
  u.offset = offset;
  return u;
}

// The factor a word or "%" stands for, or the "unknown unit" text.
Fallible<Unit> lookup_word(const std::string& word) {
  // An exact symbol wins before any prefix is tried, so "kg", "min", "cd" and "mmHg" are read
  // whole rather than as prefix plus rest.
  if (auto s = unit_symbol(word)) return unit_of(*s);
  // Degrees become radians by their factor; "rev" is one full turn in radians.
  if (word == "\u00B0" || word == "deg") return single_base(Dimension::Angle, 0.017453292519943295);
  if (word == "rev") return single_base(Dimension::Angle, 6.283185307179586);
  // Celsius is kelvin with scale 1 and offset 273.15; the offset later stops it from being
  // combined or raised to a power.
  if (word == "\u00B0C" || word == "degC") return single_base(Dimension::Temperature, 1.0, 273.15);
  std::u32string cps = decode_utf8(word);
  // Only words of two or more code points can be prefix plus symbol, so a bare prefix letter is
  // not tried.
  if (cps.size() >= 2) {
    if (auto f = prefix_factor(cps[0])) {
      std::string first;
      append_utf8(first, cps[0]);
      // The prefix is one code point but may be several bytes (micro sign), so its UTF-8 length
      // gives the cut. Example: "km" cuts after one byte, rest "m", scale 1e3 * 1.0.
      std::string_view rest = std::string_view(word).substr(first.size());
      // The rest must itself be a table symbol marked prefixable; "kt" fails because "t" is not.
      if (auto s = unit_symbol(rest); s && s->prefixable) {
        Unit u = unit_of(*s);
        u.scale = *f * s->scale;
        return u;
      }
    }
  }
  return fail("unknown unit: " + word);
}

}  // namespace

// ---- Rational ---------------------------------------------------------------

std::optional<Rational> Rational::make(std::int64_t num, std::int64_t den) { return normalise(num, den); }

// Whole numbers print without a denominator: 2 rather than 2/1, 3/2 otherwise.
std::string Rational::text() const {
  if (den == 1) return std::to_string(num);
  return std::to_string(num) + "/" + std::to_string(den);
}

// Products of two 64-bit values cannot overflow 128 bits; normalise rejects a result that does not
// fit back into 64.
std::optional<Rational> rational_add(const Rational& a, const Rational& b) {
  return normalise(static_cast<i128>(a.num) * b.den + static_cast<i128>(b.num) * a.den,
                   static_cast<i128>(a.den) * b.den);
}

std::optional<Rational> rational_sub(const Rational& a, const Rational& b) {
  return normalise(static_cast<i128>(a.num) * b.den - static_cast<i128>(b.num) * a.den,
                   static_cast<i128>(a.den) * b.den);
}

std::optional<Rational> rational_mul(const Rational& a, const Rational& b) {
  return normalise(static_cast<i128>(a.num) * b.num, static_cast<i128>(a.den) * b.den);
}

bool Dimension::is_dimensionless() const {
  for (const auto& e : exponents)
    if (!e.is_zero()) return false;
  return true;
}

// ---- parse_rational -------------------------------------------------------

std::optional<Rational> parse_rational(std::string_view text) {
  // Three accepted forms, tried in order: "a/b" with each side trimmed, a decimal with one point,
  // and a plain integer.
  std::string_view t = trim_unicode_space(text);
  if (auto slash = t.find('/'); slash != std::string_view::npos) {
    auto n = parse_i64(trim_unicode_space(t.substr(0, slash)));
    auto d = parse_i64(trim_unicode_space(t.substr(slash + 1)));
    if (!n || !d || *d == 0) return std::nullopt;
    return Rational::make(*n, *d);
  }
  // The decimal's digits are read as one integer over a power of ten. Example: "1.25" gives 125
  // over 100, reduced to 5/4.
  if (auto dot = t.find('.'); dot != std::string_view::npos) {
    std::string_view before = t.substr(0, dot);
    std::string_view after = t.substr(dot + 1);
    // The sign is taken from the first character only; sign characters are then dropped from the
    // integer part before digits are read.
    bool negative = !t.empty() && t[0] == '-';
    while (!before.empty() && (before[0] == '+' || before[0] == '-')) before.remove_prefix(1);
    if (before.empty() && after.empty()) return std::nullopt;
    // Limiting the fraction to 18 digits keeps the denominator at most 10^18, inside 64 bits.
    if (after.size() > 18) return std::nullopt;  // 10^19 does not fit
    i128 v = 0;
    for (std::string_view part : {before, after}) {
      for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > kI64Max) return std::nullopt;
      }
    }
    i128 den = 1;
    for (std::size_t i = 0; i < after.size(); ++i) den *= 10;
    return normalise(negative ? -v : v, den);
  }
  // No slash or point: a signed integer over 1.
  auto n = parse_i64(t);
  if (!n) return std::nullopt;
  return Rational{*n, 1};
}

// ---- normalisation and tokens -----------------------------------------------

std::string normalize_unit_text(char32_t c) {
  // Maps the superscript two and three to "^2" and "^3", the middle dot and dot operator to "*",
  // and the minus sign to "-"; every other code point is re-encoded unchanged. Example: "m²"
  // becomes "m^2".
  switch (c) {
    case 0x00B2: return "^2";
    case 0x00B3: return "^3";
    case 0x00B7:
    case 0x22C5: return "*";
    case 0x2212: return "-";
    default: {
      std::string s;
      append_utf8(s, c);
      return s;
    }
  }
}

// Splits normalised text into single-character operators, a standalone "1", whole exponent tokens
// that keep their leading "^" and any brackets or spaces, and runs of word characters. Any other
// character rejects the whole text. Example: "kg*m/s^2" gives kg, *, m, /, s, ^2.
std::optional<std::vector<std::string>> tokenize_unit_text(std::string_view text) {
  const std::u32string cs = decode_utf8(text);
  const std::size_t n = cs.size();
  std::vector<std::string> tokens;
  auto token_of = [&](std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t k = from; k < to; ++k) append_utf8(s, cs[k]);
    return s;
  };
  auto skip_ws = [&](std::size_t& k) {
    while (k < n && is_unicode_space(cs[k])) ++k;
  };
  auto digits = [&](std::size_t& k) {
    std::size_t start = k;
    while (k < n && is_ascii_digit(cs[k])) ++k;
    return k > start;
  };
  std::size_t i = 0;
  while (true) {
    skip_ws(i);
    if (i >= n) break;
    char32_t c = cs[i];
    if (c == '(' || c == ')' || c == '*' || c == '/' || c == '%') {
      tokens.push_back(token_of(i, i + 1));
      ++i;
    } else if (c == '1') {
      // A "1" must stand alone as the dimensionless factor; "10", "1.5" or "1m" are rejected
      // rather than read as numbers.
      if (i + 1 < n && (is_alphanumeric(cs[i + 1]) || cs[i + 1] == '.' || cs[i + 1] == '_')) return std::nullopt;
      tokens.push_back("1");
      ++i;
    } else if (c == '^') {
      std::size_t k = i + 1;
      if (k < n && cs[k] == '(') {
        ++k;
        skip_ws(k);
        if (k < n && cs[k] == '-') ++k;
        if (!digits(k)) return std::nullopt;
        skip_ws(k);
        if (k < n && cs[k] == '/') {
          ++k;
          skip_ws(k);
          if (!digits(k)) return std::nullopt;
        }
        skip_ws(k);
        if (k >= n || cs[k] != ')') return std::nullopt;
        ++k;
      } else {
        if (k < n && cs[k] == '-') ++k;
        if (!digits(k)) return std::nullopt;
        if (k + 1 < n && cs[k] == '.' && is_ascii_digit(cs[k + 1])) {
          ++k;
          digits(k);
        }
      }
      tokens.push_back(token_of(i, k));
      i = k;
    } else if (is_word_char(c)) {
      std::size_t k = i;
      while (k < n && is_word_char(cs[k])) ++k;
      tokens.push_back(token_of(i, k));
      i = k;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// ---- parser -----------------------------------------------------------------

namespace {

// Adds exponents for "*" or subtracts them for "/", and multiplies or divides the scale. Returns
// false when an exponent overflows, leaving acc partly updated.
bool combine(Unit& acc, const Unit& f, bool divide) {
  for (std::size_t i = 0; i < Dimension::kCount; ++i) {
    auto r = divide ? rational_sub(acc.dimension.exponents[i], f.dimension.exponents[i])
                    : rational_add(acc.dimension.exponents[i], f.dimension.exponents[i]);
    if (!r) return false;
    acc.dimension.exponents[i] = *r;
  }
  acc.scale = divide ? acc.scale / f.scale : acc.scale * f.scale;
  acc.offset = 0.0;
  return true;
}

}  // namespace

// Reads factors joined by "*" and "/", left to right, so "J/kg/K" is J times kg^-1 times K^-1. It
// stops at any other token, leaving pos there for the caller to check.
Fallible<Unit> parse_unit_expr(const std::vector<std::string>& tokens, std::size_t& pos,
                               std::string_view caller_text) {
  auto first = parse_unit_factor(tokens, pos, caller_text);
  if (!first) return first;
  Unit acc = std::move(first).value();
  while (pos < tokens.size() && (tokens[pos] == "*" || tokens[pos] == "/")) {
    bool divide = tokens[pos] == "/";
    ++pos;
    auto next = parse_unit_factor(tokens, pos, caller_text);
    if (!next) return next;
    // An offset unit may stand alone but not in a product or quotient: "degC/s" fails here, before
    // combine would drop the offset.
    if (acc.offset != 0.0 || next->offset != 0.0) return fail(std::string(kUnitOffsetCombined));
    if (!combine(acc, *next, divide)) return fail(not_a_unit(caller_text));
  }
  return acc;
}

// Nesting of "(" groups is bounded by the 60-character limit of parse_unit,
// so the recursion here stays shallow.
Fallible<Unit> parse_unit_factor(const std::vector<std::string>& tokens, std::size_t& pos,
                                 std::string_view caller_text) {
  // One factor: "1", a bracketed expression, or a unit word, each optionally followed by one
  // exponent token; a second exponent is left for the caller to reject.
  if (pos >= tokens.size()) return fail(not_a_unit(caller_text));
  const std::string& tok = tokens[pos];
  Unit unit;
  // "1" leaves the default-constructed unit in place.
  if (tok == "1") {
    ++pos;
  } else if (tok == "(") {
    ++pos;
    auto inner = parse_unit_expr(tokens, pos, caller_text);
    if (!inner) return inner;
    // A group opened without its ")" reports the unbalanced-bracket error, not the generic one.
    if (pos >= tokens.size() || tokens[pos] != ")") return fail(std::string(kUnitUnbalanced));
    ++pos;
    unit = std::move(inner).value();
  } else if (tok[0] == ')' || tok[0] == '*' || tok[0] == '/' || tok[0] == '^') {
    return fail(not_a_unit(caller_text));
  } else {
    auto word = lookup_word(tok);
    if (!word) return word;
    ++pos;
    unit = std::move(word).value();
  }
  // The exponent applies to the whole factor, so "(m/s)^2" squares both the dimension and the
  // scale.
  if (pos < tokens.size() && !tokens[pos].empty() && tokens[pos][0] == '^') {
    std::string_view body = std::string_view(tokens[pos]).substr(1);
    auto strip = [](char c) { return c == ' ' || c == '(' || c == ')' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!body.empty() && strip(body.front())) body.remove_prefix(1);
    while (!body.empty() && strip(body.back())) body.remove_suffix(1);
    std::string compact;
    // Spaces and brackets are removed from the exponent body so "^( -1 / 2 )" parses as "-1/2".
    for (char c : body)
      if (!strip(c)) compact.push_back(c);
    auto p = parse_rational(compact);
    if (!p) return fail(not_a_unit(caller_text));
    ++pos;
    if (unit.offset != 0.0) return fail(std::string(kUnitOffsetPower));
    // Each dimension exponent is multiplied by the power, keeping fractional powers exact:
    // "m^(1/2)" gives length exponent 1/2.
    for (auto& e : unit.dimension.exponents) {
      auto r = rational_mul(e, *p);
      if (!r) return fail(not_a_unit(caller_text));
      e = *r;
    }
    // The scale is raised in floating point. Example: "cm^3" gives 0.01^3 = 1e-6 with length
    // exponent 3.
    unit.scale = std::pow(unit.scale, p->to_double());
  }
  return unit;
}

// Normalises symbols, turns "**" into "^", trims and checks length, tokenizes, then parses one
// expression that must use every token.
Fallible<Unit> parse_unit(std::string_view text) {
  if (text.empty()) return fail(std::string(kUnitEmptyOrOversized));
  std::string norm;
  norm.reserve(text.size() + 8);
  for (char32_t c : decode_utf8(text)) norm += normalize_unit_text(c);
  std::string replaced;
  replaced.reserve(norm.size());
  for (std::size_t i = 0; i < norm.size(); ++i) {
    // Applied after normalisation, so "m**2" and "m²" both reach the tokenizer as "m^2".
    if (norm[i] == '*' && i + 1 < norm.size() && norm[i + 1] == '*') {
      replaced.push_back('^');
      ++i;
    } else {
      replaced.push_back(norm[i]);
    }
  }
  std::string_view trimmed = trim_unicode_space(replaced);
  // The length limit is counted in code points of the trimmed text, not bytes.
  if (trimmed.empty() || decode_utf8(trimmed).size() > kUnitMaxChars) return fail(std::string(kUnitEmptyOrOversized));
  auto tokens = tokenize_unit_text(trimmed);
  if (!tokens) return fail(not_a_unit(text));
  std::size_t pos = 0;
  auto unit = parse_unit_expr(*tokens, pos, text);
  if (!unit) return unit;
  // Leftover tokens mean the text was not one expression: "m m" reads m, stops at the second m,
  // and fails here, since placing words side by side is not multiplication.
  if (pos < tokens->size()) return fail(not_a_unit(text));
  return unit;
}

// A linear exact-match scan of kSymbols; the first entry with that spelling is returned.
std::optional<UnitSymbol> unit_symbol(std::string_view symbol) {
  for (const auto& e : kSymbols)
    if (e.symbol == symbol) return e.unit;
  return std::nullopt;
}

}  // namespace vo
