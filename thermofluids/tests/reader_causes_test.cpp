// The question reader on questions written around the ways a reading goes
// wrong (data/reader_causes.json, expected values by refgen/reader_causes.py):
// a stated number taken for another quantity (a radius for a diameter, a
// thickness for a half-thickness, a Grashof number for a Rayleigh number, a
// fuel-air ratio for an air-fuel ratio, ...), a symbol with a subscript mark,
// a correlation asked about a situation it does not describe, a qualifier of
// the asked quantity, a number fragment, and a form opened for a quantity that
// is not asked; beside them, plainly worded controls of the same capabilities.
//
// For every question: a solved result names a capability that gives the asked
// quantity and has the independently computed value; a proposed capability
// gives the asked quantity; every bound input holds only a number (or choice)
// that the question states for that input's quantity.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "question_checks.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/reader/ask_driver.hpp"

namespace {

using tf_test::text_of;
using tf_test::Verdict;

// A question answered with a fault today: its outcome, the capability the
// reply names, and why.
struct KnownGap {
  const char* question;
  const char* outcome;
  const char* capability;
  const char* reason;
};

const KnownGap kKnownGaps[] = {
    {"Pressure at the bottom of a pool 25 m long and 3 m deep filled with water of density 1000 kg/m^3", "NEEDS_INPUT",
     "darcy_weisbach_pressure_drop",
     "the pool's length is rightly kept from the depth, which leaves the gauge pressure read in part; the Darcy "
     "pressure drop is offered with the doubt that no pipe is stated, the pool's length bound as a pipe's"},
    {"Oil (850 kg/m^3) runs down an inclined pipe; point B is 4 m below point A. At A the pressure is 150 kPa and "
     "the speed 1.5 m/s; at B the speed is 3 m/s. Find the pressure at B.",
     "NEEDS_INPUT", "darcy_weisbach_pressure_drop",
     "points named by letters are not read as the first and second of Bernoulli's equation, which then places "
     "neither speed; the friction drop's form, binding the density alone, is offered before it"},
};

const KnownGap* known_gap(const std::string& question) {
  for (const KnownGap& g : kKnownGaps)
    if (question == g.question) return &g;
  return nullptr;
}

// Asks every question of a data file and reports the faults of each; a
// question marked "must_solve" must also be answered SOLVED. A known gap
// must still answer as it is listed, with a fault.
void read_question_file(const char* file) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = tf_test::data_file(file);
  ASSERT_TRUE(questions.is_array());
  ASSERT_GT(questions.items().size(), 0u);
  std::size_t counts[4] = {0, 0, 0, 0};
  std::size_t refused_rightly = 0;
  for (const vo::Json& q : questions.items()) {
    const std::string question = text_of(q.find("question"));
    SCOPED_TRACE(question);
    const vo::Json r = vo::ask(pack, question);
    std::vector<std::string> faults;
    const Verdict verdict = tf_test::judge(q, r, 1e-6, faults);
    if (const KnownGap* gap = known_gap(question)) {
      EXPECT_FALSE(faults.empty()) << "answered right now: take it off the known gaps: " << r.dump();
      EXPECT_EQ(text_of(r.find("outcome")), gap->outcome) << gap->reason << ": " << r.dump();
      EXPECT_EQ(text_of(r.find("capability")), gap->capability) << gap->reason << ": " << r.dump();
    } else {
      for (const std::string& fault : faults) ADD_FAILURE() << fault << ": " << r.dump();
    }
    const vo::Json* must_solve = q.find("must_solve");
    if (must_solve && must_solve->is_bool() && must_solve->as_bool() && verdict != Verdict::SolvedRight)
      ADD_FAILURE() << "not solved: " << r.dump();
    ++counts[static_cast<int>(verdict)];
    const vo::Json* capabilities = q.find("capabilities");
    if (verdict == Verdict::Elsewhere && capabilities && capabilities->items().empty()) ++refused_rightly;
  }
  std::printf("%zu questions: %zu solved right, %zu on the right capability unsolved, %zu wrong, %zu elsewhere "
              "(%zu of them refused rightly, no capability giving the asked quantity)\n",
              questions.items().size(), counts[0], counts[1], counts[2], counts[3], refused_rightly);
}

TEST(ReaderCauses, NoWrongAnswerNoFormForAnotherQuantity) { read_question_file("reader_causes.json"); }

// A value fills a slot only when the words that name it name that slot's
// quantity; a multiplier or fraction in words leaves the reading unsolved.
TEST(ReaderCauses, ValuesFillOnlyTheSlotsTheirWordsName) { read_question_file("reader_value_names.json"); }
// The asked quantity read in full (data/reader_asked.json, expected values by
// refgen/reader_asked.py): a compound ratio in the other order, a basis, a
// modifier in the place of the output's own, an input asked for, a situation
// the capability's description contradicts; colon-headed lists of values and
// plainly worded controls.
TEST(ReaderAsked, TheAskedQuantityInFull) { read_question_file("reader_asked.json"); }

}  // namespace
