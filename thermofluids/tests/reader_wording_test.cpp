// The question reader on questions worded as users write them, aimed at
// answers the words do not support (data/reader_wording.json, expected values
// by refgen/reader_wording.py), grouped by class: a stated value whose own
// words name another quantity (a), a multiplier or fraction in words (b), an
// asked quantity of which a capability gives only the head noun (c), situation
// words that a relation's description contradicts (d), wordings that must be
// solved (e) and plainly worded controls (f).
//
// For every question: a solved result names a capability that gives the asked
// quantity, has the asked target and the independently computed value; a form
// proposes only such a capability; every bound input holds only a number (or
// choice) that the question states for that input's quantity; a question
// marked must_solve is solved.
//
// The reader does not meet this set yet, so the test is registered disabled;
// run it with --gtest_also_run_disabled_tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "question_checks.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/reader/ask_driver.hpp"

namespace {

using tf_test::text_of;

// Solved values are compared at this relative tolerance: the expected values
// carry 17 digits and every capability of the set is evaluated in closed form
// or iterated to a far tighter tolerance.
constexpr double kValueTolerance = 1e-9;

TEST(ReaderWording, DISABLED_OnlyWhatTheWordsSay) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = tf_test::data_file("reader_wording.json");
  ASSERT_TRUE(questions.is_array());
  ASSERT_GE(questions.items().size(), 200u);
  std::map<std::string, std::pair<std::size_t, std::size_t>> by_class;  // class -> questions, failing
  for (const vo::Json& q : questions.items()) {
    const std::string cls = text_of(q.find("class"));
    const std::string question = text_of(q.find("question"));
    SCOPED_TRACE(cls + ": " + question);
    const vo::Json r = vo::ask(pack, question);
    std::vector<std::string> faults;
    tf_test::judge(q, r, kValueTolerance, faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault << ": " << r.dump();
    auto& [count, failing] = by_class[cls];
    ++count;
    failing += faults.empty() ? 0 : 1;
  }
  for (const auto& [name, tally] : by_class) {
    std::printf("class %s: %zu questions, %zu failing\n", name.c_str(), tally.first, tally.second);
  }
}

}  // namespace
