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

Json float_json(double x) {
  if (!std::isfinite(x)) return Json();
  return Json::number_text(json_float_text(x));
}

}  // namespace

std::string json_float_text(double x) {
  if (x == 0.0) return "0.0";  // -0.0 too
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  // "d.ddde±XX": split into the digit string and the decimal exponent.
  std::string digits;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') digits.push_back(*p);
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int n = static_cast<int>(digits.size());
  const int e = exponent;
  std::string out = x < 0 ? "-" : "";
  if (e >= 0 && e <= 15) {
    if (n <= e + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(e + 1 - n), '0');
      out += ".0";
    } else {
      out.append(digits, 0, static_cast<std::size_t>(e + 1));
      out.push_back('.');
      out.append(digits, static_cast<std::size_t>(e + 1));
    }
  } else if (e >= -5 && e < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out.push_back(e < 0 ? '-' : '+');
    out += std::to_string(e < 0 ? -e : e);
  }
  return out;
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
      if (!text) return Json();
      return Json::number_text(std::move(*text));
    }
    case PyValue::Float: return float_json(v.float_value());
    case PyValue::Complex: {
      JsonObject members;
      members.emplace_back("re", float_json(v.re()));
      members.emplace_back("im", float_json(v.im()));
      return Json(std::move(members));
    }
    case PyValue::Fraction: return float_json(mpq_to_f64(v.fraction()));
    case PyValue::Str: return Json(v.str());
    case PyValue::List:
    case PyValue::Tuple:
    case PyValue::Set: return Json(values_to_json_array(v.items()));
    case PyValue::Dict: {
      Json out = Json::object();
      for (const auto& [key, value] : v.pairs()) out.set(value_str(key), value_to_json(value));
      return out;
    }
    case PyValue::Function:
    case PyValue::Pattern:
    case PyValue::Match: return Json();
    case PyValue::Expr: {
      const Expr& e = v.expr();
      auto x = expr_evalf(e);
      if (x && free_symbols(e).empty()) return float_json(*x);
      return Json(expr_display(e));
    }
    case PyValue::Poly: return Json(expr_display(poly_to_expr(v.poly())));
    case PyValue::Mpf: return float_json(mpf_to_f64(v.mpf()));
  }
  return Json();
}

}  // namespace vo
