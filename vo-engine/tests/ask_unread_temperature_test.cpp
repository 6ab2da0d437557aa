// Covers the naming of a temperature written in a unit the reader does not
// read (vo/reader/ask_unread_unit.cpp, ask_naming_phrase.cpp, ask_result.cpp):
// "80 C" written without its degree is named as "°F" is, the reply then
// says which temperature units are read, and no "C" that is not such a
// temperature is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vo/reader/ask_driver.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "ask_fixture.hpp"

namespace vo {
namespace {

constexpr std::string_view kRead = "Temperatures are read in kelvin (K) or degrees Celsius (\u00B0C or degC).";

std::string named(const std::string& number, const std::string& unit) {
  return number + " is written in '" + unit + "', a unit this reader does not read";
}

TEST(UnreadTemperature, CelsiusWithoutItsDegreeIsNamedAsFahrenheitIs) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  struct Case {
    const char* question;
    const char* unit;                  // the unit named
    std::vector<std::string> numbers;  // the numbers named in it, in order
  };
  const Case cases[] = {
      {"A blackbody is at 1500 C. What is its emissive power?", "C", {"1500"}},
      {"A blackbody is at 1500C. What is its emissive power?", "C", {"1500"}},
      {"Find the enthalpy of moist air with humidity ratio 0.01 at 35 C.", "C", {"35"}},
      {"A wall 0.2 m thick with k = 0.8 W/(m*K) and an area of 3 m^2 sits between 20 C and 80 C. What is the heat "
       "rate?",
       "C",
       {"20", "80"}},
      {"Oil cools from 120 C to 80 C while water warms from 20 C to 50 C in a counterflow exchanger. What is the "
       "log-mean temperature difference?",
       "C",
       {"120", "80", "20", "50"}},
      // An electric heater is no word of charge.
      {"An electric heater adds 12 kW to an air stream of 0.4 kg/s with specific heat 1005 J/(kg*K) that enters at "
       "15 C. What is the outlet temperature?",
       "C",
       {"15"}},
      // A degree word before the C: the grammar reads the degree as an
      // angle, which a ratio of specific heats would take.
      {"What is the speed of sound in air at 80 deg C?", "deg C", {"80"}},
      {"What is the speed of sound in air at 80 degrees C?", "degrees C", {"80"}},
      {"What is the speed of sound in air at 80 degrees Celsius?", "degrees Celsius", {"80"}},
      {"Air at 80 degrees C flows at 30 m/s. What is the Mach number?", "degrees C", {"80"}},
      // The other scales, named before, now say the same of what is read.
      {"A blackbody is at 1500 deg R. What is its emissive power?", "deg R", {"1500"}},
      {"A plate at 176 \u00B0F loses heat by convection with h = 25 W/(m^2 K) over 2 m^2 to air at 20 \u00B0C. What "
       "is the heat rate?",
       "\u00B0F",
       {"176"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Json r = ask(*pack, c.question);
    ASSERT_EQ(r.find("outcome")->text(), "NEEDS_INPUT") << r.dump();
    const std::string message = r.find("message")->text();
    std::size_t at = 0;
    for (const std::string& n : c.numbers) {
      const std::size_t found = message.find(named(n, c.unit), at);
      ASSERT_NE(found, std::string::npos) << message;
      at = found + 1;
    }
    EXPECT_TRUE(message.ends_with(". " + std::string(kRead))) << message;
    // The value named is bound to no input.
    if (const Json* inputs = r.find("inputs"))
      for (const auto& [symbol, value] : inputs->members())
        for (const std::string& n : c.numbers)
          EXPECT_FALSE(value.text() == n || value.text().starts_with(n + " ")) << symbol << " = " << value.dump();
  }
}

// A "C" that is no temperature written without its degree: a charge in a
// question about charge, a name, a symbol; "80 °C" itself; a "C" where no
// temperature is taken; and a unit this reader does not read that is no
// temperature's, named without the temperature units.
TEST(UnreadTemperature, NothingElseIsNamedAsATemperature) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const char* questions[] = {
      "A plate at 80 \u00B0C carries a charge of 3 C and loses heat by convection with h = 25 W/(m^2 K) over 2 m^2 to "
      "air at 20 \u00B0C. What is the heat rate?",
      "A capacitor plate holds 3 C at 80 \u00B0C and loses heat by convection with h = 25 W/(m^2 K) over 2 m^2 to "
      "air at 20 \u00B0C. What is the heat rate?",
      "A Class C steel plate 2 m^2 at 80 \u00B0C loses heat by convection with h = 25 W/(m^2 K) to air at 20 \u00B0C. "
      "What is the heat rate?",
      "A grade C plate of 2 m^2 at 80 \u00B0C loses heat to air at 20 \u00B0C. What is the heat rate?",
      "Water with C = 4.18 kJ/(kg K) flows at 0.5 kg/s and is heated from 20 \u00B0C to 80 \u00B0C. What is the heat "
      "rate?",
      "Air at state C is at 300 K and 100 kPa. What is its density?",
      "At point C the air is at 300 K and 100 kPa. What is its density?",
      "A blackbody is at 1500 \u00B0C. What is its emissive power?",
      // Beside a capability that takes no temperature the value is one no
      // input takes, as "20 °C" is there: refused, not a Mach number's form.
      "Speed of sound in liquid water at 20 C",
      "A car travels at 65 MPH in air where the speed of sound is 343 m/s. What is its Mach number?",
  };
  for (const char* q : questions) {
    SCOPED_TRACE(q);
    const std::string message = ask(*pack, q).find("message")->text();
    EXPECT_EQ(message.find("in 'C'"), std::string::npos) << message;
    EXPECT_EQ(message.find(kRead), std::string::npos) << message;
  }
}

TEST(UnreadTemperature, WhichUnreadUnitsAreATemperatures) {
  const std::pair<const char*, bool> units[] = {
      {"C", true},           {"\u00B0F", true},          {"deg R", true},           {"degrees Rankine", true},
      {"degrees F", true},   {"fahrenheit", true},       {"degF", true},            {"deg C", true},
      {"degrees Celsius", true}, {"MPH", false},
      {"kts", false},        {"cSt", false},             {"ft per second", false},  {"liters per minute", false},
      {"kg per 1 m^3", false}, {"", false},
  };
  for (const auto& [unit, temperature] : units) EXPECT_EQ(unread_temperature_unit(unit), temperature) << unit;
  // The doubt is read back for its unit, whatever the number.
  EXPECT_TRUE(names_unread_temperature("-5 is written in 'C', a unit this reader does not read"));
  EXPECT_FALSE(names_unread_temperature("65 is written in 'MPH', a unit this reader does not read"));
  EXPECT_FALSE(names_unread_temperature("the situation 'C' is not stated"));
}

}  // namespace
}  // namespace vo
