// Plane points and vectors: the rows of a two-column matrix input as points
// (coloured by a class label per point, with small point sets as squares,
// two-entry vectors as stars and the line w.x + b = 0 dashed), or, without
// such points, two-entry vectors of the answer and the inputs drawn from the
// origin. Also the equal-scale window that the network figure shares.
#include <algorithm>
#include <cmath>

#include "vo/engine/coerce.hpp"
#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/core/num.hpp"
#include "vo/core/strings.hpp"

namespace vo {
namespace {

// Point sets need 3 to 400 rows. Extra matrix inputs are squared only up to 20 rows, at most 40
// squares and 5 vectors are drawn, and the legend lists at most 4 labels.
constexpr std::size_t kMinPoints = 3;
constexpr std::size_t kMaxPoints = 400;
constexpr std::size_t kMaxSquareRows = 20;
constexpr std::size_t kDrawnSquares = 40;
constexpr std::size_t kDrawnVectors = 5;
constexpr std::size_t kMaxLegendLabels = 4;

// from_answer separates output vectors, which are coloured and of which at least one is required,
// from input vectors, which are drawn grey.
struct PlaneVector {
  std::string name;
  double x = 0.0;
  double y = 0.0;
  bool from_answer = false;
};

struct PointSet {
  std::string name;
  std::vector<std::pair<double, double>> points;
};

using Matrix = std::vector<std::vector<double>>;

std::optional<CoercedInput> coerced(const InputDecl* decl, const InputValue& value) {
  if (!decl || !decl->declaration) return std::nullopt;
  CoerceResult r = coerce_input(*decl->declaration, value);
  if (r.index() != 0) return std::nullopt;
  return std::get<0>(std::move(r));
}

// Returns a pointer into c's value, so c must outlive its use.
const Matrix* as_matrix(const std::optional<CoercedInput>& c) {
  if (!c || c->kind() != CoercedInput::Matrix) return nullptr;
  return &std::get<Matrix>(c->value);
}

const std::vector<double>* as_vector(const std::optional<CoercedInput>& c) {
  if (!c || c->kind() != CoercedInput::Vector) return nullptr;
  return &std::get<std::vector<double>>(c->value);
}

// Rows shorter than two entries are dropped; entries beyond the second are ignored.
std::vector<std::pair<double, double>> pairs_of(const Matrix& m) {
  std::vector<std::pair<double, double>> out;
  for (const auto& row : m) {
    if (row.size() >= 2) out.emplace_back(row[0], row[1]);
  }
  return out;
}

// An empty, reversed or infinite range is widened by 10% of |lo| on each side, or by 1 when lo is
// 0.
void widen(double& lo, double& hi) {
  if (!(lo < hi) || !std::isfinite(hi - lo)) {
    const double p = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    lo -= p;
    hi += p;
  }
}

// Returns the unit of the output or input the vector came from, or an empty unit when there is
// none.
std::string unit_of_vector(const FigureContext& ctx, const PlaneVector& v) {
  if (v.from_answer) {
    for (const auto& out : ctx.outputs) {
      if (out.name == v.name) return out.unit;
    }
    return {};
  }
  const InputDecl* decl = find_input_decl(ctx.decls, v.name);
  return decl ? decl->unit : std::string();
}

std::optional<FigureDraft> vectors_mode(const FigureContext& ctx, std::vector<PlaneVector> vectors) {
  // Every output that is a two-entry array of finite numbers becomes an answer vector.
  for (const auto& out : ctx.outputs) {
    if (!out.value.is_array() || out.value.items().size() != 2) continue;
    auto nums = finite_floats(out.value.items());
    if (!nums) continue;
    vectors.push_back({out.name, (*nums)[0], (*nums)[1], true});
  }
  // Only vectors sharing the first answer vector's unit are kept, so quantities of different units
  // are not drawn on one scale.
  auto first_answer = std::find_if(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.from_answer; });
  if (first_answer != vectors.end()) {
    std::string unit;
    for (const auto& out : ctx.outputs) {
      if (out.name == first_answer->name) {
        unit = out.unit;
        break;
      }
    }
    std::vector<PlaneVector> kept;
    for (const auto& v : vectors) {
      if (unit_of_vector(ctx, v) == unit) kept.push_back(v);
    }
    vectors = std::move(kept);
  }
  // Zero vectors have no direction. They are named in the caption instead of being drawn.
  std::vector<std::string> zero;
  std::vector<PlaneVector> kept;
  for (const auto& v : vectors) {
    if (v.x == 0.0 && v.y == 0.0) {
      zero.push_back(v.name);
    } else {
      kept.push_back(v);
    }
  }
  // At least two non-zero vectors, one from the answer, are needed. Only the first five are drawn.
  if (kept.size() < 2 || std::none_of(kept.begin(), kept.end(), [](const PlaneVector& v) { return v.from_answer; })) {
    return std::nullopt;
  }
  if (kept.size() > kDrawnVectors) kept.resize(kDrawnVectors);

