// The situations capabilities are written for, read from their texts with
// the context phrases: alternatives of a situation a capability is written
// for, and a thing of a capability's name qualified otherwise.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_situations.hpp"

namespace {

using vo::ContextTerm;

vo::Relation relation(const char* key, const char* name, std::vector<std::string> requires_tags = {}) {
  vo::Relation r;
  r.key = key;
  r.name = name;
  r.requires_tags = std::move(requires_tags);
  vo::Symbol s;
  s.name = "y";
  s.desc = "the result";
  r.symbols.push_back(s);
  return r;
}

struct Fixture {
  std::vector<ContextTerm> context;
  std::unordered_map<std::string, std::vector<std::size_t>> by_first_word;
  vo::SituationTables tables;

  Fixture() {
    const std::pair<const char*, const char*> phrases[] = {
        {"sphere", "spherical"},   {"spherical", "spherical"}, {"cylinder", "cylindrical"},
        {"cylindrical", "cylindrical"}, {"conduction", "conduction"}, {"insulation", "conduction"},
        {"smooth", "frictionless"}, {"frictionless", "frictionless"}, {"rough", "friction_present"}, {"pipe", "pipe"}, {"tube", "pipe"},
        {"natural convection", "natural_convection"}, {"free convection", "natural_convection"},
        {"circular duct", "pipe"}, {"duct", "fluid_flow"}, {"wall of a tank", "submerged"}};
    for (const auto& [phrase, tag] : phrases) {
      ContextTerm c{phrase, tag, {}};
      std::string word;
      for (const char* p = phrase;; ++p) {
        if (*p == ' ' || *p == '\0') {
          c.words.push_back(word);
          word.clear();
          if (*p == '\0') break;
        } else {
          word.push_back(*p);
        }
      }
      by_first_word[c.words.front()].push_back(context.size());
      context.push_back(std::move(c));
    }
    vo::Pack pack;
    pack.relations.push_back(relation("sphere_shell", "Radial heat conduction through a spherical shell"));
    pack.relations.push_back(relation("cylinder_wall", "Radial heat conduction through a cylindrical wall"));
    pack.relations.push_back(relation("critical", "Critical radius of insulation on a cylinder"));
    pack.relations.push_back(relation("airfoil", "Lift coefficient of a thin symmetric airfoil"));
    pack.relations.push_back(relation("smooth_pipe", "Friction factor for flow in a smooth pipe"));
    pack.relations.push_back(relation("plate", "Nusselt number for natural convection on a vertical plate"));
    pack.relations.push_back(relation("stokes", "Stokes drag on a small sphere"));
    pack.relations.push_back(relation("beads", "Packing of a small bead"));
    pack.relations.push_back(relation("brayton", "Efficiency of the simple Brayton cycle"));
    pack.relations.push_back(relation("rectangular_channel", "Hydraulic diameter of a rectangular channel"));
    pack.relations.push_back(relation("round_pipe", "Friction factor for laminar flow", {"pipe"}));
    pack.relations.back().assumptions = {"circular pipe", "the pipe wall is smooth"};
    tables = vo::prepare_situations(pack, context, by_first_word);
  }

