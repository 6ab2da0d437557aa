// Text-prefix figures: how the plotted answer develops as a free-text input
// grows, re-solved for its first 1, 2, 3, ... characters: a line chart over
// the prefix length for one text input, a heat map of prefix pairs for two.
#include <cmath>

#include <unicode/uchar.h>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_line.hpp"
#include "vo/core/num.hpp"

namespace vo {
namespace {

// Text inputs qualify with 3 to 400 characters, counted as code points. At most two are taken, and
// the line chart uses at most 40 prefix lengths. The heat map's side stays between 3 and 10.
constexpr std::size_t kMinChars = 3;
constexpr std::size_t kMaxChars = 400;
constexpr std::size_t kMaxTextInputs = 2;
constexpr std::uint64_t kMaxChartLengths = 40;
constexpr std::uint64_t kMaxGridSide = 10;
constexpr std::uint64_t kMinGridSide = 3;

// The byte offsets at which each character starts, and the text's end.
std::vector<std::size_t> char_starts(std::string_view text) {
  std::vector<std::size_t> starts;
  std::size_t i = 0;
  while (i < text.size()) {
    starts.push_back(i);
    utf8_next(text, i);
  }
  starts.push_back(text.size());
  return starts;
}

// The length is clamped to the last index, so a length past the end gives the whole text and 0
// gives an empty string.
std::string prefix(std::string_view text, const std::vector<std::size_t>& starts, std::uint64_t length) {
  return std::string(text.substr(0, starts[std::min<std::size_t>(length, starts.size() - 1)]));
}

// Gives nothing when the sampler has no pack, the solve fails, or the solved outputs hold no
// number for the item.
std::optional<double> resolve_value(FigureSampler& sampler, const NamedInputs& inputs, const SeriesEntry& item) {
  if (!sampler.pack) return std::nullopt;
  auto answer = figure_sampler_solve(sampler, inputs);
  if (!answer) return std::nullopt;
  return output_number(collect_output_values(*sampler.pack, sampler.key, *answer), item);
}

std::vector<std::string> prefix_labels(const std::vector<std::uint64_t>& lengths, std::string_view text) {
  const auto starts = char_starts(text);
  std::vector<std::string> labels;
  for (auto l : lengths) labels.push_back(range_label(prefix(text, starts, l), 6));
  return labels;
}

// The full length takes the user's own output instead of a re-solve. Lengths whose re-solve gives
// no value are dropped rather than ending the chart.
std::optional<FigureDraft> one_input(FigureSampler& sampler, const FigureContext& ctx, const std::string& name,
                                     const std::string& text, const SeriesEntry& item, const std::string& label) {
  const auto starts = char_starts(text);
  const std::uint64_t length = starts.size() - 1;
  const auto lengths = text_prefixes(length, std::min(figure_sampler_remaining(sampler), kMaxChartLengths));
  const std::optional<double> user = output_number(ctx.outputs, item);
  std::vector<PathPoint> points;
  // The infinite starting bounds let the first value set both lo and hi.
  double lo = INFINITY, hi = -INFINITY;
  for (auto l : lengths) {
    std::optional<double> v = l == length ? user
                                          : resolve_value(sampler, inputs_with_value(ctx.inputs, name, prefix(text, starts, l)), item);
    if (!v) continue;
    points.emplace_back(std::make_pair(static_cast<double>(l), *v));
    lo = std::min(lo, *v);
    hi = std::max(hi, *v);
  }
  if (points.size() < 3) return std::nullopt;
  // The spread is measured relative to the larger magnitude. Values that are all 5.0 give 0 >
  // 5e-12, which fails, so a flat line is not drawn.
  if (!(hi - lo > 1e-12 * std::max(std::fabs(lo), std::fabs(hi)))) return std::nullopt;
  if (!user) return std::nullopt;

  LineChart chart;
  chart.series.push_back({"", std::move(points)});
  chart.x_lo = 1.0;
  chart.x_hi = static_cast<double>(length);
  chart.x_title = "Length of the prefix of " + name;
  chart.y_title = label;
  chart.marker = std::make_pair(static_cast<double>(length), *user);
  chart.marker_label = "your full input";
  chart.note = ctx.summary;
  chart.discrete = true;
  FigureDraft draft;
  line_chart(draft.body, chart);
  draft.title = shorten_text(strip_paren_suffix(label), 50) + " for growing prefixes of " + name;
  draft.caption = capitalize_first(strip_paren_suffix(label)) + " for the first 1, 2, ... letters of " + name +
                  "; the last point is your full input (" + series_name(item) + " = " + format_g(4, *user) + ").";
  return draft;
}

std::optional<FigureDraft> two_inputs(FigureSampler& sampler, const FigureContext& ctx,
                                      const std::pair<std::string, std::string>& first,
                                      const std::pair<std::string, std::string>& second, const SeriesEntry& item,
                                      const std::string& label) {
  // The grid's side is the floor of the square root of the remaining budget, so all side × side
  // cells fit. A budget of 50 gives 7, while a budget of 8 gives 2 and no figure.
  const auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(figure_sampler_remaining(sampler))));
  if (s < kMinGridSide) return std::nullopt;
  const std::uint64_t m = std::min(s, kMaxGridSide);
  const auto starts1 = char_starts(first.second);
  const auto starts2 = char_starts(second.second);
  const std::uint64_t l1 = starts1.size() - 1, l2 = starts2.size() - 1;
  const auto rows = text_prefixes(l1, m);
  const auto cols = text_prefixes(l2, m);
  const std::optional<double> user = output_number(ctx.outputs, item);
  // Cells start as NaN, so prefix pairs without a finite answer stay blank in the heat map.
  std::vector<std::vector<double>> grid(rows.size(), std::vector<double>(cols.size(), NAN));
  std::size_t finite = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < cols.size(); ++j) {
      std::optional<double> v;
      // text_prefixes always ends at the full length, so only the bottom-right cell uses the
      // user's value.
      if (rows[i] == l1 && cols[j] == l2) {
        v = user;
      } else {
        NamedInputs in = inputs_with_value(ctx.inputs, first.first, prefix(first.second, starts1, rows[i]));
        in = inputs_with_value(in, second.first, prefix(second.second, starts2, cols[j]));
        v = resolve_value(sampler, in, item);
      }
      if (v && std::isfinite(*v)) {
        grid[i][j] = *v;
        ++finite;
      }
    }
  }
  // At least four finite cells are needed; otherwise no figure is drawn.
  if (finite < 4) return std::nullopt;
  FigureDraft draft;
  draft.title = shorten_text(strip_paren_suffix(label), 50) + " for the prefixes of " + first.first + " and " +
                second.first;
  draft.body = heat_map_cells(grid, prefix_labels(rows, first.second), prefix_labels(cols, second.second), ctx.summary);
  draft.caption = "Each cell: " + lowercase_label(strip_paren_suffix(label)) + " for the first letters of " +
                  first.first + " (row, its last letters shown) and of " + second.first +
                  " (column); the bottom-right cell is your full input.";
  return draft;
}

