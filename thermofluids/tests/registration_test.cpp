// The model's registration record, its once-built pack and the embedded
// pack document.
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "pack_fixture.hpp"
#include "tf_fixture.hpp"

namespace {

// There is exactly one installed model, it is the same object as THERMOFLUIDS_MODEL (compared by
// address), and its pack hook is thermofluids_pack.
TEST(Registration, OneInstalledModelNamedThermofluids) {
  ASSERT_EQ(tf::INSTALLED_MODELS.size(), 1u);
  const tf::InstalledModel& model = tf::INSTALLED_MODELS[0];
  EXPECT_EQ(&model, &tf::THERMOFLUIDS_MODEL);
  EXPECT_EQ(model.id, "thermofluids");
  EXPECT_EQ(model.engine_pack, &tf::thermofluids_pack);
}

TEST(Registration, EmbeddedDocumentIsTheShippedPack) {
  std::string_view doc = tf::pack_document();
  ASSERT_FALSE(doc.empty());
  EXPECT_EQ(doc.front(), '{');
  // Reads the byte just past the view; it must be a NUL so the view can also be used as a C
  // string.
  EXPECT_EQ(doc.data()[doc.size()], '\0');  // the terminator follows the counted bytes
  EXPECT_TRUE(doc == tf_test::pack_text()) << "the program holds a stale copy of the pack document";
  const vo::Pack& pack = tf::thermofluids_pack();
  EXPECT_EQ(pack.model, "thermofluids");
  EXPECT_FALSE(pack.procedures.empty());
  // Every procedure in the pack must be native.
  for (const auto& p : pack.procedures) EXPECT_TRUE(p.native) << p.key;
}

TEST(Registration, PackCarriesTheHookThatReachesTheProcedures) {
  const vo::Pack& pack = tf::THERMOFLUIDS_MODEL.engine_pack();
  ASSERT_TRUE(static_cast<bool>(pack.native));
  // Counterflow ends: dT1 = 423.15 - 343.15 = 80 and dT2 = 363.15 - 303.15 = 60, so lmtd = (80 -
  // 60) / ln(80/60) = 20 / ln(4/3).
  vo::NativeOutcome out = pack.native("lmtd", tf_test::inputs({{"Th_in", 423.15}, {"Th_out", 363.15}, {"Tc_in", 303.15},
                                                               {"Tc_out", 343.15}},
                                                              {{"arrangement", "counterflow"}}));
  ASSERT_NE(tf_test::result_of(out), nullptr);
  EXPECT_TRUE(tf_test::near_rel(tf_test::output(*tf_test::result_of(out), "lmtd"), 20 / std::log(4.0 / 3.0), 1e-14));
}

TEST(Registration, ConcurrentFirstCallsGetTheSamePack) {
  std::vector<const vo::Pack*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Eight threads race on the first call; each must see the same pack address, and so must a later
  // call.
  for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &tf::thermofluids_pack(); });
  for (auto& t : threads) t.join();
  for (const vo::Pack* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(&tf::thermofluids_pack(), seen[0]);
}

// A loader that counts its runs and is slow enough for the threads to meet.
std::atomic<int> slow_runs{0};
// The 50 ms sleep keeps the loader running while the other threads reach get().
vo::Pack slow_loader() {
  ++slow_runs;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  vo::Pack p;
  p.model = "slow";
  return p;
}

// Six concurrent get() calls must trigger one loader run and share its pack.
TEST(PackCell, WaitersGetThePackOfTheOneLoaderRun) {
  tf::PackCell cell(&slow_loader);
  std::vector<const vo::Pack*> seen(6, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &cell.get(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(slow_runs.load(), 1);
  for (const vo::Pack* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(seen[0]->model, "slow");
}

int failing_runs = 0;
vo::Pack failing_loader() {
  ++failing_runs;
  // The document lacks a comma between its members, so the build rejects it and throws.
  return tf::build_model_pack("{\"model\": \"x\"\n\"broken\"");
}

// A throwing loader is not cached: each get() reruns it and throws again, so failing_runs tracks
// the attempt count. The message opens with the fixed prefix, ends with a quote, and where() names
// model.cpp.
TEST(PackCell, RejectedDocumentThrowsTheFatalMessageAndIsRetried) {
  tf::PackCell cell(&failing_loader);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    try {
      cell.get();
      FAIL() << "a rejected document must not give a pack";
    } catch (const tf::BundledDataError& e) {
      std::string what = e.what();
      EXPECT_EQ(what.rfind("the bundled model data is valid: \"", 0), 0u) << what;
      EXPECT_EQ(what.back(), '"');
      EXPECT_NE(e.where().find("thermofluids/src/tf/model.cpp:"), std::string::npos);
    }
    EXPECT_EQ(failing_runs, attempt);
  }
}

TEST(PackCell, FatalMessageEscapesTheLoaderText) {
  // A document whose loader error names a text with a quote, a backslash and
  // a control character in it is quoted with escapes.
  tf::BundledDataError e("bad \"a\\b\"\n\x01", "here");
  EXPECT_STREQ(e.what(), "the bundled model data is valid: \"bad \\\"a\\\\b\\\"\\n\\u{1}\"");
}

}  // namespace
