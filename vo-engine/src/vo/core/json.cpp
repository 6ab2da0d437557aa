/*
 * Implements the Json value as a tagged union: `type_` names the one live member, which is built
 * with placement new and ended by hand, so every copy, move and assignment goes through
 * `construct_from` and `destroy`. Numbers stay as text and are converted only when read, with
 * `json_number_f64` sorting out-of-range text into zero or nothing. `dump_to` recurses over items
 * and members and sends every string and key through `json_escape_to`. `json_parse` runs the
 * grammar parser with a `TreeSink` that builds the tree bottom-up from a stack of finished values.
 */
#include "vo/core/json.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>
#include <system_error>

#include "vo/core/json_grammar.hpp"
#include "vo/core/text.hpp"

namespace vo {

Json::Json(double v) {
  if (!std::isfinite(v)) return;  // null
  char buf[64];
  // With no format or precision, to_chars writes the shortest text that reads back to the same
  // double, so 0.1 becomes "0.1"; 64 bytes is more than any such text needs.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // The constructor began as null with no union member alive, so the string is built in place
  // before the tag says Number.
  new (&text_) std::string(buf, r.ptr);
  type_ = Type::Number;
}

// Numbers and strings share `text_`, so only the tag changes.
Json Json::number_text(std::string text) {
  Json j(std::move(text));
  j.type_ = Type::Number;
  return j;
}

// Null and Bool own nothing; resetting to Null lets any constructor run next without a double
// destruction.
void Json::destroy() noexcept {
  switch (type_) {
    case Type::Number:
    case Type::String: text_.~basic_string(); break;
    case Type::Array: array_.~JsonArray(); break;
    case Type::Object: object_.~JsonObject(); break;
    default: break;
  }
  type_ = Type::Null;
}

// Precondition: no member of this value is alive, as in a constructor or right after `destroy`.
void Json::construct_from(const Json& other) {
  switch (other.type_) {
    case Type::Number:
    case Type::String: new (&text_) std::string(other.text_); break;
    case Type::Array: new (&array_) JsonArray(other.array_); break;
    case Type::Object: new (&object_) JsonObject(other.object_); break;
    default: break;
  }
  type_ = other.type_;
  bool_ = other.bool_;
}

// The source keeps its type with its member in the moved-from state.
void Json::construct_from(Json&& other) noexcept {
  switch (other.type_) {
    case Type::Number:
    case Type::String: new (&text_) std::string(std::move(other.text_)); break;
    case Type::Array: new (&array_) JsonArray(std::move(other.array_)); break;
    case Type::Object: new (&object_) JsonObject(std::move(other.object_)); break;
    default: break;
  }
  type_ = other.type_;
  bool_ = other.bool_;
}

Json::Json(const Json& other) { construct_from(other); }

Json::Json(Json&& other) noexcept { construct_from(std::move(other)); }

Json& Json::operator=(const Json& other) {
  if (this != &other) {
    Json copy(other);  // may throw; this value is untouched then
    destroy();
    // Moving the copy in cannot throw, so nothing fails between `destroy` and the rebuild.
    construct_from(std::move(copy));
  }
  return *this;
}

Json& Json::operator=(Json&& other) noexcept {
  // Without this check `destroy` would free the source's member before it is moved from.
  if (this != &other) {
    destroy();
    construct_from(std::move(other));
  }
  return *this;
}

const std::string& Json::empty_text() {
  static const std::string empty;
  return empty;
}

const JsonArray& Json::empty_items() {
  static const JsonArray empty;
  return empty;
}

const JsonObject& Json::empty_members() {
  static const JsonObject empty;
  return empty;
}

// Writes through `items()` on a non-array land here and are cleared by the next such call on the
// same thread; each thread has its own.
JsonArray& Json::scratch_items() {
  thread_local JsonArray scratch;
  scratch.clear();
  return scratch;
}

JsonObject& Json::scratch_members() {
  thread_local JsonObject scratch;
  scratch.clear();
  return scratch;
}

// Example: "1e400" is out of range with a nonzero digit before the exponent, so it gives nothing;
// "1e-400" has a negative exponent and gives 0.0, and "-1e-400" gives -0.0.
std::optional<double> json_number_f64(std::string_view text) {
  double v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched when out of range: tell an
    // underflow (rounds to zero) from an overflow (no float).
    const char* p = b;
    if (p < e && *p == '-') ++p;
    bool nonzero = false;
    for (; p < e && *p != 'e' && *p != 'E'; ++p)
      if (*p >= '1' && *p <= '9') nonzero = true;
    const bool negative = !text.empty() && text[0] == '-';
    if (!nonzero) return negative ? -0.0 : 0.0;
    const std::size_t x = text.find_first_of("eE");
    if (x != std::string_view::npos && x + 1 < text.size() && text[x + 1] == '-') return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  // The whole text must be consumed; a partial read gives nothing.
  if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
  return v;
}

std::optional<double> Json::as_f64() const {
  if (type_ != Type::Number) return std::nullopt;
  return json_number_f64(text_);
}

// from_chars stops at '.' or 'e', so "1.0" and "1e3" give nothing, and 9223372036854775808 is out
// of range here.
std::optional<std::int64_t> Json::as_i64() const {
  if (type_ != Type::Number) return std::nullopt;
  std::int64_t v = 0;
  auto r = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  if (r.ec != std::errc() || r.ptr != text_.data() + text_.size()) return std::nullopt;
  return v;
}

// An unsigned from_chars rejects a leading '-', so "-1" gives nothing, while 9223372036854775808
// fits.
std::optional<std::uint64_t> Json::as_u64() const {
  if (type_ != Type::Number) return std::nullopt;
  std::uint64_t v = 0;
  auto r = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  if (r.ec != std::errc() || r.ptr != text_.data() + text_.size()) return std::nullopt;
  return v;
}

// A linear scan in stored order, so among repeated keys the earliest wins.
const Json* Json::find(std::string_view key) const {
  if (type_ != Type::Object) return nullptr;
  for (const auto& m : object_)
    if (m.first == key) return &m.second;
  return nullptr;
}

Json* Json::find(std::string_view key) {
  if (type_ != Type::Object) return nullptr;
  for (auto& m : object_)
    if (m.first == key) return &m.second;
  return nullptr;
}

// Any non-object, an array included, is first replaced by an empty object and its content dropped;
// pushing onto null gives {"k":v}.
Json& Json::push(std::string key, Json value) {
  if (type_ != Type::Object) *this = Json::object();
  object_.emplace_back(std::move(key), std::move(value));
  return *this;
}

Json& Json::push(Json value) {
  if (type_ != Type::Array) *this = Json::array();
  array_.push_back(std::move(value));
  return *this;
}

// Only the first member named `key` is replaced; later repeats are kept.
Json& Json::set(std::string key, Json value) {
  if (Json* existing = find(key)) {
    *existing = std::move(value);
    return *this;
  }
  return push(std::move(key), std::move(value));
}

std::size_t Json::size() const {
  switch (type_) {
    case Type::Array: return array_.size();
    case Type::Object: return object_.size();
    default: return 0;
  }
}

// Numbers compare by text, so 1 and 1.0 differ; objects compare member by member, so order and
// repeats matter.
bool operator==(const Json& a, const Json& b) {
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case Json::Type::Null: return true;
    case Json::Type::Bool: return a.bool_ == b.bool_;
    case Json::Type::Number:
    case Json::Type::String: return a.text_ == b.text_;
    case Json::Type::Array: return a.array_ == b.array_;
    case Json::Type::Object: return a.object_ == b.object_;
  }
  return false;
}

