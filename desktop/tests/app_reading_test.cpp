// Applying a question's reading to a capability page, and taking worker
// messages by generation, on the installed model's drag-force capability.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "vd/shell/app.hpp"
#include "app_harness.hpp"
#include "tf/model.hpp"

namespace vd {
namespace {

// The page under test is the installed model's drag-force capability.
constexpr const char* kModel = "thermofluids";
constexpr const char* kKey = "drag_force";

using Harness = test::AppHarness;

// Builds a reading whose model is always the first installed model and whose target is always "F";
// `key` may name a capability other than the one the reading is applied to.
AskReading reading_of(const char* key, std::vector<ReadInput> inputs, bool answered) {
  AskReading r;
  r.hit.key = key;
  r.hit.model = tf::INSTALLED_MODELS[0].id;
  r.inputs = std::move(inputs);
  r.answered = answered;
  r.target = "F";
  return r;
}

// Cd, rho and v are read but A is not; because the reading is answered, a compute still starts
// with A's box empty.
TEST(AppReading, OwnAnsweredReadingComputesWithAnEmptyField) {
  Harness h;
  h.app->reading = reading_of(kKey, {{"Cd", "0.5", ""}, {"rho", "1.2", "kg/m^3"}, {"v", "10", "m/s"}}, true);
  apply_reading(*h.app, h.ctx, kModel, kKey);
  ASSERT_NE(capability_page(*h.app), nullptr);
  EXPECT_EQ(h.computes, 1);
  EXPECT_EQ(h.field("A").value, "");
  EXPECT_EQ(h.field("v").value, "10");
  // `reading_applied_to` records where the reading went; its second member is the capability key.
  ASSERT_TRUE(h.app->reading_applied_to.has_value());
  EXPECT_EQ(h.app->reading_applied_to->second, kKey);
  // An answered reading computes at once, so no input box takes the focus.
  EXPECT_FALSE(h.app->focus_input.has_value());
}

TEST(AppReading, OwnUnansweredReadingFocusesTheFirstNeededInput) {
  Harness h;
  AskReading r = reading_of(kKey, {{"Cd", "0.5", ""}}, false);
  // The first name in `needs` gets the focus, and an unanswered reading starts no compute.
  r.needs = {"rho", "v"};
  h.app->reading = r;
  apply_reading(*h.app, h.ctx, kModel, kKey);
  EXPECT_EQ(h.computes, 0);
  EXPECT_EQ(h.app->focus_input.value_or(""), "rho");
}

TEST(AppReading, TargetValueIsNeverCopiedAndUnitlessFieldsKeepTheirUnit) {
  Harness h;
  h.app->reading = reading_of(kKey, {{"F", "999", "N"}, {"Cd", "50", "%"}, {"rho", "1000", "kg/m^3"},
                                     {"v", "2km/h", ""}, {"A", "3", "m^2"}},
                              true);
  // The page is opened first so the values of F and the unit of Cd can be captured before the
  // reading is applied.
  open_capability(*h.app, h.ctx, kModel, kKey, false);
  const std::string cd_unit = h.field("Cd").unit;
  const std::string f_value = h.field("F").value;
  apply_reading(*h.app, h.ctx, kModel, kKey);
  // F is the target, so its read value of 999 is ignored and the box keeps what it had.
  EXPECT_EQ(h.field("F").value, f_value);
  // Without a unit box the value keeps the unit it was read with.
  EXPECT_EQ(h.field("Cd").value, "50 %");
  EXPECT_EQ(h.field("Cd").unit, cd_unit);
  EXPECT_EQ(h.field("rho").unit, "kg/m^3");
  // A value read with its unit attached shows its unit in the unit box.
  EXPECT_EQ(h.field("v").value, "2");
  EXPECT_EQ(h.field("v").unit, "km/h");
  EXPECT_EQ(h.computes, 1);
}

TEST(AppReading, AlternativeSharingNoInputComputesItsWorkedExample) {
  Harness h;
  // The reading is of another capability; none of its values name an input
  // of the drag-force form.
  h.app->reading = reading_of("mach_number", {{"M", "2", ""}}, true);
  apply_reading(*h.app, h.ctx, kModel, kKey);
  EXPECT_EQ(h.computes, 1);
  EXPECT_FALSE(h.field("v").value.empty());
  EXPECT_FALSE(h.app->focus_input.has_value());
}

TEST(AppReading, WithoutAReadingTheCapabilityOpensAndComputes) {
  Harness h;
  // With no reading set, `apply_reading` just opens the page and computes it, and records no
  // target.
  apply_reading(*h.app, h.ctx, kModel, kKey);
  EXPECT_EQ(h.computes, 1);
  EXPECT_FALSE(h.app->reading_applied_to.has_value());
}

TEST(AppMessages, OnlyTheCurrentGenerationIsApplied) {
  Harness h;
  // Opening with compute gives generation 1, and the extra `start_compute` gives generation 2.
  open_capability(*h.app, h.ctx, kModel, kKey, true);
  start_compute(*h.app, h.ctx);
  ASSERT_EQ(h.app->generation, 2u);
  Computed old_one, new_one;
  old_one.generation = 1;
  old_one.page = h.app->page_visit;
  old_one.view.outcome = vo::Outcome::InternalError;
  new_one.generation = 2;
  new_one.page = h.app->page_visit;
  new_one.view.outcome = vo::Outcome::Solved;
  new_one.request = "{}";
  // The older result and the figures redrawn for generation 1 are both dropped; only generation
  // 2's result and request reach the page, which then stops being busy.
  ASSERT_TRUE(h.app->sender.send(old_one));
  ASSERT_TRUE(h.app->sender.send(new_one));
  FiguresRedrawn stale;
  stale.generation = 1;
  stale.page = h.app->page_visit;
  ASSERT_TRUE(h.app->sender.send(stale));
  drain_messages(*h.app, h.ctx);
  CapabilityPage* page = capability_page(*h.app);
  ASSERT_TRUE(page->result.has_value());
  EXPECT_EQ(page->result->outcome, vo::Outcome::Solved);
  EXPECT_FALSE(page->busy);
  EXPECT_EQ(page->last_request.value_or(""), "{}");
}

TEST(AppMessages, DroppedWhenNoCapabilityPageIsOpen) {
  Harness h;
  open_capability(*h.app, h.ctx, kModel, kKey, true);
  // Swapping the page to Home directly makes the compute's result arrive with no capability page
  // to take it.
  h.app->page = HomePage{};
  Computed c;
  c.generation = h.jobs.back().generation;
  c.page = h.jobs.back().page;
  ASSERT_TRUE(h.app->sender.send(c));
  drain_messages(*h.app, h.ctx);
  // Reopening without a compute shows that the dropped result was not held for later.
  open_capability(*h.app, h.ctx, kModel, kKey, false);
  drain_messages(*h.app, h.ctx);
  EXPECT_FALSE(capability_page(*h.app)->result.has_value());
}

// The result a worker sends for `job`.
Computed result_of(const ComputeJob& job, vo::Outcome outcome) {
  Computed c;
  c.generation = job.generation;
  c.page = job.page;
  // Copying the job's generation and page lets the message pass both of `drain_messages`' checks
  // unless the page was replaced in between.
  c.view.outcome = outcome;
  return c;
}

TEST(AppMessages, ResultsReachOnlyThePageTheyWereStartedFor) {
  // A compute of one page is still running when a page of another kind or
  // another capability is shown without a compute: its result, and figures
  // redrawn for it, are dropped there.
  const std::function<void(Harness&)> moves[] = {
      [](Harness& h) { open_capability(*h.app, h.ctx, kModel, "mach_number", false); },
      [](Harness& h) { open_capability(*h.app, h.ctx, kModel, kKey, false); },  // the same capability anew
      [](Harness& h) {
        h.app->reading = reading_of("mach_number", {{"M", "2", ""}}, false);
        apply_reading(*h.app, h.ctx, kModel, "mach_number");
      },
      [](Harness& h) {
        show_page(*h.app, ModelPage{kModel});
        open_capability(*h.app, h.ctx, kModel, kKey, false);
      },
  };
  // Each move gets a fresh Harness, so `jobs` holds only the first compute.
  for (std::size_t i = 0; i < std::size(moves); ++i) {
    Harness h;
    open_capability(*h.app, h.ctx, kModel, kKey, true);
    ASSERT_EQ(h.jobs.size(), 1u);
    const ComputeJob started = h.jobs.back();
    moves[i](h);
    // Each move must start no new compute, so the generation is unchanged and only the page visit
    // tells the old result apart.
    ASSERT_EQ(h.jobs.size(), 1u) << i;
    ASSERT_TRUE(h.app->sender.send(result_of(started, vo::Outcome::Solved)));
    FiguresRedrawn redrawn;
    redrawn.generation = started.generation;
    redrawn.page = started.page;
    // One figure is enough: an empty list afterwards shows the redrawn figures were dropped.
    redrawn.figures.resize(1);
    ASSERT_TRUE(h.app->sender.send(redrawn));
    drain_messages(*h.app, h.ctx);
    CapabilityPage* page = capability_page(*h.app);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->result.has_value()) << i;
    EXPECT_TRUE(page->figures.empty()) << i;
  }
}

TEST(AppMessages, ResultOfTheShownPageIsApplied) {
  Harness h;
  open_capability(*h.app, h.ctx, kModel, kKey, true);
  ASSERT_TRUE(h.app->sender.send(result_of(h.jobs.back(), vo::Outcome::Solved)));
  drain_messages(*h.app, h.ctx);
  ASSERT_TRUE(capability_page(*h.app)->result.has_value());
  EXPECT_EQ(capability_page(*h.app)->result->outcome, vo::Outcome::Solved);
  EXPECT_FALSE(capability_page(*h.app)->busy);
}

TEST(AppReading, ReadingOfACapabilityThatCannotBeOpenedLeavesThePageAlone) {
  // The first entry names an unknown capability of the installed model, the second an unknown
  // model.
  const char* refs[][2] = {{kModel, "no_such_capability"}, {"another_model", kKey}};
  for (const auto& ref : refs) {
    Harness h;
    open_capability(*h.app, h.ctx, kModel, kKey, false);
    const std::string v = h.field("v").value;
    const std::uint64_t visit = h.app->page_visit;
    AskReading r = reading_of(ref[1], {{"v", "99", "m/s"}, {"Cd", "0.1", ""}}, true);
    r.hit.model = ref[0];
    take_ask_result(*h.app, h.ctx, r);
    // A reading that cannot be opened keeps the same page visit and leaves the form's values
    // untouched, with no compute, no recorded target and no focus.
    EXPECT_EQ(h.app->page_visit, visit) << ref[0] << "/" << ref[1];
    EXPECT_EQ(h.field("v").value, v);
    EXPECT_EQ(h.computes, 0);
    EXPECT_FALSE(h.app->reading_applied_to.has_value());
    EXPECT_FALSE(h.app->focus_input.has_value());
  }
}

}  // namespace
}  // namespace vd
