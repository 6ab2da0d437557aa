// Chart frame, ticks, path data, legend and the naming helpers of charts.
#include "vo/figures/figures_chart.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "vo/figures/figures_svg.hpp"
#include "vo/figures/figures_text_width.hpp"
#include "vo/figures/figures_ticks.hpp"
#include "vo/core/num.hpp"

namespace vo {

std::string fmt1(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

namespace {
const char* const kLine[4] = {"vop-c", "vop-c2", "vop-c3", "vop-c4"};
const char* const kDot[4] = {"vop-d", "vop-d2", "vop-d3", "vop-d4"};
const char* const kBar[4] = {"vop-b", "vop-b2", "vop-b3", "vop-b4"};
const char* const kBand[4] = {"vop-s", "vop-s2", "vop-s3", "vop-s4"};

// A float converted to a 32-bit integer with saturation; NaN gives 0.
std::int64_t saturate_i32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<std::int64_t>(x);
}

// 10 to the power e by repeated multiplication (stops once the value no
// longer changes: it has overflowed or underflowed).
double power_of_ten(std::int64_t e) {
  double p = 1.0;
  const double f = e >= 0 ? 10.0 : 0.1;
  std::int64_t n = e >= 0 ? e : -e;
  for (std::int64_t k = 0; k < n; ++k) {
    double next = p * f;
    if (next == p || std::isinf(next) || next == 0.0) {
      p = next;
      break;
    }
    p = next;
  }
  return p;
}
}  // namespace

std::string line_class(std::size_t i) { return kLine[i % 4]; }
std::string dot_class(std::size_t i) { return kDot[i % 4]; }
std::string bar_class(std::size_t i) { return kBar[i % 4]; }
std::string band_class(std::size_t i) { return kBand[i % 4]; }

bool same_plotted_value(double a, double b) {
  return std::fabs(a - b) <= PLOTTED_VALUE_NOISE * std::max(std::fabs(a), std::fabs(b));
}

double axis_position(const ChartAxis& a, double t) {
  double f = a.log ? (std::log10(t) - std::log10(a.lo)) / (std::log10(a.hi) - std::log10(a.lo))
                   : (t - a.lo) / (a.hi - a.lo);
  return a.start + (a.end - a.start) * f;
}

std::vector<double> nice_ticks(const ChartAxis& axis) {
  std::vector<double> ticks;
  if (!axis.log) {
    double span = axis.hi - axis.lo;
    if (!(span > 0.0) || !std::isfinite(span)) return {axis.lo};
    double raw = span / 5.0;
    double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double r = raw / magnitude;
    double b = r < 1.5 ? 1.0 : r < 3.0 ? 2.0 : r < 7.0 ? 5.0 : 10.0;
    double step = magnitude * b;
    // Each tick is its own multiple of the step, rounded once: adding the
    // step again and again would leave the later ticks several roundings off
    // the values that their labels must read back.
    const double first = std::ceil(axis.lo / step);
    double e = 1e-9 * step;
    double limit = axis.hi + e;
    for (double k = 0.0; ticks.size() < 12; k += 1.0) {
      const double t = (first + k) * step;
      if (!(t <= limit)) break;
      ticks.push_back(std::fabs(t) < e ? 0.0 : t);
    }
    if (ticks.empty()) ticks.push_back(axis.lo);
    return ticks;
  }
  std::int64_t a = saturate_i32(std::ceil(std::log10(axis.lo)));
  std::int64_t b = saturate_i32(std::floor(std::log10(axis.hi)));
  std::int64_t m = std::max<std::int64_t>(1, (std::max<std::int64_t>(b - a + 1, 1) + 5) / 6);
  if (b < a) return {std::sqrt(axis.hi / axis.lo) * axis.lo};
  for (std::int64_t k = a; k <= b; k += m) ticks.push_back(power_of_ten(k));
  return ticks;
}

namespace {

// Widths are measured on advance widths, which hold the glyphs' ink with a
// little room to spare. A text whose advance box would pass the figure's
// edge is moved to keep this margin from it; neighbouring tick labels keep
// this gap between their advance boxes, the clearance every text of a
// figure keeps from the others: closer, two labels read as one number
// ("1.2e+051.4e+05").
constexpr double kEdgeMargin = 2.0;
constexpr double kTickGap = 4.0;
constexpr double kTickSize = 14.0;   // tick labels: monospace
constexpr double kTitleSize = 15.0;  // axis titles and the note
constexpr double kAxisTitleCentre = 300.0;
constexpr double kAxisTitleMiddle = 161.0;
// The y-axis title runs upright with its baseline at x = 16, moved left as
// far as x = 14 when wide tick labels need the room (its capitals then still
// stand clear of the figure's edge); its glyphs reach right of the baseline
// by the face's descent (483 of 2048 units in DejaVu Sans Bold). The y tick
// labels end at x = 90 and keep this gap from the title.
constexpr double kYTitleBaseline = 16.0;
constexpr double kYTitleBaselineMin = 14.0;
constexpr double kTitleDescent = 483.0 / 2048.0 * kTitleSize;
constexpr double kYTickRight = 90.0;
constexpr double kTitleClearance = 4.0;
// Axis titles are cut to these many characters.
constexpr std::size_t kXTitleChars = 62;
constexpr std::size_t kYTitleChars = 34;

// One x tick label as placed: its text-anchor, its x and its extent.
struct TickLabel {
  std::string text;
  double x = 0.0;
  const char* anchor = "middle";
  double left = 0.0, right = 0.0;
};

// A label centred on its tick, or held at the edge of the figure (anchored
// there) when centring would take it past the edge.
TickLabel place_tick_label(std::string text, double X) {
  TickLabel t;
  const double w = text_width(text, FontFace::Mono, kTickSize);
  t.text = std::move(text);
  t.x = X;
  t.left = X - w / 2.0;
  t.right = X + w / 2.0;
  if (t.right > FIGURE_WIDTH) {
    t.anchor = "end";
    t.x = FIGURE_WIDTH - kEdgeMargin;
    t.right = t.x;
    t.left = t.x - w;
  } else if (t.left < 0.0) {
    t.anchor = "start";
    t.x = kEdgeMargin;
    t.left = t.x;
    t.right = t.x + w;
  }
  return t;
}

// The x tick labels: every tick labelled when the labels keep clear of each
// other, else every second (third, ...) tick from the first, the first
// stride that leaves them clear. A label held at the figure's edge keeps its
// place and its neighbour goes unlabelled when the two would come closer
// than a character. Ticks without a label keep their grid line.
std::vector<std::optional<TickLabel>> x_tick_labels(const ChartAxis& x, const std::vector<double>& ticks,
                                                    const std::vector<std::string>& texts) {
  std::vector<std::optional<TickLabel>> out(ticks.size());
  const auto meet = [](const TickLabel& left, const TickLabel& right, double gap = kTickGap) {
    return right.left < left.right + gap;
  };
  // A label held at the edge stands off its tick: it keeps a character's
  // width from its neighbour, so that the two read as two numbers.
  const double edge_gap = text_width("0", FontFace::Mono, kTickSize);
  // Every tick's label as placed, whichever of them each stride shows.
  std::vector<TickLabel> placed;
  placed.reserve(ticks.size());
  for (std::size_t k = 0; k < ticks.size(); ++k) placed.push_back(place_tick_label(texts[k], axis_position(x, ticks[k])));
  for (std::size_t stride = 1; stride <= std::max<std::size_t>(ticks.size(), 1); ++stride) {
    std::vector<std::size_t> shown;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      out[k].reset();
      if (k % stride != 0) continue;
      out[k] = placed[k];
      shown.push_back(k);
    }
    if (shown.size() >= 3) {
      const std::size_t first = shown[0], second = shown[1];
      const std::size_t last = shown.back(), before = shown[shown.size() - 2];
      if (std::string_view(out[last]->anchor) == "end" && meet(*out[before], *out[last], edge_gap)) {
        out[before].reset();
        shown.erase(shown.end() - 2);
      }
      if (std::string_view(out[first]->anchor) == "start" && meet(*out[first], *out[second], edge_gap)) {
        out[second].reset();
        shown.erase(shown.begin() + 1);
      }
    }
    bool clear = true;
    for (std::size_t i = 1; i < shown.size(); ++i)
      if (meet(*out[shown[i - 1]], *out[shown[i]])) clear = false;
    if (clear) break;
  }
  return out;
}

// An axis title centred at `centre` along a side of the figure of this
// length: moved in when it would pass an end of that side, and cut with "…"
// (and centred on the side) only when it is longer than the side. Gives the
// text and its centre.
std::pair<std::string, double> place_axis_title(std::string text, double centre, double length) {
  const double w = text_width(text, FontFace::SansBold, kTitleSize);
  const double room = length - 2.0 * kEdgeMargin;
  if (w > room) return {fit_text(text, FontFace::SansBold, kTitleSize, room), length / 2.0};
  if (centre + w / 2.0 > length)
    centre = length - kEdgeMargin - w / 2.0;
  else if (centre - w / 2.0 < 0.0)
    centre = kEdgeMargin + w / 2.0;
  return {std::move(text), centre};
}

// The x-axis title under the plot area.
std::string x_axis_title(std::string_view title) {
  const auto [text, x] = place_axis_title(cut_text(title, kXTitleChars), kAxisTitleCentre, FIGURE_WIDTH);
  return "<text class=\"vop-l\" x=\"" + fmt1(x) + "\" y=\"326\" text-anchor=\"middle\">" + xml_escape(text) + "</text>";
}

// The y-axis title turned upright along the plot area's left side (cut to
// its length already).
std::string y_axis_title(std::string title, double baseline) {
  const auto [text, y] = place_axis_title(std::move(title), kAxisTitleMiddle, FIGURE_HEIGHT);
  const std::string x = baseline == kYTitleBaseline ? std::string("16") : fmt1(baseline);
  return "<text class=\"vop-l\" transform=\"translate(" + x + "," + fmt1(y) + ") rotate(-90)\" text-anchor=\"middle\">" +
         xml_escape(text) + "</text>";
}

}  // namespace

