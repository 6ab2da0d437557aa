// Units and dimensions: exact rational exponents, dimensions of eight base
// quantities, and the reader of unit texts such as "kg*m/s^2", "W/(m²·K)",
// "°C" or "km/h". Every operation is a pure function of its text argument.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vo/core/fallible.hpp"

namespace vo {

// An exact rational of two signed 64-bit integers, always in lowest terms
// with a positive denominator; zero is 0/1.
struct Rational {
  std::int64_t num = 0;
  std::int64_t den = 1;

  // num/den normalised; nothing when den is 0 or the normal form does not fit
  // in 64 bits (for example INT64_MIN/-1).
  static std::optional<Rational> make(std::int64_t num, std::int64_t den);
  static Rational integer(std::int64_t n) { return Rational{n, 1}; }

  bool is_zero() const { return num == 0; }
  double to_double() const { return static_cast<double>(num) / static_cast<double>(den); }
  // "3", "-1/2".
  std::string text() const;

  friend bool operator==(const Rational&, const Rational&) = default;
};

// Checked arithmetic: nothing when the exact result leaves the 64-bit range.
std::optional<Rational> rational_add(const Rational& a, const Rational& b);
std::optional<Rational> rational_sub(const Rational& a, const Rational& b);
std::optional<Rational> rational_mul(const Rational& a, const Rational& b);

// Exponents in the order mass, length, time, electric current, temperature,
// amount of substance, luminous intensity, angle.
struct Dimension {
  enum Base : std::uint8_t { Mass, Length, Time, Current, Temperature, Amount, Luminous, Angle };
  static constexpr std::size_t kCount = 8;
  std::array<Rational, kCount> exponents{};

  bool is_dimensionless() const;
  friend bool operator==(const Dimension&, const Dimension&) = default;
};

// A parsed unit: a value v in this unit is v * scale + offset in SI units.
// The offset is non-zero only for the offset units "°C" and "degC".
struct Unit {
  Dimension dimension;
  double scale = 1.0;
  double offset = 0.0;
};

// One entry of the unit symbol table.
struct UnitSymbol {
  std::array<std::int8_t, Dimension::kCount> exponents{};
  double scale = 1.0;
  bool prefixable = false;
};

// The reader's error texts (the placeholders are filled by parse_unit).
inline constexpr std::string_view kUnitEmptyOrOversized = "empty or oversized unit";
inline constexpr std::string_view kUnitUnbalanced = "unbalanced parenthesis";
inline constexpr std::string_view kUnitOffsetCombined = "an offset unit cannot be combined with another unit";
inline constexpr std::string_view kUnitOffsetPower = "an offset unit cannot be raised to a power";
// "not a unit: {}" with the caller's text; "unknown unit: {}" with the word.

// Longest unit text accepted, in characters after normalisation and trimming.
inline constexpr std::size_t kUnitMaxChars = 60;

// Reads a unit text. Errors: "empty or oversized unit", "not a unit: {}",
// "unknown unit: {}", "unbalanced parenthesis", "an offset unit cannot be
// combined with another unit", "an offset unit cannot be raised to a power".
// A text whose exponents leave the 64-bit rational range is "not a unit: {}".
Fallible<Unit> parse_unit(std::string_view text);

// Reads an exact exponent: "2", "-3", "1/2", "-2/-4", "0.5", ".5", "1.".
std::optional<Rational> parse_rational(std::string_view text);

// The replacement of one character of a unit text (superscripts two and three,
// the middle dot, the dot operator and the minus sign); others pass unchanged.
std::string normalize_unit_text(char32_t c);

// Splits a normalised, trimmed unit text into tokens; nothing when a character
// cannot start a token.
std::optional<std::vector<std::string>> tokenize_unit_text(std::string_view text);

// The recursive-descent steps of parse_unit: read from tokens[pos], advance
// pos past what was read. `caller_text` is quoted in "not a unit: {}".
Fallible<Unit> parse_unit_expr(const std::vector<std::string>& tokens, std::size_t& pos,
                               std::string_view caller_text);
Fallible<Unit> parse_unit_factor(const std::vector<std::string>& tokens, std::size_t& pos,
                                 std::string_view caller_text);

// The table entry of an exact symbol ("m", "kg", "Pa", "Ω", ...), or nothing.
std::optional<UnitSymbol> unit_symbol(std::string_view symbol);

}  // namespace vo
