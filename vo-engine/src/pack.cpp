// Record lookups and the lenient member and number readers of the pack.
#include "pack.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vo {

// Linear scan, so with duplicate names the first symbol wins. The returned pointer points into
// symbols and goes stale if that vector reallocates.
const Symbol* Relation::find_symbol(std::string_view n) const {
  for (const auto& s : symbols)
    if (s.name == n) return &s;
  return nullptr;
}

const Kind* Pack::find_kind(std::string_view n) const {
  auto it = kinds.find(n);
  return it == kinds.end() ? nullptr : &it->second;
}

// A missing member and a member of another type both give an empty string, so callers cannot tell
// "" from absent.
std::string json_string(const Json& object, std::string_view member) {
  const Json* m = object.find(member);
  return m && m->is_string() ? m->text() : std::string();
}

// Items that are not strings are dropped, so ["a", 1, "b"] gives ["a", "b"]; a missing or
// non-array member gives an empty list.
std::vector<std::string> json_string_list(const Json& object, std::string_view member) {
  std::vector<std::string> out;
  const Json* m = object.find(member);
  if (!m || !m->is_array()) return out;
  out.reserve(m->items().size());
  for (const auto& item : m->items())
    if (item.is_string()) out.push_back(item.text());
  return out;
}

Fallible<std::vector<FormulaExpr>> read_term_list(const Json* value) {
  if (!value || !value->is_array()) return fail("expected a list");
  return read_expr_list(value->items());
}

// Accepts one leading plus, which from_chars rejects, and the whole text must be consumed, so " 1"
// or "1x" gives nothing. Infinities, whether written out or reached by overflow like 1e400, give
// nothing. Underflow such as 1e-400 gives zero or a subnormal.
std::optional<double> number_text_f64(std::string_view text) {
  double v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  if (b != e && *b == '+') ++b;  // from_chars takes no plus sign
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc::result_out_of_range && r.ptr == e) {
    // Out of range either way: strtod tells underflow (zero or a subnormal)
    // from overflow (an infinity), correctly rounded.
    std::string buf(text);
    v = std::strtod(buf.c_str(), nullptr);
  } else if (r.ec != std::errc() || r.ptr != e) {
    return std::nullopt;
  }
  if (std::isinf(v)) return std::nullopt;
  return v;
}

namespace {

// Only digits may follow one optional sign, and a minus is accepted only when allow_minus is set.
// An empty text or a lone sign gives nothing.
template <class T>
std::optional<T> read_integer(std::string_view text, bool allow_minus) {
  std::size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || (allow_minus && text[i] == '-'))) neg = text[i++] == '-';
  if (i >= text.size()) return std::nullopt;
  for (std::size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
  // Read the magnitude as unsigned, then apply the sign within range.
  std::uint64_t mag = 0;
  auto r = std::from_chars(text.data() + i, text.data() + text.size(), mag);
  // A magnitude above 2^64-1 makes from_chars fail, which gives nothing.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_signed_v<T>) {
    // The negative side reaches one further: "-9223372036854775808" is returned directly because
    // negating that magnitude as an int64 would overflow.
    constexpr std::uint64_t max_pos = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (neg) {
      if (mag > max_pos + 1) return std::nullopt;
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
std::optional<std::uint64_t> number_text_u64(std::string_view text) { return read_integer<std::uint64_t>(text, false); }

}  // namespace vo