void plot_frame(std::string& body, const std::optional<ChartAxis>& x, const std::optional<ChartAxis>& y,
                std::string_view x_title, std::string_view y_title, std::string_view note) {
  if (x) {
    const std::vector<double> ticks = nice_ticks(*x);
    // Crowded x labels are thinned rather than narrowed: any width will do.
    const AxisTickTexts texts = axis_tick_texts(ticks, INFINITY, false);
    const std::vector<std::optional<TickLabel>> labels = x_tick_labels(*x, ticks, texts.labels);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      std::string X = fmt1(axis_position(*x, ticks[k]));
      body += "<line class=\"vop-g\" x1=\"" + X + "\" y1=\"44\" x2=\"" + X + "\" y2=\"278\"/>";
      if (const auto& t = labels[k])
        body += "<text class=\"vop-t\" x=\"" + fmt1(t->x) + "\" y=\"298\" text-anchor=\"" + t->anchor + "\">" +
                xml_escape(t->text) + "</text>";
    }
  }
  // The y tick labels are written as narrow as the y-axis title needs them,
  // and relative to an offset that the title states when the values alone
  // would not fit.
  AxisTickTexts y_texts;
  double title_baseline = kYTitleBaseline;
  if (y) {
    const std::vector<double> ticks = nice_ticks(*y);
    const double left_end = y_title.empty() ? kEdgeMargin : kYTitleBaselineMin + kTitleDescent + kTitleClearance;
    y_texts = axis_tick_texts(ticks, kYTickRight - left_end, !y_title.empty());
    double widest = 0.0;
    for (const std::string& label : y_texts.labels) widest = std::max(widest, tick_label_width(label));
    title_baseline = std::clamp(kYTickRight - widest - kTitleClearance - kTitleDescent, kYTitleBaselineMin,
                                kYTitleBaseline);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      double Y = axis_position(*y, ticks[k]);
      body += "<line class=\"vop-g\" x1=\"96\" y1=\"" + fmt1(Y) + "\" x2=\"504\" y2=\"" + fmt1(Y) +
              "\"/><text class=\"vop-t\" x=\"90\" y=\"" + fmt1(Y + 5) + "\" text-anchor=\"end\">" +
              xml_escape(y_texts.labels[k]) + "</text>";
    }
  }
  body += "<rect class=\"vop-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
  if (!x_title.empty()) body += x_axis_title(x_title);
  if (!y_title.empty())
    body += y_axis_title(title_with_offset(std::string(y_title), y_texts, kYTitleChars, FIGURE_HEIGHT - 2.0 * kEdgeMargin),
                         title_baseline);
  marker_note(body, note);
}

