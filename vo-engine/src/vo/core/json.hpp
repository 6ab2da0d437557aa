// The JSON value shared by every subsystem.
//
// Objects keep their members in insertion order and keep repeated members
// (readers decide what a repeat means). Numbers keep their decimal text
// exactly as written and are read on demand as a 64-bit float or a signed or
// unsigned 64-bit integer. The writer is compact: no white space between
// tokens. Parsing bounds the nesting depth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/core/fallible.hpp"

namespace vo {

class Json;
using JsonMember = std::pair<std::string, Json>;
using JsonArray = std::vector<Json>;
using JsonObject = std::vector<JsonMember>;

class Json {
 public:
  enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };

  Json() {}  // null
  Json(std::nullptr_t) {}
  Json(const Json& other);
  Json(Json&& other) noexcept;
  Json& operator=(const Json& other);
  Json& operator=(Json&& other) noexcept;
  ~Json() { destroy(); }
  Json(bool b) : type_(Type::Bool), bool_(b) {}
  Json(const char* s) : type_(Type::String), text_(s) {}
  Json(std::string s) : type_(Type::String), text_(std::move(s)) {}
  Json(std::string_view s) : type_(Type::String), text_(s) {}
  Json(JsonArray a) : type_(Type::Array), array_(std::move(a)) {}
  Json(JsonObject o) : type_(Type::Object), object_(std::move(o)) {}
  // Integers are written exactly.
  Json(int v) : type_(Type::Number), text_(std::to_string(v)) {}
  Json(long v) : type_(Type::Number), text_(std::to_string(v)) {}
  Json(long long v) : type_(Type::Number), text_(std::to_string(v)) {}
  Json(unsigned v) : type_(Type::Number), text_(std::to_string(v)) {}
  Json(unsigned long v) : type_(Type::Number), text_(std::to_string(v)) {}
  Json(unsigned long long v) : type_(Type::Number), text_(std::to_string(v)) {}
  // A float becomes its shortest round-trip text; a non-finite float has no
  // JSON form and becomes null.
  Json(double v);

  // A number from its decimal text, kept as given. The caller vouches that
  // the text is a valid JSON number.
  static Json number_text(std::string text);
  static Json array() { return Json(JsonArray{}); }
  static Json object() { return Json(JsonObject{}); }

  Type type() const { return type_; }
  bool is_null() const { return type_ == Type::Null; }
  bool is_bool() const { return type_ == Type::Bool; }
  bool is_number() const { return type_ == Type::Number; }
  bool is_string() const { return type_ == Type::String; }
  bool is_array() const { return type_ == Type::Array; }
  bool is_object() const { return type_ == Type::Object; }

  bool as_bool() const { return type_ == Type::Bool && bool_; }
  // The text of a string, or the decimal text of a number; empty otherwise.
  const std::string& text() const { return has_text() ? text_ : empty_text(); }
  // The items of an array, the members of an object; empty for other kinds
  // (changes made through the mutable forms then go nowhere).
  const JsonArray& items() const { return type_ == Type::Array ? array_ : empty_items(); }
  JsonArray& items() { return type_ == Type::Array ? array_ : scratch_items(); }
  const JsonObject& members() const { return type_ == Type::Object ? object_ : empty_members(); }
  JsonObject& members() { return type_ == Type::Object ? object_ : scratch_members(); }

  // Number readings; nothing when this is no number or the text does not fit.
  // as_f64 rounds to nearest; a text beyond the float range gives nothing.
  std::optional<double> as_f64() const;
  std::optional<std::int64_t> as_i64() const;
  std::optional<std::uint64_t> as_u64() const;

  // The first member named `key` of an object; nothing for other kinds.
  const Json* find(std::string_view key) const;
  Json* find(std::string_view key);
  // Appends a member (repeats allowed) / an item.
  Json& push(std::string key, Json value);
  Json& push(Json value);
  // Replaces the first member named `key`, or appends it.
  Json& set(std::string key, Json value);

  std::size_t size() const;

  // Compact text: no white space between tokens, members in stored order,
  // numbers with their stored text, strings with JSON escapes.
  std::string dump() const;
  void dump_to(std::string& out) const;

  friend bool operator==(const Json& a, const Json& b);

 private:
  // Only the member that belongs to the type is alive: a value takes the
  // size of one of them (40 bytes), where separate members took 88.
  Type type_ = Type::Null;
  bool bool_ = false;
  union {
    std::string text_;    // Number, String
    JsonArray array_;     // Array
    JsonObject object_;   // Object
  };

  bool has_text() const { return type_ == Type::Number || type_ == Type::String; }
  void destroy() noexcept;
  void construct_from(const Json& other);
  void construct_from(Json&& other) noexcept;
  static const std::string& empty_text();
  static const JsonArray& empty_items();
  static const JsonObject& empty_members();
  static JsonArray& scratch_items();
  static JsonObject& scratch_members();
};

// Deepest nesting of arrays and objects the parser accepts.
inline constexpr std::size_t kJsonMaxDepth = 512;

// Parses one JSON document; only white space may follow the value. A failure
// is the parser's message followed by " at line {} column {}".
Fallible<Json> json_parse(std::string_view text, std::size_t max_depth = kJsonMaxDepth);

// Appends `s` as a JSON string literal (quotes and escapes) to `out`.
void json_escape_to(std::string& out, std::string_view s);
std::string json_quote(std::string_view s);

// True when `text` is a valid JSON number literal.
bool json_is_number_text(std::string_view text);

// A JSON number literal read as a float, rounded to nearest: a text below the
// float range reads as a signed zero, one beyond it as nothing.
std::optional<double> json_number_f64(std::string_view text);

}  // namespace vo
