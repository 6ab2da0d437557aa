// The App's start-up choices and the operations' paths that need no
// capability form.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "vd/shell/app.hpp"

namespace vd {
namespace {

// Unlike AppHarness, this one only counts compute jobs, but it keeps every ask job and every
// warning line, so the start-up and question tests can inspect them.
struct Harness {
  GuiContext ctx;
  int computes = 0;
  std::vector<AskJob> asks;
  std::vector<std::string> warnings;
  Harness() {
    // Returning true reports the job as started although nothing runs it, so `computes` counts
    // exactly the compute jobs the App tried to send.
    ctx.start_compute = [this](ComputeJob) {
      ++computes;
      return true;
    };
    // Kept jobs let a test run `ask_worker` on one or build its own `Asked` reply from its number
    // and page.
    ctx.start_ask = [this](AskJob job) {
      asks.push_back(std::move(job));
      return true;
    };
    // Each warning is stored as a separate line, so a test can check that a bad option yields
    // exactly one line.
    ctx.warn = [this](const std::string& line) { warnings.push_back(line); };
  }
  // The three optionals map to `create_app`'s open, theme and ask arguments, and `desktop_dark` to
  // the desktop's own preference; the trailing `false` is the same in every test here.
  std::unique_ptr<App> make(std::optional<std::string> open, std::optional<std::string> theme,
                            std::optional<std::string> ask, bool desktop_dark = false) {
    return create_app(ctx, std::move(open), std::move(theme), std::move(ask), desktop_dark, false);
  }
};

TEST(AppStart, OpenValuesAndThemes) {
  Harness h;
  auto model = h.make(std::string("thermofluids"), std::nullopt, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<ModelPage>(model->page));
  EXPECT_EQ(std::get<ModelPage>(model->page).model, "thermofluids");
  // A trailing slash still names the model, but an unknown model, a model with a key, or a
  // different letter case falls back to Home.
  EXPECT_TRUE(std::holds_alternative<ModelPage>(h.make(std::string("thermofluids/"), {}, {})->page));
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.make(std::string("another_model/x"), {}, {})->page));
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.make(std::string("Thermofluids"), {}, {})->page));
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.make(std::nullopt, {}, {})->page));
  // An explicit "dark" or "light" theme overrides the desktop's preference, while an unrecognised
  // theme such as "--ask" leaves the desktop's dark choice in force.
  EXPECT_TRUE(h.make({}, std::string("dark"), {})->dark);
  EXPECT_FALSE(h.make({}, std::string("light"), {}, true)->dark);
  EXPECT_TRUE(h.make({}, std::string("--ask"), {}, true)->dark);
  // No combination of start-up options starts a compute.
  EXPECT_EQ(h.computes, 0);
}

TEST(AppStart, BlankQuestionStaysHomeAndOutranksOpen) {
  Harness h;
  // A question of only spaces is kept as typed but never read, and it still stops `open` from
  // taking effect, so the App stays Home with neither a reading nor a failure.
  auto app = h.make(std::string("thermofluids"), std::nullopt, std::string("   "));
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  EXPECT_EQ(app->question, "   ");
  EXPECT_FALSE(app->reading.has_value());
  EXPECT_FALSE(app->ask_failure.has_value());
}

TEST(AppOps, ComputeOutsideACapabilityPageDoesNothing) {
  Harness h;
  auto app = h.make({}, {}, {});
  // The call is made once on Home and once on a model page; the generation stays 0 in both, so
  // only a capability page bumps it.
  start_compute(*app, h.ctx);
  app->page = ModelPage{"thermofluids"};
  start_compute(*app, h.ctx);
  EXPECT_EQ(app->generation, 0u);
  EXPECT_EQ(h.computes, 0);
}

TEST(AppOps, FailedQuestionKeepsThePage) {
  Harness h;
  auto app = h.make({}, {}, {});
  app->page = ModelPage{"thermofluids"};
  // A reading is set first so the test can show that a failure clears it.
  app->reading = AskReading{};
  AskFailure failure;
  failure.message = std::string(kNoModelReads);
  take_ask_result(*app, h.ctx, failure);
  EXPECT_FALSE(app->reading.has_value());
  ASSERT_TRUE(app->ask_failure.has_value());
  EXPECT_EQ(app->ask_failure->message, kNoModelReads);
  EXPECT_TRUE(std::holds_alternative<ModelPage>(app->page));
}