void json_escape_to(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out.reserve(out.size() + s.size() + 2);
  out.push_back('"');
  std::size_t plain = 0;  // start of the run of bytes copied as they are
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Eight bytes at a time while none of them needs escaping: a byte below
    // 0x20, a quote or a backslash sets the high bit of its lane below.
    while (i + 8 <= s.size()) {
      constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      // XOR with the quote or backslash in every lane turns that byte into zero, which the borrow
      // test below flags like any byte under 0x20.
      const std::uint64_t quote = w ^ (ones * '"'), slash = w ^ (ones * '\\');
      const std::uint64_t special =
          (((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) | ((slash - ones) & ~slash)) & highs;
      if (special != 0) {
        // The lowest flagged lane is the first byte to escape (lanes above
        // it may be flagged by a borrow), which is the lowest address here.
        if constexpr (std::endian::native == std::endian::little)
          i += static_cast<std::size_t>(std::countr_zero(special)) / 8;
        // On a big-endian machine `i` stays at the chunk's first byte and the byte check below
        // takes over from there.
        break;
      }
      i += 8;
    }
    // Chunks only advance while eight bytes remain, so reaching the end here means every byte was
    // plain.
    if (i >= s.size()) break;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Plain bytes are not copied one at a time; the run starting at `plain` is appended in one
    // piece when a byte needs escaping or at the end. For "a\"b": "a" is appended at i = 1,
    // `plain` becomes 2, and "b" goes out after the loop.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
  }
  out.append(s.data() + plain, s.size() - plain);
  out.push_back('"');
}

