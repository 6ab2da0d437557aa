/*
 * Checks the text the self-test prints and the arithmetic behind it. Per-task outcomes are folded
 * into one SelftestReport per model, following the task list. sum_reports merges those reports
 * into SelftestTotals, which format_lists and format_summary turn into text. The table, ASK and
 * MATH lines and the worker count are formatted or computed from plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vd/shell/selftest.hpp"

namespace vd {
namespace {

TEST(SelftestFormat, TableRowsAndColumns) {
  SelftestReport r;
  r.model_index = 0;
  r.caps = 99;
  r.solved = 98;
  r.figures = 250;
  r.explained = 97;
  // 1234.6 rounds to 1235 in the ms column.
  r.total_ms = 1234.6;
  const std::string table = format_table({r}, {"thermofluids"});
  EXPECT_EQ(table,
            "model                       caps  solved  figures  explain        ms\n"
            "thermofluids                  99      98      250       97      1235\n");
}

TEST(SelftestFormat, ListsAreCappedButCountsAreFull) {
  SelftestReport r;
  // 45 not-answered entries. The list below prints only 40 of them, while the summary still counts
  // all 45.
  for (int i = 0; i < 45; ++i) r.not_answered.push_back("m/k" + std::to_string(i) + ": NEEDS_INPUT x");
  r.crashed = {"m/a", "m/b"};
  r.caps = 45;
  SelftestTotals t = sum_reports({r});
  const std::string lists = format_lists(t);
  std::size_t lines = 0, pos = 0;
  while ((pos = lists.find("  not answered: ", pos)) != std::string::npos) {
    ++lines;
    // Step past each match so the next search finds the following line.
    ++pos;
  }
  EXPECT_EQ(lines, 40u);
  EXPECT_NE(lists.find("  crashed: m/b\n"), std::string::npos);
  // The 2.25 seconds shows with one decimal as 2.2.
  const std::string summary = format_summary(1, t, 2.25, 8, false);
  EXPECT_EQ(summary,
            "SUMMARY models=1 capabilities=45 solved=0 not_answered=45 crashed=2 figures=0 (capabilities with "
            "figures 0) figures_not_drawn=0 explained=0 slowest=0ms () total=2.2s threads=8 => FAIL\n");
}

// Both take 10 ms; the tie keeps the earlier report's key.
TEST(SelftestFormat, SlowestKeepsTheFirstOnTies) {
  SelftestReport a, b;
  a.slowest_ms = 10.0;
  a.slowest_key = "m/a";
  b.slowest_ms = 10.0;
  b.slowest_key = "m/b";
  EXPECT_EQ(sum_reports({a, b}).slowest_key, "m/a");
}

TEST(SelftestFormat, AskAndMathLines) {
  // With no questions the shares print as 0.0% rather than dividing by zero. With 2 of 3 the share
  // is 66.7%, and with 3 of 3 it is 100.0%.
  EXPECT_EQ(format_ask_line(0, 0, 0),
            "ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)\n");
  EXPECT_EQ(format_ask_line(3, 2, 3),
            "ASK example_questions=3 read_as_own_capability=2 (66.7%) own_in_top6=3 (100.0%)\n");
  std::vector<std::string> failures;
  for (int i = 0; i < 25; ++i) failures.push_back("m/k: i: text");
  // 5 of 30 is 16.67%, and shown_as_text is 30 - 5 = 25. The 25 failures are cut to 20 lines, so
  // with the MATH line there are 21 newlines.
  const std::string math = format_math_lines(30, 5, 12, 4, failures);
  EXPECT_NE(math.find("MATH formulas=30 typeset=5 (16.67%) shown_as_text=25 conditions=12 "
                      "conditions_with_typeset_math=4 failed=25\n"),
            std::string::npos);
  EXPECT_EQ(std::count(math.begin(), math.end(), '\n'), 21);
}

// Each task names a model index and a capability key; outcomes[i] belongs to tasks[i].
TEST(SelftestFormat, OutcomesFoldIntoModelReportsInTaskOrder) {
  // Tasks of two models, interleaved as threads might finish them; the
  // fold follows the task list, whatever the times.
  const std::vector<SelftestTask> tasks = {{1, "x", true}, {0, "a", true}, {0, "b", false}, {1, "y", false},
                                           {0, "c", false}};
  std::vector<SelftestOutcome> outcomes(tasks.size());
  outcomes[0].solved = true;
  outcomes[0].figures = 2;
  outcomes[0].figures_not_drawn = {"f2"};
  outcomes[0].start_ms = 0.0, outcomes[0].end_ms = 30.0;
  outcomes[1].solved = true, outcomes[1].explained = true;
  outcomes[1].start_ms = 5.0, outcomes[1].end_ms = 25.0;  // 20 ms
  outcomes[2].outcome = "NEEDS_INPUT", outcomes[2].message = "give h";
  outcomes[2].start_ms = 1.0, outcomes[2].end_ms = 21.0;  // 20 ms: not slower than a
  outcomes[3].crashed = true;
  outcomes[3].start_ms = 2.0, outcomes[3].end_ms = 3.0;
  outcomes[4].missing = true;
  outcomes[4].start_ms = 40.0, outcomes[4].end_ms = 41.0;

  // Model 0 holds a, b and c: a is solved and explained. b gives outcome and message, and c,
  // marked missing, gives the fixed "not in the model's data" text. Model 1 holds x, which has
  // figures and one not drawn, and y, which crashed. Three names give three reports.
  const std::vector<SelftestReport> r = fold_outcomes(tasks, outcomes, {"m0", "m1", "m2"});
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].caps, 3u);
  EXPECT_EQ(r[0].solved, 1u);
  EXPECT_EQ(r[0].explained, 1u);
  EXPECT_EQ(r[0].not_answered, (std::vector<std::string>{"m0/b: NEEDS_INPUT give h", "m0/c: not in the model's data"}));
  EXPECT_EQ(r[0].slowest_key, "m0/a");
  EXPECT_DOUBLE_EQ(r[0].total_ms, 40.0);  // first start 1, last end 41
  EXPECT_EQ(r[1].caps, 2u);
  EXPECT_EQ(r[1].crashed, (std::vector<std::string>{"m1/y"}));
  EXPECT_EQ(r[1].figures, 2u);
  EXPECT_EQ(r[1].caps_with_figures, 1u);
  EXPECT_EQ(r[1].figures_not_drawn, (std::vector<std::string>{"m1/x#f2"}));
  // A model with no tasks still gets an empty report carrying its index.
  EXPECT_EQ(r[2].caps, 0u);
  EXPECT_EQ(r[2].model_index, 2u);
}

// The hardware thread count is capped at 8. Zero, an unknown count, falls back to 2.
TEST(SelftestFormat, WorkerCount) {
  EXPECT_EQ(selftest_worker_count(8), 8u);
  EXPECT_EQ(selftest_worker_count(64), 8u);
  EXPECT_EQ(selftest_worker_count(1), 1u);
  EXPECT_EQ(selftest_worker_count(0), 2u);
}

}  // namespace
}  // namespace vd
