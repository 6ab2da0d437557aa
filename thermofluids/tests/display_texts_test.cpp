// Texts the model shows as written: the example of a request that lacks
// inputs, and the typeset conditions of the capability pages.
#include <set>
#include <string>

#include "vo/core/json.hpp"
#include "tf_fixture.hpp"

namespace {

TEST(ModelTexts, MissingInputsShowTheExampleInKelvin) {
  vo::Answer a = tf_test::solve("lmtd", {{"Th_in", 423.15}, {"Th_out", 363.15}}, {{"arrangement", "counterflow"}});
  EXPECT_EQ(a.outcome, vo::Outcome::NeedsInput);
  EXPECT_EQ(a.message,
            "lmtd needs Tc_in, Tc_out (cold stream inlet temperature; cold stream outlet temperature). Example: "
            "solve('lmtd', Th_in='423.15 K', Th_out='363.15 K', Tc_in='303.15 K', Tc_out='343.15 K', "
            "arrangement='counterflow').");
}

TEST(ModelTexts, ConditionsTypesetForTheListedCapabilities) {
  const auto doc = vo::json_parse(tf::THERMOFLUIDS_MODEL.model_json);
  ASSERT_TRUE(doc) << doc.error();
  const vo::Json* caps = doc->find("caps");
  ASSERT_TRUE(caps && caps->is_object());
  const std::set<std::string> listed = {
      "stoichiometric_air_fuel_ratio", "equivalence_ratio", "stagnation_pressure_air", "normal_shock_mach_air",
      "normal_shock_pressure_air", "flat_plate_laminar_average_nusselt", "churchill_bernstein_cylinder",
      "churchill_chu_vertical_plate", "dittus_boelter_cooling", "dittus_boelter_heating", "gnielinski_nusselt",
      "flat_plate_laminar_local_nusselt", "stokes_drag", "stokes_terminal_velocity", "pin_fin_efficiency",
      "compressor_outlet_temperature_air", "isentropic_temperature_pressure_air", "isentropic_temperature_volume_air",
      "effectiveness_phase_change", "blasius_friction_factor", "colebrook_friction_factor", "haaland_friction_factor",
      "swamee_jain_friction_factor", "dew_point_temperature", "humidity_ratio_from_relative_humidity",
      "saturation_vapour_pressure", "wet_bulb_temperature", "brayton_efficiency_air", "diesel_efficiency_air",
      "otto_efficiency_air", "biot_number"};
  ASSERT_EQ(listed.size(), 31u);
  for (const auto& [key, cap] : caps->members()) {
    const vo::Json* texts = cap.find("conditions");
    ASSERT_TRUE(texts && texts->is_array()) << key;
    const vo::Json* typeset = cap.find("cond_math");
    if (!listed.count(key)) continue;
    // Each listed capability has a typeset form of at least one condition.
    ASSERT_TRUE(typeset && typeset->is_array()) << key;
    EXPECT_EQ(typeset->items().size(), texts->items().size()) << key;
    bool any = false;
    for (const vo::Json& t : typeset->items()) any = any || !t.is_null();
    EXPECT_TRUE(any) << key;
  }
}

}  // namespace
