// The answer itself as bars: an output that maps names to numbers (one bar
// per member), and the computed outputs of one unit side by side.
#include <algorithm>

#include "vo/figures/figures_bar.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/core/num.hpp"

namespace vo {
namespace {

// A map output with more than 30 members is not drawn.
constexpr std::size_t kMaxMapMembers = 30;
// At most 12 bars are drawn side by side, though the whole group still decides the title and lead.
constexpr std::size_t kMaxSideBySide = 12;

}  // namespace

// Outputs are tried in order and the first that qualifies is drawn. If its chart comes back empty,
// nullopt is returned without trying later outputs.
std::optional<FigureDraft> answer_map_bars_figure(const FigureContext& context, std::size_t minimum) {
  for (const auto& out : context.outputs) {
    if (!out.value.is_object()) continue;
    const auto& members = out.value.members();
    // An object holding both "re" and "im" is skipped as a map.
    if (out.value.find("re") && out.value.find("im")) continue;
    // The member count is checked before and after dropping non-numbers. For example, with minimum
    // 2, {a: 1, b: "x"} passes here but keeps one pair and is skipped at the second check. The
    // empty check covers a minimum of 0.
    if (members.size() < minimum || members.size() > kMaxMapMembers) continue;
    std::vector<std::pair<std::string, double>> pairs;
    for (const auto& [name, value] : members) {
      if (auto v = json_finite_number(value)) pairs.emplace_back(name, *v);
    }
    if (pairs.size() < minimum || pairs.empty()) continue;

    const std::string label = output_label(context.outputs, SeriesEntry::whole(out.name));
    std::vector<std::string> categories;
    BarSeries series{out.name, {}};
    std::string listed;
    for (const auto& [name, v] : pairs) {
      // Axis labels are cut to 10 characters, while the caption lists the full names with 4
      // significant digits.
      categories.push_back(shorten_text(name, 10));
      series.values.emplace_back(v);
      if (!listed.empty()) listed += ", ";
      listed += name + " " + format_g(4, v);
    }
    std::string body = bar_chart(categories, {series}, {}, "", label, context.summary);
    if (body.empty()) return std::nullopt;
    FigureDraft draft;
    draft.title = computed_title(strip_paren_suffix(label));
    draft.body = std::move(body);
    draft.caption = capitalize_first(strip_paren_suffix(label)) + " for your inputs: " + listed + ".";
    return draft;
  }
  return std::nullopt;
}

std::optional<FigureDraft> values_side_by_side_figure(const FigureContext& context, std::size_t minimum) {
  struct Candidate {
    const OutputValue* output;
    double value;
  };
  std::vector<Candidate> candidates;
  for (const auto& out : context.outputs) {
    if (auto v = json_finite_number(out.value)) candidates.push_back({&out, *v});
  }
  if (candidates.empty()) return std::nullopt;

  // The largest group of one unit; of equal groups the one met first.
  std::vector<Candidate> best;
  std::vector<std::string> seen;
  // `seen` makes each unit form its group once. For example, units m, s, m give a group for m of
  // size 2 and one for s of size 1, so m is chosen. The strict > keeps the earlier of two equal
  // groups.
  for (const auto& c : candidates) {
    if (std::find(seen.begin(), seen.end(), c.output->unit) != seen.end()) continue;
    seen.push_back(c.output->unit);
    std::vector<Candidate> group;
    for (const auto& d : candidates) {
      if (d.output->unit == c.output->unit) group.push_back(d);
    }
    if (group.size() > best.size()) best = std::move(group);
  }
  // The empty check matters when minimum is 0.
  if (best.size() < minimum || best.empty()) return std::nullopt;

  const std::string& unit = best.front().output->unit;
  // An empty unit or "1" gives the plain title "Value".
  const std::string y_title = unit.empty() || unit == "1" ? std::string("Value") : "Value (" + unit + ")";
  const std::size_t shown = std::min(best.size(), kMaxSideBySide);
  std::vector<std::string> categories;
  BarSeries series{"", {}};
  std::string listed;
  for (std::size_t i = 0; i < shown; ++i) {
    const OutputValue& out = *best[i].output;
    categories.push_back(shorten_text(out.name, 12));
    series.values.emplace_back(best[i].value);
    if (i) listed += "; ";
    // An output without a description repeats its name in the parentheses.
    listed += out.name + " (" + (out.desc.empty() ? out.name : out.desc) + ") = " + format_g(4, best[i].value);
  }
  std::string body = bar_chart(categories, {series}, {}, "", y_title, context.summary);
  if (body.empty()) return std::nullopt;
  FigureDraft draft;
  std::string lead;
  // A single value takes the title from its own output label, and a group gets the generic title.
  if (best.size() == 1) {
    draft.title =
        computed_title(strip_paren_suffix(output_label(context.outputs, SeriesEntry::whole(best.front().output->name))));
    lead = "The answer";
  } else {
    draft.title = "The computed values side by side";
    lead = "Every answer of one unit";
  }
  draft.body = std::move(body);
  draft.caption = lead + " for your inputs: " + listed + ".";
  return draft;
}

}  // namespace vo
