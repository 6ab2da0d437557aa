// Covers vo/reader/ask_value_apart.cpp, ask_value_changes.cpp and
// ask_value_parts.cpp on the installed model: a form never keeps a value
// the question changes, restates, compares with or takes in part, and the
// sentences of a reply are true of its question.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask_fixture.hpp"
#include "vo/reader/ask_driver.hpp"

namespace vo {
namespace {

struct Told {
  const char* question;
  const char* capability;  // nullptr: not checked
  const char* empty;       // an input that must hold no value, or nullptr
  const char* bound;       // an input that must hold `bound_text`, or nullptr
  const char* bound_text;  // nullptr: any value
  const char* says;        // a part of the message, or nullptr
  const char* never_says;  // a text the message must not hold, or nullptr
  double value = NAN;      // the answer when it must be solved, else NaN
};

std::string text_of(const Json& r, const char* member) {
  const Json* m = r.find(member);
  return m && m->is_string() ? m->text() : std::string();
}

void expect_told(const Pack& pack, const Told& c) {
  SCOPED_TRACE(c.question);
  const Json r = ask(pack, c.question);
  const std::string message = text_of(r, "message");
  if (c.capability) EXPECT_EQ(text_of(r, "capability"), c.capability) << r.dump();
  const Json* inputs = r.find("inputs");
  ASSERT_NE(inputs, nullptr);
  if (c.empty) EXPECT_EQ(inputs->find(c.empty), nullptr) << r.dump();
  if (c.bound) {
    const Json* v = inputs->find(c.bound);
    ASSERT_NE(v, nullptr) << r.dump();
    if (c.bound_text) EXPECT_EQ(v->is_string() ? v->text() : v->dump(), c.bound_text) << r.dump();
  }
  if (c.says) EXPECT_NE(message.find(c.says), std::string::npos) << message;
  if (c.never_says) EXPECT_EQ(message.find(c.never_says), std::string::npos) << message;
  if (std::isnan(c.value)) {
    EXPECT_NE(text_of(r, "outcome"), "SOLVED") << r.dump();
  } else {
    ASSERT_EQ(text_of(r, "outcome"), "SOLVED") << r.dump();
    const Json* answer = r.find("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_NEAR(answer->find("value")->as_f64().value_or(NAN), c.value, 1e-9 * std::fabs(c.value)) << r.dump();
  }
}

// Where the reader cannot work out the new value, the input stays empty
// with the doubt; the old value is never kept. Controls: the same things
// stated with no change are read whole.
TEST(AskTruth, FormsKeepNoValueTheQuestionChanges) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const Told cases[] = {
      // A multiple of a quantity stated before, in the asking sentence.
      {"Air (density 1.2 kg/m^3) flows at 30 m/s. What is the dynamic pressure at half that speed?", "dynamic_pressure",
       "v", "rho", nullptr, "30 m/s is changed by 'half that speed'", nullptr},
      {"Air (density 1.2 kg/m^3) flows at 20 m/s. What is the dynamic pressure at twice the speed?", "dynamic_pressure",
       "v", "rho", nullptr, "20 m/s is changed by 'twice the speed'", nullptr},
      // "that speed" is the aircraft's, not the speed of sound.
      {"An aircraft flies at 250 m/s where the speed of sound is 300 m/s. What is its Mach number at twice that speed?",
       "mach_number", "v", "a", "300 m/s", "250 m/s is changed by 'twice that speed'", nullptr},
      // Outside the asking sentence a multiple restates its value: it fills
      // no slot where the relation has one of its dimension, and keeps its
      // own beside two (the cold reservoir takes the multiple).
      {"Air (density 1.2 kg/m^3) flows at 30 m/s. The wind then blows at half that speed. What is the dynamic "
       "pressure?",
       "dynamic_pressure", "v", "rho", nullptr, "30 m/s is not the value at 'half that speed'", nullptr},
      {"A Carnot engine's hot reservoir is at 800 K and its cold reservoir is at half that absolute temperature. What "
       "is its efficiency?",
       "carnot_efficiency", "Tc", "Th", "800 K", nullptr, "is not the value at"},
      // A verb of change before the quantity it changes, and a change "in
      // half".
      {"Air (density 1.2 kg/m^3) flows at 20 m/s. Doubling the velocity, what is the dynamic pressure?",
       "dynamic_pressure", "v", "rho", nullptr, "20 m/s is changed by 'Doubling the velocity'", nullptr},
      {"Air (density 1.2 kg/m^3) flows at 20 m/s. What is the dynamic pressure when the speed is cut in half?",
       "dynamic_pressure", "v", "rho", nullptr, "20 m/s is changed by 'speed is cut in half'", nullptr},
      // A subject no one label reads: the labels "flow" opens; a place up
      // or down ("level") changes a length along it.
      {"A pump delivers 30 L/s of water (1000 kg/m^3) against a 20 m head; the flow is then halved at the same head. "
       "What hydraulic power is delivered now?",
       "hydraulic_power", "Q", "H", "20 m", "30 L/s is changed by 'flow is then halved'", nullptr},
      {"A pump delivers 30 L/s of water (1000 kg/m^3) against a 20 m head. What hydraulic power is delivered at half "
       "the flow?",
       "hydraulic_power", "Q", "H", "20 m", "30 L/s is taken only in part ('half the flow')", nullptr},
      {"A tank holds water (1000 kg/m^3) 3 m deep; the level then changes by 1 m. What is the gauge pressure at the "
       "bottom?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "3 m is changed by 'level then changes by 1 m'", nullptr},
      // A fraction of a state written "one-third" or "a third".
      {"A tank 6 m deep is one-third full of water (1000 kg/m^3). What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "the word 'one-third'", nullptr},
      {"A tank 6 m deep is a third full of water (1000 kg/m^3). What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, nullptr, nullptr},
      // A value of the thing another is compared with.
      {"A brine 25% denser than water (1000 kg/m^3) fills a tank 4 m deep. What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "rho", "h", "4 m", "1000 kg/m^3 is changed by '25% denser than water'", nullptr},
      {"A tank holds brine to a depth of 4 m; the brine is 1.25 times as dense as water (1000 kg/m^3). What is the "
       "gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", "rho", "h", "4 m", "'1.25 times as dense as water'", nullptr},
      // 1000 9.80665 4.
      {"Water (1000 kg/m^3) fills a tank 4 m deep. What is the gauge pressure at the bottom?",
       "hydrostatic_gauge_pressure", nullptr, "rho", "1000 kg/m^3", nullptr, nullptr, 39226.6},
      // Moves by "a distance of" and by a length spelled out.
      {"A diver is at a depth of 20 m in seawater (1025 kg/m^3) and then ascends a distance of 8 m. What is the gauge "
       "pressure on the diver?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "20 m is changed by 'ascends a distance of 8 m'", nullptr},
      {"A diver is at a depth of 20 m in seawater (1025 kg/m^3) and then ascends 8 metres. What is the gauge pressure "
       "on the diver?",
       "hydrostatic_gauge_pressure", "h", "rho", nullptr, "20 m is changed by 'ascends 8 metres'", nullptr},
      // Two heights above one floor: the hole's depth is their difference.
      {"A hole is 1.5 m above the floor of a large tank whose water surface is 5 m above the floor. What is the speed "
       "of efflux from the hole?",
       "torricelli_efflux", "h", nullptr, nullptr, "5 m is measured from 'floor', as 1.5 m is", nullptr},
      {"The water surface of a tank is 4 m above the floor. What is the gauge pressure at the floor of the tank (water "
       "1000 kg/m^3)?",
       "hydrostatic_gauge_pressure", nullptr, "h", "4 m", nullptr, "measured from"},
      // A part stated as a value: the whole is taken only in part, and the
      // part is the volume under water.
      {"A block of 0.2 m^3 floats in water (1000 kg/m^3) with 0.05 m^3 of its volume below the waterline. What is the "
       "buoyant force on it?",
       "buoyant_force", nullptr, "V", "0.05 m^3", "0.2 m^3 is taken only in part ('0.05 m^3 of its volume')", nullptr},
  };
  for (const Told& c : cases) expect_told(*pack, c);
}

}  // namespace
}  // namespace vo
