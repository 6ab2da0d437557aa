// The question reader on the installed model with questions worded as users
// write them (data/user_questions.json, expected values by
// refgen/user_questions.py): no stated number is bound as a different value,
// no result names a capability that does not give the asked quantity, and a
// solved question gives the independently computed value. Beside them, the
// documented questions stay with their forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "question_checks.hpp"
#include "tf/model.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"
#include "vo/reader/ask_driver.hpp"

namespace {

using tf_test::close;
using tf_test::data_file;
using tf_test::held_numbers;
using tf_test::text_of;

TEST(UserQuestions, NoOtherNumberNoOtherQuantity) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const vo::Json questions = data_file("user_questions.json");
  ASSERT_TRUE(questions.is_array());
  ASSERT_GT(questions.items().size(), 0u);
  std::size_t kept = 0, solved = 0;
  for (const vo::Json& q : questions.items()) {
    const std::string question = text_of(q.find("question"));
    SCOPED_TRACE(question);
    const vo::Json r = vo::ask(pack, question);

    std::vector<double> written;
    for (const vo::Json& n : q.find("numbers")->items()) written.push_back(std::stod(n.text()));
    bool numbers_ok = true;
    if (const vo::Json* inputs = r.find("inputs"); inputs && inputs->is_object()) {
      for (const auto& [name, value] : inputs->members()) {
        std::vector<double> held;
        held_numbers(value, held);
        for (double x : held) {
          bool stated = false;
          for (double w : written) stated = stated || close(x, w, 1e-12);
          EXPECT_TRUE(stated) << name << " is bound to " << value.dump() << ", a number the question does not state";
          numbers_ok = numbers_ok && stated;
        }
      }
    }

    bool capability_ok = true;
    if (const vo::Json* c = r.find("capability"); c && c->is_string()) {
      capability_ok = false;
      for (const vo::Json& k : q.find("capabilities")->items()) capability_ok = capability_ok || k.text() == c->text();
      EXPECT_TRUE(capability_ok) << c->text() << " does not give the asked quantity: " << r.dump();
    }

    if (text_of(r.find("outcome")) == "SOLVED") {
      const vo::Json* value = r.find("answer")->find("value");
      ASSERT_TRUE(value && value->is_number()) << r.dump();
      EXPECT_TRUE(close(*value->as_f64(), std::stod(text_of(q.find("value"))), 1e-6))
          << value->dump() << " instead of " << text_of(q.find("value"));
      ++solved;
    }
    kept += numbers_ok && capability_ok;
  }
  std::printf("%zu of %zu questions bind only stated numbers and name only capabilities of the asked quantity; "
              "%zu solved\n",
              kept, questions.items().size(), solved);
}

