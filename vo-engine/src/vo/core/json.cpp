#include "vo/core/json.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <system_error>

#include "vo/core/text.hpp"

namespace vo {

Json::Json(double v) {
  if (!std::isfinite(v)) return;  // null
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  type_ = Type::Number;
  text_.assign(buf, r.ptr);
}

Json Json::number_text(std::string text) {
  Json j;
  j.type_ = Type::Number;
  j.text_ = std::move(text);
  return j;
}

std::optional<double> Json::as_f64() const {
  if (type_ != Type::Number) return std::nullopt;
  double v = 0;
  const char* b = text_.data();
  const char* e = b + text_.size();
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched when out of range: tell an
    // underflow (rounds to zero) from an overflow (no float).
    const char* p = b;
    if (*p == '-') ++p;
    bool nonzero = false;
    for (; p < e && *p != 'e' && *p != 'E'; ++p)
      if (*p >= '1' && *p <= '9') nonzero = true;
    if (!nonzero) return text_[0] == '-' ? -0.0 : 0.0;
    const char* x = std::strpbrk(b, "eE");
    if (x && x + 1 < e && x[1] == '-') return text_[0] == '-' ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
  return v;
}

std::optional<std::int64_t> Json::as_i64() const {
  if (type_ != Type::Number) return std::nullopt;
  std::int64_t v = 0;
  auto r = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  if (r.ec != std::errc() || r.ptr != text_.data() + text_.size()) return std::nullopt;
  return v;
}

std::optional<std::uint64_t> Json::as_u64() const {
  if (type_ != Type::Number) return std::nullopt;
  std::uint64_t v = 0;
  auto r = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  if (r.ec != std::errc() || r.ptr != text_.data() + text_.size()) return std::nullopt;
  return v;
}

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
    const unsigned char c = static_cast<unsigned char>(s[i]);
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

// Length of the number literal at the start of `s`, or 0 when there is none.
std::size_t scan_number(std::string_view s) {
  std::size_t i = 0, n = s.size();
  if (i < n && s[i] == '-') ++i;
  if (i >= n) return 0;
  if (s[i] == '0') {
    ++i;
  } else if (s[i] >= '1' && s[i] <= '9') {
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  } else {
    return 0;
  }
  if (i < n && s[i] == '.') {
    ++i;
    std::size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return 0;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return 0;
  }
  return i;
}

class Parser {
 public:
  Parser(std::string_view text, std::size_t max_depth) : s_(text), max_depth_(max_depth) {}

  Fallible<Json> run() {
    Json v;
    skip_ws();
    if (!parse_value(v, 0)) return vo::fail(error_text());
    skip_ws();
    if (pos_ < s_.size()) {
      fail("trailing characters");
      return vo::fail(error_text());
    }
    return v;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t max_depth_;
  std::string msg_;
  std::size_t err_pos_ = 0;
  std::vector<Json> item_stack_;          // items of the arrays being read
  std::vector<JsonMember> member_stack_;  // members of the objects being read

  bool fail(const char* m) {
    if (msg_.empty()) {
      msg_ = m;
      err_pos_ = pos_;
    }
    return false;
  }

  std::string error_text() const {
    std::size_t line = 1, col = 0;
    std::size_t end = err_pos_ < s_.size() ? err_pos_ + 1 : s_.size();
    for (std::size_t i = 0; i < end; ++i) {
      if (s_[i] == '\n') {
        ++line;
        col = 0;
      } else {
        ++col;
      }
    }
    return msg_ + " at line " + std::to_string(line) + " column " + std::to_string(col);
  }

  void skip_ws() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        ++pos_;
      else
        break;
    }
  }