// Accepts a space, ASCII letters, or any code point that ICU marks alphabetic. Digits and
// punctuation therefore rule a text out.
bool usable_char(char32_t c) {
  if (c == U' ') return true;
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) != 0;
}

}  // namespace

// Inputs are taken in the order the map yields them until two qualify. An input is skipped when it
// has no declaration, is not of type "text", or has a character outside usable_char.
std::vector<std::pair<std::string, std::string>> text_prefix_inputs(const NamedInputs& inputs,
                                                                    const std::vector<InputDecl>& decls) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, value] : inputs) {
    if (out.size() >= kMaxTextInputs) break;
    const InputDecl* decl = find_input_decl(decls, name);
    if (!decl) continue;
    auto text = input_value_text(value);
    if (!text || decl->type != "text") continue;
    std::size_t count = 0;
    bool ok = true;
    std::size_t i = 0;
    while (i < text->size()) {
      if (!usable_char(utf8_next(*text, i))) {
        ok = false;
        break;
      }
      ++count;
    }
    if (!ok || count < kMinChars || count > kMaxChars) continue;
    out.emplace_back(name, std::move(*text));
  }
  return out;
}

// The chosen lengths run from 1 to length. With enough budget every length is used. Otherwise the
// lengths are spread evenly by integer division: length 10 with count 4 gives 9*i/3+1, which is
// 1,4,7,10. A count of 0 or 1 yields only the full length.
std::vector<std::uint64_t> text_prefixes(std::uint64_t length, std::uint64_t count) {
  std::vector<std::uint64_t> out;
  if (count >= length) {
    for (std::uint64_t l = 1; l <= length; ++l) out.push_back(l);
  } else if (count >= 2) {
    for (std::uint64_t i = 0; i < count; ++i) out.push_back((length - 1) * i / (count - 1) + 1);
  } else {
    out.push_back(length);
  }
  return out;
}

// No figure is made once two figures exist, when there is no series, or when the first series
// is_entry. Only the first series is charted, against one or two text inputs.
std::optional<FigureDraft> text_prefix_figure(FigureSampler& sampler, const FigureContext& context,
                                              std::size_t figures_made) {
  if (figures_made >= 2 || context.series.empty() || context.series.front().is_entry()) return std::nullopt;
  const auto inputs = text_prefix_inputs(context.inputs, context.decls);
  if (inputs.empty()) return std::nullopt;
  const SeriesEntry& item = context.series.front();
  const std::string label = output_label(context.outputs, item);
  if (inputs.size() == 1) return one_input(sampler, context, inputs[0].first, inputs[0].second, item, label);
  return two_inputs(sampler, context, inputs[0], inputs[1], item, label);
}

}  // namespace vo
