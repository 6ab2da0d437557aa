// The App's start-up choices and the operations' paths that need no
// capability form.
#include <gtest/gtest.h>

#include "vd/shell/app.hpp"

namespace vd {
namespace {

struct Harness {
  GuiContext ctx;
  int computes = 0;
  Harness() {
    ctx.start_compute = [this](ComputeJob) {
      ++computes;
      return true;
    };
  }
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
  EXPECT_TRUE(std::holds_alternative<ModelPage>(h.make(std::string("thermofluids/"), {}, {})->page));
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.make(std::string("another_model/x"), {}, {})->page));
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.make(std::string("Thermofluids"), {}, {})->page));
  EXPECT_TRUE(std::holds_alternative<HomePage>(h.make(std::nullopt, {}, {})->page));
  EXPECT_TRUE(h.make({}, std::string("dark"), {})->dark);
  EXPECT_FALSE(h.make({}, std::string("light"), {}, true)->dark);
  EXPECT_TRUE(h.make({}, std::string("--ask"), {}, true)->dark);
  EXPECT_EQ(h.computes, 0);
}

TEST(AppStart, BlankQuestionStaysHomeAndOutranksOpen) {
  Harness h;
  auto app = h.make(std::string("thermofluids"), std::nullopt, std::string("   "));
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  EXPECT_EQ(app->question, "   ");
  EXPECT_FALSE(app->reading.has_value());
  EXPECT_FALSE(app->ask_failure.has_value());
}

TEST(AppOps, ComputeOutsideACapabilityPageDoesNothing) {
  Harness h;
  auto app = h.make({}, {}, {});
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
  open_capability(*app, h.ctx, "another_model", "drag_force", true);
  open_capability(*app, h.ctx, "thermofluids", "no_such_key", true);
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  EXPECT_FALSE(app->reveal.has_value());
  EXPECT_EQ(h.computes, 0);
}

}  // namespace
}  // namespace vd