  // The origin joins the extents so that every arrow's start is in view.
  std::vector<double> xs{0.0}, ys{0.0};
  for (const auto& v : kept) {
    xs.push_back(v.x);
    ys.push_back(v.y);
  }
  const PlaneWindow w = equal_scale_window(xs, ys);
  std::string body;
  plot_frame(body, ChartAxis::x_axis(w.x_lo, w.x_hi), ChartAxis::y_axis(w.y_lo, w.y_hi), "First entry",
             "Second entry", ctx.summary);
  const double ox = w.page_x(0.0), oy = w.page_y(0.0);
  std::vector<std::string> listed;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const auto& v = kept[i];
    const double tx = w.page_x(v.x), ty = w.page_y(v.y);
    // Answer vectors cycle through three line colours by position; input vectors are all drawn in
    // the grey class.
    const std::string line_cls = v.from_answer ? line_class(i % 3) : "vop-c4";
    const std::string dot_cls = v.from_answer ? dot_class(i % 3) : "vop-d4";
    const std::string entry = v.name + " (" + format_g(4, v.x) + ", " + format_g(4, v.y) + ")";
    body += "<line class=\"" + line_cls + "\" x1=\"" + coord1(ox) + "\" y1=\"" + coord1(oy) + "\" x2=\"" + coord1(tx) +
            "\" y2=\"" + coord1(ty) + "\"/><circle class=\"" + dot_cls + "\" cx=\"" + coord1(tx) + "\" cy=\"" +
            coord1(ty) + "\" r=\"4.5\"/><text class=\"vop-bt\" x=\"" + coord1(tx + 7.0) + "\" y=\"" +
            coord1(ty - 7.0) + "\">" + xml_escape(entry) + "</text>";
    listed.push_back(v.name + " = (" + format_g(4, v.x) + ", " + format_g(4, v.y) + ")");
  }
  FigureDraft draft;
  draft.title = "The vectors in the plane";
  draft.body = std::move(body);
  draft.caption = "Each vector drawn from the origin: " + join(listed, ", ") + " (answers drawn bold).";
  if (!zero.empty()) draft.caption += " Zero (not drawn): " + join(zero, ", ") + ".";
  return draft;
}

}  // namespace

// These map the window onto the plot area: x onto page 96..504, and y onto page 278..44, flipped
// so that larger values go up.
double PlaneWindow::page_x(double x) const { return 96.0 + 408.0 * (x - x_lo) / (x_hi - x_lo); }
double PlaneWindow::page_y(double y) const { return 278.0 - 234.0 * (y - y_lo) / (y_hi - y_lo); }

// The taller half-extent h is 0.58 times the larger spread, so the data fill about 86% of the
// limiting axis. The x half-width is h·408/234, which gives one unit the same page length on both
// axes. For example, xs 0..10 and ys 0..2 give h = 5.8, x 5 ± 10.11 and y 1 ± 5.8.
PlaneWindow equal_scale_window(const std::vector<double>& xs, const std::vector<double>& ys) {
  auto extremes = [](const std::vector<double>& v) {
    double lo = INFINITY, hi = -INFINITY;
    for (double t : v) {
      // NaNs are skipped. If every y is NaN, its spread is NaN and only the x spread sets h.
      if (std::isnan(t)) continue;
      lo = std::min(lo, t);
      hi = std::max(hi, t);
    }
    return std::make_pair(lo, hi);
  };
  const auto [xlo, xhi] = extremes(xs);
  const auto [ylo, yhi] = extremes(ys);
  const double xspread = xhi - xlo;
  const double yspread = yhi - ylo;
  double h = std::isnan(yspread) ? xspread : std::max(xspread, yspread);
  // A zero or NaN spread is raised to a tiny height here; widen then opens the range.
  if (!(h >= 1e-300)) h = 1e-300;
  h *= 0.58;
  const double cx = (xlo + xhi) / 2.0;
  const double cy = (ylo + yhi) / 2.0;
  PlaneWindow w;
  w.x_lo = cx - 408.0 * h / 234.0;
  w.x_hi = cx + 408.0 * h / 234.0;
  w.y_lo = cy - h;
  w.y_hi = cy + h;
  widen(w.x_lo, w.x_hi);
  widen(w.y_lo, w.y_hi);
  return w;
}