// A question that names what it asks for comes out as a capability that
// gives it: solved, or asked for what could not be read.
TEST(UserQuestions, AskedQuantityDecidesTheCapability) {
  const vo::Pack& pack = tf::thermofluids_pack();
  struct Case {
    const char* question;
    const char* capability;
    const char* outcome;
    const char* needs;   // JSON
    const char* inputs;  // JSON
  };
  const Case cases[] = {
      {"Air with density 1.2 kg/m3 moves at 30 m/s. What is the dynamic pressure?", "dynamic_pressure", "NEEDS_INPUT",
       R"(["rho"])", R"({"v":"30 m/s"})"},
      {"wet bulb temperature for a dry-bulb temperature of 30 \u00B0C, relative humidity 50% and pressure "
       "101.325 kPa",
       "wet_bulb_temperature", "NEEDS_INPUT", "[]", "{\"T\":\"30 \u00B0C\",\"RH\":0.5,\"P\":\"101.325 kPa\"}"},
      {"Water flows through a 100 m long pipe of diameter 0.1 m with Darcy friction factor 0.02 at 2 m/s. What is "
       "the head loss?",
       "darcy_weisbach_head_loss", "SOLVED", nullptr, R"({"f":"0.02","L":"100 m","v":"2 m/s","D":"0.1 m"})"},
      {"Water with kinematic viscosity 1e-6 m2/s flows at 2 m/s in a pipe of 5 cm diameter. What is the Reynolds "
       "number?",
       "reynolds_number_kinematic", "NEEDS_INPUT", R"(["nu"])", R"({"v":"2 m/s","D":"5 cm"})"},
      {"Water flows at 2 m/s in a 10 cm diameter pipe which then narrows to 5 cm diameter. What is the velocity in "
       "the narrow section?",
       "continuity_speed", "NEEDS_INPUT", R"(["D1","D2"])", R"({"v1":"2 m/s"})"},
      {"What is the Nusselt number for Re = 2\u00D710^5 and Pr = 0.7 for a cylinder in cross flow?",
       "churchill_bernstein_cylinder", "NEEDS_INPUT", "[]", R"({"Re":200000.0,"Pr":0.7})"},
      // What the fluid does after the asked words ("air flowing across", "air
      // sitting at") is no word of the asked quantity, which the capability
      // would have to mention.
      {"With the Churchill-Bernstein correlation, what is the average Nusselt number for air (Pr = 0.71) flowing "
       "across a long circular cylinder at a Reynolds number of 8,000?",
       "churchill_bernstein_cylinder", "SOLVED", nullptr, R"({"Re":8000.0,"Pr":0.71})"},
      {"Find the dew point of room air sitting at 25 \u00B0C and 50 % RH.", "dew_point_temperature", "SOLVED", nullptr,
       "{\"T\":\"25 \u00B0C\",\"RH\":0.5}"},
      // A substance the result is of needs no mention where the capability
      // names none; where it names one ("water vapour"), another is another
      // thing.
      {"Darcy friction factor of water moving through a commercial steel pipe at Re = 200000 with relative roughness "
       "0.0005 -- use Colebrook.",
       "colebrook_friction_factor", "SOLVED", nullptr, R"({"Re":200000.0,"eD":0.0005})"},
      {"What is the saturation vapour pressure of ethanol at 25 \u00B0C?", "saturation_vapour_pressure", "NEEDS_INPUT",
       nullptr, "{\"T\":\"25 \u00B0C\"}"},
      {"What is the Darcy friction factor for laminar pipe flow at Re = 1,200?", "laminar_friction_factor", "SOLVED",
       nullptr, R"({"Re":"1200"})"},
      {"blackbody emissive power at T = 5.8 x 10^3 K", "blackbody_emissive_power", "SOLVED", nullptr,
       R"({"T":"5.8e3 K"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const vo::Json r = vo::ask(pack, c.question);
    EXPECT_EQ(text_of(r.find("capability")), c.capability);
    EXPECT_EQ(text_of(r.find("outcome")), c.outcome) << r.dump();
    EXPECT_EQ(r.find("inputs")->dump(), c.inputs);
    if (c.needs) {
      EXPECT_EQ(r.find("needs") ? r.find("needs")->dump() : "", c.needs);
    }
  }
  // The relation cannot tell which of its two speeds the question asks for,
  // and says so.
  const vo::Json narrow = vo::ask(pack, cases[4].question);
  EXPECT_NE(text_of(narrow.find("message"))
                .find("(it needs: D1, D2; 2 stated value(s) could not be placed; this reader cannot tell which of "
                      "v2, v1 the question asks for)"),
            std::string::npos)
      << narrow.dump();
}

// The documented questions are answered from their forms, never by the
// readers' placing and choosing of readings.
TEST(UserQuestions, DocumentedQuestionsAreAnsweredFromTheirForms) {
  const vo::Pack& pack = tf::thermofluids_pack();
  std::size_t seen = 0;
  const vo::Json questions = pack.forms.root().to_json();
  for (const vo::Json& form : questions.items()) {
    const std::string question = vo::json_string(form, "q");
    SCOPED_TRACE(question);
    const vo::Json r = vo::ask(pack, question);
    EXPECT_EQ(text_of(r.find("reading")), "form") << r.dump();
    // A documented refusal without a key is answered by the capability whose
    // questions read the same words (documented_test.cpp names them).
    const std::string key = vo::json_string(form, "key");
    if (const vo::Json* c = r.find("capability"); c && c->is_string() && !key.empty()) {
      EXPECT_EQ(c->text(), key);
    }
    ++seen;
  }
  EXPECT_GT(seen, 0u);
}

}  // namespace
