// The complex-roots figure: complex answers (objects with "re" and "im")
// marked in the complex plane and, with a sweep candidate, traced as that
// input runs over its sweep range.
#include <algorithm>
#include <cmath>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/core/num.hpp"

namespace vo {
namespace {

// Finds up to four outputs whose value is an object with "re" and "im" members and marks each
// readable one at its point in the complex plane. When sweep candidates are given, it re-solves at
// positions of the first one through the shared sampler and draws one line per root. The number of
// positions depends on what the sampler has left. The window fits every traced point, every marker
// and the origin, plus ±1 on both axes when the dashed unit circle is drawn. The caption lists the
// roots' values and the sweep range.
constexpr std::size_t kMaxComplexOutputs = 4;
constexpr std::size_t kMaxPositions = 31;

struct Marker {
  std::string name;
  double re = 0.0;
  double im = 0.0;
};

struct SampleRecord {
  double position = 0.0;
  std::vector<std::optional<std::pair<double, double>>> roots;
};

// Returns the first output of that name read as a complex pair; an absent name or a value
// complex_value cannot read gives nothing, which leaves a gap in that trace or no marker.
std::optional<std::pair<double, double>> root_of(const std::vector<OutputValue>& outputs, std::string_view name) {
  for (const auto& out : outputs) {
    if (out.name == name) return complex_value(out.value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FigureDraft> complex_roots_figure(FigureSampler& sampler, const FigureContext& context,
                                                const std::vector<SweepCandidate>& candidates) {
  std::vector<std::string> names;
  for (const auto& out : context.outputs) {
    if (names.size() >= kMaxComplexOutputs) break;
    // Only the object and both members are checked here; whether they read as numbers is settled
    // by root_of, so a name can get no marker yet still be listed in the caption.
    if (out.value.is_object() && out.value.find("re") && out.value.find("im")) names.push_back(out.name);
  }
  if (names.empty()) return std::nullopt;

  std::vector<Marker> markers;
  for (const auto& name : names) {
    if (auto z = root_of(context.outputs, name)) markers.push_back({name, z->first, z->second});
  }
  std::vector<std::vector<PathPoint>> traces(names.size());

  const SweepCandidate* c = candidates.empty() ? nullptr : &candidates.front();
  if (c && sampler.pack) {
    const std::uint64_t r = figure_sampler_remaining(sampler);
    // About 30% of the remaining samples, but no fewer than min(r, 9): r = 100 gives max(30, 9) =
    // 30, r = 5 gives max(1, 5) = 5, and r = 0 gives 0, which the next line raises to 2; at most
    // 31 positions are asked for.
    const std::uint64_t k = std::max<std::uint64_t>(static_cast<std::uint64_t>(0.3 * static_cast<double>(r)),
                                                    std::min<std::uint64_t>(r, 9));
    const std::size_t n = std::min<std::size_t>(k >= 3 ? k : 2, kMaxPositions);
    const std::vector<double> positions = sweep_positions(*c, n);
    std::vector<SampleRecord> records;
    // Ends first, then midpoints, so a sampler that runs out part way still leaves positions
    // spread over the whole range.
    for (std::size_t idx : sample_order(positions.size())) {
      if (figure_sampler_spent(sampler)) break;
      auto answer = figure_sampler_solve(sampler, inputs_with_candidate(context.inputs, *c, positions[idx]));
      // A refused or unsolved re-solve adds no record; in a solved answer an unreadable root is
      // kept as nothing for that name only.
      if (!answer) continue;
      const auto outputs = collect_output_values(*sampler.pack, sampler.key, *answer);
      SampleRecord rec{positions[idx], {}};
      for (const auto& name : names) rec.roots.push_back(root_of(outputs, name));
      records.push_back(std::move(rec));
    }
    // Records are put back in ascending position so each trace runs along the sweep rather than in
    // sampling order.
    std::stable_sort(records.begin(), records.end(),
                     [](const SampleRecord& a, const SampleRecord& b) { return a.position < b.position; });
    for (const auto& rec : records) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (rec.roots[i]) traces[i].emplace_back(*rec.roots[i]);
      }
    }
  }

  bool unit_circle = false;
  for (const auto& out : context.outputs) {
    // The circle is drawn when any output is named "radius" or has "radius" anywhere in its desc
    // text.
    if (out.desc.find("radius") != std::string::npos || out.name == "radius") unit_circle = true;
  }

  std::vector<double> res, ims;
  for (const auto& t : traces) {
    for (const auto& p : t) {
      res.push_back(p->first);
      ims.push_back(p->second);
    }
  }
  for (const auto& m : markers) {
    res.push_back(m.re);
    ims.push_back(m.im);
  }
  res.push_back(0.0);
  ims.push_back(0.0);
  if (unit_circle) {
    for (double v : {-1.0, 1.0}) {
      res.push_back(v);
      ims.push_back(v);
    }
  }
  const PlaneWindow w = equal_scale_window(res, ims);
  const ChartAxis xaxis = ChartAxis::x_axis(w.x_lo, w.x_hi);
  const ChartAxis yaxis = ChartAxis::y_axis(w.y_lo, w.y_hi);

  std::string body;
  plot_frame(body, xaxis, yaxis, "Real part", "Imaginary part", context.summary);
  body += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
          "<g clip-path=\"url(#CLIPID)\">";
  if (unit_circle) {
    body += "<circle class=\"vop-c4\" stroke-dasharray=\"5 4\" cx=\"" + coord1(w.page_x(0.0)) + "\" cy=\"" +
            coord1(w.page_y(0.0)) + "\" r=\"" + coord1(std::fabs(w.page_x(1.0) - w.page_x(0.0))) + "\"/>";
  }
  for (std::size_t i = 0; i < traces.size(); ++i) {
    const std::string d = path_data(traces[i], xaxis, yaxis);
    if (!d.empty()) body += "<path class=\"" + line_class(i % 4) + "\" d=\"" + d + "\"/>";
  }
  body += "</g>";
  std::string listed;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const auto& m = markers[i];
    const double X = w.page_x(m.re), Y = w.page_y(m.im);
    const std::string text = m.name + " = " + complex_text(m.re, m.im);
    // Each label sits 9 units right of its dot and 16 units lower for every earlier marker, so the
    // third label (i = 2) lands at Y + 24 instead of Y − 8.
    body += "<circle class=\"vop-m\" cx=\"" + coord1(X) + "\" cy=\"" + coord1(Y) + "\" r=\"6\"/><text class=\"vop-mt\" x=\"" +
            coord1(X + 9.0) + "\" y=\"" + coord1(Y - 8.0 + 16.0 * static_cast<double>(i)) + "\">" + xml_escape(text) +
            "</text>";
    if (i) listed += ", ";
    listed += text;
  }

  FigureDraft draft;
  draft.title = c ? "The roots in the complex plane as " + candidate_label(*c) + " varies"
                  : std::string("The roots in the complex plane");
  draft.body = std::move(body);
  if (markers.empty()) {
    std::string all;
    for (std::size_t i = 0; i < names.size(); ++i) all += (i ? ", " : "") + names[i];
    draft.caption = "Your inputs give no readable value of " + all + ".";
  } else {
    draft.caption = "Your inputs give " + listed + ".";
  }
  if (c) {
    const auto [lo, hi] = sweep_range(*c);
    draft.caption += " The lines trace each root as " + candidate_label(*c) + " runs from " + format_g(4, lo) + " to " +
                     format_g(4, hi) + " (the other inputs as entered).";
  }
  if (unit_circle) draft.caption += " Dashed: the unit circle.";
  return draft;
}

}  // namespace vo
