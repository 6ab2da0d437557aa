// The self-test's run: worker threads take the capabilities, then the
// documented questions, one at a time while the calling thread typesets the
// formulas; the report is written in a fixed order once all are done.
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
#include "vo/core/thread_caches.hpp"
#include "vd/bridge/search.hpp"
#include "vd/shell/selftest.hpp"
#include "vd/shell/theme.hpp"

namespace vd {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since `start` as a double, clamped at zero so that a report time is never negative.
double ms_since(Clock::time_point start) {
  const auto d = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return d > 0.0 ? d : 0.0;
}

// Counts the CPUs this process may run on according to its affinity mask, which can be fewer than
// the machine has. When the mask cannot be read it falls back to hardware_concurrency, which may
// be 0.
long available_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<long>(std::thread::hardware_concurrency());
}

// pthread entry point: `arg` is the SelftestShared owned by run(), which stays alive until run()
// has joined every thread.
void* worker_entry(void* arg) {
  selftest_worker(*static_cast<SelftestShared*>(arg));
  // The engine's number library keeps caches per thread; this one ends.
  vo::release_thread_caches();
  return nullptr;
}

// What one capability run gave.
struct CapRun {
  // Set when the capability's form could not be loaded; output and figures then stay empty.
  bool missing = false;
  std::optional<ComputeOutput> output;
  std::vector<RenderedFigure> figures;
};

// Loads the form by key, computes it, and draws figures only for a solved result. Exceptions from
// loading or computing are not caught here; they reach run_task.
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

// Runs one capability task and keeps what the report needs of it.
SelftestOutcome run_task(const SelftestTask& task, bool verbose, Clock::time_point pass_start) {
  // task.model is the position in INSTALLED_MODELS that run() stored when it built the task list.
  const tf::InstalledModel& model = tf::INSTALLED_MODELS[task.model];
  const std::string key = std::string(model.id) + "/" + task.cap_key;
  // first_of_model is true only for a model's first capability, so each "start" line appears once
  // per model.
  if (verbose && task.first_of_model) std::cerr << "start " << model.id << "\n";
  SelftestOutcome out;
  // Both times are measured from one pass_start shared by all workers, so outcomes from different
  // threads share one time axis.
  out.start_ms = ms_since(pass_start);
  CapRun run;
  // A throwing capability is recorded as crashed instead of ending the worker thread, and the
  // remaining tasks still run.
  try {
    run = run_capability(model, task.cap_key);
  } catch (const std::exception& e) {
    out.crashed = true;
    if (verbose) std::cerr << "self-test: " << key << " stopped: " << e.what() << "\n";
  } catch (...) {
    out.crashed = true;
    if (verbose) std::cerr << "self-test: " << key << " stopped unexpectedly\n";
  }
  out.end_ms = ms_since(pass_start);
  // A crashed outcome keeps only its times; solved, figures and the other fields keep their
  // initial values.
  if (out.crashed) return out;
  if (run.missing) {
    out.missing = true;
    return out;
  }
  const ResultView& view = run.output->view;
  out.solved = view.solved;
  // An explanation counts only for a solved result.
  out.explained = view.solved && view.explanation;
  // The outcome text and message are kept only for unsolved results, where the report shows why.
  if (!view.solved) {
    out.outcome = std::string(vo::outcome_text(view.outcome));
    out.message = view.message;
  }
  for (const auto& fig : run.figures) {
    out.figures += 1;
    // A figure without an image is listed by its slug; any entry in this list fails the whole run.
    if (!fig.image) out.figures_not_drawn.push_back(fig.slug);
  }
  return out;
}

// `own` is set when the top hit is the question's own model and key; `in_top` is set when the top
// hit or any alternative is. A result that is not an AskReading leaves both flags untouched.
void read_question(SelftestQuestion& q) {
  AskView result = search::ask(q.question);
  if (const auto* reading = std::get_if<AskReading>(&result)) {
    q.own = reading->hit.model == q.model && reading->hit.key == q.key;
    q.in_top = q.own;
    for (const auto& alt : reading->alternatives)
      if (alt.model == q.model && alt.key == q.key) q.in_top = true;
  }
}

}  // namespace

// Each thread claims positions with an atomic fetch_add, so each task runs on exactly one thread
// and writes only its own slot of outcomes. A thread turns to questions only after the task
// counter has run past the end, so question claims begin once every task has been claimed, though
// not yet finished.
void selftest_worker(SelftestShared& shared) {
  for (;;) {
    // fetch_add returns the value before the increment: with 3 tasks and 2 threads the claims are
    // 0, 1 and 2, and the claims of 3 and 4 end each thread's loop.
    const std::size_t position = shared.next.fetch_add(1);
    if (position >= shared.tasks.size()) break;
    shared.outcomes[position] = run_task(shared.tasks[position], shared.verbose, shared.pass_start);
  }
  for (;;) {
    const std::size_t position = shared.next_question.fetch_add(1);
    if (position >= shared.questions.size()) break;
    read_question(shared.questions[position]);
  }
}