void marker_note(std::string& body, std::string_view note) {
  if (note.empty()) return;
  // The note may move left as far as the y-axis title's column allows, and
  // is cut with "…" only when it is wider than that.
  constexpr double kLeftmost = 22.0;
  const double right = FIGURE_WIDTH - kEdgeMargin;
  const double w = text_width(note, FontFace::Mono, kTitleSize);
  if (PLOT_LEFT + w <= FIGURE_WIDTH) {
    body += "<text class=\"vop-mt\" x=\"96\" y=\"20\">" + xml_escape(note) + "</text>";
    return;
  }
  const std::string text = fit_text(note, FontFace::Mono, kTitleSize, right - kLeftmost);
  const double x = std::max(kLeftmost, right - text_width(text, FontFace::Mono, kTitleSize));
  body += "<text class=\"vop-mt\" x=\"" + fmt1(x) + "\" y=\"20\">" + xml_escape(text) + "</text>";
}

std::string path_data(const std::vector<PathPoint>& points, const ChartAxis& x, const ChartAxis& y) {
  std::string d;
  bool lifted = true;
  bool have_previous = false;  // the data y and page y of the last drawn point follow
  double previous_y = 0.0, previous_page_y = 0.0;
  for (const PathPoint& p : points) {
    bool drawable = p.has_value() && !(x.log && !(p->first > 0.0)) && !(y.log && !(p->second > 0.0));
    double X = 0.0, Y = 0.0;
    if (drawable) {
      X = axis_position(x, p->first);
      Y = axis_position(y, p->second);
      drawable = std::isfinite(X) && std::isfinite(Y);
    }
    if (!drawable) {
      lifted = true;
      have_previous = false;
      continue;
    }
    bool move = lifted;
    if (!move && have_previous && previous_y * p->second < 0.0 && std::fabs(previous_page_y - Y) > 140.4) move = true;
    d += move ? "M" : "L";
    d += fmt1(X) + "," + fmt1(Y) + " ";
    lifted = false;
    have_previous = true;
    previous_y = p->second;
    previous_page_y = Y;
  }
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return d;
}

