// Subscripts of the script-value runtime: texts, lists and tuples by index,
// dicts by key, matches by group number or name.
#include <string_view>

#include "vo/runtime/py_ops.hpp"
#include "vo/runtime/py_ops_detail.hpp"
#include "vo/core/text.hpp"

namespace vo {

namespace {

using K = PyValue::Kind;

// The index i of a sequence of n items, negative counting from the end;
// nothing when out of range.
std::optional<std::size_t> resolve_index(std::int64_t i, std::size_t n) {
  std::int64_t len = static_cast<std::int64_t>(n);
  if (i < 0) i += len;
  if (i < 0 || i >= len) return std::nullopt;
  return static_cast<std::size_t>(i);
}

PyResult<PyValue> text_item(const std::string& text, std::int64_t i) {
  std::string_view s = text;
  // Characters are decoded afresh on each call; a negative index needs the
  // count first.
  std::size_t count = 0;
  if (i < 0) {
    for (std::size_t pos = 0; pos < s.size(); pos += utf8_char_size(s, pos)) ++count;
  } else {
    count = s.size();  // at least the number of characters
  }
  auto idx = resolve_index(i, count);
  if (!idx) return PyError::index_error();
  std::size_t pos = 0;
  for (std::size_t k = 0; k < *idx && pos < s.size(); ++k) pos += utf8_char_size(s, pos);
  if (pos >= s.size()) return PyError::index_error();
  return str_new(s.substr(pos, utf8_char_size(s, pos)));
}

}  // namespace

PyResult<PyValue> value_getitem(const PyValue& container, const PyValue& key) {
  switch (container.kind()) {
    case K::Str:
    case K::List:
    case K::Tuple: {
      if (key.is(K::BigInt)) return PyError::unsupported("an integer beyond 64 bits");
      if (!detail::is_small_int(key.kind())) return PyError::type_error("an integer is required");
      if (container.is(K::Str)) return text_item(container.str(), key.int_value());
      const PyItems& items = container.items();
      auto idx = resolve_index(key.int_value(), items.size());
      if (!idx) return PyError::index_error();
      return value_clone(items[*idx]);
    }
    case K::Dict:
      for (const auto& [k, v] : container.pairs()) {
        if (value_eq(k, key)) return value_clone(v);
      }
      return PyError::key_error(value_repr(key));
    case K::Match:
      if (key.is(K::Int) || key.is(K::Str)) return detail::match_group_lookup(container, key);
      return PyError::index_error();
    default: return PyError::type_error("object is not subscriptable");
  }
}

}  // namespace vo
