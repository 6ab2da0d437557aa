// A question's values copied into a capability's form compute what the
// reader computed: a value with a unit such as "%" keeps it in a field that
// has no unit box, and the form's answer equals the engine's own answer to
// the question, to the last bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tf/model.hpp"
#include "vd/bridge/compute.hpp"
#include "vd/bridge/engine_calls.hpp"
#include "vd/shell/app.hpp"
#include "app_harness.hpp"

namespace vd {
namespace {

using Harness = test::AppHarness;

const tf::InstalledModel& model() { return tf::INSTALLED_MODELS[0]; }

// The value text the form sends for `symbol`, or nothing.
std::optional<std::string> sent(const CapabilityForm& form, const std::string& symbol) {
  const vo::Fallible<vo::Json> request = vo::json_parse(build_request(form).text);
  if (!request) return std::nullopt;
  const vo::Json* inputs = request->find("inputs");
  const vo::Json* v = inputs ? inputs->find(symbol) : nullptr;
  if (!v || !v->is_string()) return std::nullopt;
  return v->text();
}

TEST(AppReadingUnits, EveryFieldWithoutAUnitBoxKeepsTheUnitItWasReadWith) {
  // Every input of every capability that has no unit box (dimensionless
  // kinds such as efficiencies, emissivities and ratios, and procedure
  // numbers such as a relative humidity): a value read as "75 %" is sent as
  // "75 %", and one read without a unit as it was read.
  std::size_t fields = 0;
  for (const auto& topic : model_index().front().topics)
    for (const auto& cap : topic.caps) {
      const std::optional<CapabilityForm> form = data::load_capability(cap.key);
      ASSERT_TRUE(form.has_value()) << cap.key;
      for (const InputField& f : form->inputs) {
        if (f.has_unit() || f.type != "number" || (form->target && f.symbol == *form->target)) continue;
        for (const auto& [value, unit, text] : {std::tuple{"75", "%", "75 %"}, std::tuple{"0.75", "", "0.75"}}) {
          Harness h;
          AskReading r;
          r.hit.model = model().id;
          r.hit.key = cap.key;
          r.inputs = {{f.symbol, value, unit}};
          r.answered = true;
          h.app->reading = r;
          apply_reading(*h.app, h.ctx, model().id, cap.key);
          ASSERT_EQ(h.jobs.size(), 1u) << cap.key;
          EXPECT_EQ(sent(h.jobs.back().request, f.symbol).value_or("(none)"), text) << cap.key << " " << f.symbol;
          // The unit the field had stays: it is not sent.
          const CapabilityForm& applied = capability_page(*h.app)->form;
          for (const InputField& g : applied.inputs)
            if (g.symbol == f.symbol) {
              EXPECT_EQ(g.unit, f.unit) << cap.key << " " << f.symbol;
            }
        }
        ++fields;
      }
    }
  // Efficiencies, emissivities, ratios, relative humidities: dozens of them.
  EXPECT_GE(fields, 30u);
}

TEST(AppReadingUnits, AQuestionComputesInTheFormWhatTheReaderComputed) {
  // Questions with values in percent for dimensionless inputs (the reader
  // keeps "75 %" as text for a formula, and gives a procedure's relative
  // humidity as a fraction). Independently: P = rho g Q H / eta = 1000 *
  // 9.80665 * 0.02 * 40 / 0.75 = 10,460.43 W, and 13,763.72 W at 57 %
  // (where 57 * 0.01 and 0.57 are different doubles); Q = eps Cmin (Thi -
  // Tci) = 0.7 * 1500 * 130 = 136,500 W.
  struct Case {
    const char* question;
    const char* key;
    double near;  // the answer by hand, to the digits written
  } cases[] = {
      {"A pump delivers 0.02 m^3/s of water with density 1000 kg/m^3 against a head of 40 m with an efficiency of "
       "75%. What shaft power does it need?",
       "pump_shaft_power", 10460.43},
      {"What shaft power does a pump with efficiency 57% need to deliver 0.02 m^3/s of water with density "
       "1000 kg/m^3 against a head of 40 m?",
       "pump_shaft_power", 13763.72},
      {"A heat exchanger with effectiveness 70% and minimum heat capacity rate 1500 W/K has a hot fluid inlet "
       "temperature of 150 °C and a cold fluid inlet temperature of 20 °C. What is the heat transfer rate?",
       "heat_rate_effectiveness", 136500.0},
      {"What is the specific enthalpy of moist air at a dry-bulb temperature of 30 °C with a humidity ratio of "
       "1.5%?",
       "moist_air_enthalpy", 68532.0},
      {"Dew point temperature: T = 25 °C, RH = 60%", "dew_point_temperature", 289.851},
      {"Wet bulb temperature: T = 30 °C, RH = 40%, P = 101325 Pa", "wet_bulb_temperature", 293.214},
  };
  for (const Case& c : cases) {
    const vo::Json engine = engine_ask(model().engine_pack(), c.question);
    const vo::Json* answer = engine.find("answer");
    ASSERT_TRUE(answer && answer->is_object()) << c.question;
    const std::string value = answer->find("value")->text();
    const std::string solved_for = answer->find("solved_for")->text();
    EXPECT_NEAR(std::stod(value), c.near, std::abs(c.near) * 1e-5) << c.question;

    Harness h;
    h.app->question = c.question;
    take_ask_result(*h.app, h.ctx, search::ask(c.question));
    ASSERT_NE(capability_page(*h.app), nullptr) << c.question;
    EXPECT_EQ(capability_page(*h.app)->key, c.key);
    ASSERT_EQ(h.jobs.size(), 1u) << c.question;
    const ComputeOutput out = compute::compute(model(), h.jobs.back().request);
    ASSERT_TRUE(out.view.solved) << c.question << ": " << out.view.message;
    std::optional<std::string> shown;
    for (const ResultRow& row : out.view.rows)
      if (row.name == solved_for) shown = row.copy_value;
    EXPECT_EQ(shown.value_or("(no row)"), value) << c.question;
  }
}

}  // namespace
}  // namespace vd
