// Free numbers placed on a procedure's number inputs by unit, integrality
// and the words around them; choices read from the words.
#include <gtest/gtest.h>

#include "ask_procedure_fixture.hpp"

namespace vo::test {
namespace {

const ReaderBench& number_bench() {
  static const ReaderBench bench(fixture_pack({
      fx_proc("streams", "Stream mixer", "Q",
              {fx_in("Th", "temperature", "hot inlet temperature"), fx_in("Tc", "temperature", "cold inlet temperature")},
              {fx_out("Q", "heat rate")}),
      fx_proc("fractions", "Share", "y",
              {fx_in("f", "number", "moisture share"), fx_in("pct", "number", "loss in percent", "number", false)},
              {fx_out("y", "dry mass")}),
      fx_proc("tubes", "Tube bank", "A", {fx_in("n", "number", "count of tubes", "integer")},
              {fx_out("A", "surface area")}),
      fx_proc("single", "Single value", "y", {fx_in("v", "number", "value")}, {fx_out("y", "scaled output")}),
      fx_proc("pressure_and_value", "Pressure scale", "y",
              {fx_in("p", "pressure", "gauge pressure"), fx_in("v", "number", "value")},
              {fx_out("y", "scaled output")}),
      fx_proc("heating", "Heating", "To", {fx_in("Ti", "temperature", "inlet temperature")},
              {fx_out("To", "outlet temperature")}),
      fx_proc("boiling", "Boiling", "Tsat", {fx_in("T", "temperature", "water temperature")},
              {fx_out("Tsat", "saturation temperature")}),
      fx_proc("burner", "Burner", "q",
              {fx_in("fuel", "number", "the fuel", "choice", true, {"methane", "natural gas", "propane"})},
              {fx_out("q", "heat release")}),
  }));
  return bench;
}

double float_of(const Reading& r, const char* name) {
  const InputValue* v = input_of(r, name);
  if (v == nullptr || v->kind() != InputValue::FloatKind) return -12345.0;
  return std::get<3>(v->value);
}

std::string text_of(const Reading& r, const char* name) {
  const InputValue* v = input_of(r, name);
  if (v == nullptr) return "<none>";
  if (v->kind() != InputValue::TextKind) return "<not text>";
  return std::get<1>(v->value);
}

TEST(ProcedureNumbers, WordsBeforeEachTemperatureDecide) {
  const ReaderBench& b = number_bench();
  const Reading r = b.read("streams", "Mix the cold inlet 20 °C and hot inlet 90 °C streams.");
  EXPECT_EQ(text_of(r, "Th"), "90 °C");
  EXPECT_EQ(text_of(r, "Tc"), "20 °C");
  EXPECT_EQ(r.unread, 0u);
  EXPECT_TRUE(r.needs.empty());
}

TEST(ProcedureNumbers, NumbersThatCannotBeToldApartStayOpen) {
  const ReaderBench& b = number_bench();
  const Reading r = b.read("streams", "inlet temperature 90 °C and inlet temperature 20 °C");
  EXPECT_TRUE(r.inputs.empty());
  EXPECT_EQ(r.unread, 2u);
  EXPECT_EQ(r.needs, (std::vector<std::string>{"Th", "Tc"}));
  // A number whose unit fits no input is unread as well.
  const Reading mass = b.read("streams", "hot inlet 3 kg");
  EXPECT_EQ(mass.unread, 1u);
}

TEST(ProcedureNumbers, PercentDependsOnTheMeaning) {
  const ReaderBench& b = number_bench();
  const Reading r = b.read("fractions", "moisture share 45 % and loss percent 12 %");
  EXPECT_DOUBLE_EQ(float_of(r, "f"), 0.45);
  EXPECT_DOUBLE_EQ(float_of(r, "pct"), 12.0);
  EXPECT_EQ(r.unread, 0u);
}

struct IntegerCase {
  const char* question;
  bool placed;
  std::int64_t value;
};

TEST(ProcedureNumbers, IntegerInputTakesOnlyWholePureNumbers) {
  const ReaderBench& b = number_bench();
  const IntegerCase cases[] = {
      {"tubes 4", true, 4},      {"tubes 4.0", true, 4},  {"tubes -7", true, -7},
      {"tubes 2.5", false, 0},   {"tubes 45 %", false, 0}, {"tubes 3 kg", false, 0},
      {"tubes 1e300", true, std::numeric_limits<std::int64_t>::max()},
  };
  for (const IntegerCase& c : cases) {
    const Reading r = b.read("tubes", c.question);
    const InputValue* v = input_of(r, "n");
    if (!c.placed) {
      EXPECT_EQ(v, nullptr) << c.question;
      EXPECT_EQ(r.unread, 1u) << c.question;
      continue;
    }
    ASSERT_NE(v, nullptr) << c.question;
    ASSERT_EQ(v->kind(), InputValue::IntKind) << c.question;
    EXPECT_EQ(std::get<2>(v->value), c.value) << c.question;
  }
}

TEST(ProcedureNumbers, ExponentIsNoFreeNumber) {
  // In 10^5 the 5 is no value: the 10 alone is free and is read as the
  // lone pure number.
  const Reading r = number_bench().read("single", "Scale 10^5 now.");
  EXPECT_DOUBLE_EQ(float_of(r, "v"), 10.0);
  EXPECT_EQ(r.unread, 0u);
}

TEST(ProcedureNumbers, LastNumberRule) {
  const ReaderBench& b = number_bench();
  // No word fits, but v says only "value": the lone number goes there.
  EXPECT_DOUBLE_EQ(float_of(b.read("single", "What is it for 7?"), "v"), 7.0);
  // Words around the number that describe the output keep it open.
  const Reading output_words = b.read("single", "the scaled 7");
  EXPECT_EQ(input_of(output_words, "v"), nullptr);
  EXPECT_EQ(output_words.unread, 1u);
  // A unit that is not pure keeps it open.
  EXPECT_EQ(b.read("single", "for 7 m").unread, 1u);
  // p takes the pressure by its words; the 7 is then the one open number
  // and v the one open required input.
  const Reading two = b.read("pressure_and_value", "gauge pressure 2 bar and 7");
  EXPECT_EQ(text_of(two, "p"), "2 bar");
  EXPECT_DOUBLE_EQ(float_of(two, "v"), 7.0);
  EXPECT_EQ(two.unread, 0u);
}

TEST(ProcedureNumbers, WordsOfAResultPlaceTheNumberWithADoubt) {
  // "saturation temperature" names the result, not the water temperature:
  // the number is placed all the same, with the doubt.
  const Reading r = number_bench().read("boiling", "the saturation temperature 350 K");
  EXPECT_EQ(text_of(r, "T"), "350 K");
  EXPECT_TRUE(has_doubt(r, "the words before 350 describe a result, not T")) << doubts_text(r);
  EXPECT_EQ(r.unread, 0u);
  // "outlet" names the other end of what the inlet temperature is: the
  // number stays off it, whatever result its words name.
  const Reading outlet = number_bench().read("heating", "the outlet temperature 350 K");
  EXPECT_EQ(input_of(outlet, "Ti"), nullptr);
  EXPECT_EQ(outlet.unread, 1u);
  const Reading inlet = number_bench().read("heating", "the inlet temperature 350 K");
  EXPECT_EQ(text_of(inlet, "Ti"), "350 K");
  EXPECT_FALSE(has_doubt(inlet, "the words before 350 describe a result, not Ti")) << doubts_text(inlet);
}

struct ChoiceCase {
  const char* question;
  const char* bound;
  bool several;
};

TEST(ProcedureNumbers, ChoicesFromTheWords) {
  const ReaderBench& b = number_bench();
  const ChoiceCase cases[] = {
      {"Burn methane in air.", "methane", false},
      {"Burn natural gas in air.", "natural gas", false},
      {"Burn natural-gas in air.", "natural gas", false},
      {"Burn gas that is natural.", "<none>", false},
      {"Burn methane or propane.", "<none>", true},
      {"Burn air.", "<none>", false},
  };
  for (const ChoiceCase& c : cases) {
    const Reading r = b.read("burner", c.question);
    EXPECT_EQ(text_of(r, "fuel"), c.bound) << c.question;
    EXPECT_EQ(has_doubt(r, "several values of fuel are written"), c.several) << c.question;
  }
}

TEST(ProcedureNumbers, InstalledModelExchangerQuestion) {
  const ReaderBench* bench = installed_bench();
  ASSERT_NE(bench, nullptr);
  const Reading r = bench->read("hx_effectiveness_ntu",
                                "Counterflow exchanger: hot inlet 90 °C and cold inlet 20 °C, C_hot = 2000 W/K, "
                                "C_cold = 1500 W/K, UA = 3000 W/K. What is the heat transfer rate?");
  EXPECT_EQ(text_of(r, "Th_in"), "90 °C");
  EXPECT_EQ(text_of(r, "Tc_in"), "20 °C");
  EXPECT_EQ(text_of(r, "C_hot"), "2000 W/K");
  EXPECT_EQ(text_of(r, "C_cold"), "1500 W/K");
  EXPECT_EQ(text_of(r, "UA"), "3000 W/K");
  EXPECT_EQ(text_of(r, "arrangement"), "counterflow");
  EXPECT_EQ(r.unread, 0u);
  EXPECT_TRUE(r.needs.empty());
  EXPECT_EQ(r.target, "Q");

  const Reading both = bench->read("hx_effectiveness_ntu", "Compare counterflow and parallel flow.");
  EXPECT_TRUE(has_doubt(both, "several values of arrangement are written")) << doubts_text(both);
  EXPECT_EQ(input_of(both, "arrangement"), nullptr);
}

}  // namespace
}  // namespace vo::test
