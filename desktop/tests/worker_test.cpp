// The result channel, worker threads and their messages.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "vd/bridge/data.hpp"
#include "tf/display_data.hpp"
#include "tf/model.hpp"
#include "vd/bridge/search.hpp"
#include "vd/bridge/worker.hpp"

namespace {

using namespace std::chrono_literals;

// How long a test waits for a worker's message or call: a bound only
// against a hang, long enough for a loaded machine and a sanitizer build.
constexpr auto kWorkerBound = 2min;

// Waits until `done` holds (or the bound has passed).
template <class Done>
void wait_until(Done done) {
  // The deadline is fixed once, before the first check. When it passes, the wait returns without
  // failing, so the test's next expectation reports the failure instead of the run hanging.
  const auto until = std::chrono::steady_clock::now() + kWorkerBound;
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
}

// Waits for `n` messages.
std::vector<vd::WorkerMessage> receive(vd::ResultReceiver& rx, std::size_t n) {
  // Each poll drains every message already queued, so the result can hold more than `n`. If the
  // bound passes first it holds fewer, which the caller checks.
  std::vector<vd::WorkerMessage> out;
  wait_until([&] {
    while (auto m = rx.try_receive()) out.push_back(std::move(*m));
    return out.size() >= n;
  });
  return out;
}

// Builds the "mach_number" form of the thermofluids pack from the parsed display document. The
// tests below send this request as is, or with one input changed.
vd::ComputeRequest mach_form() {
  auto md = vd::parse_model_data(tf::display_document());
  return *vd::build_capability_form(tf::thermofluids_pack(), &*md, "mach_number");
}

// Messages from a sender and from its copy arrive in the order they were sent. Once the receiver
// is destroyed, a send returns false, and so does a send from a default-made sender.
TEST(ResultChannel, OrderAndClosedReceiver) {
  vd::ResultChannel ch = vd::ResultChannel::create();
  EXPECT_FALSE(ch.receiver.try_receive());
  vd::ResultSender copy = ch.sender;
  EXPECT_TRUE(ch.sender.send(vd::FiguresRedrawn{{}, 1, false}));
  EXPECT_TRUE(copy.send(vd::FiguresRedrawn{{}, 2, true}));
  auto a = ch.receiver.try_receive();
  auto b = ch.receiver.try_receive();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(std::get<vd::FiguresRedrawn>(*a).generation, 1u);
  EXPECT_EQ(std::get<vd::FiguresRedrawn>(*b).generation, 2u);
  EXPECT_TRUE(std::get<vd::FiguresRedrawn>(*b).dark);
  { vd::ResultReceiver gone = std::move(ch.receiver); }
  // The receiver was moved into `gone` and destroyed at the end of that block, so the channel has
  // no reader left.
  EXPECT_FALSE(copy.send(vd::FiguresRedrawn{}));
  EXPECT_FALSE(vd::ResultSender{}.send(vd::FiguresRedrawn{}));
}

TEST(Workers, StackIsLarge) {
  std::atomic<bool> done{false};
  // The array is volatile so both writes and reads at its two ends really happen. `done` turns
  // true only if the worker's stack held all 32 MiB.
  ASSERT_TRUE(vd::spawn_worker([&] {
    // 32 MiB on the stack: more than a default thread has.
    volatile char big[32u << 20];
    big[0] = 1;
    big[sizeof big - 1] = 2;
    done = big[0] + big[sizeof big - 1] == 3;
  }));
  wait_until([&] { return done.load(); });
  EXPECT_TRUE(done);
}

TEST(Workers, FailedComputeBecomesInternalError) {
  vd::ResultChannel ch = vd::ResultChannel::create();
  std::atomic<int> repaints{0};
  // No model is given (the null third field), so the compute fails. `compute_worker` runs on this
  // thread, which is why one `try_receive` finds the message. Even this failure carries generation
  // 7, the dark flag and exactly one repaint.
  vd::ComputeJob job{ch.sender, mach_form(), nullptr, [&] { ++repaints; }, 7, true};
  vd::compute_worker(std::move(job));
  auto m = ch.receiver.try_receive();
  ASSERT_TRUE(m);
  const auto& c = std::get<vd::Computed>(*m);
  EXPECT_EQ(c.view.outcome, vo::Outcome::InternalError);
  EXPECT_EQ(c.view.message, "This computation stopped unexpectedly. Try other inputs.");
  EXPECT_FALSE(c.view.solved);
  EXPECT_TRUE(c.request.empty());
  EXPECT_TRUE(c.figures.empty());
  EXPECT_EQ(c.generation, 7u);
  EXPECT_TRUE(c.dark);
  EXPECT_EQ(repaints, 1);
}

TEST(Workers, ComputesReportTheirGenerationAndTheme) {
  vd::ResultChannel ch = vd::ResultChannel::create();
  std::atomic<int> repaints{0};
  vd::ComputeRequest first = mach_form();
  vd::ComputeRequest second = mach_form();
  second.inputs[1].value = "600";  // v
  // The two workers run at once and may answer in either order. The loop therefore picks out the
  // current result by its generation, not by its position.
  ASSERT_TRUE(vd::start_compute_worker({ch.sender, first, &tf::INSTALLED_MODELS[0], [&] { ++repaints; }, 1, false}));
  ASSERT_TRUE(vd::start_compute_worker({ch.sender, second, &tf::INSTALLED_MODELS[0], [&] { ++repaints; }, 2, true}));
  auto msgs = receive(ch.receiver, 2);
  ASSERT_EQ(msgs.size(), 2u);
  const vd::Computed* current = nullptr;
  for (const auto& m : msgs) {
    const auto& c = std::get<vd::Computed>(m);
    if (c.generation == 2) current = &c;
    EXPECT_TRUE(c.view.solved) << c.view.message;
    EXPECT_EQ(c.dark, c.generation == 2);
    for (const auto& f : c.figures) {
      if (f.image) {
        EXPECT_EQ(f.image->width, 1040u);
      }
    }
  }
  ASSERT_TRUE(current);
  EXPECT_EQ(current->view.rows[0].display_value, "2");  // 600/300
  EXPECT_NE(current->request.find("\"600 m/s\""), std::string::npos);
  ASSERT_FALSE(current->figures.empty());
  for (const auto& f : current->figures) {
    EXPECT_FALSE(f.slug.empty());
    EXPECT_TRUE(f.image) << f.slug;
  }
  // The repaint count is waited for on its own; it is not taken as done just because both messages
  // have arrived.
  wait_until([&] { return repaints == 2; });
  EXPECT_EQ(repaints, 2);
}

TEST(Workers, RerenderKeepsTextsAndReplacesImages) {
  vd::ResultChannel ch = vd::ResultChannel::create();
  vd::RenderedFigure good;
  good.slug = "s";
  good.title = "t";
  good.caption = "c";
  good.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="340"><rect width="10" height="10" fill="#85828f"/></svg>)";
  vd::RenderedFigure bad = good;
  // The broken SVG already has an image. Re-rendering it gives none (checked below), so an old
  // image never survives a failed redraw.
  bad.svg = "<svg";
  bad.image = std::make_shared<const vd::FigureImage>();
  // Runs on this thread with generation 4 and the dark theme. The 520-wide SVG comes back as an
  // image 1040 pixels wide.
  vd::rerender_worker({ch.sender, {good, bad}, nullptr, 4, true});
  auto m = ch.receiver.try_receive();
  ASSERT_TRUE(m);
  const auto& r = std::get<vd::FiguresRedrawn>(*m);
  EXPECT_EQ(r.generation, 4u);
  EXPECT_TRUE(r.dark);
  ASSERT_EQ(r.figures.size(), 2u);
  EXPECT_EQ(r.figures[0].slug, "s");
  EXPECT_EQ(r.figures[0].svg, good.svg);
  ASSERT_TRUE(r.figures[0].image);
  EXPECT_EQ(r.figures[0].image->width, 1040u);
  EXPECT_EQ(r.figures[0].image->pixels[0], 0xb4);  // dark grey swapped in
  EXPECT_FALSE(r.figures[1].image);
}

TEST(Workers, WarmUpBuildsTheSearchIndex) {
  // Called directly rather than as a thread, so the index is built before the search runs.
  vd::warm_up_worker();
  EXPECT_FALSE(vd::search::search("energy", 1).empty());
}

}  // namespace
