// Covers vo/reader/ask_naming_phrase.cpp and ask_naming_conflict.cpp: the words that name a stated value
// and the multiplier words of a question, on the installed model's phrases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask_fixture.hpp"
#include "vo/reader/ask_multiplier_words.hpp"
#include "vo/reader/ask_naming_conflict.hpp"
#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {
namespace {

using Words = std::vector<std::string>;

// The naming phrase of the value written as `value` in `question`.
NamingPhrase named(const SearchIndex& index, const char* question, const char* value) {
  const std::vector<Token> tokens = tokenize(question);
  const UnitsAfterNumbers units = read_units_after_numbers(tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Number || tokens[i].raw != value) continue;
    const bool percent = i + 1 < tokens.size() && tokens[i + 1].raw == "%";
    const std::optional<UnitReading>& unit = units[i];
    const std::size_t span = percent ? 1 : (unit ? unit->token_count : 0);
    return naming_phrase(tokens, units, i, span, asked_span(tokens), index);
  }
  ADD_FAILURE() << value << " is not a number of " << question;
  return {};
}

TEST(NamingPhrase, TheNounPhraseThatNamesAValue) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  struct Case {
    const char* question;
    const char* value;
    Words content;
    Words owner;
  };
  const Case cases[] = {
      // A verb and a preposition are no part of it.
      {"Water flows at 2 m/s through a pipe.", "2", {}, {}},
      {"a heat transfer coefficient of 25 W/(m^2*K)", "25", {"heat", "transfer", "coefficient"}, {}},
      // A determiner opens the phrase; "and" and a number end it.
      {"Mix the cold inlet 20 °C and hot inlet 90 °C streams.", "20", {"cold", "inlet"}, {}},
      {"Mix the cold inlet 20 °C and hot inlet 90 °C streams.", "90", {"hot", "inlet"}, {}},
      // An inner "of" parts the name from its owner.
      {"Water flows through a tube of diameter 25 mm.", "25", {"diameter"}, {"tube"}},
      {"the outer diameter of the pipe is 60 mm", "60", {"outer", "diameter"}, {"pipe"}},
      // Quantity words after the value, unless they name the next one; the
      // words before then name the thing it belongs to.
      {"a pipe 25 m long", "25", {"long"}, {"pipe"}},
      {"A brick wall 0.2 m thick", "0.2", {"thick"}, {"brick", "wall"}},
      // A verb is no part of the name; its subject is.
      {"A pump delivers 0.05 m^3/s of water", "0.05", {"pump"}, {}},
      {"a gate whose top edge sits 3 m under the surface", "3", {"surface"}, {"top", "edge"}},
      // A place in the subject of "is": only the words the model knows in
      // names stay beside the subject.
      {"The dynamic pressure in a wind tunnel is 1500 Pa", "1500", {"dynamic", "pressure"}, {}},
      {"The pressure at the inlet is 2 bar. What is the outlet velocity?", "2", {"pressure", "inlet"}, {}},
      {"air at 20 °C density 1.2 kg/m^3", "20", {"air"}, {}},
      // "at" after a thing opening its phrase names the value by that thing;
      // after the owner of another quantity ("of water") it does not.
      {"A pipe surface at 80 °C loses heat", "80", {"pipe", "surface"}, {}},
      {"the saturation pressure of water at 80 °C", "80", {}, {}},
      {"Propane burns with 150% theoretical air.", "150", {"theoretical", "air"}, {}},
      // The words right after a percentage name it, not the next value.
      {"A pump with 75 % efficiency moves 0.03 m^3/s of water", "0.03", {}, {}},
      {"at a 5 cm hole", "5", {"hole"}, {}},
      {"in a 0.05 m^3 vessel", "0.05", {}, {"vessel"}},
      // The asked phrase never names a value.
      {"What is the displacement thickness 0.4 m from the leading edge?", "0.4", {}, {}},
      // The subject of "is" keeps its place words.
      {"the local Reynolds number at mid-plate is 3e5", "3e5", {"local", "reynold", "mid", "plate"}, {}},
      // A place measured from something names no value: the subject before
      // its measure does; a clause opened after a measure is no place.
      {"Density of a liquid in which the absolute pressure 2 m below the surface is 121 kPa?", "121",
       {"absolute", "pressure"}, {}},
      {"The inner surface is at 150 °C and the outer surface temperature is 40 °C.", "40",
       {"outer", "surface", "temperature"}, {}},
      // A distance measured from a thing, right after what it is of: the
      // thing names it, and what it is of is its owner.
      {"a gate with its top edge 1 m below the surface", "1", {"surface"}, {"top", "edge"}},
      {"an orifice 3 m above the floor of a tank", "3", {"floor"}, {"orifice"}},
      {"a tube from an inner radius of 25 mm to an outer radius of 55 mm over a length of 12 m", "55",
       {"outer", "radius"}, {}},
      // An adjective of size right after the value names it, over the
      // subject of "is"; the words before name its owner.
      {"A swimming pool is 3 m deep.", "3", {"deep"}, {"swimming", "pool"}},
      {"at the bottom of a 10 m deep pool", "10", {"deep"}, {"bottom"}},
      {"a dust particle 30 \u00B5m across", "30", {"across"}, {"dust", "particle"}},
      {"a steel ball 2 cm in diameter", "2", {"diameter"}, {"steel", "ball"}},
      {"A tank is 5 m tall", "5", {"tall"}, {"tank"}},
      // A bracket of words right before the value qualifies the name.
      {"a friction factor (Fanning) of 0.006", "0.006", {"friction", "factor", "fanning"}, {}},
      // The owner named apart.
      {"An aluminium sphere (density 2700 kg/m^3) sinks.", "2700", {"density"}, {"sphere"}},
      {"a block of volume 0.01 m^3 and density 7850 kg/m^3", "7850", {"density"}, {"block"}},
      // An "a" that no word follows opens no noun phrase: it is a letter
      // before the value, and the words before it name the value.
      {"Speed of sound a 340 m/s, v 510 m/s: Mach number?", "340", {"sound", "speed"}, {}},
      // A phrase label that holds an inner "of" names the value whole.
      {"an airfoil whose angle of attack is 4", "4", {"angle", "attack"}, {}},
      {"the outer diameter of the pipe is 60 mm", "60", {"diameter", "outer"}, {"pipe"}},
      {"a 340 m/s jet", "340", {}, {"jet"}},
  };
  for (const Case& c : cases) {
    const NamingPhrase n = named(*index, c.question, c.value);
    Words content = n.content;
    std::sort(content.begin(), content.end());
    Words expected = c.content;
    for (std::string& w : expected) w = normalize_word(w);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(content, expected) << c.question << " / " << c.value;
    EXPECT_EQ(n.owner, c.owner) << c.question << " / " << c.value;
  }
}