std::string json_quote(std::string_view s) {
  std::string out;
  json_escape_to(out, s);
  return out;
}

void Json::dump_to(std::string& out) const {
  switch (type_) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += bool_ ? "true" : "false"; break;
    // The stored text is written back unchanged, so a parsed "1.50" dumps as "1.50".
    case Type::Number: out += text_; break;
    case Type::String: json_escape_to(out, text_); break;
    case Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const auto& v : array_) {
        if (!first) out.push_back(',');
        first = false;
        v.dump_to(out);
      }
      out.push_back(']');
      break;
    }
    case Type::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& m : object_) {
        if (!first) out.push_back(',');
        first = false;
        json_escape_to(out, m.first);
        out.push_back(':');
        m.second.dump_to(out);
      }
      out.push_back('}');
      break;
    }
  }
}

std::string Json::dump() const {
  std::string out;
  dump_to(out);
  return out;
}

namespace {

// Builds Json values from what the parser reads. Finished values wait on a
// stack; a closing bracket moves its container's values off the stack at once
// into an array or member list of their exact size (growing vectors would
// leave a trail of freed blocks).
class TreeSink {
 public:
  void null_value() { values_.emplace_back(); }
  void bool_value(bool b) { values_.emplace_back(b); }
  // The copy is needed: text with escapes is a view of the parser's scratch buffer, which the next
  // string overwrites.
  void number(std::string_view text) { values_.push_back(Json::number_text(std::string(text))); }
  void string(std::string_view text, bool) { values_.emplace_back(std::string(text)); }
  void key(std::string_view text, bool) { keys_.emplace_back(text); }

  // The mark is the stack height when the container opens; its children are stacked above it.
  std::size_t begin_array(std::size_t) const { return values_.size(); }
  // Example: with values [a, b, c] and mark 1, b and c move into the new array, the stack shrinks
  // to [a], and [a, [b, c]] results.
  void end_array(std::size_t mark, std::size_t, std::size_t) {
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(mark);
    JsonArray items(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
    values_.resize(mark);
    values_.emplace_back(std::move(items));
  }
  std::size_t begin_object(std::size_t) const { return values_.size(); }
  void end_object(std::size_t mark, std::size_t count, std::size_t) {
    // Each member pushes its key before its value, so the top `count` keys pair in order with the
    // `count` values stacked from `mark`.
    const std::size_t first_key = keys_.size() - count;
    JsonObject members;
    members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) members.emplace_back(std::move(keys_[first_key + i]), std::move(values_[mark + i]));
    keys_.resize(first_key);
    values_.resize(mark);
    values_.emplace_back(std::move(members));
  }

  // After a successful run the stack holds exactly the document's one value.
  Json take() { return std::move(values_.back()); }

 private:
  std::vector<Json> values_;
  std::vector<std::string> keys_;
};

}  // namespace

Fallible<Json> json_parse(std::string_view text, std::size_t max_depth) {
  try {
    TreeSink sink;
    json_grammar::Parser<TreeSink> parser(text, max_depth, sink);
    if (!parser.run()) return fail(parser.error_text());
    return sink.take();
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

bool json_is_number_text(std::string_view text) {
  // The literal must span the whole text, so " 1" or "1 " fail; the empty check excludes "", where
  // scan_number's 0 would equal the size.
  return !text.empty() && json_grammar::scan_number(text) == text.size();
}

}  // namespace vo
