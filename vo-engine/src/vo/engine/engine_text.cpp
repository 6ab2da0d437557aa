/*
 * Builds the texts of engine messages: fills each "{}" slot with the next argument, writes
 * underscores as blanks, picks a symbol's description or its kind in words, and writes numbers
 * either widened until they show their place against a range or as powers of ten beyond the float
 * range. The functions keep no shared state. range_telling_number depends on format_g and
 * number_text_f64 reading back each other's text.
 */
#include "vo/engine/engine_text.hpp"

#include <cmath>
#include <cstdio>

#include "vo/core/num.hpp"

namespace vo {

std::string fill_template(std::string_view tmpl, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(tmpl.size() + 64);
  auto arg = args.begin();
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    // A "{}" left over once the arguments run out is copied as it stands, and extra arguments are
    // ignored: "{} of {}" with only "x" gives "x of {}".
    if (tmpl[i] == '{' && i + 1 < tmpl.size() && tmpl[i + 1] == '}' && arg != args.end()) {
      out += *arg++;
      // Skips the "}" so that the pair is consumed as one slot.
      ++i;
    } else {
      out += tmpl[i];
    }
  }
  return out;
}

std::string underscores_to_blanks(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c == '_') c = ' ';
  return out;
}

std::string symbol_description(const Symbol& s) {
  return s.desc.empty() ? underscores_to_blanks(s.kind) : s.desc;
}

std::string range_telling_number(const SymbolRange& range, double written, double value, unsigned digits,
                                 double scale, double offset) {
  std::string number = format_g(digits, written);
  // Each pass reads the written text back, maps it through scale and offset to the value it stands
  // for, and stops once the range accepts that place. At 17 digits the last text stands. For
  // example, 1.0000005 at 6 digits is "1"; if that is refused, 7 and then 8 digits give
  // "1.0000005".
  for (unsigned more = digits + 1; more <= 17; ++more) {
    const std::optional<double> shown = number_text_f64(number);
    // A text that does not read back ends the widening and is kept as it is.
    if (!shown || range.shows_place(value, scale * *shown + offset)) break;
    number = format_g(more, written);
  }
  return number;
}

std::string power_text(double sign, double exponent, std::optional<long long> whole) {
  const std::string minus = sign < 0 ? "-" : "";
  if (whole) return minus + "1e" + std::to_string(*whole);
  const double f = std::floor(exponent);
  // An infinite or NaN exponent has no whole part, so it is written through format_g.
  if (!std::isfinite(f)) return minus + "1e" + format_g(17, f);
  char digits[64];
  // Below 1e15 every digit of the floored exponent is exact, so "%.0f" prints it whole: 400.7
  // gives "1e400".
  if (std::fabs(f) < 1e15) {
    std::snprintf(digits, sizeof digits, "%.0f", f + 0.0);  // -0 is written 0
    return minus + "1e" + digits;
  }
  // The exponent is written with one digit before the point and 14 after, 15 significant in all:
  // 5e99 gives "5.00000000000000e+99", which is then shortened to "e99".
  std::snprintf(digits, sizeof digits, "%.14e", exponent);
  std::string text = digits;
  // "e+99" and "e+099" are written "e99".
  const std::size_t e = text.find('e');
  std::size_t at = e + 1;
  std::string exp_sign;
  if (text[at] == '+' || text[at] == '-') exp_sign = text[at] == '-' ? "-" : "", ++at;
  while (at + 1 < text.size() && text[at] == '0') ++at;
  return minus + "10^(" + text.substr(0, e) + "e" + exp_sign + text.substr(at) + ")";
}

}  // namespace vo