std::optional<FigureDraft> plane_points_figure(const FigureContext& context) {
  std::optional<PointSet> points;
  std::vector<PlaneVector> vectors;
  // The first two-column matrix input of 3 to 400 rows becomes the point set. Every two-entry
  // vector input is also collected.
  for (const auto& [name, value] : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, name);
    auto c = coerced(decl, value);
    if (const Matrix* m = as_matrix(c)) {
      if (!points && !m->empty() && m->front().size() == 2 && m->size() >= kMinPoints && m->size() <= kMaxPoints) {
        points = PointSet{name, pairs_of(*m)};
      }
    } else if (const auto* v = as_vector(c)) {
      if (v->size() == 2) vectors.push_back({name, (*v)[0], (*v)[1], false});
    }
  }
  // Any edges input ends this figure with nothing.
  for (const auto& [name, value] : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, name);
    if (decl && decl->type == "edges") return std::nullopt;
  }
  // With no point set, the vectors are drawn from the origin instead.
  if (!points) return vectors_mode(context, std::move(vectors));

  const std::size_t count = points->points.size();
  // Class labels from the answer, else from a vector input.
  std::optional<std::pair<std::string, std::vector<std::string>>> labels;
  // Labels come from the first output array with one number or string per point. Numbers are
  // formatted by format_g at 4, with non-finite values shown as 0.
  for (const auto& out : context.outputs) {
    if (!out.value.is_array() || out.value.items().size() != count) continue;
    const auto& items = out.value.items();
    if (!std::all_of(items.begin(), items.end(), [](const Json& j) { return j.is_number() || j.is_string(); })) continue;
    std::vector<std::string> texts;
    for (const auto& item : items) {
      texts.push_back(item.is_string() ? item.text() : format_g(4, json_finite_number(item).value_or(0.0)));
    }
    labels.emplace(out.name, std::move(texts));
    break;
  }
  if (!labels) {
    // Otherwise labels come from the first vector input with one entry per point.
    for (const auto& [name, value] : context.inputs) {
      // Keep the coerced value alive while its vector is read.
      const auto coerced_value = coerced(find_input_decl(context.decls, name), value);
      const auto* v = as_vector(coerced_value);
      if (v && v->size() == count) {
        labels.emplace(name, number_texts(*v));
        break;
      }
    }
  }

  // Squares come from every two-column matrix output, and from other two-column matrix inputs of
  // at most 20 rows.
  std::vector<PointSet> squares;
  for (const auto& out : context.outputs) {
    auto m = matrix_of_numbers(out.value);
    if (m && m->front().size() == 2) squares.push_back({out.name, pairs_of(*m)});
  }
  for (const auto& [name, value] : context.inputs) {
    if (name == points->name) continue;
    const InputDecl* decl = find_input_decl(context.decls, name);
    auto c = coerced(decl, value);
    const Matrix* m = as_matrix(c);
    if (m && !m->empty() && m->front().size() == 2 && m->size() <= kMaxSquareRows) squares.push_back({name, pairs_of(*m)});
  }

  // The first vector named "w" is the normal of the dashed line. All other two-entry vectors are
  // drawn as stars.
  const PlaneVector* w = nullptr;
  std::vector<const PlaneVector*> stars;
  for (const auto& v : vectors) {
    if (v.name == "w") {
      if (!w) w = &v;
    } else {
      stars.push_back(&v);
    }
  }
  std::optional<double> b;
  // Only the first input named "b" is read. If it does not parse as a number, no line is drawn.
  for (const auto& [name, value] : context.inputs) {
    if (name != "b") continue;
    if (auto t = input_value_text(value)) {
      if (auto parsed = parse_number_text(*t)) b = parsed->first;
    }
    break;
  }

  // The window covers points, squares and stars, but not w or the line. The clip path trims the
  // line to the plot area.
  std::vector<double> xs, ys;
  auto add = [&](double x, double y) {
    xs.push_back(x);
    ys.push_back(y);
  };
  for (const auto& [x, y] : points->points) add(x, y);
  for (const auto& s : squares) {
    for (const auto& [x, y] : s.points) add(x, y);
  }
  for (const auto* s : stars) add(s->x, s->y);
  const PlaneWindow win = equal_scale_window(xs, ys);

  std::string body;
  plot_frame(body, ChartAxis::x_axis(win.x_lo, win.x_hi), ChartAxis::y_axis(win.y_lo, win.y_hi), "First column",
             "Second column", context.summary);
  body += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
          "<g clip-path=\"url(#CLIPID)\">";
  bool line_drawn = false;
  if (w && b) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // With w.y non-zero, y is solved at the window's left and right edges as −(w.x·x + b)/w.y. For
    // example, w = (1, 1), b = −2 and x −1..5 give (−1, 3) and (5, −3). With only w.x non-zero,
    // the line is vertical at x = −b/w.x; with both near zero, no line is drawn.
    if (std::fabs(w->y) > 1e-300) {
      x1 = win.x_lo;
      y1 = -(w->x * win.x_lo + *b) / w->y;
      x2 = win.x_hi;
      y2 = -(w->x * win.x_hi + *b) / w->y;
      line_drawn = true;
    } else if (std::fabs(w->x) > 1e-300) {
      x1 = x2 = -*b / w->x;
      y1 = win.y_lo;
      y2 = win.y_hi;
      line_drawn = true;
    }
    if (line_drawn) {
      body += "<line class=\"vop-c4\" stroke-dasharray=\"6 4\" x1=\"" + coord1(win.page_x(x1)) + "\" y1=\"" +
              coord1(win.page_y(y1)) + "\" x2=\"" + coord1(win.page_x(x2)) + "\" y2=\"" + coord1(win.page_y(y2)) +
              "\"/>";
    }
  }
  // Label texts are numbered in first-seen order and cycle through four dot colours, so a fifth
  // label repeats the first colour. In that case no legend is drawn.
  std::vector<std::string> distinct;
  for (std::size_t i = 0; i < count; ++i) {
    std::string cls = "vop-d";
    if (labels && i < labels->second.size()) {
      const std::string& text = labels->second[i];
      auto it = std::find(distinct.begin(), distinct.end(), text);
      const std::size_t k = static_cast<std::size_t>(it - distinct.begin());
      if (it == distinct.end()) distinct.push_back(text);
      cls = dot_class(k % 4);
    }
    const auto [x, y] = points->points[i];
    body += "<circle class=\"" + cls + "\" cx=\"" + coord1(win.page_x(x)) + "\" cy=\"" + coord1(win.page_y(y)) +
            "\" r=\"5\"/>";
  }
  for (const auto& s : squares) {
    // Each square is 12 px, centred on its point; only the first 40 of each set are drawn.
    for (std::size_t i = 0; i < s.points.size() && i < kDrawnSquares; ++i) {
      body += "<rect class=\"vop-k\" x=\"" + coord1(win.page_x(s.points[i].first) - 6.0) + "\" y=\"" +
              coord1(win.page_y(s.points[i].second) - 6.0) + "\" width=\"12\" height=\"12\"/>";
    }
  }
  for (const auto* s : stars) {
    const double x = win.page_x(s->x), y = win.page_y(s->y);
    // The path joins five points in a crossing order, which draws a star around the vector's tip.
    body += "<path class=\"vop-m\" d=\"M" + coord1(x) + "," + coord1(y - 9.0) + " L" + coord1(x + 8.0) + "," +
            coord1(y + 6.0) + " L" + coord1(x - 8.0) + "," + coord1(y - 3.0) + " L" + coord1(x + 8.0) + "," +
            coord1(y - 3.0) + " L" + coord1(x - 8.0) + "," + coord1(y + 6.0) + " Z\"/>";
  }
  body += "</g>";
  // The legend is drawn only when every distinct label has its own colour.
  if (labels && !distinct.empty() && distinct.size() <= kMaxLegendLabels) {
    std::vector<LegendEntry> entries;
    for (std::size_t k = 0; k < distinct.size(); ++k) entries.push_back({labels->first + " " + distinct[k], dot_class(k)});
    legend(body, entries);
  }

  FigureDraft draft;
  draft.title = "The points of " + points->name + " in the plane";
  draft.body = std::move(body);
  draft.caption = "The " + std::to_string(count) + " rows of " + points->name +
                  " as points (first column across, second up)";
  if (labels) draft.caption += ", coloured by " + labels->first;
  draft.caption += ".";
  for (const auto& s : squares) {
    draft.caption += " Squares: " + s.name + " (" + std::to_string(s.points.size()) + " points).";
  }
  for (const auto* s : stars) {
    draft.caption += " Star: " + s->name + " = (" + format_g(4, s->x) + ", " + format_g(4, s->y) + ").";
  }
  if (line_drawn) draft.caption += " Line: where w.x + b = 0.";
  return draft;
}

}  // namespace vo
