// The self-test's run: workers over the installed models, then the question
// and formula passes on the calling thread.
#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>
#include <variant>

#include "vd/shell/app_names.hpp"
#include "vd/bridge/compute.hpp"
#include "vd/bridge/data.hpp"
#include <imgui.h>
#include "tf/model.hpp"
#include "vd/shell/math.hpp"
#include "vd/bridge/search.hpp"
#include "vd/shell/selftest.hpp"
#include "vd/shell/theme.hpp"

namespace vd {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  const auto d = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return d > 0.0 ? d : 0.0;
}

long available_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<long>(std::thread::hardware_concurrency());
}

void* worker_entry(void* arg) {
  selftest_worker(*static_cast<SelftestShared*>(arg));
  return nullptr;
}

// What one capability run gave.
struct CapRun {
  bool missing = false;
  std::optional<ComputeOutput> output;
  std::vector<RenderedFigure> figures;
};

CapRun run_capability(const tf::InstalledModel& model, std::string_view key) {
  CapRun run;
  auto form = data::load_capability(key);
  if (!form) {
    run.missing = true;
    return run;
  }
  run.output = compute::compute(model, *form);
  if (run.output->view.solved) run.figures = compute::figures(model.engine_pack, run.output->request, false, 1.0f);
  return run;
}

}  // namespace

void selftest_worker(SelftestShared& shared) {
  const auto models = tf::INSTALLED_MODELS;
  for (;;) {
    const std::size_t position = shared.next.fetch_add(1);
    if (position >= models.size()) return;
    const tf::InstalledModel& model = models[position];
    if (shared.verbose) std::cerr << "start " << model.id << "\n";
    SelftestReport report;
    report.model_index = position;
    const auto model_start = Clock::now();
    if (const IndexModel* entry = find_index_model(model.id)) {
      for (const auto& topic : entry->topics) {
        for (const auto& cap : topic.caps) {
          report.caps += 1;
          const std::string key = std::string(model.id) + "/" + cap.key;
          const auto start = Clock::now();
          CapRun run;
          bool crashed = false;
          try {
            run = run_capability(model, cap.key);
          } catch (const std::exception& e) {
            crashed = true;
            if (shared.verbose) std::cerr << "self-test: " << key << " stopped: " << e.what() << "\n";
          } catch (...) {
            crashed = true;
            if (shared.verbose) std::cerr << "self-test: " << key << " stopped unexpectedly\n";
          }
          const double ms = ms_since(start);
          if (ms > report.slowest_ms) {
            report.slowest_ms = ms;
            report.slowest_key = key;
          }
          if (crashed) {
            report.crashed.push_back(key);
            continue;
          }
          if (run.missing) {
            report.not_answered.push_back(key + ": not in the model's data");
            continue;
          }
          const ResultView& view = run.output->view;
          if (view.solved) {
            report.solved += 1;
            if (view.explanation) report.explained += 1;
          } else {
            report.not_answered.push_back(key + ": " + std::string(vo::outcome_text(view.outcome)) + " " + view.message);
          }
          if (!run.figures.empty()) {
            report.caps_with_figures += 1;
            for (const auto& fig : run.figures) {
              report.figures += 1;
              if (!fig.image) report.figures_not_drawn.push_back(key + "#" + fig.slug);
            }
          }
        }
      }
      report.total_ms = ms_since(model_start);
    }
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.reports.push_back(std::move(report));
  }
}

namespace selftest {

int run() {
  const auto start = Clock::now();
  const auto models = tf::INSTALLED_MODELS;
  std::cout << app_title() << " " << kAppVersion << " self-test: " << models.size() << " models\n" << std::flush;

  SelftestShared shared;
  shared.verbose = std::getenv("VELMOR_SELFTEST_VERBOSE") != nullptr;

  const unsigned threads = selftest_worker_count(available_processors());
  std::vector<pthread_t> ids;
  for (unsigned i = 0; i < threads; ++i) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 64u * 1024u * 1024u);
    pthread_t id;
    const int rc = pthread_create(&id, &attr, worker_entry, &shared);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
      if (shared.verbose) std::cerr << "a self-test thread starts\n";
      std::fflush(stdout);
      std::_Exit(1);
    }
    ids.push_back(id);
  }
  for (auto id : ids) pthread_join(id, nullptr);

  std::vector<SelftestReport> reports = std::move(shared.reports);
  std::stable_sort(reports.begin(), reports.end(),
                   [](const SelftestReport& a, const SelftestReport& b) { return a.model_index < b.model_index; });
  std::vector<std::string> ids_text;
  for (const auto& m : models) ids_text.emplace_back(m.id);
  const SelftestTotals totals = sum_reports(reports);
  std::cout << format_table(reports, ids_text) << format_lists(totals) << std::flush;

  // Question pass.
  std::uint64_t questions = 0, own = 0, top6 = 0;
  for (const auto& entry : model_index()) {
    for (std::size_t position = 0; position < models.size(); ++position) {
      if (models[position].id != entry.id) continue;
      for (const auto& [key, cap] : model_data(position).caps) {
        if (cap.question.empty()) continue;
        questions += 1;
        AskView result = search::ask(cap.question);
        if (const auto* reading = std::get_if<AskReading>(&result)) {
          const bool is_own = reading->hit.model == entry.id && reading->hit.key == key;
          bool in_top = is_own;
          for (const auto& alt : reading->alternatives)
            if (alt.model == entry.id && alt.key == key) in_top = true;
          if (is_own) own += 1;
          if (in_top) top6 += 1;
        }
      }
    }
  }
  std::cout << format_ask_line(questions, own, top6) << std::flush;

  // Formula pass, with the toolkit's fonts measuring the text.
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  install_fonts();
  ImGuiMathText measure;
  std::uint64_t formulas = 0, typeset = 0, conditions = 0, conditions_typeset = 0;
  std::vector<std::string> failures;
  for (const auto& entry : model_index()) {
    for (std::size_t position = 0; position < models.size(); ++position) {
      if (models[position].id != entry.id) continue;
      for (const auto& [key, cap] : model_data(position).caps) {
        if (!cap.eq.empty() || cap.math) formulas += 1;
        if (cap.math) {
          auto r = check_math(measure, *cap.math, 21.0f);
          if (std::holds_alternative<MathExtent>(r))
            typeset += 1;
          else
            failures.push_back(entry.id + "/" + key + ": " + std::get<std::string>(r));
        }
        conditions += cap.conditions.size();
        for (const auto& cm : cap.cond_math) {
          if (!cm || cm->is_null()) continue;
          auto r = check_math(measure, *cm, 15.5f);
          if (std::holds_alternative<MathExtent>(r))
            conditions_typeset += 1;
          else
            failures.push_back(entry.id + "/" + key + " (condition): " + std::get<std::string>(r));
        }
      }
    }
  }
  ImGui::DestroyContext(ctx);
  std::cout << format_math_lines(formulas, typeset, conditions, conditions_typeset, failures);

  const bool pass = totals.solved == totals.caps && totals.crashed.empty() && totals.figures_not_drawn.empty() &&
                    failures.empty();
  std::cout << format_summary(models.size(), totals, ms_since(start) / 1000.0, threads, pass) << std::flush;
  return pass ? 0 : 1;
}

}  // namespace selftest
}  // namespace vd
