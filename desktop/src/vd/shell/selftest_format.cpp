// The self-test report's texts.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "vd/shell/app_names.hpp"
#include "vd/shell/selftest.hpp"

namespace vd {
namespace {

// Formats in two passes. The first vsnprintf, with a null buffer, only measures and consumes ap,
// so a copy is taken for the second pass, which writes into the string. The size + 1 lets the
// terminating NUL go into the slot std::string keeps after its characters. A negative count from a
// format error gives an empty string.
std::string printf_text(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
  va_end(ap2);
  return out;
}

// Pads a text to `width` characters on the left or the right (counted in
// bytes for ASCII; the ids and numbers written here are ASCII).
std::string pad(const std::string& s, std::size_t width, bool left_align) {
  // A text as wide as the column or wider is returned whole, so a long id pushes the rest of its
  // row to the right.
  if (s.size() >= width) return s;
  return left_align ? s + std::string(width - s.size(), ' ') : std::string(width - s.size(), ' ') + s;
}

std::string num(std::uint64_t v) { return std::to_string(v); }

// One table line: the model column 26 wide and aligned left, then five columns of 5, 7, 8, 8 and 9
// aligned right, with one blank between each.
std::string row(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                const std::string& e, const std::string& f) {
  return pad(a, 26, true) + " " + pad(b, 5, false) + " " + pad(c, 7, false) + " " + pad(d, 8, false) + " " +
         pad(e, 8, false) + " " + pad(f, 9, false) + "\n";
}

}  // namespace

std::vector<SelftestReport> fold_outcomes(const std::vector<SelftestTask>& tasks,
                                          const std::vector<SelftestOutcome>& outcomes,
                                          const std::vector<std::string>& model_ids) {
  // One report per model id, including models with no tasks. A first_start of -1 marks a model
  // whose first start has not been seen yet.
  std::vector<SelftestReport> reports(model_ids.size());
  std::vector<double> first_start(model_ids.size(), -1.0), last_end(model_ids.size(), 0.0);
  for (std::size_t m = 0; m < reports.size(); ++m) reports[m].model_index = m;
  // Tasks and outcomes are paired by position. Surplus entries on either side, and tasks naming no
  // known model, are skipped.
  for (std::size_t i = 0; i < tasks.size() && i < outcomes.size(); ++i) {
    const SelftestTask& task = tasks[i];
    const SelftestOutcome& o = outcomes[i];
    if (task.model >= reports.size()) continue;
    SelftestReport& report = reports[task.model];
    const std::string key = model_ids[task.model] + "/" + task.cap_key;
    if (first_start[task.model] < 0.0 || o.start_ms < first_start[task.model]) first_start[task.model] = o.start_ms;
    last_end[task.model] = std::max(last_end[task.model], o.end_ms);
    // total_ms is the span from the model's earliest start to its latest end, not a sum. Runs at
    // 0–50 and 20–80 ms give 80, since they overlapped on different threads.
    report.total_ms = last_end[task.model] - first_start[task.model];
    report.caps += 1;
    // A negative duration counts as 0. Only a strictly greater time replaces the slowest, so the
    // first of several equal runs is kept.
    const double ms = std::max(o.end_ms - o.start_ms, 0.0);
    if (ms > report.slowest_ms) {
      report.slowest_ms = ms;
      report.slowest_key = key;
    }
    // A crash or a capability missing from the data is counted in caps but not as solved, and its
    // figures are not counted.
    if (o.crashed) {
      report.crashed.push_back(key);
      continue;
    }
    if (o.missing) {
      report.not_answered.push_back(key + ": not in the model's data");
      continue;
    }
    if (o.solved) {
      report.solved += 1;
      if (o.explained) report.explained += 1;
    } else {
      // Any other unsolved run lists its outcome and message, but its figures are still counted
      // below.
      report.not_answered.push_back(key + ": " + o.outcome + " " + o.message);
    }
    if (o.figures > 0) {
      report.caps_with_figures += 1;
      report.figures += o.figures;
      for (const auto& slug : o.figures_not_drawn) report.figures_not_drawn.push_back(key + "#" + slug);
    }
  }
  return reports;
}

SelftestTotals sum_reports(const std::vector<SelftestReport>& reports) {
  SelftestTotals t;
  for (const auto& r : reports) {
    t.caps += r.caps;
    t.solved += r.solved;
    t.figures += r.figures;
    t.caps_with_figures += r.caps_with_figures;
    t.explained += r.explained;
    t.not_answered.insert(t.not_answered.end(), r.not_answered.begin(), r.not_answered.end());
    t.crashed.insert(t.crashed.end(), r.crashed.begin(), r.crashed.end());
    t.figures_not_drawn.insert(t.figures_not_drawn.end(), r.figures_not_drawn.begin(), r.figures_not_drawn.end());
    // The strict comparison keeps the earliest of equally slow reports. When every report is at 0
    // ms, the key stays empty.
    if (r.slowest_ms > t.slowest_ms) {
      t.slowest_ms = r.slowest_ms;
      t.slowest_key = r.slowest_key;
    }
  }
  return t;
}

std::string format_table(const std::vector<SelftestReport>& reports, const std::vector<std::string>& model_ids) {
  std::string out = row("model", "caps", "solved", "figures", "explain", "ms");
  for (const auto& r : reports) {
    // An index outside model_ids gives an empty model name instead of failing.
    const std::string id = r.model_index < model_ids.size() ? model_ids[r.model_index] : std::string();
    out += row(id, num(r.caps), num(r.solved), num(r.figures), num(r.explained), printf_text("%.0f", r.total_ms));
  }
  return out;
}

std::string format_lists(const SelftestTotals& t) {
  std::string out;
  // Not-answered lines and figure lines stop at 40 each, while every crash is listed.
  for (std::size_t i = 0; i < t.not_answered.size() && i < 40; ++i) out += "  not answered: " + t.not_answered[i] + "\n";
  for (const auto& k : t.crashed) out += "  crashed: " + k + "\n";
  for (std::size_t i = 0; i < t.figures_not_drawn.size() && i < 40; ++i)
    out += "  figure not drawn: " + t.figures_not_drawn[i] + "\n";
  return out;
}

std::string format_summary(std::size_t models, const SelftestTotals& t, double seconds, unsigned threads, bool pass) {
  return "SUMMARY models=" + std::to_string(models) + " capabilities=" + num(t.caps) + " solved=" + num(t.solved) +
         " not_answered=" + std::to_string(t.not_answered.size()) + " crashed=" + std::to_string(t.crashed.size()) +
         " figures=" + num(t.figures) + " (capabilities with figures " + num(t.caps_with_figures) +
         ") figures_not_drawn=" + std::to_string(t.figures_not_drawn.size()) + " explained=" + num(t.explained) +
         " slowest=" + printf_text("%.0f", t.slowest_ms) + "ms (" + t.slowest_key + ") total=" +
         printf_text("%.1f", seconds) + "s threads=" + std::to_string(threads) + " => " + (pass ? "PASS" : "FAIL") +
         "\n";
}

std::string format_ask_line(std::uint64_t questions, std::uint64_t own, std::uint64_t top6) {
  // A zero count divides by 1 instead, so no questions give 0.0% rather than a division by zero.
  // For example, 200 questions with 150 read as their own capability give 75.0%.
  const double n = questions ? static_cast<double>(questions) : 1.0;
  return "ASK example_questions=" + num(questions) + " read_as_own_capability=" + num(own) + " (" +
         printf_text("%.1f", 100.0 * static_cast<double>(own) / n) + "%) own_in_top6=" + num(top6) + " (" +
         printf_text("%.1f", 100.0 * static_cast<double>(top6) / n) + "%)\n";
}

std::string format_math_lines(std::uint64_t formulas, std::uint64_t typeset, std::uint64_t conditions,
                              std::uint64_t conditions_typeset, const std::vector<std::string>& failures) {
  std::string out;
  // Only the first 20 failures are listed, while failed= reports the full count.
  for (std::size_t i = 0; i < failures.size() && i < 20; ++i) out += "  formula not typeset: " + failures[i] + "\n";
  const double m = formulas ? static_cast<double>(formulas) : 1.0;
  out += "MATH formulas=" + num(formulas) + " typeset=" + num(typeset) + " (" +
         printf_text("%.2f", 100.0 * static_cast<double>(typeset) / m) + "%) shown_as_text=" +
         num(formulas - typeset) + " conditions=" + num(conditions) +
         " conditions_with_typeset_math=" + num(conditions_typeset) + " failed=" + std::to_string(failures.size()) +
         "\n";
  return out;
}

// For example, 12 processors give 8, 4 give 4, and 0 or a negative value give 2.
unsigned selftest_worker_count(long processors) {
  if (processors <= 0) return 2;
  return static_cast<unsigned>(processors < 8 ? processors : 8);
}

}  // namespace vd
