// Formula layout trees read into typed nodes. The text form is a JSON array
// whose first element is a one- or two-character tag ("g" group, "i"
// identifier, "f" fraction, "^" superscript, ...); reading checks the whole
// tree once, so layout and painting work on nodes that are known to be
// well formed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vo/core/json.hpp"

namespace vd {

// One kind of node per tag of the text form.
enum class MathTag : std::uint8_t {
  Group,      // "g": a row of nodes
  Ident,      // "i": an identifier, italic
  Number,     // "n"
  Operator,   // "o": spaced by what stands around it
  Punct,      // "p"
  Roman,      // "r": upright text
  Bold,       // "k"
  Prose,      // "t": ordinary proportional text
  Space,      // "s": a space of `em` em
  Fraction,   // "f": numerator, denominator
  Root,       // "q": radicand, then the index when there is one
  Sup,        // "^": base, superscript
  Sub,        // "_": base, subscript
  SubSup,     // "^_": base, subscript, superscript
  Accent,     // "a": the accent's name in `text`, body
  Delimited,  // "d": the opening delimiter in `text`, the closing one in `close`, body
  BigOp,      // "L": the operator in `text`, its lower and upper limits when present
  Matrix,     // "m": `rows` of cells, delimiters `text` and `close`, column alignment `align`
};

// The tag as the text form writes it ("g", "^_", ...).
std::string_view tag_text(MathTag tag);

struct MathNode {
  MathTag tag = MathTag::Group;
  std::string text;                           // a leaf's text; accent name; operator; opening delimiter
  std::string close;                          // closing delimiter ("d", "m")
  std::string align;                          // column alignment ("m"): "l", "rl" or anything else for centred
  double em = 0.0;                            // width of a space ("s")
  bool rule = true;                           // a fraction drawn with its rule ("f")
  bool has_lower = false, has_upper = false;  // limits present ("L")
  std::vector<MathNode> args;                 // child nodes, in the order the tags above list them
  std::vector<std::vector<MathNode>> rows;    // matrix cells ("m")

  // The limits of a big operator, or nullptr.
  const MathNode* lower() const { return has_lower ? &args[0] : nullptr; }
  const MathNode* upper() const { return has_upper ? &args[has_lower ? 1 : 0] : nullptr; }

  bool operator==(const MathNode&) const = default;
};

// Reads a whole tree: the node, or the first problem of a depth-first,
// left-to-right walk as a short English text.
std::variant<MathNode, std::string> read_math_node(const vo::Json& tree);

// The reader's problem with a tree, or nothing when it reads.
std::optional<std::string> validate_node(const vo::Json& tree);

// A group of the given items.
MathNode make_group_node(std::vector<MathNode> items);

}  // namespace vd
