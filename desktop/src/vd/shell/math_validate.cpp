// Validation of formula layout trees: a depth-first, left-to-right walk that
// reports the first problem it meets.
#include <cmath>
#include <string>

#include "vd/shell/math.hpp"

namespace vd {
namespace {

// Used both for tags that check does not know and for known tags with a wrong argument count, so
// ["^", x] gives "unknown node ^ with 1 arguments".
std::string tag_message(const std::string& tag, std::size_t count) {
  return "unknown node " + tag + " with " + std::to_string(count) + " arguments";
}

std::string text_error(const std::string& tag) { return tag + ": text"; }

bool is_node(const vo::Json& v) {
  return v.is_array() && !v.items().empty() && v.items()[0].is_string();
}

// Returns the first problem found in depth-first, left-to-right order, or nothing when the whole
// tree is valid. n counts the arguments after the tag, so ["a", "x", child] has n = 2.
std::optional<std::string> check(const vo::Json& node) {
  if (!is_node(node)) return "not a node: " + node.dump();
  const auto& a = node.items();
  const std::string& tag = a[0].text();
  const std::size_t n = a.size() - 1;
  // The one two-character tag is handled before the single-character switch, and all three of its
  // arguments must be nodes.
  if (tag.size() == 2 && tag == "^_") {
    if (n != 3) return tag_message(tag, n);
    for (std::size_t i = 1; i <= 3; ++i)
      if (auto e = check(a[i])) return e;
    return std::nullopt;
  }
  if (tag.size() != 1) return tag_message(tag, n);
  switch (tag[0]) {
    case 'L':
      if (n != 3) return tag_message(tag, n);
      if (!a[1].is_string()) return text_error(tag);
      // The second and third arguments of L may be null; any other value there must be a valid
      // node.
      for (std::size_t i = 2; i <= 3; ++i)
        if (!a[i].is_null())
          if (auto e = check(a[i])) return e;
      return std::nullopt;
    case '^':
    case '_':
      if (n != 2) return tag_message(tag, n);
      if (auto e = check(a[1])) return e;
      return check(a[2]);
    case 'a':
      if (n != 2) return tag_message(tag, n);
      if (!a[1].is_string()) return text_error(tag);
      return check(a[2]);
    case 'd':
      if (n != 3) return tag_message(tag, n);
      if (!a[1].is_string() || !a[2].is_string()) return text_error(tag);
      return check(a[3]);
    case 'f':
      // f takes at least two nodes, and arguments beyond the second are not checked.
      if (n < 2) return tag_message(tag, n);
      if (auto e = check(a[1])) return e;
      return check(a[2]);
    case 'g':
      // g needs one array whose every element is a node, so an empty array passes. Further
      // arguments are ignored.
      if (n < 1 || !a[1].is_array()) return std::string("g: row");
      for (const auto& item : a[1].items())
        if (auto e = check(item)) return e;
      return std::nullopt;
    case 'i':
    case 'k':
    case 'n':
    case 'o':
    case 'p':
    case 'r':
    case 't':
      // These leaves need a string first argument, and further arguments are ignored.
      if (n < 1 || !a[1].is_string()) return text_error(tag);
      return std::nullopt;
    case 'q':
      if (n < 1) return tag_message(tag, n);
      if (auto e = check(a[1])) return e;
      // q's second node is optional and checked only when present.
      if (n >= 2) return check(a[2]);
      return std::nullopt;
    case 's': {
      if (n < 1 || !a[1].is_number()) return std::string("s: em");
      auto v = a[1].as_f64();
      // A value as_f64 cannot give, or an infinite or NaN one, fails with the same message as a
      // missing number.
      if (!v || !std::isfinite(*v)) return std::string("s: em");
      return std::nullopt;
    }
    case 'm': {
      if (n < 3) return tag_message(tag, n);
      if (!a[1].is_array()) return std::string("m: rows");
      // Every row must be an array and every cell a node. Cells are checked before the two strings
      // in a[2] and a[3], so a bad cell is reported first.
      for (const auto& row : a[1].items()) {
        if (!row.is_array()) return std::string("m: row");
        for (const auto& cell : row.items())
          if (auto e = check(cell)) return e;
      }
      if (!a[2].is_string() || !a[3].is_string()) return text_error(tag);
      return std::nullopt;
    }
    default:
      return tag_message(tag, n);
  }
}

}  // namespace

std::optional<std::string> validate_node(const vo::Json& node) { return check(node); }

// Builds ["g", [items...]], the shape check accepts for g when each item is itself a valid node.
// The items are not checked here.
vo::Json make_group_node(std::vector<vo::Json> items) {
  vo::JsonArray a;
  a.emplace_back("g");
  a.emplace_back(vo::Json(std::move(items)));
  return vo::Json(std::move(a));
}

}  // namespace vd