TEST(AppOps, OpeningAnUnknownCapabilityChangesNothing) {
  Harness h;
  auto app = h.make({}, {}, {});
  // The first call names an unknown model and the second an unknown key; neither one changes the
  // page, sets a reveal or starts a compute.
  open_capability(*app, h.ctx, "another_model", "drag_force", true);
  open_capability(*app, h.ctx, "thermofluids", "no_such_key", true);
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  EXPECT_FALSE(app->reveal.has_value());
  EXPECT_EQ(h.computes, 0);
}

TEST(AppStart, OptionsThatNameNothingAreReported) {
  struct Case {
    std::optional<std::string> open, theme;
    std::vector<std::string> named;  // texts the one warning line names, if any
  } cases[] = {
      {"thermofluids/no_such_key", {}, {"--open", "thermofluids/no_such_key"}},
      {"another_model/x", {}, {"--open", "another_model/x"}},
      {"another_model", {}, {"--open", "another_model"}},
      {{}, "drak", {"--theme", "drak"}},
      {{}, "Dark", {"--theme", "Dark"}},
      {"thermofluids", "dark", {}},
      {"thermofluids/", "light", {}},
      {"thermofluids/drag_force", {}, {}},
      {{}, {}, {}},
  };
  // Each case gets a fresh Harness, so warnings from one case never count towards another.
  for (const auto& c : cases) {
    Harness h;
    h.make(c.open, c.theme, std::nullopt);
    const std::string label = c.open.value_or("-") + " " + c.theme.value_or("-");
    if (c.named.empty()) {
      EXPECT_TRUE(h.warnings.empty()) << label;
      continue;
    }
    // The single warning must contain both the option's name and its value, and must have no line
    // break in it.
    ASSERT_EQ(h.warnings.size(), 1u) << label;
    for (const auto& text : c.named) EXPECT_NE(h.warnings[0].find(text), std::string::npos) << h.warnings[0];
    EXPECT_EQ(h.warnings[0].find('\n'), std::string::npos);
  }
}

TEST(AppAsk, QuestionIsReadOnAWorkerAndItsReadingTaken) {
  Harness h;
  auto app = h.make({}, {}, {});
  // The padded question checks that the job carries the trimmed text.
  app->question = "  Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s ";
  ask_question(*app, h.ctx);
  // Nothing is read on this thread: the page stays and the App is busy.
  ASSERT_EQ(h.asks.size(), 1u);
  EXPECT_EQ(h.asks[0].question, "Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s");
  EXPECT_TRUE(app->asking);
  EXPECT_FALSE(app->reading.has_value());
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  // Running the worker on this thread and then draining the App's messages stands in for a real
  // worker; the reading opens the dynamic-pressure page and starts one compute.
  ask_worker(h.asks[0]);
  drain_messages(*app, h.ctx);
  EXPECT_FALSE(app->asking);
  ASSERT_TRUE(app->reading.has_value());
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "dynamic_pressure");
  EXPECT_EQ(h.computes, 1);
}

// Typing in the search box never waits for the engine: each text is
// searched on a worker, one search at a time; the list keeps the last hits
// found until those of the newest text come, and a cached text needs no
// worker.
TEST(AppSearch, SearchesRunOnAWorkerOneAtATime) {
  Harness h;
  std::vector<SearchJob> searches;
  // This override collects search jobs instead of running them; returning true tells the App a
  // worker took the job.
  h.ctx.start_search = [&](SearchJob job) {
    searches.push_back(std::move(job));
    return true;
  };
  auto app = h.make({}, {}, {});
  app->search_text = "mach";
  // `refresh_search` returns false while the hits shown are not those of the current text.
  EXPECT_FALSE(refresh_search(*app, h.ctx));
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].query, "mach");
  EXPECT_EQ(searches[0].limit, kSearchPanelHits);
  // `animating` stays true while a search is pending, so the caller keeps redrawing.
  EXPECT_TRUE(animating(*app));
  // More typing while it runs starts nothing more.
  app->search_text = "mach num";
  EXPECT_FALSE(refresh_search(*app, h.ctx));
  EXPECT_EQ(searches.size(), 1u);
  // The first search reports: its hits are shown, and the newest text is
  // searched next.
  search_worker(searches[0]);
  drain_messages(*app, h.ctx);
  EXPECT_EQ(app->search.query, "mach");
  ASSERT_FALSE(app->search.hits.empty());
  EXPECT_EQ(app->search.hits.front().key, "mach_number");
  // After the first hits arrive, the next refresh starts the newest text's search while the older
  // hits stay in the list.
  EXPECT_FALSE(refresh_search(*app, h.ctx));
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[1].query, "mach num");
  EXPECT_EQ(app->search.hits.front().key, "mach_number");
  search_worker(searches[1]);
  drain_messages(*app, h.ctx);
  // Once the hits match the current text, refresh returns true and animation stops.
  EXPECT_TRUE(refresh_search(*app, h.ctx));
  EXPECT_FALSE(animating(*app));
  // A text whose hits are cached, and a blank one, are shown at once.
  app->search_text = "mach";
  // Clearing the shown query makes the hits stale, and calling `search::search` directly fills the
  // cache, so the next refresh shows the hits without a job.
  app->search.query.clear();
  search::search("mach", kSearchPanelHits);
  EXPECT_TRUE(refresh_search(*app, h.ctx));
  app->search_text = "  ";
  EXPECT_TRUE(refresh_search(*app, h.ctx));
  EXPECT_TRUE(app->search.hits.empty());
  EXPECT_EQ(searches.size(), 2u);
  // Without a worker the search runs on this thread.
  h.ctx.start_search = [](SearchJob) { return false; };
  app->search_text = "reynolds";
  EXPECT_TRUE(refresh_search(*app, h.ctx));
  EXPECT_FALSE(app->search.hits.empty());
}