// Only words that the model knows as another quantity's name count against
// a slot; unknown words, verbs and the thing a value belongs to do not.
TEST(NamingConflict, OnlyEvidenceFromTheModelsWordsCountsAgainstASlot) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  struct Case {
    const char* question;
    const char* value;
    const char* capability;
    const char* slot;
    const char* target;  // "" for a procedure
    const char* conflict;  // nullptr: the value may fill the slot
  };
  const Case cases[] = {
      // Unknown words, verbs and owners are neutral.
      {"A swimming pool is 3 m deep.", "3", "hydrostatic_gauge_pressure", "h", "P", nullptr},
      {"a 10 m deep pool", "10", "hydrostatic_gauge_pressure", "h", "P", nullptr},
      {"fully submerged in oil (870 kg/m^3)", "870", "buoyant_force", "rho", "F", nullptr},
      {"the force on a 0.5 m\u00B3 object", "0.5", "buoyant_force", "V", "F", nullptr},
      // What another quantity's description says it is of ("volume of the
      // body") names a thing, not a quantity.
      {"the buoyant force on a body displacing 0.3 m^3 of water", "0.3", "buoyant_force", "V", "F", nullptr},
      {"A centrifugal pump with 75% efficiency lifts 0.02 m^3/s of water", "0.02", "pump_shaft_power", "Q", "P",
       nullptr},
      {"A centrifugal pump with 75% efficiency lifts 0.02 m^3/s of water", "75", "pump_shaft_power", "eta", "P",
       nullptr},
      {"A black surface emits 56.7 kW/m^2", "56.7", "blackbody_emissive_power", "E", "T", nullptr},
      {"An electric heater adds 12 kW to air", "12", "sensible_heat_rate", "Q", "Tout", nullptr},
      {"a compressor with an isentropic efficiency of 82 % compresses air", "82",
       "compressor_outlet_temperature_air", "eta", "T2", nullptr},
      // A lumped body's density is not a fluid's: "sphere" counts only
      // against the slots the model tells from a particle's density.
      {"A copper sphere of density 8900 kg/m^3 cools in air", "8900", "lumped_time_constant", "rho", "tau", nullptr},
      {"An aluminium sphere (density 2700 kg/m^3) sinks in water", "2700", "buoyant_force", "rho", "F", "sphere"},
      // Evidence: a label of another role, a qualifier every relation of the
      // kind excludes, another qualifier of the slot's head, a symbol of the
      // model, where a label says the value goes.
      {"a channel 3 m wide", "3", "froude_number", "h", "Fr", "wide"},
      {"a friction factor (Fanning) of 0.006", "0.006", "gnielinski_nusselt", "f", "", "fanning"},
      {"Shaft power of a water pump with motor efficiency 90%", "90", "pump_shaft_power", "eta", "P", "motor efficiency"},
      {"Exchanger with effectiveness 0.6, Cmax = 3 kW/K", "3", "heat_rate_effectiveness", "Cmin", "Q", "cmax"},
      {"a short pin fin: h 25, k 200", "200", "heat_rate_effectiveness", "eps", "Q", "k"},
      {"A pump delivers 6 kW to the water", "6", "pump_shaft_power", "P", "H", "power delivered to the water"},
      {"A pump delivers 6 kW to the water", "6", "hydraulic_power", "P", "H", nullptr},
      // Where the slot's own words say its quantity is added to a stream,
      // a value added to the water is no other role's.
      {"An electric heater adds 12 kW to water", "12", "sensible_heat_rate", "Q", "Tout", nullptr},
      {"A pump adds 6 kW to the water", "6", "pump_shaft_power", "P", "H", "power added to the water"},
      {"Propane burns with 150% theoretical air.", "150", "equivalence_ratio", "afr", "", "air"},
      {"Speed of sound a 340 m/s, v 510 m/s: Mach number?", "340", "mach_number", "v", "M", "speed of sound"},
      // The word quoted is the one that names the value: the head before
      // its owner, the run another quantity's description holds, what a
      // measured distance is of, whole.
      {"Fourier number: time 30 s, plate thickness 2 cm", "2", "fourier_number", "Lc", "Fo", "thickness"},
      {"pipe of relative roughness 0.002", "0.002", "darcy_weisbach_pressure_drop", "f", "dP",
       "relative roughness"},
      {"a gate with its top edge 1 m below the surface", "1", "hydrostatic_force_plane", "hc", "F", "top edge"},
      // A verb before a measured distance says nothing of what it is of:
      // the thing it is measured from stands against the slot.
      {"A hole is drilled 1 m above the floor of a tank", "1", "torricelli_efflux", "h", "v", "floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " / " + c.value + " / " + c.slot);
    const CapabilityNames* names = index->names_of(c.capability);
    ASSERT_NE(names, nullptr);
    const SlotNames* slot = names->slot(c.slot);
    ASSERT_NE(slot, nullptr);
    WordSet said;
    for (const std::string& w : question_words(tokenize(c.question))) said.insert(normalize_word(w));
    const std::optional<std::string> conflict =
        naming_conflict(named(*index, c.question, c.value), *names, *slot, c.target, *index, said);
    if (c.conflict == nullptr) {
      EXPECT_FALSE(conflict.has_value()) << *conflict;
    } else {
      EXPECT_EQ(conflict.value_or("<none>"), c.conflict);
    }
  }
}