  bool literal(const char* word) {
    std::size_t n = std::strlen(word);
    for (std::size_t i = 0; i < n; ++i) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a value");
      if (s_[pos_] != word[i]) return fail("expected ident");
      ++pos_;
    }
    return true;
  }

  bool parse_value(Json& out, std::size_t depth) {
    if (pos_ >= s_.size()) return fail("EOF while parsing a value");
    char c = s_[pos_];
    switch (c) {
      case 'n':
        if (!literal("null")) return false;
        out = Json();
        return true;
      case 't':
        if (!literal("true")) return false;
        out = Json(true);
        return true;
      case 'f':
        if (!literal("false")) return false;
        out = Json(false);
        return true;
      case '"': {
        std::string str;
        if (!parse_string(str)) return false;
        out = Json(std::move(str));
        return true;
      }
      case '[': return parse_array(out, depth + 1);
      case '{': return parse_object(out, depth + 1);
      default: {
        std::size_t n = scan_number(s_.substr(pos_));
        if (n == 0) {
          if (c == '-' || (c >= '0' && c <= '9')) return fail("invalid number");
          return fail("expected value");
        }
        out = Json::number_text(std::string(s_.substr(pos_, n)));
        pos_ += n;
        return true;
      }
    }
  }

  static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool read_hex4(unsigned& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a string");
      int d = hex_digit(s_[pos_]);
      if (d < 0) return fail("invalid escape");
      v = v * 16 + static_cast<unsigned>(d);
      ++pos_;
    }
    return true;
  }

  // Length of the valid UTF-8 sequence at pos_, or 0.
  std::size_t utf8_len() const {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s_[pos_ + i]); };
    std::size_t left = s_.size() - pos_;
    unsigned char c = b(0);
    auto cont = [&](std::size_t i) { return i < left && (b(i) & 0xC0) == 0x80; };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
      if (!cont(1) || !cont(2)) return 0;
      if (c == 0xE0 && b(1) < 0xA0) return 0;
      if (c == 0xED && b(1) > 0x9F) return 0;
      return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
      if (!cont(1) || !cont(2) || !cont(3)) return 0;
      if (c == 0xF0 && b(1) < 0x90) return 0;
      if (c == 0xF4 && b(1) > 0x8F) return 0;
      return 4;
    }
    return 0;
  }

  bool parse_string(std::string& out) {
    ++pos_;  // opening quote
    while (true) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("control character (\\u0000-\\u001F) found while parsing a string");
      if (c == '\\') {
        ++pos_;
        if (pos_ >= s_.size()) return fail("EOF while parsing a string");
        char e = s_[pos_++];
        switch (e) {
          case '"': out.push_back('"'); break;
          case '\\': out.push_back('\\'); break;
          case '/': out.push_back('/'); break;
          case 'b': out.push_back('\b'); break;
          case 'f': out.push_back('\f'); break;
          case 'n': out.push_back('\n'); break;
          case 'r': out.push_back('\r'); break;
          case 't': out.push_back('\t'); break;
          case 'u': {
            unsigned cp;
            if (!read_hex4(cp)) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              if (pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
                pos_ += 2;
                unsigned lo;
                if (!read_hex4(lo)) return false;
                if (lo < 0xDC00 || lo > 0xDFFF) return fail("lone leading surrogate in hex escape");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
              } else {
                return fail("lone leading surrogate in hex escape");
              }
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
              return fail("lone leading surrogate in hex escape");
            }
            append_utf8(out, static_cast<char32_t>(cp));
            break;
          }
          default: --pos_; return fail("invalid escape");
        }
        continue;
      }
      if (c < 0x80) {
        // A run of plain ASCII bytes at once.
        std::size_t end = pos_ + 1;
        while (end < s_.size()) {
          const unsigned char d = static_cast<unsigned char>(s_[end]);
          if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
          ++end;
        }
        out.append(s_.data() + pos_, end - pos_);
        pos_ = end;
        continue;
      }
      std::size_t n = utf8_len();
      if (n == 0) return fail("invalid unicode code point");
      out.append(s_.substr(pos_, n));
      pos_ += n;
    }
  }

  bool parse_array(Json& out, std::size_t depth) {
    if (depth > max_depth_) return fail("recursion limit exceeded");
    ++pos_;
    // Items collect on the parser's stack and move once into an array of
    // their exact size: growing vectors would leave a trail of freed blocks.
    const std::size_t mark = item_stack_.size();
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      out = Json(JsonArray{});
      return true;
    }
    while (true) {
      skip_ws();
      Json v;
      if (!parse_value(v, depth)) return false;
      item_stack_.push_back(std::move(v));
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing a list");
      if (s_[pos_] == ',') {
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == ']') return fail("trailing comma");
        continue;
      }
      if (s_[pos_] == ']') {
        ++pos_;
        JsonArray items(std::make_move_iterator(item_stack_.begin() + static_cast<std::ptrdiff_t>(mark)),
                        std::make_move_iterator(item_stack_.end()));
        item_stack_.resize(mark);
        out = Json(std::move(items));
        return true;
      }
      return fail("expected `,` or `]`");
    }
  }

  bool parse_object(Json& out, std::size_t depth) {
    if (depth > max_depth_) return fail("recursion limit exceeded");
    ++pos_;
    const std::size_t mark = member_stack_.size();  // as for arrays
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      out = Json(JsonObject{});
      return true;
    }
    while (true) {
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] != '"') return fail("key must be a string");
      std::string key;
      if (!parse_string(key)) return false;
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] != ':') return fail("expected `:`");
      ++pos_;
      skip_ws();
      Json v;
      if (!parse_value(v, depth)) return false;
      member_stack_.emplace_back(std::move(key), std::move(v));
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] == ',') {
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == '}') return fail("trailing comma");
        continue;
      }
      if (s_[pos_] == '}') {
        ++pos_;
        JsonObject members(std::make_move_iterator(member_stack_.begin() + static_cast<std::ptrdiff_t>(mark)),
                           std::make_move_iterator(member_stack_.end()));
        member_stack_.resize(mark);
        out = Json(std::move(members));
        return true;
      }
      return fail("expected `,` or `}`");
    }
  }
};

}  // namespace

Fallible<Json> json_parse(std::string_view text, std::size_t max_depth) {
  try {
    return Parser(text, max_depth).run();
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

bool json_is_number_text(std::string_view text) {
  return !text.empty() && scan_number(text) == text.size();
}

}  // namespace vo