namespace selftest {

// Builds the task and question lists, starts the workers, typesets the formulas on this thread,
// joins the workers, then prints the table, lists, question line, math lines and summary in that
// order. Returns 0 on a pass and 1 otherwise.
int run() {
  const auto start = Clock::now();
  const auto models = tf::INSTALLED_MODELS;
  std::cout << app_title() << " " << kAppVersion << " self-test: " << models.size() << " models\n" << std::flush;

  SelftestShared shared;
  // Any value of the variable, even an empty one, turns on the stderr lines.
  shared.verbose = std::getenv("VELMOR_SELFTEST_VERBOSE") != nullptr;
  std::vector<std::string> ids_text;
  // ids_text receives every model id, including models without an index entry, which get no tasks.
  for (std::size_t position = 0; position < models.size(); ++position) {
    ids_text.emplace_back(models[position].id);
    const IndexModel* entry = find_index_model(models[position].id);
    if (!entry) continue;
    bool first = true;
    for (const auto& topic : entry->topics)
      for (const auto& cap : topic.caps) {
        shared.tasks.push_back({position, cap.key, first});
        first = false;
      }
  }
  // Sized before any thread starts: workers write by index, so the vector must not grow while they
  // run.
  shared.outcomes.resize(shared.tasks.size());
  for (const auto& entry : model_index())
    for (std::size_t position = 0; position < models.size(); ++position) {
      if (models[position].id != entry.id) continue;
      // Questions follow model_index order, then the capability order of model_data; capabilities
      // without a question are skipped.
      for (const auto& [key, cap] : model_data(position).caps)
        if (!cap.question.empty()) shared.questions.push_back({entry.id, key, cap.question});
    }

  // Taken after the lists are built, so the task times leave out the setup.
  shared.pass_start = Clock::now();
  const unsigned threads = selftest_worker_count(available_processors());
  std::vector<pthread_t> ids;
  for (unsigned i = 0; i < threads; ++i) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Each worker gets a 64 MiB stack.
    pthread_attr_setstacksize(&attr, 64u * 1024u * 1024u);
    pthread_t id;
    const int rc = pthread_create(&id, &attr, worker_entry, &shared);
    pthread_attr_destroy(&attr);
    // Threads that have already started are reading `shared`, so returning from here would destroy
    // it while they use it. The process ends at once instead, and stdout is flushed first because
    // _Exit flushes no streams.
    if (rc != 0) {
      if (shared.verbose) std::cerr << "a self-test thread starts\n";
      std::fflush(stdout);
      std::_Exit(1);
    }
    ids.push_back(id);
  }

  // Formula pass on this thread while the workers run, with the toolkit's
  // fonts measuring the text.
  ImGuiContext* ctx = ImGui::CreateContext();
  // A null IniFilename keeps this context from reading or writing a settings file.
  ImGui::GetIO().IniFilename = nullptr;
  // Builds the font atlas that the measure below lays text out with, so the context must exist
  // first.
  install_fonts();
  ImGuiMathText measure;
  std::uint64_t formulas = 0, typeset = 0, conditions = 0, conditions_typeset = 0;
  std::vector<std::string> failures;
  for (const auto& entry : model_index()) {
    for (std::size_t position = 0; position < models.size(); ++position) {
      if (models[position].id != entry.id) continue;
      for (const auto& [key, cap] : model_data(position).caps) {
        // A formula is counted when the capability has eq text or a math tree; only the math tree
        // is typeset, so `typeset` can stay below `formulas`.
        if (!cap.eq.empty() || cap.math) formulas += 1;
        if (cap.math) {
          // 21.0 and 15.5 are the two math sizes install_fonts builds; layout takes the larger
          // fonts for any size above 17.
          auto r = check_math(measure, *cap.math, 21.0f);
          if (std::holds_alternative<MathExtent>(r))
            typeset += 1;
          else
            failures.push_back(entry.id + "/" + key + ": " + std::get<std::string>(r));
        }
        conditions += cap.conditions.size();
        for (const auto& cm : cap.cond_math) {
          // Null or empty condition formulas are skipped. `conditions` counts every condition, so
          // conditions_typeset can be lower without a failure.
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
  // The join must come before outcomes and question flags are read here; it also makes the
  // workers' writes visible to this thread.
  for (auto id : ids) pthread_join(id, nullptr);

  const std::vector<SelftestReport> reports = fold_outcomes(shared.tasks, shared.outcomes, ids_text);
  const SelftestTotals totals = sum_reports(reports);
  std::cout << format_table(reports, ids_text) << format_lists(totals) << std::flush;

  // Question pass (read by the workers above).
  std::uint64_t questions = shared.questions.size(), own = 0, top6 = 0;
  // `own` counts questions whose own capability came first; top6 counts those found at the top or
  // among the alternatives.
  for (const auto& q : shared.questions) {
    if (q.own) own += 1;
    if (q.in_top) top6 += 1;
  }
  std::cout << format_ask_line(questions, own, top6) << std::flush;

  std::cout << format_math_lines(formulas, typeset, conditions, conditions_typeset, failures);

  // A pass needs every capability solved, none crashed, every figure drawn and every formula
  // typeset; the question counts do not enter it.
  const bool pass = totals.solved == totals.caps && totals.crashed.empty() && totals.figures_not_drawn.empty() &&
                    failures.empty();
  std::cout << format_summary(models.size(), totals, ms_since(start) / 1000.0, threads, pass) << std::flush;
  return pass ? 0 : 1;
}

}  // namespace selftest
}  // namespace vd
