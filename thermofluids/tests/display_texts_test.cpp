// Texts the model shows as written: the example of a request that lacks
// inputs, the typeset conditions of the capability pages, and the equations
// that the explanations quote.
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// The last `count` characters of a UTF-8 text (whole characters).
std::string_view last_characters(std::string_view text, int count) {
  std::size_t at = text.size();
  while (at > 0 && count > 0) {
    --at;
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) --count;
  }
  return text.substr(at);
}

// Whether a UTF-8 text starts with a superscript character: ¹ ² ³ or one of
// the block U+2070 to U+207F.
bool starts_with_superscript(std::string_view text) {
  for (std::string_view s : {"\u00B9", "\u00B2", "\u00B3"})
    if (text.substr(0, s.size()) == s) return true;
  return text.size() >= 3 && text.substr(0, 2) == "\xE2\x81" && static_cast<unsigned char>(text[2]) >= 0xB0 &&
         static_cast<unsigned char>(text[2]) <= 0xBF;
}

// Every exponent of a capability's equation (a raised run of its `eq`) reads
// as an exponent wherever an explanation quotes the equation: written on the
// line after the text it raises ("v12" for v1 squared, "σT4") it would read
// as another number. The explanation then holds the raised text's base
// followed by a superscript character or by "^(" and the exponent.
TEST(ModelTexts, ExplanationsWriteExponentsAsExponents) {
  const auto doc = vo::json_parse(tf::THERMOFLUIDS_MODEL.model_json);
  ASSERT_TRUE(doc) << doc.error();
  const vo::Json* caps = doc->find("caps");
  const vo::Json* explain = doc->find("explain");
  ASSERT_TRUE(caps && explain);
  int quoted = 0;
  for (const auto& [key, texts] : explain->members()) {
    const vo::Json* cap = caps->find(key);
    ASSERT_TRUE(cap) << key;
    std::vector<std::string> written;
    for (const char* field : {"short", "standard"})
      if (const vo::Json* t = texts.find(field); t && t->is_string()) written.push_back(t->text());
    std::string before;  // the equation's runs so far, on the line
    for (const vo::Json& run : cap->find("eq")->items()) {
      const std::string& text = run.items().at(0).text();
      if (run.items().at(1).as_i64() != 1) {
        before += text;
        continue;
      }
      const std::string base(last_characters(before, 2));
      for (const std::string& t : written) {
        EXPECT_EQ(t.find(base + text), std::string::npos) << key << ": exponent " << text << " on the line in: " << t;
        // Where the explanation quotes the equation, the base is followed by an exponent.
        const std::string quoted_base = base + "^(" + text + ")";
        for (std::size_t at = t.find(base); at != std::string::npos; at = t.find(base, at + 1)) {
          const std::string_view after = std::string_view(t).substr(at + base.size());
          if (starts_with_superscript(after) || t.compare(at, quoted_base.size(), quoted_base) == 0) {
            ++quoted;
            break;
          }
        }
      }
      before += text;
    }
  }
  // 34 explanations quote an equation with exponents, several with more than one.
  EXPECT_GE(quoted, 34);
}

}  // namespace
