// The units a form's boxes start in: an empty box of a form opened from a
// question takes the unit the question used for quantities of its kind, or
// else the one the worked example shows for that kind, so that numbers
// typed there are never read in a unit the user did not choose. Also the
// desktop's own words about a compute: the captions of a worked example's
// figures and the temperature spellings named when a unit is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vd/bridge/compute.hpp"
#include "vd/bridge/search.hpp"
#include "vd/shell/app.hpp"
#include "app_harness.hpp"

namespace vd {
namespace {

constexpr const char* kModel = "thermofluids";

const tf::InstalledModel& model() { return tf::INSTALLED_MODELS[0]; }

using Harness = test::AppHarness;

InputField field_of(const char* kind_unit, const char* example_unit) {
  InputField f;
  f.symbol = "x";
  f.kind_unit = kind_unit;
  f.example_unit = example_unit;
  f.unit = example_unit;
  return f;
}

TEST(QuestionUnits, AnEmptyBoxTakesTheQuestionsUnitOfItsKindElseTheExamples) {
  using Units = std::vector<std::string>;
  struct Case {
    const char* what;
    InputField field;
    Units written;  // every unit the question writes
    Units placed;   // the units of the values the reader placed
    const char* unit;
  } cases[] = {
      {"a temperature beside temperatures in °C", field_of("K", "K"), {"°C", "°C"}, {"°C", "°C"}, "°C"},
      {"four temperatures in °C, none placed", field_of("K", "K"), {"°C", "°C", "°C", "°C"}, {}, "°C"},
      {"an unplaced length in mm beside a speed in m/s", field_of("m", "cm"), {"m/s", "mm"}, {"m/s"}, "mm"},
      {"one unit spelled two ways: the first spelling", field_of("K", "K"), {"degC", "°C"}, {}, "degC"},
      {"two units of the kind: the first placed one", field_of("K", "K"), {"kg/s", "degC", "K"}, {"kg/s", "degC", "K"},
       "degC"},
      {"two units of the kind, none placed: the example's", field_of("K", "°F"), {"°C", "K"}, {}, "°F"},
      {"two units of the kind, the second placed", field_of("m", "cm"), {"mm", "m/s", "m"}, {"m/s", "m"}, "m"},
      {"a temperature difference in °C", field_of("K", "K"), {"°C"}, {"°C"}, "°C"},
      {"a pressure beside one in kPa", field_of("Pa", "Pa"), {"m/s", "kPa"}, {"m/s", "kPa"}, "kPa"},
      {"a length in the metres of m/s and kg/m^3", field_of("m", "cm"), {"kg/m^3", "m/s", "Pa*s"},
       {"kg/m^3", "m/s", "Pa*s"}, "m"},
      {"a time in the seconds of m/s and Pa*s", field_of("s", "min"), {"m/s", "Pa*s"}, {"m/s", "Pa*s"}, "s"},
      {"a temperature in the kelvin of W/(m^2*K)", field_of("K", "°C"), {"W/(m^2*K)"}, {"W/(m^2*K)"}, "K"},
      {"lengths in two units: no choice", field_of("m", "cm"), {"m/s", "g/cm^3"}, {"m/s", "g/cm^3"}, "cm"},
      {"a length only in km/h: not coherent", field_of("m", "cm"), {"km/h"}, {"km/h"}, "cm"},
      {"a compound kind the question never wrote", field_of("m/s", "ft/s"), {"kg/m^3"}, {"kg/m^3"}, "ft/s"},
      {"no units in the question", field_of("m", "mm"), {}, {}, "mm"},
      {"a dimensionless field", field_of("1", "1"), {"%"}, {"%"}, "1"},
      {"a field of no known kind", field_of("", ""), {"kPa"}, {"kPa"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(question_unit_for(c.field, c.written, c.placed), c.unit) << c.what;
}

// The units a question writes after its numbers, as the reader reads them.
TEST(QuestionUnits, TheUnitsAQuestionWrites) {
  using Units = std::vector<std::string>;
  const struct {
    const char* question;
    Units units;
  } cases[] = {
      {"Oil cools from 120 °C to 80 °C while water warms from 20 °C to 50 °C.", {"°C", "°C", "°C", "°C"}},
      {"Water flows at 2 m/s through an 80 mm pipe.", {"m/s", "mm"}},
      {"Steam at 80°C and 101,325 Pa", {"°C", "Pa"}},
      {"density 998 kg/m^3, viscosity 0.001 Pa*s", {"kg/m^3", "Pa*s"}},
      // A unit that goes on past what reads is not the unit written, and
      // the power in it states no value ("2 K" of "m^2 K").
      {"h = 25 W/(m^2 K) and q = 3 kW", {"kW"}},
      {"h = 25 W/(m^2*K)", {"W/(m^2*K)"}},
      {"3 pumps in series, 2 stages each", {}},
      // Celsius temperatures the reader names as written in a unit it does
      // not read are meant in °C; a charge in coulombs stays one.
      {"What is the speed of sound in air at 20 C?", {"\u00B0C"}},
      {"Air at 80 degrees C flows at 30 m/s.", {"\u00B0C", "m/s"}},
      {"at 80 deg C, or 90 degrees Celsius", {"\u00B0C", "\u00B0C"}},
      {"A plate at 80 \u00B0C carries a charge of 3 C.", {"\u00B0C", "C"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(units_written(c.question), c.units) << c.question;
}

TEST(QuestionUnits, AnEmptyBoxOfAWorkedExampleTakesTheExamplesUnitOfItsKind) {
  // The horizontal Bernoulli example gives P1 in kPa and no P2.
  const std::optional<CapabilityForm> form = data::load_capability("bernoulli_horizontal");
  ASSERT_TRUE(form.has_value());
  for (const InputField& f : form->inputs) {
    if (f.symbol == "P1" || f.symbol == "P2") {
      EXPECT_EQ(f.unit, "kPa") << f.symbol;
      EXPECT_EQ(f.example_unit, "kPa") << f.symbol;
    }
    if (f.symbol == "v2") { EXPECT_EQ(f.unit, "m/s"); }
  }
}

// A question that gives two of four temperatures in °C: the other two boxes
// start in °C, and 20 and 60 typed there give the log mean temperature
// difference of 150 -> 90 °C against 20 -> 60 °C in counterflow:
// (90 - 70) / ln(90 / 70) = 79.5815828673594884 K (mpmath).
TEST(QuestionUnits, TemperaturesTypedBesideTheQuestionsAreReadInItsUnit) {
  Harness h;
  AskReading r;
  r.hit.key = "lmtd";
  r.hit.model = model().id;
  r.inputs = {{"Th_in", "150", "°C"}, {"Th_out", "90", "°C"}, {"arrangement", "counterflow", ""}};
  r.needs = {"Tc_in", "Tc_out"};
  h.app->reading = r;
  apply_reading(*h.app, h.ctx, kModel, "lmtd");
  ASSERT_TRUE(h.jobs.empty());
  for (const char* s : {"Th_in", "Th_out", "Tc_in", "Tc_out"}) EXPECT_EQ(h.field(s).unit, "°C") << s;
  EXPECT_EQ(h.field("Tc_in").value, "");
  h.field("Tc_in").value = "20";
  h.field("Tc_out").value = "60";
  const ComputeOutput out = compute::compute(model(), capability_page(*h.app)->form);
  ASSERT_TRUE(out.view.solved) << out.view.message;
  ASSERT_FALSE(out.view.rows.empty());
  EXPECT_NEAR(std::stod(out.view.rows.front().copy_value), 79.5815828673594884, 1e-9);
  EXPECT_EQ(out.view.rows.front().unit, "K");
  EXPECT_FALSE(out.view.worked_example);
}

// A question whose four temperatures in °C are all left unplaced opens the
// four boxes in °C; an unplaced "80 mm" opens the diameter box in mm. Read
// by the question reader itself, as the window reads them.
TEST(QuestionUnits, BoxesTakeTheUnitsOfValuesTheReaderDidNotPlace) {
  const struct {
    const char* question;
    const char* key;
    std::vector<std::string> symbols;
    const char* unit;
  } cases[] = {
      {"Oil cools from 120 °C to 80 °C while water warms from 20 °C to 50 °C in a counterflow exchanger. What is "
       "the log-mean temperature difference?",
       "lmtd",
       {"Th_in", "Th_out", "Tc_in", "Tc_out"},
       "°C"},
      {"Water with density 998 kg/m^3 and viscosity 0.001 Pa*s flows at 2 m/s in a pipe with an inside width of 80 "
       "mm. What is the Reynolds number?",
       "reynolds_number",
       {"D"},
       "mm"},
  };
  for (const auto& c : cases) {
    Harness h;
    const AskView view = search::ask(c.question);
    const AskReading* r = std::get_if<AskReading>(&view);
    ASSERT_NE(r, nullptr) << c.question;
    ASSERT_EQ(r->hit.key, c.key) << c.question;
    h.app->reading = *r;
    apply_reading(*h.app, h.ctx, kModel, c.key);
    for (const std::string& s : c.symbols) {
      EXPECT_EQ(h.field(s).value, "") << c.key << " " << s << ": the reader placed it";
      EXPECT_EQ(h.field(s).unit, c.unit) << c.key << " " << s;
    }
  }
}

// A question that writes its temperature as "20 C", "80 deg C" or "80
// degrees C" is told the unit is not read, the value is placed in no box,
// and the temperature box opens in °C: the question's own number typed
// there gives the answer at that Celsius temperature. Expected values by
// hand from T = t + 273.15: a = sqrt(1.4 * 287 * T), T0 = T * (1 + 0.2 M^2).
TEST(QuestionUnits, ACelsiusTemperatureWrittenAsTheReaderDoesNotReadOpensItsBoxInCelsius) {
  struct Typed {
    const char* symbol;
    const char* value;
    const char* unit;  // empty: the unit the box opened in
  };
  const struct {
    const char* question;
    const char* key;
    const char* written;  // the unit the reply names
    std::vector<Typed> typed;
    double answer;
    const char* unit;
  } cases[] = {
      {"What is the speed of sound in air at 20 C?", "speed_of_sound_ideal_gas", "'C'",
       {{"T", "20", ""}, {"gamma", "1.4", "1"}, {"R", "287", "J/(kg*K)"}}, 343.2020833270101, "m/s"},
      {"What is the speed of sound in air at 80 deg C?", "speed_of_sound_ideal_gas", "'deg C'",
       {{"T", "80", ""}, {"gamma", "1.4", "1"}, {"R", "287", "J/(kg*K)"}}, 376.690416655375, "m/s"},
      {"What is the speed of sound in air at 80 degrees C?", "speed_of_sound_ideal_gas", "'degrees C'",
       {{"T", "80", ""}, {"gamma", "1.4", "1"}, {"R", "287", "J/(kg*K)"}}, 376.690416655375, "m/s"},
      {"Air at 27 C flows at Mach 2. What is the stagnation temperature?", "stagnation_temperature_mach", "'C'",
       {{"T", "27", ""}, {"gamma", "1.4", "1"}}, 540.27, "K"},
      {"Air at 80 degrees C flows at Mach 2 with gamma = 1.4. What is the stagnation temperature?",
       "stagnation_temperature_mach", "'degrees C'", {{"T", "80", ""}}, 635.67, "K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    Harness h;
    const AskView view = search::ask(c.question);
    const AskReading* r = std::get_if<AskReading>(&view);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->hit.key, c.key);
    EXPECT_NE(r->message.find(std::string("is written in ") + c.written), std::string::npos) << r->message;
    const std::string number = c.typed.front().value;  // the question's temperature
    for (const ReadInput& in : r->inputs)
      EXPECT_FALSE(in.value == number || in.value.starts_with(number + " ")) << in.name << " = " << in.value;
    h.app->reading = *r;
    apply_reading(*h.app, h.ctx, kModel, c.key);
    EXPECT_EQ(h.field("T").value, "");
    EXPECT_EQ(h.field("T").unit, "\u00B0C");
    for (const Typed& t : c.typed) {
      h.field(t.symbol).value = t.value;
      if (*t.unit) h.field(t.symbol).unit = t.unit;
    }
    const ComputeOutput out = compute::compute(model(), capability_page(*h.app)->form);
    ASSERT_TRUE(out.view.solved) << out.view.message;
    ASSERT_FALSE(out.view.rows.empty());
    EXPECT_NEAR(std::stod(out.view.rows.front().copy_value), c.answer, 1e-9 * c.answer);
    EXPECT_EQ(out.view.rows.front().unit, c.unit);
  }
}

// Other forms opened from questions: a box left empty takes the question's
// unit of its kind, or the coherent unit its compound units are built of.
TEST(QuestionUnits, EmptyBoxesOfFormsOpenedFromQuestions) {
  struct Case {
    const char* key;
    std::vector<ReadInput> inputs;
    const char* target;
    const char* symbol;
    const char* unit;
  } cases[] = {
      // The worked example gives D in cm; the question writes metres.
      {"reynolds_number", {{"rho", "998", "kg/m^3"}, {"v", "1.2", "m/s"}, {"mu", "0.001", "Pa*s"}}, "Re", "D", "m"},
      // The worked example gives D in cm; the question writes millimetres.
      {"reynolds_number", {{"rho", "998", "kg/m^3"}, {"v", "1.2", "m/s"}, {"L", "80", "mm"}}, "Re", "D", "mm"},
      // P2 beside P1 in kPa, the outlet speed asked.
      {"bernoulli_horizontal", {{"P1", "200", "kPa"}, {"rho", "1000", "kg/m^3"}, {"v1", "2", "m/s"}}, "v2", "P2", "kPa"},
  };
  for (const Case& c : cases) {
    Harness h;
    AskReading r;
    r.hit.key = c.key;
    r.hit.model = model().id;
    r.inputs = c.inputs;
    r.target = c.target;
    h.app->reading = r;
    apply_reading(*h.app, h.ctx, kModel, c.key);
    EXPECT_EQ(h.field(c.symbol).value, "") << c.key;
    EXPECT_EQ(h.field(c.symbol).unit, c.unit) << c.key << " " << c.symbol;
  }
}

TEST(WorkedExampleCaptions, SpeakOfTheWorkedExamplesInputs) {
  struct Case {
    const char* caption;
    const char* shown;
  } cases[] = {
      {"How M varies with v. Your inputs: v = 250, a = 300.",
       "How M varies with v. The worked example's inputs: v = 250, a = 300."},
      {"Marked: your v = 250 gives M = 0.8333.", "Marked: the worked example's v = 250 gives M = 0.8333."},
      {"every other input as you entered it (highlighted: your choice).",
       "every other input as the worked example gives it (highlighted: the worked example's choice)."},
      {"every other gene and input as you entered them", "every other gene and input as the worked example gives them"},
      {"Flavour and yourself stay; no inputs here.", "Flavour and yourself stay; no inputs here."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(worked_example_caption(c.caption), c.shown) << c.caption;
}

// A temperature written another way and refused: the message says which
// spellings are read, on both kinds of capability; other refusals say
// nothing more.
TEST(TemperatureSpellings, NamedWhenATemperaturesUnitIsRefused) {
  struct Case {
    const char* key;
    const char* symbol;
    const char* value;
    const char* unit;
    bool named;
  } cases[] = {
      {"lmtd", "Tc_in", "80 C", "K", true},       // a coulomb, not a temperature
      {"lmtd", "Tc_in", "80", "C", true},
      {"lmtd", "Tc_in", "80 c", "K", true},       // no unit at all
      {"lmtd", "Tc_in", "80 degC", "K", false},  // read: no refusal
      {"lmtd", "Tc_in", "80", "°C", false},
      {"lmtd", "Tc_in", "80 deg C", "K", true},
      {"lmtd", "Tc_in", "176 degrees F", "K", true},
      {"lmtd", "Tc_in", "80", "Celsius", true},
      {"lmtd", "Tc_in", "80 kg", "°C", false},  // a mass, not another spelling
      {"lmtd", "Tc_in", "80 abc", "K", false},
      {"ideal_gas_law", "T", "300", "C", true},
      {"ideal_gas_law", "V", "2", "C", false},  // a volume refused: no temperature words
  };
  for (const Case& c : cases) {
    std::optional<CapabilityForm> form = data::load_capability(c.key);
    ASSERT_TRUE(form.has_value()) << c.key;
    if (form->target && *form->target == c.symbol) form->target = "n";
    for (InputField& f : form->inputs)
      if (f.symbol == c.symbol) {
        f.value = c.value;
        f.unit = c.unit;
      }
    const ComputeOutput out = compute::compute(model(), *form);
    const std::string note = "Temperatures are read in kelvin (K) or degrees Celsius (°C or degC).";
    const bool named = out.view.message.find(note) != std::string::npos;
    EXPECT_EQ(named, c.named) << c.key << " " << c.value << " " << c.unit << ": " << out.view.message;
    if (c.named) { EXPECT_EQ(out.view.outcome, vo::Outcome::InvalidInput) << out.view.message; }
  }
}

// A question that writes a temperature in a unit the reader does not read
// ("1500 C") is answered with the sentence the temperature box gives.
TEST(TemperatureSpellings, AQuestionIsToldWhatTheBoxIsTold) {
  const AskView view = search::ask("A blackbody is at 1500 C. What is its emissive power?");
  const AskReading* r = std::get_if<AskReading>(&view);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->message.find("1500 is written in 'C', a unit this reader does not read"), std::string::npos)
      << r->message;
  EXPECT_TRUE(r->message.ends_with(" Temperatures are read in kelvin (K) or degrees Celsius (°C or degC)."))
      << r->message;
}

}  // namespace
}  // namespace vd
