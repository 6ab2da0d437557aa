// Number texts: format_g, float_repr, str_repr and the decimal float reader.
#include "vo/core/num.hpp"
#include "vo/core/strings.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace vo {

namespace {

// Digits and decimal exponent of a positive finite value as written by a
// scientific-notation formatter: "d.ddd e±XX" -> ("dddd", XX).
struct SciDigits {
  // Every significant digit without the point, e.g. "1.2500e+03" gives "12500" with exponent 3.
  std::string digits;
  int exponent = 0;
};

// Expects unsigned text holding an 'e' (callers pass the magnitude), since every character before
// the 'e' except '.' is taken as a digit.
SciDigits split_scientific(const char* text, std::size_t len) {
  SciDigits out;
  std::size_t i = 0;
  for (; i < len && text[i] != 'e'; ++i)
    if (text[i] != '.') out.digits.push_back(text[i]);
  int e = 0;
  bool neg = false;
  ++i;  // 'e'
  if (i < len && (text[i] == '+' || text[i] == '-')) {
    neg = text[i] == '-';
    ++i;
  }
  // Exponent digits are accumulated in decimal: "e-05" gives neg and 5, so -5.
  for (; i < len; ++i) e = e * 10 + (text[i] - '0');
  out.exponent = neg ? -e : e;
  return out;
}

// "e+06", "e-324", "e+100": a signed exponent of at least two digits.
void append_exponent(std::string& out, int e) {
  // Worked: 6 gives "e+06", -324 gives "e-324", 100 gives "e+100".
  out.push_back('e');
  out.push_back(e < 0 ? '-' : '+');
  int a = e < 0 ? -e : e;
  if (a < 10) out.push_back('0');
  out += std::to_string(a);
}

// An all-zero string becomes empty, which callers read as no fraction.
void strip_trailing_zeros(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
}

}  // namespace

// Formats the magnitude in scientific form with p digits, then rearranges those digits. Worked:
// format_g(3, 1234567.0) prints "1.23e+06", so digits "123" and e 6 ≥ 3 give "1.23e+06";
// format_g(6, 0.0001234) has e -4, which stays fixed: "0.0001234".
std::string format_g(unsigned digits, double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return std::signbit(x) ? "-0" : "0";
  const unsigned p = digits < 1 ? 1u : (digits > 65536 ? 65536u : digits);
  const double a = std::fabs(x);
  // "%.*e" rounds the exact binary value to p significant digits, ties to even.
  std::vector<char> buf(p + 40);
  int n = std::snprintf(buf.data(), buf.size(), "%.*e", static_cast<int>(p - 1), a);
  if (n <= 0) return "nan";  // cannot happen for a finite value and a large enough buffer
  SciDigits d = split_scientific(buf.data(), static_cast<std::size_t>(n));
  const int e = d.exponent;
  std::string out;
  // The sign comes from signbit because the digits were formatted from the magnitude.
  if (std::signbit(x)) out.push_back('-');
  // The notation is chosen from the exponent after rounding: 9.99 with p 2 prints "1.0e+01", so e
  // is 1 and the result is fixed "10".
  if (e < -4 || e >= static_cast<int>(p)) {
    out.push_back(d.digits[0]);
    std::string frac = d.digits.substr(1);
    strip_trailing_zeros(frac);
    if (!frac.empty()) {
      out.push_back('.');
      out += frac;
    }
    append_exponent(out, e);
  } else if (e >= 0) {
    // Since e < p and the digit string holds p digits, the first e+1 of them always exist and form
    // the integer part.
    out.append(d.digits, 0, static_cast<std::size_t>(e) + 1);
    std::string frac = d.digits.substr(static_cast<std::size_t>(e) + 1);
    strip_trailing_zeros(frac);
    if (!frac.empty()) {
      out.push_back('.');
      out += frac;
    }
  } else {
    // Here e is -1 to -4, so -e-1 zeros precede the digits: digits "125" with e -3 give "0.00125".
    // The leading digit is non-zero, so the fraction never strips to empty.
    std::string frac(static_cast<std::size_t>(-e - 1), '0');
    frac += d.digits;
    strip_trailing_zeros(frac);
    out += "0.";
    out += frac;
  }
  return out;
}

