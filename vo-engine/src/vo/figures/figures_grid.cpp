// The two-input grid: which of a few texts (a regime, a case, a verdict) the
// answer takes when the two best sweep candidates vary together around the
// user's values, one coloured cell per combination, the user's own ringed.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"

namespace vo {
namespace {

// 121 solves is an 11 x 11 grid, the largest side allowed.
constexpr std::uint64_t kMaxGridSamples = 121;
constexpr std::size_t kMaxGridSide = 11;
constexpr std::size_t kMinGridSide = 5;
constexpr std::size_t kMaxCategories = 4;
// At least 8 cells must survive the pole cut before the figure is drawn.
constexpr std::size_t kMinCells = 8;

// column and row index cols and rows. In `solved` they refer to the untrimmed vectors; in `cells`
// they refer to the trimmed ones.
struct Cell {
  std::size_t column = 0;
  std::size_t row = 0;
  std::size_t category = 0;
};

// The index of the sweep's own value v among the values, if any (the user's
// row or column).
std::optional<std::size_t> own_index(const std::vector<double>& values, double v) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (at_own_value(values[i], v)) return i;
  return std::nullopt;
}

std::pair<double, double> grid_axis(const std::vector<double>& values) {
  // The values are taken as ascending. A single value, equal ends or an overflowing span is
  // widened by 10% of |lo|, or by 1 when lo is 0, and then 6% is added on each side. 2..12 gives
  // 1.4..12.6, and a lone 5 gives 4.44..5.56.
  double lo = values.front(), hi = values.back();
  if (!(lo < hi) || !std::isfinite(hi - lo)) {
    const double p = lo == 0.0 ? 1.0 : 0.1 * std::fabs(lo);
    lo -= p;
    hi += p;
  }
  const double m = 0.06 * (hi - lo);
  return {lo - m, hi + m};
}

// The data span of cell i: midpoints to its neighbours, half a step beyond
// the ends.
std::pair<double, double> cell_span(const std::vector<double>& v, std::size_t i) {
  const std::size_t n = v.size();
  // With one value the span has zero width, and the drawing loop skips the cell. With values 1, 2,
  // 4 the spans are 0.5..1.5, 1.5..3 and 3..5.
  if (n == 1) return {v[0], v[0]};
  const double a = i == 0 ? v[0] - (v[1] - v[0]) / 2.0 : (v[i - 1] + v[i]) / 2.0;
  const double b = i + 1 == n ? v[n - 1] + (v[n - 1] - v[n - 2]) / 2.0 : (v[i] + v[i + 1]) / 2.0;
  return {a, b};
}

std::optional<std::string> text_of(const std::vector<OutputValue>& outputs, std::string_view name) {
  for (const auto& out : outputs) {
    // The first output with that name wins.
    if (out.name == name) return json_value_short_text(out.value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FigureDraft> grid_sweep_figure(FigureSampler& sampler, const FigureContext& context,
                                             const SweepCandidate& c1, const SweepCandidate& c2) {
  if (!c1.text_output || !sampler.pack) return std::nullopt;
  const std::uint64_t r = figure_sampler_remaining(sampler);
  // The grid takes 60% of the remaining solves, but at least min(remaining, 25), capped at 121.
  // 100 remaining gives 60 and a side of 7, 30 gives 25 and a side of 5, and 20 gives 20 and a
  // side of 4, which is too small. The pole searches below solve beyond this share.
  std::uint64_t t = std::max<std::uint64_t>(std::min<std::uint64_t>(r, 25),
                                            static_cast<std::uint64_t>(0.6 * static_cast<double>(r)));
  t = std::min(t, kMaxGridSamples);
  const auto k = static_cast<std::size_t>(std::sqrt(static_cast<double>(t)));
  if (k < kMinGridSide) return std::nullopt;
  const std::size_t g = std::min(k, kMaxGridSide);
  std::vector<double> cols = thin_values(sweep_positions(c1, g - 1), g);
  std::vector<double> rows = thin_values(sweep_positions(c2, g - 1), g);
  if (cols.empty() || rows.empty()) return std::nullopt;

  // The user's row and column: along them each input sweeps alone, and the
  // series it moves are kept to find the poles of its sweep.
  const std::optional<std::size_t> own_col = own_index(cols, c1.value);
  const std::optional<std::size_t> own_row = own_index(rows, c2.value);
  std::vector<SweepSample> along_row(cols.size()), along_col(rows.size());
  for (std::size_t ci = 0; ci < cols.size(); ++ci) along_row[ci].x = cols[ci];
  for (std::size_t ri = 0; ri < rows.size(); ++ri) along_col[ri].x = rows[ri];

  std::vector<std::string> texts;
  std::vector<Cell> solved;
  for (std::size_t ri = 0; ri < rows.size(); ++ri) {
    for (std::size_t ci = 0; ci < cols.size(); ++ci) {
      const NamedInputs in =
          inputs_with_candidate(inputs_with_candidate(context.inputs, c1, cols[ci]), c2, rows[ri]);
      // A failed solve leaves a blank cell and, on the user's row or column, an empty sample.
      auto answer = figure_sampler_solve(sampler, in);
      if (!answer) continue;
      const std::vector<OutputValue> outputs = collect_output_values(*sampler.pack, sampler.key, *answer);
      if (own_row && ri == *own_row) along_row[ci].values = series_values(outputs, c1);
      if (own_col && ci == *own_col) along_col[ri].values = series_values(outputs, c2);
      auto text = text_of(outputs, *c1.text_output);
      if (!text) continue;
      auto it = std::find(texts.begin(), texts.end(), *text);
      if (it == texts.end()) {
        // A fifth distinct text abandons the figure, even if that text would only appear in cells
        // a pole cut later drops.
        if (texts.size() >= kMaxCategories) return std::nullopt;
        texts.push_back(*text);
        it = texts.end() - 1;
      }
      // The category is the text's index in first-met order over the whole grid.
      solved.push_back({ci, ri, static_cast<std::size_t>(it - texts.begin())});
    }
  }

  // Each input keeps to the stretch of its own sweep that holds no pole (a
  // real input only: whole numbers cannot be looked between); the columns
  // and rows past a pole are left out.
  const auto stretch_along = [&](const SweepCandidate& c, const std::vector<SweepSample>& line, bool columns) {
    // The default stretch means nothing is cut. It is used for whole-number inputs, inputs without
    // series, and when the user's own line is not in the grid.
    if (c.integer || c.series.empty() || !(columns ? own_row : own_col)) return PoleFreeStretch{};
    // The probe re-solves points along the user's row or column between the sampled values. These
    // solves also come from the sampler.
    return pole_free_stretch(line, c.value, [&](double x) -> std::optional<std::vector<std::optional<double>>> {
      const NamedInputs in =
          columns ? inputs_with_candidate(inputs_with_candidate(context.inputs, c1, x), c2, rows[*own_row])
                  : inputs_with_candidate(inputs_with_candidate(context.inputs, c1, cols[*own_col]), c2, x);
      auto answer = figure_sampler_solve(sampler, in);
      if (!answer) return std::nullopt;
      return series_values(collect_output_values(*sampler.pack, sampler.key, *answer), c);
    });
  };
  const PoleFreeStretch col_stretch = stretch_along(c1, along_row, true);
  const PoleFreeStretch row_stretch = stretch_along(c2, along_col, false);
  // The map runs from old index to compact index: kept flags T, F, T map to 0, none, 1.
  const auto kept_indices = [](const std::vector<double>& values, const PoleFreeStretch& stretch) {
    std::vector<std::optional<std::size_t>> index(values.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
      if (within_stretch(stretch, values[i])) index[i] = next++;
    return index;
  };
  // The maps are built before the erase because the cell indices refer to the untrimmed vectors.
  const std::vector<std::optional<std::size_t>> col_index = kept_indices(cols, col_stretch);
  const std::vector<std::optional<std::size_t>> row_index = kept_indices(rows, row_stretch);
  std::erase_if(cols, [&](double x) { return !within_stretch(col_stretch, x); });
  std::erase_if(rows, [&](double y) { return !within_stretch(row_stretch, y); });
  if (cols.empty() || rows.empty()) return std::nullopt;

  // The categories of the cells kept, in the order in which they were met.
  std::vector<std::string> categories;
  std::vector<Cell> cells;
  for (const Cell& cell : solved) {
    if (!col_index[cell.column] || !row_index[cell.row]) continue;
    const std::string& text = texts[cell.category];
    // Categories are collected again so that a text seen only in cut cells gets no colour or
    // legend entry, and the kept ones are numbered densely from 0.
    auto it = std::find(categories.begin(), categories.end(), text);
    if (it == categories.end()) {
      categories.push_back(text);
      it = categories.end() - 1;
    }
    cells.push_back({*col_index[cell.column], *row_index[cell.row], static_cast<std::size_t>(it - categories.begin())});
  }
  if (categories.size() < 2 || cells.size() < kMinCells) return std::nullopt;

  const auto [xlo, xhi] = grid_axis(cols);
  const auto [ylo, yhi] = grid_axis(rows);
  const ChartAxis xaxis = ChartAxis::x_axis(xlo, xhi);
  const ChartAxis yaxis = ChartAxis::y_axis(ylo, yhi);
  std::string body;
  for (const auto& cell : cells) {
    const auto [xa, xb] = cell_span(cols, cell.column);
    const auto [ya, yb] = cell_span(rows, cell.row);
    // The clamps keep edge cells inside the plot box, 96..504 across and 44..278 down. y grows
    // downward, so the top edge comes from the cell's upper data bound yb.
    const double left = std::max(axis_position(xaxis, xa), 96.0);
    const double right = std::min(axis_position(xaxis, xb), 504.0);
    const double top = std::max(axis_position(yaxis, yb), 44.0);
    const double bottom = std::min(axis_position(yaxis, ya), 278.0);
    // Cells clamped to nothing, including the zero-width spans of a single value, are not drawn.
    if (!(right - left > 0.0) || !(bottom - top > 0.0)) continue;
    body += "<rect class=\"" + bar_class(cell.category) + "\" x=\"" + coord1(left) + "\" y=\"" + coord1(top) +
            "\" width=\"" + coord1(right - left) + "\" height=\"" + coord1(bottom - top) + "\"/>";
  }
  plot_frame(body, xaxis, yaxis, candidate_axis_title(c1), candidate_axis_title(c2), context.summary);
  // The ring uses the plot box directly: 408 units across from 96, and 234 up from 278.
  const double X = 96.0 + 408.0 * (c1.value - xlo) / (xhi - xlo);
  const double Y = 278.0 - 234.0 * (c2.value - ylo) / (yhi - ylo);
  body += "<circle class=\"vop-k\" cx=\"" + coord1(X) + "\" cy=\"" + coord1(Y) + "\" r=\"8\"/><circle class=\"vop-m\" cx=\"" +
          coord1(X) + "\" cy=\"" + coord1(Y) + "\" r=\"4\"/>";
  std::vector<LegendEntry> entries;
  for (std::size_t i = 0; i < categories.size(); ++i) entries.push_back({categories[i], bar_class(i)});
  legend(body, entries);

  const std::string d = output_display_name(context.outputs, *c1.text_output);
  FigureDraft draft;
  draft.title = shorten_text(capitalize_first(d), 50) + " over " + candidate_label(c1) + " and " + candidate_label(c2);
  draft.body = std::move(body);
  // The count can be below cols x rows, because cells without an answer or text stay blank.
  draft.caption = capitalize_first(d) + " for " + std::to_string(cells.size()) + " " + std::to_string(cols.size()) +
                  " x " + std::to_string(rows.size()) + " combinations of " + candidate_label(c1) + " and " +
                  candidate_label(c2) + " around your inputs (the other inputs as entered); the ring marks your inputs, "
                  "which give " + output_short_text(context.outputs, c1.text_output).value_or("") +
                  ". Blank cells admit no answer.";
  // What a pole of the answer cut off.
  std::string cut;
  // A stretch other than the default means a pole cut that axis, and the caption says so.
  if (col_stretch != PoleFreeStretch{}) cut = candidate_label(c1);
  if (row_stretch != PoleFreeStretch{}) cut += (cut.empty() ? "" : " and ") + candidate_label(c2);
  if (!cut.empty()) draft.caption += " The values of " + cut + " past a pole of the answer are left out.";
  return draft;
}

}  // namespace vo