void legend(std::string& body, const std::vector<LegendEntry>& entries) {
  double x = 504.0;
  int drawn = 0;
  for (auto it = entries.rbegin(); it != entries.rend() && drawn < 4; ++it) {
    if (it->label.empty()) continue;
    std::string label = shorten_text(it->label, 22);
    x -= static_cast<double>(char_count(label)) * 7.0 + 22.0;
    body += "<rect class=\"" + it->cls + "\" x=\"" + fmt1(x) + "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"vop-lt\" x=\"" +
            fmt1(x + 16.0) + "\" y=\"37\">" + xml_escape(label) + "</text>";
    ++drawn;
  }
}

std::string range_label(std::string_view text, std::size_t n) {
  std::size_t count = char_count(text);
  if (count <= n) return std::string(text);
  std::size_t skip = count - (n >= 2 ? n - 2 : 0);
  std::size_t i = 0;
  for (std::size_t k = 0; k < skip; ++k) utf8_next(text, i);
  return ".." + std::string(text.substr(i));
}

std::vector<double> thin_values(const std::vector<double>& values, std::size_t k) {
  std::size_t n = values.size();
  if (n <= k || k < 2) return values;
  std::vector<double> out;
  out.reserve(k);
  for (std::size_t i = 0; i < k; ++i) out.push_back(values[i * (n - 1) / (k - 1)]);
  return out;
}

std::string candidate_axis_title(const SweepCandidate& candidate) {
  std::string unit = (candidate.unit.empty() || candidate.unit == "1") ? std::string() : " (" + candidate.unit + ")";
  return cut_text(capitalize_first(candidate.label), 52) + unit;
}

std::string output_display_name(const std::vector<OutputValue>& outputs, std::string_view name) {
  for (const OutputValue& o : outputs)
    if (o.name == name) return o.desc.empty() ? o.name : o.desc;
  return std::string(name);
}

std::optional<std::string> output_short_text(const std::vector<OutputValue>& outputs,
                                             const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  for (const OutputValue& o : outputs)
    if (o.name == *name) return json_value_short_text(o.value);
  return std::nullopt;
}

namespace {
bool all_whole(const std::vector<double>& v) {
  for (double x : v)
    if (x - std::trunc(x) != 0.0) return false;
  return true;
}

bool names_related(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (a.size() < 3 && b.size() < 3) return true;
  if (a.size() >= 3 && b.size() >= 3) {
    if (a.substr(0, 3) == b.substr(0, 3)) return true;
    if (a.substr(a.size() - 3) == b.substr(b.size() - 3)) return true;
  }
  return false;
}
}  // namespace

std::vector<std::size_t> companion_lists(const ListOutput& reference, const std::vector<ListOutput>& lists,
                                         std::size_t max_count) {
  std::vector<std::size_t> out;
  if (!reference.output) return out;
  bool whole = all_whole(reference.values);
  for (std::size_t i = 0; i < lists.size() && out.size() < max_count; ++i) {
    const ListOutput& l = lists[i];
    if (!l.output) continue;
    if (l.values.size() != reference.values.size()) continue;
    if (l.output->unit != reference.output->unit) continue;
    if (all_whole(l.values) != whole) continue;
    if (!names_related(l.output->name, reference.output->name)) continue;
    out.push_back(i);
  }
  return out;
}

}  // namespace vo