TEST(AppAsk, NewerQuestionOrPageWins) {
  AskReading reading;
  reading.hit.model = "thermofluids";
  reading.hit.key = "drag_force";
  reading.answered = true;
  // The reply carries the job's own number and page, which `drain_messages` compares with the
  // newest question and the page now shown.
  auto asked = [&](const AskJob& job) { return Asked{reading, job.number, job.page}; };
  {
    // Two questions: the first one's late reading is dropped.
    Harness h;
    auto app = h.make({}, {}, {});
    app->question = "first";
    ask_question(*app, h.ctx);
    app->question = "second";
    ask_question(*app, h.ctx);
    ASSERT_EQ(h.asks.size(), 2u);
    // The first question's reply comes after the second was asked, so it is ignored: the App is
    // still busy and stays Home.
    ASSERT_TRUE(app->sender.send(asked(h.asks[0])));
    drain_messages(*app, h.ctx);
    EXPECT_TRUE(app->asking);
    EXPECT_FALSE(app->reading.has_value());
    EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
    ASSERT_TRUE(app->sender.send(asked(h.asks[1])));
    drain_messages(*app, h.ctx);
    EXPECT_FALSE(app->asking);
    EXPECT_TRUE(app->reading.has_value());
    EXPECT_NE(capability_page(*app), nullptr);
  }
  {
    // Another page opened while the question is read: the reading is
    // dropped and the busy state ends.
    Harness h;
    auto app = h.make({}, {}, {});
    app->question = "q";
    ask_question(*app, h.ctx);
    // Showing another page before the reply comes makes the reply stale; the busy state still
    // ends, but no capability opens.
    show_page(*app, ModelPage{"thermofluids"});
    ASSERT_TRUE(app->sender.send(asked(h.asks[0])));
    drain_messages(*app, h.ctx);
    EXPECT_FALSE(app->asking);
    EXPECT_FALSE(app->reading.has_value());
    EXPECT_TRUE(std::holds_alternative<ModelPage>(app->page));
    EXPECT_EQ(h.computes, 0);
  }
}

// `start_ask` is left unset here, so `ask_question` uses the App's own way of reading; the test
// checks that this runs on another thread.
TEST(AppAsk, DefaultReaderRunsOnAWorkerWithTheLargeStack) {
  GuiContext ctx;
  ctx.start_compute = [](ComputeJob) { return true; };
  auto app = create_app(ctx, std::nullopt, std::nullopt, std::nullopt, false, false);
  app->question = "Dynamic pressure: rho = 1.2 kg/m^3, v = 10 m/s";
  std::atomic<std::thread::id> reader{};
  std::atomic<std::size_t> stack{0};
  std::atomic<bool> repainted{false};
  // The repaint callback runs on the worker's thread and records its id and stack size;
  // `pthread_getattr_np` is a glibc extension.
  ctx.repaint = [&] {
    reader = std::this_thread::get_id();
    pthread_attr_t attr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      pthread_attr_getstacksize(&attr, &size);
      pthread_attr_destroy(&attr);
    }
    stack = size;
    repainted = true;
  };
  ask_question(*app, ctx);
  // Wait for the worker's message and repaint request (a long bound only
  // against a hang).
  for (int i = 0; i < 60000 && (app->asking || !repainted); ++i) {
    drain_messages(*app, ctx);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(app->asking);
  ASSERT_TRUE(repainted);
  EXPECT_NE(reader.load(), std::this_thread::get_id());
  // The worker's stack must be at least `kWorkerStackBytes`.
  EXPECT_GE(stack.load(), kWorkerStackBytes);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->key, "dynamic_pressure");
}

}  // namespace
}  // namespace vd
