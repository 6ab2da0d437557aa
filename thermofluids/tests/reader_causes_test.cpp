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

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "question_checks.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/reader/ask_driver.hpp"

namespace {

using tf_test::close;
using tf_test::held_numbers;
using tf_test::text_of;

bool listed(const vo::Json* list, const std::string& text) {
  if (!list || !list->is_array()) return false;
  for (const vo::Json& e : list->items())
    if (e.is_string() && e.text() == text) return true;
  return false;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Whether an input's bound value holds only what the question states for it:
// every number it holds is one of the allowed numbers, and a text that holds
// no number (a choice) is one of the allowed texts.
bool allowed_binding(const vo::Json& value, const vo::Json& allowed) {
  std::vector<double> numbers;
  std::vector<std::string> texts;
  for (const vo::Json& a : allowed.items()) {
    const std::string t = a.text();
    char* end = nullptr;
    const double x = std::strtod(t.c_str(), &end);
    if (!t.empty() && end == t.c_str() + t.size()) {
      numbers.push_back(x);
    } else {
      texts.push_back(lower(t));
    }
  }
  std::vector<double> held;
  held_numbers(value, held);
  if (held.empty()) {
    if (!value.is_string()) return false;
    for (const std::string& t : texts)
      if (lower(value.text()) == t) return true;
    return false;
  }
  for (double x : held) {
    bool stated = false;
    for (double w : numbers) stated = stated || close(x, w, 1e-12);
    if (!stated) return false;
  }
  return true;
}

enum class Verdict { SolvedRight, RightCapabilityUnsolved, Wrong, Elsewhere };

// The faults of one result against its question's expectation, and where the
// result lands.
Verdict judge(const vo::Json& q, const vo::Json& r, std::vector<std::string>& faults) {
  const std::string capability = text_of(r.find("capability"));
  const vo::Json* capabilities = q.find("capabilities");
  if (!capability.empty() && !listed(capabilities, capability)) {
    faults.push_back(capability + " does not give the asked quantity");
  }
  const vo::Json* bindings = q.find("bindings");
  if (const vo::Json* inputs = r.find("inputs"); inputs && inputs->is_object()) {
    for (const auto& [name, value] : inputs->members()) {
      const vo::Json* allowed = bindings ? bindings->find(name) : nullptr;
      if (!allowed || !allowed_binding(value, *allowed)) {
        faults.push_back(name + " is bound to " + value.dump() + ", which the question does not state for it");
      }
    }
  }
  const bool solved = text_of(r.find("outcome")) == "SOLVED";
  if (solved && listed(capabilities, capability)) {
    const vo::Json* expected = q.find("value");
    const vo::Json* answer = r.find("answer");
    const vo::Json* value = answer ? answer->find("value") : nullptr;
    if (!expected) {
      faults.push_back("solved, though the question cannot be completed on " + capability);
    } else if (!value || !value->is_number() || !close(*value->as_f64(), std::stod(expected->text()), 1e-6)) {
      faults.push_back("solved as " + (value ? value->dump() : std::string("nothing")) + " instead of " +
                       expected->text());
    }
  }
  if (!faults.empty()) return Verdict::Wrong;
  if (solved) return Verdict::SolvedRight;
  return capability.empty() ? Verdict::Elsewhere : Verdict::RightCapabilityUnsolved;
}

// Asks every question of a data file and reports the faults of each; a
// question marked "must_solve" must also be answered SOLVED.
void read_question_file(const char* file, std::size_t at_least) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = tf_test::data_file(file);
  ASSERT_TRUE(questions.is_array());
  ASSERT_GE(questions.items().size(), at_least);
  std::size_t counts[4] = {0, 0, 0, 0};
  std::size_t refused_rightly = 0;
  for (const vo::Json& q : questions.items()) {
    const std::string question = text_of(q.find("question"));
    SCOPED_TRACE(question);
    const vo::Json r = vo::ask(pack, question);
    std::vector<std::string> faults;
    const Verdict verdict = judge(q, r, faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault << ": " << r.dump();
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

TEST(ReaderCauses, NoWrongAnswerNoFormForAnotherQuantity) { read_question_file("reader_causes.json", 100); }

// A value fills a slot only when the words that name it name that slot's
// quantity; a multiplier or fraction in words leaves the reading unsolved.
TEST(ReaderCauses, ValuesFillOnlyTheSlotsTheirWordsName) { read_question_file("reader_value_names.json", 40); }
// The asked quantity read in full (data/reader_asked.json, expected values by
// refgen/reader_asked.py): a compound ratio in the other order, a basis, a
// modifier in the place of the output's own, an input asked for, a situation
// the capability's description contradicts; colon-headed lists of values and
// plainly worded controls.
TEST(ReaderAsked, TheAskedQuantityInFull) { read_question_file("reader_asked.json", 30); }

}  // namespace
