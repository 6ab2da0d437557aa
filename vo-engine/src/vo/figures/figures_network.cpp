// The network figure: the edges of the user's edges input, or the edges the
// answer computed, drawn as a graph with the nodes on a circle or at the
// coordinates of a two-column matrix input; nodes named by the answer are
// filled, nodes named by the other inputs ringed, and one number per node is
// written under it when an output gives one.
#include <cmath>
#include <numbers>

#include "vo/engine/coerce.hpp"
#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/core/num.hpp"
#include "vo/core/strings.hpp"

namespace vo {
namespace {

// Limits: graphs over 60 edges or 32 nodes are not drawn. Weights are written only up to 30 edges,
// mark arrays are read only up to 64 items, and graphs of up to 16 nodes get the larger circles.
constexpr std::size_t kMaxEdges = 60;
constexpr std::size_t kMaxNodes = 32;
constexpr std::size_t kMaxWeightedEdges = 30;
constexpr std::size_t kMaxMarkItems = 64;
constexpr std::size_t kSmallGraphNodes = 16;

bool contains(const std::vector<std::string>& list, std::string_view s) {
  for (const auto& x : list) {
    if (x == s) return true;
  }
  return false;
}

// The coerced value of an input by its procedure declaration; nothing when it
// has none or coercion fails.
std::optional<CoercedInput> coerced(const InputDecl* decl, const InputValue& value) {
  if (!decl || !decl->declaration) return std::nullopt;
  CoerceResult r = coerce_input(*decl->declaration, value);
  // Alternative 0 of CoerceResult holds the coerced value; any other alternative counts as
  // failure.
  if (r.index() != 0) return std::nullopt;
  return std::get<0>(std::move(r));
}

// An unsigned decimal row index ("+" allowed, digits only, no overflow).
std::optional<std::uint64_t> row_index(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // This rejects a digit when v*10 + d would exceed UINT64_MAX.
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

// A node name read from an answer's edge item.
std::string node_text(const Json& j) { return j.is_string() ? j.text() : j.dump(); }

// A mark text of an answer item: a string, or a whole number.
std::optional<std::string> mark_text(const Json& j) {
  // Numbers that as_i64 cannot read, such as fractions, give no mark.
  if (j.is_string()) return j.text();
  if (j.is_number()) {
    if (auto v = j.as_i64()) return std::to_string(*v);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FigureDraft> graph_figure(const FigureContext& context) {
  std::vector<Edge> edges;
  std::string source;
  bool from_answer = false;
  bool found_input = false;
  // The first edges input that coerces to edges is used.
  for (const auto& [name, value] : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, name);
    if (!decl || decl->type != "edges") continue;
    auto c = coerced(decl, value);
    if (!c || c->kind() != CoercedInput::Edges) continue;
    edges = std::get<std::vector<Edge>>(c->value);
    source = name;
    found_input = true;
    break;
  }
  // An edges input that is too large ends the figure here rather than falling back to the answer.
  if (found_input && edges.size() > kMaxEdges) return std::nullopt;
  // The fallback reads outputs whose name contains "edge" and whose value is an array. Each item
  // must be an array of at least two node names; any other item abandons the figure. Every
  // matching output appends up to 60 items, and source becomes the last such output.
  if (edges.empty()) {
    for (const auto& out : context.outputs) {
      if (out.name.find("edge") == std::string::npos || !out.value.is_array()) continue;
      const auto& items = out.value.items();
      for (std::size_t i = 0; i < items.size() && i < kMaxEdges; ++i) {
        const Json& item = items[i];
        if (!item.is_array() || item.items().size() < 2) return std::nullopt;
        edges.push_back({node_text(item.items()[0]), node_text(item.items()[1]), std::nullopt});
      }
      source = out.name;
      from_answer = true;
    }
  }
  // The limit is checked again because several outputs may have added edges.
  if (edges.empty() || edges.size() > kMaxEdges) return std::nullopt;

  // Nodes are kept in first-seen order, and that index fixes each node's place on the circle.
  std::vector<std::string> nodes;
  for (const auto& e : edges) {
    if (!contains(nodes, e.u)) nodes.push_back(e.u);
    if (!contains(nodes, e.v)) nodes.push_back(e.v);
  }
  if (nodes.size() > kMaxNodes) return std::nullopt;
  const std::size_t n = nodes.size();
  // Returns n for a name that is not a node; callers test for n.
  auto node_pos = [&](std::string_view s) -> std::size_t {
    for (std::size_t i = 0; i < n; ++i) {
      if (nodes[i] == s) return i;
    }
    return n;
  };

  // Coordinates from the last two-column matrix input whose rows every node
  // name indexes.
  std::optional<std::vector<std::pair<double, double>>> coords;
  // Every node name must be a 0-based row index of the matrix, or that matrix is dropped. A later
  // matrix that fits replaces an earlier one.
  for (const auto& [name, value] : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, name);
    if (!decl || decl->type != "matrix") continue;
    auto c = coerced(decl, value);
    if (!c || c->kind() != CoercedInput::Matrix) continue;
    const auto& rows = std::get<std::vector<std::vector<double>>>(c->value);
    if (rows.empty() || rows.front().size() != 2) continue;
    std::vector<std::pair<double, double>> at;
    for (const auto& node : nodes) {
      auto k = row_index(node);
      if (!k || *k >= rows.size() || rows[*k].size() < 2) break;
      at.emplace_back(rows[*k][0], rows[*k][1]);
    }
    if (at.size() == n) coords = std::move(at);
  }

  // Marks from the answer.
  std::vector<std::string> filled;
  std::optional<std::pair<std::string, std::vector<std::string>>> per_node;
  for (const auto& out : context.outputs) {
    const Json& v = out.value;
    if (v.is_array()) {
      const auto& items = v.items();
      if (items.empty() || items.size() > kMaxMarkItems) continue;
      std::vector<std::optional<std::string>> texts;
      bool all_numbers = true;
      bool all_names = true;
      for (const auto& item : items) {
        texts.push_back(mark_text(item));
        if (!json_finite_number(item)) all_numbers = false;
        if (!texts.back() || node_pos(*texts.back()) == n) all_names = false;
      }
      // A numeric array with one entry per node that is not itself a list of node names gives
      // per-node values. Only the first such output is used, formatted by format_g at 3.
      if (items.size() == n && all_numbers && !per_node && !all_names) {
        std::vector<std::string> values;
        for (const auto& item : items) values.push_back(format_g(3, *json_finite_number(item)));
        per_node.emplace(out.name, std::move(values));
      } else if (all_names && items.size() < n) {
        for (const auto& t : texts) {
          if (!contains(filled, *t)) filled.push_back(*t);
        }
      }
      continue;
    }
    // A single value naming a node fills it only if the output name contains one of these words.
    if (v.is_string() || v.is_number()) {
      auto t = mark_text(v);
      if (!t || node_pos(*t) == n) continue;
      for (const char* word : {"best", "most", "node", "nearest", "farthest"}) {
        if (out.name.find(word) != std::string::npos) {
          filled.push_back(*t);
          break;
        }
      }
    }
  }

  // Marks from the other inputs.
  std::vector<std::string> ringed;
  for (const auto& [name, value] : context.inputs) {
    // The edges input itself is skipped. Another input rings nodes only if all its pieces are node
    // names and there are fewer pieces than nodes.
    if (name == source) continue;
    const InputDecl* decl = find_input_decl(context.decls, name);
    if (!decl) continue;
    const std::string text = input_value_text(value).value_or("");
    std::vector<std::string> pieces;
    if (decl->type == "text" || decl->type == "integer" || decl->type == "vector") {
      pieces = split_list_text(text);
    } else if (decl->type == "number") {
      const std::string_view t = trim_unicode_space(text);
      if (!t.empty()) pieces.emplace_back(t);
    }
    if (pieces.empty() || pieces.size() >= n) continue;
    bool all_names = true;
    for (const auto& p : pieces) {
      if (node_pos(p) == n) all_names = false;
    }
    if (!all_names) continue;
    for (const auto& p : pieces) {
      if (!contains(ringed, p)) ringed.push_back(p);
    }
  }

  // Page positions.
  std::vector<std::pair<double, double>> page(n);
  if (coords) {
    std::vector<double> xs, ys;
    for (const auto& [x, y] : *coords) {
      xs.push_back(x);
      ys.push_back(y);
    }
    const PlaneWindow w = equal_scale_window(xs, ys);
    // Coordinates go through the equal-scale window, so the drawing is not stretched.
    for (std::size_t i = 0; i < n; ++i) page[i] = {w.page_x((*coords)[i].first), w.page_y((*coords)[i].second)};
  } else {
    // Without coordinates, nodes go round an ellipse centred at (300, 165), starting at the top
    // (angle −π/2). With n = 4 the nodes sit at (300, 56), (436.25, 165), (300, 274) and (163.75,
    // 165).
    for (std::size_t i = 0; i < n; ++i) {
      const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n) - std::numbers::pi / 2.0;
      page[i] = {300.0 + 136.25 * std::cos(a), 165.0 + 109.0 * std::sin(a)};
    }
  }

  const bool small = n <= kSmallGraphNodes;
  const double radius = small ? 13.0 : 9.0;
  // Weights appear only when there are at most 30 edges and at least one edge carries a weight.
  const bool weights_shown =
      edges.size() <= kMaxWeightedEdges &&
      std::any_of(edges.begin(), edges.end(), [](const Edge& e) { return e.weight.has_value(); });

  std::string body;
  marker_note(body, context.summary);
  // Edges are drawn before nodes so that node circles cover the line ends. Weights sit 4 px right
  // of and above each edge's midpoint.
  for (const auto& e : edges) {
    const auto& a = page[node_pos(e.u)];
    const auto& b = page[node_pos(e.v)];
    body += "<line class=\"vop-k\" x1=\"" + coord1(a.first) + "\" y1=\"" + coord1(a.second) + "\" x2=\"" +
            coord1(b.first) + "\" y2=\"" + coord1(b.second) + "\"/>";
    if (edges.size() <= kMaxWeightedEdges && e.weight) {
      body += "<text class=\"vop-vt\" x=\"" + coord1((a.first + b.first) / 2.0 + 4.0) + "\" y=\"" +
              coord1((a.second + b.second) / 2.0 - 4.0) + "\" text-anchor=\"middle\">" +
              xml_escape(format_g(4, *e.weight)) + "</text>";
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto [x, y] = page[i];
    // The ring is 5 px wider than the node and is drawn first, so the node covers its centre.
    if (contains(ringed, nodes[i])) {
      body += "<circle class=\"vop-k\" cx=\"" + coord1(x) + "\" cy=\"" + coord1(y) + "\" r=\"" +
              coord1(radius + 5.0) + "\"/>";
    }
    // Node names are cut by shorten_text at 4 to fit inside the circle.
    body += std::string("<circle class=\"") + (contains(filled, nodes[i]) ? "vop-d" : "vop-d4") + "\" cx=\"" +
            coord1(x) + "\" cy=\"" + coord1(y) + "\" r=\"" + (small ? "13" : "9") + "\"/><text class=\"vop-bt\" x=\"" +
            coord1(x) + "\" y=\"" + coord1(y + 4.5) + "\" text-anchor=\"middle\">" +
            xml_escape(shorten_text(nodes[i], 4)) + "</text>";
    // The per-node value sits 15 px below the bottom of the node's circle.
    if (per_node && i < per_node->second.size()) {
      body += "<text class=\"vop-vt\" x=\"" + coord1(x) + "\" y=\"" + coord1(y + radius + 15.0) +
              "\" text-anchor=\"middle\">" + xml_escape(per_node->second[i]) + "</text>";
    }
  }

  FigureDraft draft;
  draft.title = from_answer ? "The computed " + source + " as a graph"
                            : "The network of " + source + " (" + std::to_string(n) + " nodes, " +
                                  std::to_string(edges.size()) + " edges)";
  draft.body = std::move(body);
  draft.caption = "The " + std::to_string(edges.size()) + " edges as given" +
                  (weights_shown ? " (weights written on them)" : "") + ", drawn " +
                  (coords ? "at the given coordinates" : "with the nodes on a circle") + ".";
  if (!filled.empty()) draft.caption += " Filled: nodes named by the answer (" + join(filled, ", ") + ").";
  if (!ringed.empty()) draft.caption += " Ringed: nodes named in the inputs (" + join(ringed, ", ") + ").";
  if (per_node) draft.caption += " Under each node: its " + per_node->first + ".";
  return draft;
}

}  // namespace vo
