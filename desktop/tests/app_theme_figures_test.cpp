// The figures a capability page shows are always those of the answer shown,
// in the theme shown, whatever the order in which a compute's answer and
// the figures redrawn for a theme switch arrive.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vd/shell/app.hpp"

namespace vd {
namespace {

// Captures every compute and re-render job the app starts instead of running it, so each case
// decides when, and in which order, the answers and redrawn figures come back.
struct Session {
  GuiContext ctx;
  std::vector<ComputeJob> computes;
  // A deque, because redraw() takes a pending re-render from either end: the front is the oldest
  // one started and the back is the newest.
  std::deque<RerenderJob> redraws;
  std::unique_ptr<App> app;

  Session() {
    ctx.start_compute = [this](ComputeJob job) {
      computes.push_back(std::move(job));
      return true;
    };
    ctx.start_rerender = [this](RerenderJob job) {
      redraws.push_back(std::move(job));
      return true;
    };
    ctx.start_ask = [](AskJob) { return true; };
    // Every Session starts from the "light" argument and opens the drag_force capability page, the
    // page whose result and figures each case checks at the end.
    app = create_app(ctx, std::nullopt, std::string("light"), std::nullopt, false, false);
    open_capability(*app, ctx, tf::INSTALLED_MODELS[0].id, "drag_force", false);
  }

  // The answer of the compute started last: its result and two figures are
  // marked with its generation, the figures drawn in the compute's theme.
  void answer() {
    // Calling answer() before any compute has been started would read back() of an empty vector,
    // so every step list begins with "compute".
    const ComputeJob& job = computes.back();
    // The generation goes into both the result message and each figure's svg, so the final check
    // can tell which compute a shown figure came from.
    const std::string mark = "answer-" + std::to_string(job.generation);
    Computed c;
    c.view.outcome = vo::Outcome::Solved;
    c.view.solved = true;
    c.view.message = mark;
    for (const char* slug : {"a", "b"}) {
      RenderedFigure f;
      f.slug = slug;
      f.svg = mark;
      c.figures.push_back(f);
    }
    c.generation = job.generation;
    // The figures claim the theme the compute was started in, not the theme at arrival, which is
    // what makes a switch during a compute observable.
    c.dark = job.dark;
    c.page = job.page;
    app->sender.send(std::move(c));
    drain_messages(*app, ctx);
  }

  // Runs a pending re-render (the first or the last started) and takes its
  // message.
  void redraw(bool first) {
    ASSERT_FALSE(redraws.empty());
    RerenderJob job = first ? std::move(redraws.front()) : std::move(redraws.back());
    if (first)
      redraws.pop_front();
    else
      redraws.pop_back();
    // The worker runs on this thread, and drain_messages then delivers its message, so a redraw
    // lands exactly at this step.
    rerender_worker(std::move(job));
    drain_messages(*app, ctx);
  }

  // Step names map one-to-one onto app actions; an unknown name fails the test at that step.
  void run(const std::string& step) {
    if (step == "compute") start_compute(*app, ctx);
    else if (step == "answer") answer();
    else if (step == "switch") switch_theme(*app, ctx);
    else if (step == "redraw-first") redraw(true);
    else if (step == "redraw-last") redraw(false);
    else FAIL() << "no step " << step;
  }
};

TEST(ThemeSwitchFigures, AlwaysThoseOfTheAnswerShownInTheThemeShown) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    int redraws_started;
  };
  const Case cases[] = {
      {"redraw of the old figures arrives before the new answer",
       {"compute", "answer", "compute", "switch", "redraw-first", "answer"}, 2},
      {"new answer arrives before the redraw of the old figures",
       {"compute", "answer", "compute", "switch", "answer", "redraw-first"}, 2},
      {"new answer, its own redraw, then the old redraw",
       {"compute", "answer", "compute", "switch", "answer", "redraw-last", "redraw-first"}, 2},
      {"switched there and back while computing",
       {"compute", "answer", "compute", "switch", "switch", "answer", "redraw-first"}, 1},
      {"switched while the first answer is awaited", {"compute", "switch", "answer"}, 1},
      {"switched with nothing running", {"compute", "answer", "switch"}, 1},
      {"switched twice with nothing running", {"compute", "answer", "switch", "switch"}, 1},
      {"switched three times, the redraws arriving last first",
       {"compute", "answer", "switch", "switch", "switch", "redraw-last", "redraw-first"}, 2},
  };
  for (const Case& c : cases) {
    Session s;
    int started = 0;
    for (const std::string& step : c.steps) {
      const std::size_t before = s.redraws.size();
      s.run(step);
      // Only growth is counted, because the redraw steps shrink the queue; e.g. "redraw-first"
      // after one switch leaves size - before negative and adds nothing.
      if (s.redraws.size() > before) started += static_cast<int>(s.redraws.size() - before);
    }
    // Whatever is still on its way arrives.
    while (!s.redraws.empty()) s.redraw(true);
    const CapabilityPage* page = capability_page(*s.app);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->result) << c.name;
    EXPECT_FALSE(page->busy) << c.name;
    const std::string shown = page->result->message;
    // The answer shown must be the one of the app's current generation, whatever stale answers or
    // redraws arrived after it.
    EXPECT_EQ(shown, "answer-" + std::to_string(s.app->generation)) << c.name;
    ASSERT_EQ(page->figures.size(), 2u) << c.name;
    for (const ShownFigure& f : page->figures) EXPECT_EQ(f.figure.svg, shown) << c.name;
    EXPECT_EQ(page->figures_dark, s.app->dark) << c.name;
    // The table fixes how many redraws each order starts: two switches with nothing running start
    // 1, and three start 2.
    EXPECT_EQ(started, c.redraws_started) << c.name;
  }
}

// A theme switch starts no redraw before any figures exist, nor after go_home has left the
// capability page.
TEST(ThemeSwitchFigures, NoRedrawWithoutFiguresOrOffTheCapabilityPage) {
  Session s;
  switch_theme(*s.app, s.ctx);  // no figures yet
  EXPECT_TRUE(s.redraws.empty());
  s.run("compute");
  s.run("answer");
  go_home(*s.app);
  switch_theme(*s.app, s.ctx);
  EXPECT_TRUE(s.redraws.empty());
}

}  // namespace
}  // namespace vd
