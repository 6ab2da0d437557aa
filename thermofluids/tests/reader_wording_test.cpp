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
// choice) that the question states for that input's quantity.
//
// Two things the reader does not meet yet are held apart, so that anything
// new fails: the questions of kKnownGaps (each says why), which must still
// fail and be taken off the list once they pass; and plainly worded
// questions marked must_solve that the reader leaves to a form or refuses
// (a unit longer than the unit reader reads, such as W/(m^2*K), or wording it
// does not read), whose number may only go down.
#include <gtest/gtest.h>

#include <algorithm>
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

// Questions the reader still answers with a form for another quantity, a
// wrong answer or a value bound to another quantity, and why.
const std::map<std::string, const char*> kKnownGaps = {
    {"Maximum temperature in a long solid rod of radius 1 cm, k = 20 W/mK, uniform heat generation 5e7 W/m³, surface at 80 °C",
     "the model has no word that sets a rod against a plane wall"},
    {"Stagnation pressure of CO2 flowing at Mach 0.6 with a static pressure of 100 kPa",
     "the model has no word for CO2 as a gas other than air"},
    {"Efficiency of a straight rectangular fin 2 cm long and 2 mm thick, h = 40 W/m²K, k = 200 W/mK",
     "the model has no word that sets a rectangular fin against a pin fin"},
};

// How many questions marked must_solve the reader leaves unsolved today.
constexpr std::size_t kMostUnsolved = 22;

TEST(ReaderWording, OnlyWhatTheWordsSay) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = tf_test::data_file("reader_wording.json");
  ASSERT_TRUE(questions.is_array());
  ASSERT_GE(questions.items().size(), 200u);
  std::map<std::string, std::pair<std::size_t, std::size_t>> by_class;  // class -> questions, failing
  std::size_t unsolved = 0;
  for (const vo::Json& q : questions.items()) {
    const std::string cls = text_of(q.find("class"));
    const std::string question = text_of(q.find("question"));
    SCOPED_TRACE(cls + ": " + question);
    const vo::Json r = vo::ask(pack, question);
    std::vector<std::string> faults;
    tf_test::judge(q, r, kValueTolerance, faults);
    const auto not_solved = std::find_if(faults.begin(), faults.end(),
                                         [](const std::string& f) { return f.starts_with("not solved"); });
    if (not_solved != faults.end()) {
      ++unsolved;
      faults.erase(not_solved);
    }
    const bool known = kKnownGaps.contains(question);
    if (known && faults.empty()) ADD_FAILURE() << "answered right now: take it off the known gaps";
    if (!known)
      for (const std::string& fault : faults) ADD_FAILURE() << fault << ": " << r.dump();
    auto& [count, failing] = by_class[cls];
    ++count;
    failing += faults.empty() ? 0 : 1;
  }
  for (const auto& [name, tally] : by_class) {
    std::printf("class %s: %zu questions, %zu with a fault\n", name.c_str(), tally.first, tally.second);
  }
  std::printf("%zu questions that must be solved are not\n", unsolved);
  EXPECT_LE(unsolved, kMostUnsolved) << "plainly worded questions that were solved are no longer";
}

}  // namespace
