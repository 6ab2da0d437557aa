// Number texts: the general number format with a digit count (format_g), the
// shortest round-trip text of a float (float_repr), a text between quotes
// with escapes (str_repr), and the standard decimal float reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vo/core/fallible.hpp"

namespace vo {

// Writes x with `digits` significant digits (1 to 65536): fixed notation, or
// exponent notation ("1.5e+07") when the decimal exponent after rounding is
// below -4 or at least `digits`; trailing zeros dropped; "nan", "inf",
// "-inf", "0", "-0". Rounds the exact binary value, ties to even. A count
// outside 1..65536 is clamped into that range.
std::string format_g(unsigned digits, double x);

// The shortest round-trip text: "0.1", "100.0", "1e+16", "1.5e-07", "-0.0",
// "nan", "inf", "-inf".
std::string float_repr(double x);

// The text between quotes with escapes: single quotes unless the text holds a
// single quote and no double quote; \t \n \r \\, the quote, \xNN for other
// control characters and DEL; everything else unchanged.
std::string str_repr(std::string_view text);

// The standard decimal float reader: an optional sign, then digits with an
// optional point and an optional exponent (or a fraction alone), or the words
// inf, infinity or nan in any letter case. The whole text must be the number
// (no white space). Correctly rounded; a text beyond the float range reads as
// a signed infinity, one below it as a signed zero.
// Errors: "cannot parse float from empty string", "invalid float literal".
Fallible<double> parse_float_text(std::string_view text);

// Number-text readers. A float that does not read or reads as an infinity is
// no number. The integers take an optional sign ("+" only for the unsigned
// one) and decimal digits only.
std::optional<double> number_text_f64(std::string_view text);
std::optional<std::int64_t> number_text_i64(std::string_view text);
std::optional<std::uint64_t> number_text_u64(std::string_view text);

}  // namespace vo
