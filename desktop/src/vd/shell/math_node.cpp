// Reading formula layout trees: a depth-first, left-to-right walk that
// builds the typed node and stops at the first problem it meets.
#include "vd/shell/math_node.hpp"

#include <cmath>
#include <string>

namespace vd {
namespace {

using Problem = std::optional<std::string>;

// Used both for unknown tags and for a known tag with the wrong argument count.
std::string tag_message(const std::string& tag, std::size_t count) {
  return "unknown node " + tag + " with " + std::to_string(count) + " arguments";
}

std::string text_error(const std::string& tag) { return tag + ": text"; }

// A node is a non-empty array whose first element is the tag string.
bool is_node(const vo::Json& v) { return v.is_array() && !v.items().empty() && v.items()[0].is_string(); }

Problem read(const vo::Json& node, MathNode& out);

// Reads `node` as the next child of `parent`.
Problem read_child(const vo::Json& node, std::vector<MathNode>& parent) {
  parent.emplace_back();
  return read(node, parent.back());
}

// Returns nothing on success or the first problem found; n counts the arguments after the tag.
Problem read(const vo::Json& node, MathNode& out) {
  if (!is_node(node)) return "not a node: " + node.dump();
  const auto& a = node.items();
  const std::string& tag = a[0].text();
  const std::size_t n = a.size() - 1;
  // "^_" is the only two-character tag, so it is handled before the single-character switch.
  if (tag.size() == 2 && tag == "^_") {
    if (n != 3) return tag_message(tag, n);
    out.tag = MathTag::SubSup;
    for (std::size_t i = 1; i <= 3; ++i)
      if (auto e = read_child(a[i], out.args)) return e;
    return std::nullopt;
  }
  if (tag.size() != 1) return tag_message(tag, n);
  switch (tag[0]) {
    // The form is [symbol, lower or null, upper or null]. Only present limits go into args, in
    // lower-then-upper order, which lower() and upper() index through the two flags.
    case 'L':
      if (n != 3) return tag_message(tag, n);
      if (!a[1].is_string()) return text_error(tag);
      out.tag = MathTag::BigOp;
      out.text = a[1].text();
      out.has_lower = !a[2].is_null();
      out.has_upper = !a[3].is_null();
      for (std::size_t i = 2; i <= 3; ++i)
        if (!a[i].is_null())
          if (auto e = read_child(a[i], out.args)) return e;
      return std::nullopt;
    case '^':
    case '_':
      if (n != 2) return tag_message(tag, n);
      out.tag = tag[0] == '^' ? MathTag::Sup : MathTag::Sub;
      if (auto e = read_child(a[1], out.args)) return e;
      return read_child(a[2], out.args);
    case 'a':
      if (n != 2) return tag_message(tag, n);
      if (!a[1].is_string()) return text_error(tag);
      out.tag = MathTag::Accent;
      out.text = a[1].text();
      return read_child(a[2], out.args);
    case 'd':
      if (n != 3) return tag_message(tag, n);
      if (!a[1].is_string() || !a[2].is_string()) return text_error(tag);
      out.tag = MathTag::Delimited;
      out.text = a[1].text();
      out.close = a[2].text();
      return read_child(a[3], out.args);
    case 'f':
      // Arguments past the third are ignored. When the third is not a number, or as_i64 yields no
      // value, rule keeps its default of true.
      if (n < 2) return tag_message(tag, n);
      out.tag = MathTag::Fraction;
      // A third argument that is an integer 0 stacks the parts without a rule.
      if (n >= 3 && a[3].is_number())
        if (auto i = a[3].as_i64()) out.rule = *i != 0;
      if (auto e = read_child(a[1], out.args)) return e;
      return read_child(a[2], out.args);
    case 'g':
      // The form is [tag, [items...]]. An empty array gives an empty group, and a bad item stops
      // the read at that item.
      if (n < 1 || !a[1].is_array()) return std::string("g: row");
      out.tag = MathTag::Group;
      for (const auto& item : a[1].items())
        if (auto e = read_child(item, out.args)) return e;
      return std::nullopt;
    case 'i':
    case 'k':
    case 'n':
    case 'o':
    case 'p':
    case 'r':
    case 't':
      // Leaves need a string text; any further arguments are ignored.
      if (n < 1 || !a[1].is_string()) return text_error(tag);
      switch (tag[0]) {
        case 'i': out.tag = MathTag::Ident; break;
        case 'k': out.tag = MathTag::Bold; break;
        case 'n': out.tag = MathTag::Number; break;
        case 'o': out.tag = MathTag::Operator; break;
        case 'p': out.tag = MathTag::Punct; break;
        case 'r': out.tag = MathTag::Roman; break;
        // The only tag left here is 't'.
        default: out.tag = MathTag::Prose; break;
      }
      out.text = a[1].text();
      return std::nullopt;
    case 'q':
      if (n < 1) return tag_message(tag, n);
      out.tag = MathTag::Root;
      if (auto e = read_child(a[1], out.args)) return e;
      // A second argument becomes the root's index; later arguments are ignored.
      if (n >= 2) return read_child(a[2], out.args);
      return std::nullopt;
    case 's': {
      // em must be a finite number, so a space's width can never be NaN or infinite.
      if (n < 1 || !a[1].is_number()) return std::string("s: em");
      auto v = a[1].as_f64();
      if (!v || !std::isfinite(*v)) return std::string("s: em");
      out.tag = MathTag::Space;
      out.em = *v;
      return std::nullopt;
    }
    case 'm': {
      // Cells are read before the delimiters are checked, so a bad cell is reported first. Rows of
      // different lengths are not rejected.
      if (n < 3) return tag_message(tag, n);
      if (!a[1].is_array()) return std::string("m: rows");
      for (const auto& row : a[1].items()) {
        if (!row.is_array()) return std::string("m: row");
        out.rows.emplace_back();
        for (const auto& cell : row.items())
          if (auto e = read_child(cell, out.rows.back())) return e;
      }
      if (!a[2].is_string() || !a[3].is_string()) return text_error(tag);
      out.tag = MathTag::Matrix;
      out.text = a[2].text();
      out.close = a[3].text();
      // A missing or non-string alignment becomes "c".
      out.align = n >= 4 && a[4].is_string() ? a[4].text() : "c";
      return std::nullopt;
    }
    default: return tag_message(tag, n);
  }
}

}  // namespace

// The inverse of the reader's tag names; row_of compares these strings to decide its spacing.
std::string_view tag_text(MathTag tag) {
  switch (tag) {
    case MathTag::Group: return "g";
    case MathTag::Ident: return "i";
    case MathTag::Number: return "n";
    case MathTag::Operator: return "o";
    case MathTag::Punct: return "p";
    case MathTag::Roman: return "r";
    case MathTag::Bold: return "k";
    case MathTag::Prose: return "t";
    case MathTag::Space: return "s";
    case MathTag::Fraction: return "f";
    case MathTag::Root: return "q";
    case MathTag::Sup: return "^";
    case MathTag::Sub: return "_";
    case MathTag::SubSup: return "^_";
    case MathTag::Accent: return "a";
    case MathTag::Delimited: return "d";
    case MathTag::BigOp: return "L";
    case MathTag::Matrix: return "m";
  }
  return "";
}

std::variant<MathNode, std::string> read_math_node(const vo::Json& tree) {
  MathNode node;
  // The problem text is moved out, and the partly read node is dropped.
  if (auto e = read(tree, node)) return std::move(*e);
  return node;
}

// Runs the same walk as read_math_node and throws the node away.
std::optional<std::string> validate_node(const vo::Json& tree) {
  MathNode node;
  return read(tree, node);
}

MathNode make_group_node(std::vector<MathNode> items) {
  MathNode g;
  g.tag = MathTag::Group;
  g.args = std::move(items);
  return g;
}

}  // namespace vd
