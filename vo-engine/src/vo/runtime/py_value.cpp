// Values and errors of the script-value runtime: type names, constructors,
// truth values and the 64-bit integer conversion.
#include <cstdio>
#include <limits>

#include "vo/runtime/py.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"

namespace vo {

namespace {

// Indexed by PyValue::Kind, so the entries must stay in the enum's order and count.
constexpr const char* kTypeNames[PyValue::kKindCount] = {
    "NoneType", "bool", "int",       "int",      "float",    "complex", "Fraction", "str",  "list",
    "tuple",    "dict", "set",       "function", "re.Pattern", "re.Match", "Expr",   "Poly", "mpf",
};

// Indexed by PyError::Kind, in that enum's order.
constexpr const char* kErrorNames[8] = {"Value", "ZeroDivision", "Overflow", "Type",
                                        "Key",   "Index",        "Unsupported", "Other"};

}  // namespace

const char* py_type_name(PyValue::Kind k) noexcept {
  // A kind past the end of the table gives "?" rather than reading beyond it.
  return static_cast<int>(k) < PyValue::kKindCount ? kTypeNames[k] : "?";
}

const char* PyValue::type_name() const noexcept { return py_type_name(kind_); }

const char* PyError::kind_name(Kind k) { return static_cast<int>(k) < 8 ? kErrorNames[k] : "Other"; }

// Gives the bare kind name when the kind carries no message. Otherwise it gives the name with the
// quoted message, e.g. Value("math domain error").
std::string PyError::debug_text() const {
  std::string out = kind_name(kind);
  if (!kind_has_message(kind)) return out;
  out += '(';
  out += debug_quoted(message);
  out += ')';
  return out;
}

std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out += '"';
  return out;
}

PyValue str_new(std::string_view text) {
  return PyValue::from_rc(PyValue::Str, Rc<std::string>::make(text));
}

PyValue list_new(PyItems items) { return PyValue::from_rc(PyValue::List, Rc<PyItems>::make(std::move(items))); }

PyValue tuple_new(PyItems items) { return PyValue::from_rc(PyValue::Tuple, Rc<PyItems>::make(std::move(items))); }

PyValue set_new(PyItems items) { return PyValue::from_rc(PyValue::Set, Rc<PyItems>::make(std::move(items))); }

PyValue dict_new(PyPairs pairs) { return PyValue::from_rc(PyValue::Dict, Rc<PyPairs>::make(std::move(pairs))); }

PyValue float_list_new(std::span<const double> numbers) {
  PyItems items;
  items.reserve(numbers.size());
  for (double x : numbers) items.push_back(PyValue::from_float(x));
  return list_new(std::move(items));
}

PyValue function_new(NativeFn fn) {
  return PyValue::from_rc(PyValue::Function, Rc<NativeFn>::make(std::move(fn)));
}

// Any value in long's range, such as -2^63, becomes an Int, and only values beyond it, such as
// 2^63, are boxed as BigInt. The static_assert ties that range to 64 bits, matching Int.
PyValue bigint_normalize(const mpz_class& n) {
  if (mpz_fits_slong_p(n.get_mpz_t())) {
    static_assert(sizeof(long) == 8, "64-bit long expected");
    return PyValue::from_int(mpz_get_si(n.get_mpz_t()));
  }
  return PyValue::from_rc(PyValue::BigInt, Rc<mpz_class>::make(n));
}

PyValue fraction_new(mpq_class q) {
  // canonicalize removes common factors and makes the denominator positive, so 2/-4 is stored as
  // -1/2.
  q.canonicalize();
  return PyValue::from_rc(PyValue::Fraction, Rc<mpq_class>::make(std::move(q)));
}

bool value_truthy(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::None: return false;
    case PyValue::Bool:
    case PyValue::Int: return v.int_value() != 0;
    // A BigInt counts as true without a test, since bigint_normalize keeps zero as an Int.
    case PyValue::BigInt: return true;
    case PyValue::Float: return v.float_value() != 0.0;
    case PyValue::Complex: return v.re() != 0.0 || v.im() != 0.0;
    case PyValue::Fraction: return sgn(v.fraction().get_num()) != 0;
    case PyValue::Str: return !v.str().empty();
    case PyValue::List:
    case PyValue::Tuple:
    case PyValue::Set: return !v.items().empty();
    case PyValue::Dict: return !v.pairs().empty();
    case PyValue::Expr: return expr_truthy(v.expr());
    case PyValue::Poly: return poly_truthy(v.poly());
    case PyValue::Mpf: return mpf_truthy(v.mpf());
    default: return true;  // Function, Pattern, Match
  }
}

// A Bool converts to 0 or 1. A BigInt is refused as Unsupported rather than truncated, and every
// other kind is a Type error.
PyResult<std::int64_t> value_to_i64(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::Bool: return std::int64_t{v.bool_value() ? 1 : 0};
    case PyValue::Int: return v.int_value();
    case PyValue::BigInt: return PyError::unsupported("an integer beyond 64 bits");
    default: return PyError::type_error("an integer is required");
  }
}

}  // namespace vo
