// Conversion between runtime values and the engine's values: coerced inputs
// become runtime values, runtime values become JSON with the runtime's own
// number text for floats.
#include <charconv>
#include <cmath>

#include "vo/runtime/py.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"

namespace vo {

namespace {

// JSON has no literal for NaN or the infinities, so non-finite floats become null. Finite floats
// become number text from json_float_text.
Json float_json(double x) {
  if (!std::isfinite(x)) return Json();
  return Json::number_text(json_float_text(x));
}

}  // namespace

// Uses the shortest round-trip digits, laid out positionally for decimal exponents -5 to 15 and in
// exponent form otherwise. For example, 123.0 gives "123.0", 1234.5 gives "1234.5", 0.0001 gives
// "0.0001", 1e16 gives "1e+16" and 1e-6 gives "1e-6".
std::string json_float_text(double x) {
  if (x == 0.0) return "0.0";  // -0.0 too
  if (!std::isfinite(x)) return std::isnan(x) ? "nan" : x < 0 ? "-inf" : "inf";
  char buf[64];
  // The sign is written at the output, so only |x| is formatted. With no precision argument,
  // to_chars gives the shortest digits that read back as the same double.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  // "d.ddde±XX": split into the digit string and the decimal exponent.
  char digits[32];
  int n = 0;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') digits[n++] = *p;
  int exponent = 0;
  // Skips the exponent's '+', which from_chars does not accept. The trailing zeros dropped next
  // always leave at least one digit, so n counts significant digits.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
  while (n > 1 && digits[n - 1] == '0') --n;

  // At most 17 digits, 15 zeros and the exponent: the text fits in 64 bytes.
  char out[64];
  char* o = out;
  auto put = [&](const char* from, int count) {
    for (int i = 0; i < count; ++i) *o++ = from[i];
  };
  auto zeros = [&](int count) {
    for (int i = 0; i < count; ++i) *o++ = '0';
  };
  if (x < 0) *o++ = '-';
  const int e = exponent;
  if (e >= 0 && e <= 15) {
    // All the digits lie left of the point: they are padded with zeros to e+1 digits and ".0" is
    // added. For example, "1.23e+02" gives "123" and then "123.0".
    if (n <= e + 1) {
      put(digits, n);
      zeros(e + 1 - n);
      put(".0", 2);
    } else {
      put(digits, e + 1);
      *o++ = '.';
      put(digits + e + 1, n - e - 1);
    }
  } else if (e >= -5 && e < 0) {
    // The digits follow a leading "0." and -e-1 zeros, so e = -4 gives "0.0001".
    put("0.", 2);
    zeros(-e - 1);
    put(digits, n);
  } else {
    *o++ = digits[0];
    // A point is written only when there is more than one digit. The exponent always has a sign
    // and no padding.
    if (n > 1) {
      *o++ = '.';
      put(digits + 1, n - 1);
    }
    *o++ = 'e';
    *o++ = e < 0 ? '-' : '+';
    o = std::to_chars(o, out + sizeof out, e < 0 ? -e : e).ptr;
  }
  return std::string(out, o);
}

JsonArray values_to_json_array(std::span<const PyValue> items) {
  JsonArray out;
  out.reserve(items.size());
  for (const auto& v : items) out.push_back(value_to_json(v));
  return out;
}

Json value_to_json(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::None: return Json();
    case PyValue::Bool: return Json(v.bool_value());
    case PyValue::Int: return Json(static_cast<long long>(v.int_value()));
    case PyValue::BigInt: {
      auto text = bigint_text(v.bigint());
      // null when bigint_text gives no text.
      if (!text) return Json();
      // The BigInt's digits as given by bigint_text, not rounded through a double.
      return Json::number_text(std::move(*text));
    }
    case PyValue::Float: return float_json(v.float_value());
    // An object with "re" and "im", each null when that part is non-finite.
    case PyValue::Complex: {
      JsonObject members;
      members.emplace_back("re", float_json(v.re()));
      members.emplace_back("im", float_json(v.im()));
      return Json(std::move(members));
    }
    // Rounded once to the nearest double, so a fraction beyond the double range becomes null.
    case PyValue::Fraction: return float_json(mpq_to_f64(v.fraction()));
    case PyValue::Str: return Json(v.str());
    case PyValue::List:
    case PyValue::Tuple:
    case PyValue::Set: return Json(values_to_json_array(v.items()));
    case PyValue::Dict: {
      Json out = Json::object();
      // Keys of any kind become text through value_str.
      for (const auto& [key, value] : v.pairs()) out.set(value_str(key), value_to_json(value));
      return out;
    }
    case PyValue::Function:
    case PyValue::Pattern:
    // These kinds have no JSON form and become null.
    case PyValue::Match: return Json();
    case PyValue::Expr: {
      const Expr& e = v.expr();
      auto x = expr_evalf(e);
      // Only an expression with a numeric value and no free symbols becomes a number; any other
      // expression becomes its display text.
      if (x && free_symbols(e).empty()) return float_json(*x);
      return Json(expr_display(e));
    }
    case PyValue::Poly: return Json(expr_display(poly_to_expr(v.poly())));
    case PyValue::Mpf: return float_json(mpf_to_f64(v.mpf()));
  }
  return Json();
}

}  // namespace vo