  bool otherwise(const char* key, std::vector<std::string> words) const {
    return vo::qualifies_named_thing_otherwise(tables, key, vo::read_said_words(context, by_first_word, words));
  }
};

TEST(Situations, AnAlternativeOfWhatACapabilityIsWrittenForContradictsIt) {
  const Fixture f;
  // Spheres and cylinders are written for apart by two conduction relations.
  EXPECT_EQ(vo::contradicting_situation(f.tables, "critical", {"spherical"}), "spherical");
  EXPECT_EQ(vo::contradicting_situation(f.tables, "critical", {"cylindrical"}), "");
  EXPECT_EQ(vo::contradicting_situation(f.tables, "critical", {"conduction"}), "");
  // A situation no two capabilities are written for apart is no alternative.
  EXPECT_EQ(vo::contradicting_situation(f.tables, "airfoil", {"spherical"}), "");
  EXPECT_EQ(vo::contradicting_situation(f.tables, "no_such_key", {"spherical"}), "");
}

TEST(Situations, AThingOfTheNameQualifiedOtherwise) {
  const Fixture f;
  EXPECT_TRUE(f.otherwise("airfoil", {"lift", "of", "a", "thin", "cambered", "airfoil"}));
  EXPECT_FALSE(f.otherwise("airfoil", {"lift", "of", "a", "thin", "airfoil"}));
  EXPECT_FALSE(f.otherwise("airfoil", {"a", "thin", "symmetric", "cambered", "airfoil"}));
  EXPECT_TRUE(f.otherwise("smooth_pipe", {"for", "a", "rough", "pipe"}));
  // A phrase of the modifier's situation says it ("frictionless"), and a
  // phrase with the noun says a modifier named with the noun ("free
  // convection" for "natural convection").
  EXPECT_TRUE(f.otherwise("smooth_pipe", {"a", "steel", "pipe"}));
  EXPECT_FALSE(f.otherwise("smooth_pipe", {"a", "frictionless", "steel", "pipe"}));
  EXPECT_FALSE(f.otherwise("plate", {"free", "convection", "from", "a", "vertical", "plate"}));
  EXPECT_TRUE(f.otherwise("plate", {"forced", "convection", "on", "a", "plate"}));
}

TEST(Situations, AnotherThingInThePlaceOfTheNamesOwn) {
  const Fixture f;
  // A noun no text of the model has in the place of the name's own.
  EXPECT_TRUE(f.otherwise("stokes", {"stokes", "drag", "on", "a", "small", "cube"}));
  EXPECT_FALSE(f.otherwise("stokes", {"stokes", "drag", "on", "a", "small", "sphere"}));
  // A noun the model knows elsewhere may name the same thing.
  EXPECT_FALSE(f.otherwise("stokes", {"stokes", "drag", "on", "a", "small", "bead"}));
  // The name's own noun said as well.
  EXPECT_FALSE(f.otherwise("stokes", {"a", "small", "cube", "or", "sphere"}));
}

TEST(Situations, TheNamesThingWithAVariantNoTextHas) {
  const Fixture f;
  EXPECT_TRUE(f.otherwise("brayton", {"a", "brayton", "cycle", "with", "intercooling"}));
  EXPECT_TRUE(f.otherwise("brayton", {"a", "brayton", "cycle", "with", "an", "intercooler"}));
  // A word some text of the model has, or a symbol that names a value.
  EXPECT_FALSE(f.otherwise("brayton", {"a", "brayton", "cycle", "with", "conduction"}));
  EXPECT_FALSE(f.otherwise("brayton", {"a", "brayton", "cycle", "with", "rp_2"}));
  EXPECT_FALSE(f.otherwise("brayton", {"a", "simple", "brayton", "cycle"}));
}

TEST(Situations, ARequiredSituationsThingQualifiedOtherwise) {
  const Fixture f;
  auto otherwise = [&](const char* tag, std::vector<std::string> words) {
    return vo::qualifies_situation_thing_otherwise(f.tables, tag, vo::read_said_words(f.context, f.by_first_word, words));
  };
  // "circular duct" is a pipe: a duct qualified by a word no text has is not.
  EXPECT_TRUE(otherwise("pipe", {"laminar", "flow", "in", "a", "square", "duct"}));
  EXPECT_FALSE(otherwise("pipe", {"laminar", "flow", "in", "a", "circular", "duct"}));
  // A modifier the model knows may name the same thing; a phrase of the
  // situation said anywhere states it.
  EXPECT_FALSE(otherwise("pipe", {"flow", "in", "a", "rectangular", "duct"}));
  EXPECT_FALSE(otherwise("pipe", {"a", "square", "duct", "and", "pipe"}));
  // Phrases with stop words name no thing with modifiers.
  EXPECT_FALSE(otherwise("submerged", {"the", "glass", "tank"}));
}

TEST(Situations, AQuantityAskedOfAnotherCapabilitysThing) {
  const Fixture f;
  // "cycle" is the thing the Brayton relation's name is written for.
  EXPECT_TRUE(vo::asked_of_other_thing(f.tables, "sphere_shell", "cycle"));
  EXPECT_FALSE(vo::asked_of_other_thing(f.tables, "brayton", "cycle"));
  // A word no capability's name is written for says nothing.
  EXPECT_FALSE(vo::asked_of_other_thing(f.tables, "sphere_shell", "water"));
}

TEST(Situations, TheAssumedThingOfARequiredSituationQualifiedOtherwise) {
  const Fixture f;
  const std::unordered_set<std::string> known = {"steel", "circular", "pipe", "flow"};
  auto otherwise = [&](std::vector<std::string> words) {
    return vo::qualifies_assumed_thing_otherwise(f.tables, "round_pipe", {"pipe"}, known,
                                                 vo::read_said_words(f.context, f.by_first_word, words));
  };
  // "circular pipe" is assumed: a pipe qualified by a word the model does
  // not know is another thing; one it knows, or the assumed word, is not.
  EXPECT_TRUE(otherwise({"flow", "in", "a", "hexagonal", "pipe"}));
  // Another name of the thing, which names no situation the noun does not.
  EXPECT_TRUE(otherwise({"flow", "in", "an", "elliptical", "tube"}));
  EXPECT_FALSE(otherwise({"flow", "in", "a", "circular", "pipe"}));
  EXPECT_FALSE(otherwise({"flow", "in", "a", "steel", "pipe"}));
  EXPECT_FALSE(otherwise({"a", "hexagonal", "circular", "pipe"}));
  // "pipe wall" goes on past the noun: no assumed thing.
  EXPECT_FALSE(vo::qualifies_assumed_thing_otherwise(f.tables, "round_pipe", {"pipe"}, known,
                                                     vo::read_said_words(f.context, f.by_first_word,
                                                                         {"a", "hexagonal", "wall"})));
}

}  // namespace