std::string float_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";
  char buf[64];
  // Scientific to_chars without a precision writes the shortest digits that read back to the same
  // double.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  SciDigits d = split_scientific(buf, static_cast<std::size_t>(res.ptr - buf));
  strip_trailing_zeros(d.digits);
  const int e = d.exponent;
  const int n = static_cast<int>(d.digits.size());
  std::string out;
  if (x < 0) out.push_back('-');
  // Exponent form from 10^16 upward or below 10^-4, e.g. 1e16 gives "1e+16".
  if (e < -4 || e >= 16) {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    append_exponent(out, e);
  } else if (e < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += d.digits;
  } else if (n > e + 1) {
    out.append(d.digits, 0, static_cast<std::size_t>(e) + 1);
    out.push_back('.');
    out.append(d.digits, static_cast<std::size_t>(e) + 1);
  } else {
    // The digits end before the point: 1500 gives "15" with e 3, so "15" + "00" + ".0".
    out += d.digits;
    out.append(static_cast<std::size_t>(e + 1 - n), '0');
    out += ".0";
  }
  return out;
}

std::string str_repr(std::string_view text) {
  const bool has_single = text.find('\'') != std::string_view::npos;
  const bool has_double = text.find('"') != std::string_view::npos;
  // "it's" is written between double quotes; with both quotes or neither, single quotes are used
  // and any single quote is escaped.
  const char quote = (has_single && !has_double) ? '"' : '\'';
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back(quote);
  static const char kHex[] = "0123456789abcdef";
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (ch == quote) {
      out.push_back('\\');
      out.push_back(quote);
    } else if (c < 32 || c == 127) {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back(quote);
  return out;
}

namespace {

// Only `a` is lower-cased, so `b` must already be lower case, as the literals passed to it are.
bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

Fallible<double> parse_float_text(std::string_view text) {
  if (text.empty()) return fail("cannot parse float from empty string");
  std::string_view t = text;
  bool negative = false;
  // The sign is removed first so the words and the digit grammar see unsigned text. It is applied
  // at the end by multiplying, so "-0" gives -0.0.
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  const double sign = negative ? -1.0 : 1.0;
  if (ascii_iequals(t, "inf") || ascii_iequals(t, "infinity")) return sign * std::numeric_limits<double>::infinity();
  // copysign keeps the sign on NaN, so "-nan" has its sign bit set.
  if (ascii_iequals(t, "nan")) return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);

  // Grammar: digits [ "." digits* ] | "." digits, then [ (e|E) [+|-] digits ].
  std::size_t i = 0;
  const std::size_t n = t.size();
  std::size_t int_digits = 0, frac_digits = 0;
  while (i < n && is_ascii_digit(t[i])) ++i, ++int_digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && is_ascii_digit(t[i])) ++i, ++frac_digits;
  }
  // Refuses texts with no mantissa digit, such as ".", "e5" or a bare sign.
  if (int_digits + frac_digits == 0) return fail("invalid float literal");
  const std::size_t mantissa_end = i;
  long long exp10 = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool eneg = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      eneg = t[i] == '-';
      ++i;
    }
    std::size_t start = i;
    while (i < n && is_ascii_digit(t[i])) {
      // Past 10^9, further digits are consumed but not added, so the exponent cannot overflow. It
      // only decides overflow against underflow.
      if (exp10 < 1000000000LL) exp10 = exp10 * 10 + (t[i] - '0');
      ++i;
    }
    // "1e" and "1e+" have no exponent digits.
    if (i == start) return fail("invalid float literal");
    if (eneg) exp10 = -exp10;
  }
  // Anything left over, such as a space or "1.5x", makes the whole text fail.
  if (i != n) return fail("invalid float literal");

  double value = 0.0;
  auto res = std::from_chars(t.data(), t.data() + n, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the position of the first
    // non-zero digit: the value is 0.d1d2... x 10^(exp10 + lead).
    long long lead = 0;
    bool found = false;
    // pos starts at the number of integer digits and drops by one for each leading zero. For
    // "0.001e-400" it reaches -2, since 0.001 = 0.1 x 10^-2. Then -402 ≤ 0 gives zero, while
    // "12e400" gives 402 > 0, so infinity.
    long long pos = static_cast<long long>(int_digits);
    for (std::size_t k = 0; k < mantissa_end; ++k) {
      char c = t[k];
      if (c == '.') continue;
      if (c != '0') {
        found = true;
        break;
      }
      --pos;
    }
    lead = pos;
    // An all-zero mantissa is zero whatever its exponent.
    if (!found) value = 0.0;
    else value = (exp10 + lead > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (res.ec != std::errc() || res.ptr != t.data() + n) {
    return fail("invalid float literal");
  }
  return sign * value;
}

// Number-text readers of the pack document and its records.

std::optional<double> number_text_f64(std::string_view text) {
  double v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  // The full text, plus sign included, is still what strtod reads below.
  if (b != e && *b == '+') ++b;  // from_chars takes no plus sign
  auto r = std::from_chars(b, e, v);
  // Only a text consumed in full counts. strtod needs a NUL-terminated copy.
  if (r.ec == std::errc::result_out_of_range && r.ptr == e) {
    // Out of range either way: strtod tells underflow (zero or a subnormal)
    // from overflow (an infinity), correctly rounded.
    std::string buf(text);
    v = std::strtod(buf.c_str(), nullptr);
  } else if (r.ec != std::errc() || r.ptr != e) {
    return std::nullopt;
  }
  // Any infinity, whether from overflow or from the word itself, is refused. A strtod underflow
  // (zero or subnormal) is kept.
  if (std::isinf(v)) return std::nullopt;
  return v;
}

namespace {

template <class T>
std::optional<T> read_integer(std::string_view text, bool allow_minus) {
  std::size_t i = 0;
  bool neg = false;
  // '+' is always allowed. '-' is allowed only with allow_minus, and only '-' sets neg.
  if (i < text.size() && (text[i] == '+' || (allow_minus && text[i] == '-'))) neg = text[i++] == '-';
  // A sign alone, or empty text, is no number.
  if (i >= text.size()) return std::nullopt;
  // Refuses spaces, a second sign and '-' for the unsigned reader before from_chars sees the text.
  for (std::size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
  // Read the magnitude as unsigned, then apply the sign within range.
  std::uint64_t mag = 0;
  auto r = std::from_chars(text.data() + i, text.data() + text.size(), mag);
  // A magnitude beyond 2^64-1 fails here as out of range.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_signed_v<T>) {
    constexpr std::uint64_t max_pos = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (neg) {
      if (mag > max_pos + 1) return std::nullopt;
      // 2^63 is returned directly because negating it as int64 would overflow.
      // "-9223372036854775808" reads, "9223372036854775808" does not.
      if (mag == max_pos + 1) return std::numeric_limits<std::int64_t>::min();
      return -static_cast<std::int64_t>(mag);
    }
    if (mag > max_pos) return std::nullopt;
    return static_cast<std::int64_t>(mag);
  } else {
    return mag;
  }
}

}  // namespace

std::optional<std::int64_t> number_text_i64(std::string_view text) { return read_integer<std::int64_t>(text, true); }
// With no minus allowed, even "-0" is refused.
std::optional<std::uint64_t> number_text_u64(std::string_view text) { return read_integer<std::uint64_t>(text, false); }

}  // namespace vo
