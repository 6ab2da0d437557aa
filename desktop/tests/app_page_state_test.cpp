// What the page shows after the user's operations: the card of a question
// that was not read goes away, the outcome of a question is brought into
// view, echoed questions are cut, and the inputs card speaks of the worked
// example only while the inputs hold it.
#include <gtest/gtest.h>

#include <functional>

#include "app_harness.hpp"
#include "tf/model.hpp"
#include "vd/shell/app.hpp"
#include "vd/shell/app_frame.hpp"

namespace vd {
namespace {

constexpr const char* kModel = "thermofluids";

struct Harness : test::AppHarness {
  void fail_question() {
    AskFailure failure;
    failure.message = std::string(kNoModelReads);
    take_ask_result(*app, ctx, failure);
  }
  void read_question(const char* key, bool answered) {
    AskReading r;
    r.hit.key = key;
    r.hit.model = tf::INSTALLED_MODELS[0].id;
    r.answered = answered;
    take_ask_result(*app, ctx, r);
  }
  void arrive(std::uint64_t generation) {
    Computed c;
    c.generation = generation;
    c.page = app->page_visit;
    c.view.outcome = vo::Outcome::Solved;
    ASSERT_TRUE(app->sender.send(c));
    drain_messages(*app, ctx);
  }
};

TEST(FailedQuestionCard, GoesAwayWhenAnotherPageIsOpenedOrAQuestionIsRead) {
  const std::pair<const char*, std::function<void(Harness&)>> operations[] = {
      {"open a capability", [](Harness& h) { open_capability(*h.app, h.ctx, kModel, "drag_force", true); }},
      {"go Home", [](Harness& h) { go_home(*h.app); }},
      {"open the model page", [](Harness& h) { open_model_page(*h.app, kModel); }},
      {"ask again", [](Harness& h) {
         h.app->question = "What is the drag force?";
         ask_question(*h.app, h.ctx);
       }},
      {"a question that is read", [](Harness& h) { h.read_question("drag_force", true); }},
  };
  for (const auto& [name, operation] : operations) {
    Harness h;
    open_capability(*h.app, h.ctx, kModel, "mach_number", false);
    h.fail_question();
    ASSERT_TRUE(h.app->ask_failure.has_value());
    operation(h);
    EXPECT_FALSE(h.app->ask_failure.has_value()) << name;
  }
}

TEST(FailedQuestionCard, StaysWhileThePageOnlyComputes) {
  Harness h;
  open_capability(*h.app, h.ctx, kModel, "drag_force", false);
  h.fail_question();
  start_compute(*h.app, h.ctx);
  EXPECT_TRUE(h.app->ask_failure.has_value());
}

// Under the card of a question that was not read the page keeps its form
// but shows no answer: neither the one it showed nor that of a compute
// still running, which would pass for the new question's.
TEST(FailedQuestionCard, StandsOverNoAnswer) {
  for (const bool running : {false, true}) {
    Harness h;
    h.read_question("drag_force", true);
    h.arrive(h.app->generation);
    CapabilityPage& page = *capability_page(*h.app);
    ASSERT_TRUE(page.result.has_value());
    page.figures.push_back(ShownFigure{});
    page.form.inputs[0].value = "7";
    const std::uint64_t before = h.app->generation;
    if (running) start_compute(*h.app, h.ctx);
    h.fail_question();
    EXPECT_FALSE(page.result.has_value()) << running;
    EXPECT_FALSE(page.last_request.has_value()) << running;
    EXPECT_TRUE(page.figures.empty()) << running;
    EXPECT_FALSE(page.busy) << running;
    EXPECT_EQ(page.form.inputs[0].value, "7") << running;
    // The answer of the compute that was running is not shown when it comes.
    if (running) {
      h.arrive(before + 1);
      EXPECT_FALSE(page.result.has_value());
    }
    // A compute the user starts afterwards shows its answer, under the card.
    start_compute(*h.app, h.ctx);
    h.arrive(h.app->generation);
    EXPECT_TRUE(page.result.has_value()) << running;
    EXPECT_TRUE(h.app->ask_failure.has_value()) << running;
  }
}

// Whose answer the page shows, by where its values came from: one computed
// from values put into the form from the worked example and not changed
// since is headed as the worked example's on every way to it, so that it
// never passes for the answer to the question asked; one computed from
// values of the question or of the user's is the answer, also when they
// equal the worked example's.
TEST(WorkedExampleAnswer, IsHeadedAsTheWorkedExamplesOnEveryWayToIt) {
  const auto model = tf::INSTALLED_MODELS[0].id;
  // A question read as the saturation pressure, with the hydrostatic gauge
  // pressure as another reading; `values` read from it, if any.
  auto needs_input = [model](std::vector<ReadInput> values) {
    AskReading r;
    r.hit.key = "saturation_vapour_pressure";
    r.hit.model = model;
    SearchHit other;
    other.key = "hydrostatic_gauge_pressure";
    other.model = model;
    r.alternatives = {other};
    r.inputs = std::move(values);
    return r;
  };
  const std::pair<const char*, std::function<void(Harness&)>> worked_example[] = {
      {"a closest capability of a question not read",
       [](Harness& h) {
         h.fail_question();
         h.app->ask_failure.reset();
         open_capability(*h.app, h.ctx, kModel, "hydrostatic_gauge_pressure", true);
       }},
      {"another reading that shares no value",
       [&](Harness& h) {
         take_ask_result(*h.app, h.ctx, needs_input({}));
         apply_reading(*h.app, h.ctx, kModel, "hydrostatic_gauge_pressure");
       }},
      {"a search hit opened under a question's reading",
       [](Harness& h) {
         h.read_question("drag_force", true);
         open_capability(*h.app, h.ctx, kModel, "hydrostatic_gauge_pressure", true);
       }},
      {"Reset after an edit",
       [](Harness& h) {
         open_capability(*h.app, h.ctx, kModel, "hydrostatic_gauge_pressure", false);
         CapabilityForm& form = capability_page(*h.app)->form;
         form.inputs.back().value = "13";
         form.inputs.back().from_example = false;
         start_compute(*h.app, h.ctx);
         restore_worked_example(form);
         start_compute(*h.app, h.ctx);
       }},
  };
  const std::pair<const char*, std::function<void(Harness&)>> answers[] = {
      {"another reading that takes the question's values",
       [&](Harness& h) {
         take_ask_result(*h.app, h.ctx, needs_input({{"rho", "1025", "kg/m^3"}, {"h", "12", "m"}}));
         apply_reading(*h.app, h.ctx, kModel, "hydrostatic_gauge_pressure");
       }},
      {"values of the user's",
       [](Harness& h) {
         open_capability(*h.app, h.ctx, kModel, "hydrostatic_gauge_pressure", false);
         capability_page(*h.app)->form.inputs.back().value = "13";
         capability_page(*h.app)->form.inputs.back().from_example = false;
         start_compute(*h.app, h.ctx);
       }},
      {"the worked example's value typed back by the user",
       [](Harness& h) {
         open_capability(*h.app, h.ctx, kModel, "hydrostatic_gauge_pressure", false);
         InputField& in = capability_page(*h.app)->form.inputs.back();
         const std::string example = in.value;
         in.value = "13";
         in.from_example = false;
         start_compute(*h.app, h.ctx);
         in.value = example;
         start_compute(*h.app, h.ctx);
       }},
      // The question's values are the worked example's own numbers: still
      // the answer to the question (v = 250 m/s, a = 300 m/s).
      {"a question with the worked example's numbers",
       [](Harness& h) {
         AskReading r;
         r.hit.key = "mach_number";
         r.hit.model = tf::INSTALLED_MODELS[0].id;
         r.inputs = {{"v", "250", "m/s"}, {"a", "300", "m/s"}};
         r.target = "M";
         r.answered = true;
         take_ask_result(*h.app, h.ctx, r);
       }},
  };
  auto heading = [](Harness& h) {
    if (h.jobs.empty()) return std::string("no compute");
    const ComputeJob& job = h.jobs.back();
    const ComputeOutput out = compute::compute(*job.model, job.request);
    return result_heading(out.view);
  };
  for (const auto& [name, way] : worked_example) {
    Harness h;
    way(h);
    EXPECT_EQ(heading(h), "Worked example") << name;
  }
  for (const auto& [name, way] : answers) {
    Harness h;
    way(h);
    EXPECT_EQ(heading(h), "Answer") << name;
  }
  // The worked example's values with a target the user chose are not the
  // worked example.
  std::optional<CapabilityForm> form = data::load_capability("hydrostatic_gauge_pressure");
  ASSERT_TRUE(form.has_value());
  EXPECT_TRUE(holds_worked_example(*form));
  form->target = "h";
  form->target_from_example = false;
  EXPECT_FALSE(holds_worked_example(*form));
  // A capability without a worked example has none to show.
  CapabilityForm bare;
  bare.inputs = {InputField{}, InputField{}};
  EXPECT_FALSE(holds_worked_example(bare));
}

// The question panels echo the question that was read, not the question box
// while the user edits it into another question, nor a newer question
// while it is being read.
TEST(QuestionOutcome, ThePanelsEchoTheQuestionThatWasRead) {
  Harness h;
  h.app->question = "  What is the drag force?  ";
  ask_question(*h.app, h.ctx);
  h.app->question = "What is the drag force at 20 m/s?";
  h.read_question("drag_force", true);
  EXPECT_EQ(h.app->question_shown, "What is the drag force?");
  ask_question(*h.app, h.ctx);
  EXPECT_EQ(h.app->question_shown, "What is the drag force?");
  h.fail_question();
  EXPECT_EQ(h.app->question_shown, "What is the drag force at 20 m/s?");
}

TEST(QuestionOutcome, AFailureScrollsToTheTopOfThePage) {
  Harness h;
  open_capability(*h.app, h.ctx, kModel, "drag_force", false);
  EXPECT_TRUE(take_scroll_to_top(*h.app, 0.0f));
  EXPECT_FALSE(take_scroll_to_top(*h.app, 640.0f));  // the user scrolled down
  h.fail_question();
  EXPECT_TRUE(take_scroll_to_top(*h.app, 640.0f));
  EXPECT_FALSE(h.app->scroll_to_top);
}

// Every page the user goes to starts at its top, Home too, whatever the
// offset of the page left.
TEST(PageChange, EveryNewPageStartsAtItsTop) {
  const std::pair<const char*, std::function<void(Harness&)>> operations[] = {
      {"go Home", [](Harness& h) { go_home(*h.app); }},
      {"open the model page", [](Harness& h) { open_model_page(*h.app, kModel); }},
      {"open a capability", [](Harness& h) { open_capability(*h.app, h.ctx, kModel, "mach_number", true); }},
  };
  for (const auto& [name, operation] : operations) {
    Harness h;
    open_capability(*h.app, h.ctx, kModel, "drag_force", true);
    take_scroll_to_top(*h.app, 0.0f);
    ASSERT_FALSE(take_scroll_to_top(*h.app, 900.0f));  // the user scrolled down
    operation(h);
    EXPECT_TRUE(take_scroll_to_top(*h.app, 900.0f)) << name;
  }
}

// The search hit list marks the hit Enter opens while the search box has
// the keyboard focus, and otherwise the hit of the page shown: a hit opened
// earlier is not left marked after a question or Home showed another page.
TEST(PageChange, TheHitListMarksTheKeyboardsChoiceOrThePageShown) {
  const auto model = tf::INSTALLED_MODELS[0].id;
  std::vector<SearchHit> hits;
  for (const char* key : {"mach_number", "drag_force", "lmtd"}) hits.push_back(make_hit(model, key, "", 1.0f, ""));
  Harness h;
  h.app->selected_hit = 2;
  open_capability(*h.app, h.ctx, kModel, "lmtd", true);  // opened from the list with the keyboard
  EXPECT_EQ(highlighted_hit(*h.app, hits, true), 2u);
  EXPECT_EQ(highlighted_hit(*h.app, hits, false), 2u);
  h.read_question("drag_force", true);
  EXPECT_EQ(highlighted_hit(*h.app, hits, false), 1u);
  EXPECT_EQ(highlighted_hit(*h.app, hits, true), 2u);
  h.read_question("hydrostatic_gauge_pressure", true);  // not among the hits
  EXPECT_EQ(highlighted_hit(*h.app, hits, false), std::nullopt);
  open_capability(*h.app, h.ctx, kModel, "mach_number", true);
  go_home(*h.app);
  EXPECT_EQ(highlighted_hit(*h.app, hits, false), std::nullopt);
  open_model_page(*h.app, kModel);
  EXPECT_EQ(highlighted_hit(*h.app, hits, false), std::nullopt);
  h.app->selected_hit = 3;  // beyond a shorter list
  EXPECT_EQ(highlighted_hit(*h.app, hits, true), std::nullopt);
}

TEST(QuestionOutcome, TheAnswerIsRevealedWhenItsComputeArrives) {
  Harness h;
  h.read_question("drag_force", true);
  ASSERT_EQ(h.computes, 1);
  EXPECT_TRUE(take_scroll_to_top(*h.app, 300.0f));  // the page opens at its top ...
  EXPECT_FALSE(take_scroll_to_top(*h.app, 0.0f));   // ... in the next frame
  EXPECT_FALSE(take_scroll_to_top(*h.app, 0.0f));
  h.arrive(h.app->generation - 1);  // an older compute's answer is no reason
  EXPECT_FALSE(h.app->answer_reveal.now);
  h.arrive(h.app->generation);
  EXPECT_TRUE(h.app->answer_reveal.now);
  EXPECT_FALSE(h.app->answer_reveal.generation.has_value());
}

TEST(QuestionOutcome, NoRevealAfterTheUserScrolledOrMovedOn) {
  const std::pair<const char*, std::function<void(Harness&)>> interruptions[] = {
      {"scrolled", [](Harness& h) { take_scroll_to_top(*h.app, 120.0f); }},
      {"computed again", [](Harness& h) { start_compute(*h.app, h.ctx); }},
      {"opened a page", [](Harness& h) { open_capability(*h.app, h.ctx, kModel, "drag_force", false); }},
      {"went Home", [](Harness& h) { go_home(*h.app); }},
  };
  for (const auto& [name, interruption] : interruptions) {
    Harness h;
    h.read_question("drag_force", true);
    const std::uint64_t asked = h.app->generation;
    take_scroll_to_top(*h.app, 500.0f);
    take_scroll_to_top(*h.app, 0.0f);
    interruption(h);
    h.arrive(asked);
    EXPECT_FALSE(h.app->answer_reveal.now) << name;
  }
}

TEST(QuestionOutcome, AReadingThatDoesNotComputeRevealsNothing) {
  Harness h;
  h.read_question("drag_force", false);
  EXPECT_EQ(h.computes, 0);
  EXPECT_FALSE(h.app->answer_reveal.generation.has_value());
}

TEST(QuestionOutcome, ScrollMovesOnlyAsFarAsNeeded) {
  struct Case {
    float scroll, view, top, bottom, expected;
  };
  const Case cases[] = {
      {0, 600, 100, 400, 0},        // in view already
      {0, 600, 500, 800, 200},      // below: its bottom comes to the view's bottom
      {0, 600, 700, 1600, 700},     // taller than the view: its top comes first
      {900, 600, 400, 700, 400},    // above: its top comes to the view's top
      {100, 600, 100, 700, 100},    // exactly filling the view
  };
  for (const Case& c : cases)
    EXPECT_EQ(scroll_to_show(c.scroll, c.view, c.top, c.bottom), c.expected) << c.top << ".." << c.bottom;
}

TEST(EchoedQuestion, LongQuestionsAreCutLikeLongValues) {
  const std::string a1500(1500, 'a');
  std::string greek;
  for (int i = 0; i < 1501; ++i) greek += "α";
  struct Case {
    std::string question, shown;
  };
  const Case cases[] = {
      {"  What is the drag?  ", "Your question: What is the drag?"},
      {a1500, "Your question: " + a1500},
      {std::string(10000, 'a'), "Your question: " + a1500 + " …"},
      {"  " + a1500 + "b  ", "Your question: " + a1500 + " …"},
      {greek, "Your question: " + greek.substr(0, 1500 * 2) + " …"},  // characters, not bytes
      // A cut that ends in white space keeps one blank before the ellipsis.
      {a1500.substr(0, 1498) + "  0.05", "Your question: " + a1500.substr(0, 1498) + " …"},
      {a1500.substr(0, 1499) + "\u00a0" + "rest", "Your question: " + a1500.substr(0, 1499) + " …"},
  };
  for (const Case& c : cases) EXPECT_EQ(echoed_question(c.question), c.shown);
}

TEST(InputsInstruction, MentionsTheWorkedExampleOnlyWhileTheInputsHoldIt) {
  const std::string prefilled = "Fill in the inputs (prefilled with a worked example), then press Compute.";
  const std::string plain = "Fill in the inputs, then press Compute.";
  Harness h;
  open_capability(*h.app, h.ctx, kModel, "lmtd", false);
  CapabilityForm& form = capability_page(*h.app)->form;
  ASSERT_FALSE(form.target_choosable);
  ASSERT_GE(form.inputs.size(), 2u);
  EXPECT_EQ(inputs_instruction(form), prefilled);

  // A question that names one input empties the others.
  AskReading r;
  r.hit.key = "lmtd";
  r.hit.model = tf::INSTALLED_MODELS[0].id;
  r.inputs = {{form.inputs[0].symbol, "7", form.inputs[0].unit}};
  h.app->reading = r;
  apply_reading(*h.app, h.ctx, kModel, "lmtd");
  CapabilityForm& read = capability_page(*h.app)->form;
  EXPECT_EQ(inputs_instruction(read), plain);

  // The example's texts typed back are the user's; "Reset" puts the worked
  // example back, and an edit of any box takes it away again.
  for (auto& in : read.inputs) {
    in.value = in.example_value;
    in.unit = in.example_unit;
  }
  EXPECT_EQ(inputs_instruction(read), plain);
  restore_worked_example(read);
  EXPECT_EQ(inputs_instruction(read), prefilled);
  read.inputs.back().from_example = false;
  EXPECT_EQ(inputs_instruction(read), plain);

  open_capability(*h.app, h.ctx, kModel, "drag_force", false);
  EXPECT_EQ(inputs_instruction(capability_page(*h.app)->form),
            "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute.");
}

}  // namespace
}  // namespace vd