TEST(NamingConflict, AQualifierEveryRelationOfTheKindExcludesOutweighsTheSymbol) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  const CapabilityNames* names = index->names_of("gnielinski_nusselt");
  ASSERT_NE(names, nullptr);
  const SlotNames* f = names->slot("f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(excluded_qualifier(named(*index, "Fanning friction factor f = 0.0065", "0.0065"), *f).value_or("<none>"),
            "fanning");
  EXPECT_FALSE(excluded_qualifier(named(*index, "Darcy friction factor f = 0.026", "0.026"), *f).has_value());
}

TEST(NamingPhrase, CompoundsKeepTheirOrder) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(named(*index, "a fuel-air ratio of 0.06", "0.06").compounds, (Pairs{{"fuel", "air"}}));
  EXPECT_EQ(named(*index, "a fuel/air ratio of 0.06", "0.06").compounds, (Pairs{{"fuel", "air"}}));
  EXPECT_TRUE(named(*index, "an air fuel ratio of 15", "15").compounds.empty());
}

TEST(MultiplierWords, WordsThatChangeWhatAValueMeans) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr);
  const auto index = search_index(*pack);
  struct Case {
    const char* question;
    Words words;
  };
  const Case cases[] = {
      {"Two valves, each with K = 5.7, at twice the speed", {"two", "twice"}},
      {"A tank two-thirds full of oil", {"two-thirds"}},
      // "half" of a phrase label names a quantity.
      {"a wall of half-thickness 2 cm, half submerged", {"half"}},
      {"a wall of half thickness 2 cm", {}},
      // Digits are counts the readers leave unplaced instead.
      {"2 valves with K = 5.7", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(multiplier_words(tokenize(c.question), index->phrases), c.words) << c.question;
  const Words words{"two"};
  EXPECT_TRUE(multiplier_doubt(words, nullptr).has_value());
  // A capability whose own texts hold the word reads it itself.
  EXPECT_FALSE(multiplier_doubt(words, index->names_of("radiation_parallel_plates")).has_value());
  EXPECT_TRUE(multiplier_doubt(words, index->names_of("minor_loss_head")).has_value());
}

}  // namespace
}  // namespace vo
