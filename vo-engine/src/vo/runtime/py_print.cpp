// Printing of runtime values: the display text (value_str) and the quoted
// form (value_repr) of every kind, and the number texts under them.
#include <cmath>

#include "vo/core/num.hpp"
#include "vo/runtime/py.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"
#include "vo/runtime/pyre.hpp"
#include "vo/core/text.hpp"

namespace vo {

namespace {

// The digit limit that bigint_text enforces and quotes in its refusal message.
constexpr std::size_t kMaxIntDigits = 4300;

// Appends each item's value_repr separated by ", " with no brackets; an empty sequence adds
// nothing, so callers supply the delimiters and any special empty form.
void join_reprs(std::string& out, const PyItems& items) {
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ", ";
    first = false;
    out += value_repr(item);
  }
}

// A real part of +0.0 gives only the imaginary text plus 'j', so (0, 2) gives "2j". Any other real
// part, including -0.0, gives the parenthesised form, such as "(1+2j)" or "(1-2j)".
std::string complex_text(double re, double im) {
  std::string i = float_str(im);
  if (re == 0.0 && !std::signbit(re)) {
    i.push_back('j');
    return i;
  }
  std::string out = "(";
  out += float_str(re);
  // A '+' is added only when the imaginary text does not already start with '-', so a negative
  // part shows a single sign.
  if (i.empty() || i[0] != '-') out.push_back('+');
  out += i;
  out += "j)";
  return out;
}

// When bigint_text refuses, this falls back to a placeholder that reports the bit length, so a
// repr never fails.
std::string bigint_repr(const mpz_class& n) {
  auto text = bigint_text(n);
  if (text) return std::move(*text);
  return "<int of " + std::to_string(mpz_sizeinbase(n.get_mpz_t(), 2)) + " bits>";
}

std::string match_text(const MatchRecord& m) {
  std::size_t start = 0, end = 0;
  std::string_view matched;
  // With no first span, an absent one or no subject, the span stays (0, 0) and the match text is
  // empty.
  if (!m.spans.empty() && m.spans[0].present && m.subject) {
    std::string_view subject = *m.subject;
    // Span ends are byte offsets into the subject. Both are clamped to its size and end is kept at
    // or after start; the reported span is then the char_count of the text before the match and of
    // the text inside it.
    std::size_t s = std::min(m.spans[0].start, subject.size());
    std::size_t e = std::min(std::max(m.spans[0].end, s), subject.size());
    start = char_count(subject.substr(0, s));
    end = start + char_count(subject.substr(s, e - s));
    matched = subject.substr(s, e - s);
  }
  std::string out = "<re.Match object; span=(";
  out += std::to_string(start);
  out += ", ";
  out += std::to_string(end);
  out += "), match=";
  out += str_repr(matched);
  out += ">";
  return out;
}

}  // namespace

std::string mpz_text(const mpz_class& n) { return n.get_str(10); }

PyResult<std::string> bigint_text(const mpz_class& n) {
  const std::size_t bits = sgn(n) == 0 ? 0 : mpz_sizeinbase(n.get_mpz_t(), 2);
  const auto refuse = [] {
    return PyError::value_error("Exceeds the limit (" + std::to_string(kMaxIntDigits) +
                                " digits) for integer string conversion; use sys.set_int_max_str_digits() to "
                                "increase the limit");
  };
  // Past 14288 bits the number is refused without building its text. From 14285 bits on, it is
  // converted and its digits, sign excluded, are counted against kMaxIntDigits. Below that, the
  // text is returned as is.
  if (bits > 14288) return refuse();
  std::string text = mpz_text(n);
  if (bits >= 14285) {
    std::size_t digits = text.size() - (text[0] == '-' ? 1 : 0);
    if (digits > kMaxIntDigits) return refuse();
  }
  return text;
}

std::string float_str(double x) {
  std::string s = float_repr(x);
  // Strips a trailing ".0" from float_repr, so "2.0" becomes "2" while "2.5" stays; complex parts
  // are printed this way.
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

std::string value_repr(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::None: return "None";
    case PyValue::Bool: return v.bool_value() ? "True" : "False";
    case PyValue::Int: return std::to_string(v.int_value());
    case PyValue::BigInt: return bigint_repr(v.bigint());
    case PyValue::Float: return float_repr(v.float_value());
    case PyValue::Complex: return complex_text(v.re(), v.im());
    case PyValue::Fraction:
      return "Fraction(" + mpz_text(v.fraction().get_num()) + ", " + mpz_text(v.fraction().get_den()) + ")";
    case PyValue::Str: return str_repr(v.str());
    case PyValue::List: {
      std::string out = "[";
      join_reprs(out, v.items());
      return out + "]";
    }
    case PyValue::Tuple: {
      std::string out = "(";
      join_reprs(out, v.items());
      // A one-item tuple needs the trailing comma, as in "(1,)".
      if (v.items().size() == 1) out.push_back(',');
      return out + ")";
    }
    case PyValue::Set: {
      // An empty set prints as "set()" because "{}" is the empty dict.
      if (v.items().empty()) return "set()";
      std::string out = "{";
      join_reprs(out, v.items());
      return out + "}";
    }
    case PyValue::Dict: {
      std::string out = "{";
      bool first = true;
      for (const auto& [key, value] : v.pairs()) {
        if (!first) out += ", ";
        first = false;
        out += value_repr(key);
        out += ": ";
        out += value_repr(value);
      }
      return out + "}";
    }
    case PyValue::Function: return "<function>";
    case PyValue::Pattern: return "re.compile(" + str_repr(v.pattern().source) + ")";
    case PyValue::Match: return match_text(v.match());
    case PyValue::Expr: return expr_display(v.expr());
    case PyValue::Poly: {
      const Poly& p = v.poly();
      std::string out = "Poly(";
      out += expr_display(poly_to_expr(p));
      out += ", ";
      out += p.generator;
      out += ", domain='QQ')";
      return out;
    }
    case PyValue::Mpf: {
      std::string out = "mpf('";
      // The mpf is shown through its 64-bit float conversion, so only float precision appears.
      out += float_repr(mpf_to_f64(v.mpf()));
      out += "')";
      return out;
    }
  }
  // Reached only for a kind the switch does not name; the text is then empty.
  return {};
}

std::string value_str(const PyValue& v) {
  switch (v.kind()) {
    case PyValue::Str: return v.str();
    case PyValue::Fraction: {
      const mpq_class& q = v.fraction();
      // A whole fraction prints as its numerator alone, so 4/1 prints as "4". Otherwise the form
      // is "num/den", with no "Fraction(" wrapper.
      if (q.get_den() == 1) return mpz_text(q.get_num());
      return mpz_text(q.get_num()) + "/" + mpz_text(q.get_den());
    }
    default: return value_repr(v);
  }
}

std::vector<std::string> repr_items(std::span<const PyValue> items) {
  std::vector<std::string> out;
  out.reserve(items.size());
  for (const auto& v : items) out.push_back(value_repr(v));
  return out;
}

}  // namespace vo
