// The situations capabilities are written for, read from their texts with
// the context phrases: alternatives of a situation a capability is written
// for, a thing of a capability's name qualified otherwise (a word no text
// has is a doubt; other evidence only a doubt when the question names the
// capability), and qualifiers read right before their noun.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_situations.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_words.hpp"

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
        {"circular duct", "pipe"}, {"duct", "fluid_flow"}, {"wall of a tank", "submerged"},
        {"brayton", "brayton"}};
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
    pack.relations.back().excludes = {"friction_present"};
    pack.relations.push_back(relation("plate", "Nusselt number for natural convection on a vertical plate"));
    pack.relations.push_back(relation("stokes", "Stokes drag on a small sphere"));
    pack.relations.push_back(relation("beads", "Packing of a small bead"));
    pack.relations.push_back(relation("brayton", "Efficiency of the simple Brayton cycle", {"brayton"}));
    pack.relations.push_back(relation("rectangular_channel", "Hydraulic diameter of a rectangular channel"));
    pack.relations.push_back(relation("round_pipe", "Friction factor for laminar flow", {"pipe"}));
    pack.relations.back().assumptions = {"circular pipe", "the pipe wall is smooth"};
    tables = vo::prepare_situations(pack, context, by_first_word);
  }

  // The words every capability of the fixture is said to know beside its own.
  std::unordered_set<std::string> known = {"steel", "copper", "simple"};

  vo::Qualifier qualified(const char* key, std::vector<std::string> words, bool named = false) const {
    return vo::qualifies_named_thing_otherwise(tables, key, known, vo::read_said_words(context, by_first_word, words),
                                               named);
  }
  // Whether the words name another thing than the capability's.
  bool otherwise(const char* key, std::vector<std::string> words) const {
    return qualified(key, std::move(words)).reading == vo::QualifierReading::other;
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
  using vo::QualifierReading;
  // A word no text has in the place of the name's own modifier: a doubt.
  EXPECT_EQ(f.qualified("airfoil", {"lift", "of", "a", "thin", "cambered", "airfoil"}).reading,
            QualifierReading::unknown);
  EXPECT_FALSE(f.otherwise("airfoil", {"lift", "of", "a", "thin", "airfoil"}));
  EXPECT_FALSE(f.otherwise("airfoil", {"a", "thin", "symmetric", "cambered", "airfoil"}));
  // Such a word in the place of a modifier that names a situation the
  // capability requires names another thing ("a Rankine cycle").
  EXPECT_TRUE(f.otherwise("brayton", {"a", "rankine", "cycle"}));
  EXPECT_FALSE(f.otherwise("brayton", {"a", "brayton", "cycle"}));
  // A word the model knows as naming a situation the capability excludes
  // is evidence; one it knows as naming another situation is a doubt; a
  // word it knows otherwise says nothing.
  EXPECT_TRUE(f.otherwise("smooth_pipe", {"for", "a", "rough", "pipe"}));
  EXPECT_EQ(f.qualified("plate", {"natural", "convection", "on", "a", "rough", "plate"}).reading, QualifierReading::unknown);
  EXPECT_EQ(f.qualified("smooth_pipe", {"a", "steel", "pipe"}).reading, vo::QualifierReading::none);
  EXPECT_EQ(f.qualified("smooth_pipe", {"a", "copper", "pipe"}).reading, vo::QualifierReading::none);
  // A phrase of the modifier's situation says it ("frictionless"), and a
  // phrase with the noun says a modifier named with the noun ("free
  // convection" for "natural convection").
  EXPECT_FALSE(f.otherwise("smooth_pipe", {"a", "frictionless", "steel", "pipe"}));
  EXPECT_FALSE(f.otherwise("plate", {"free", "convection", "from", "a", "vertical", "plate"}));
  EXPECT_EQ(f.qualified("plate", {"forced", "convection", "on", "a", "plate"}).reading, QualifierReading::unknown);
  // "simple" is known, "regenerative" is not.
  EXPECT_EQ(f.qualified("brayton", {"a", "simple", "brayton", "cycle"}).reading, QualifierReading::none);
  const vo::Qualifier q = f.qualified("brayton", {"a", "regenerative", "brayton", "cycle"});
  EXPECT_EQ(q.reading, QualifierReading::unknown);
  EXPECT_EQ(q.word, "regenerative");
}

TEST(Situations, AQualifierOfACapabilityTheQuestionNamesIsADoubt) {
  const Fixture f;
  using vo::QualifierReading;
  struct Case {
    const char* key;
    std::vector<std::string> words;
    QualifierReading unnamed;  // the question names no distinctive word of the capability
    QualifierReading named;    // it does
  };
  const Case cases[] = {
      // A word no text has: a doubt, named or not.
      {"brayton", {"a", "regenerative", "brayton", "cycle"}, QualifierReading::unknown, QualifierReading::unknown},
      {"airfoil", {"a", "thin", "cambered", "airfoil"}, QualifierReading::unknown, QualifierReading::unknown},
      // A situation the capability excludes, and a variant said "with" the
      // thing: evidence only when the capability is not named.
      {"smooth_pipe", {"a", "rough", "pipe"}, QualifierReading::other, QualifierReading::unknown},
      {"brayton", {"a", "brayton", "cycle", "with", "intercooling"}, QualifierReading::other,
       QualifierReading::unknown},
      // Another shape than the name states is evidence either way.
      {"rectangular_channel", {"a", "triangular", "channel"}, QualifierReading::other, QualifierReading::other},
      // Another noun in the place of the name's own is another thing.
      {"stokes", {"stokes", "drag", "on", "a", "small", "cube"}, QualifierReading::other, QualifierReading::other},
      // A word the model knows says nothing.
      {"brayton", {"a", "simple", "brayton", "cycle"}, QualifierReading::none, QualifierReading::none},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const std::string& w : c.words) text += w + " ";
    EXPECT_EQ(f.qualified(c.key, c.words).reading, c.unnamed) << text;
    EXPECT_EQ(f.qualified(c.key, c.words, true).reading, c.named) << text << "(named)";
  }
}

TEST(Situations, AQualifierStandsRightBeforeItsNoun) {
  const Fixture f;
  auto reading = [&](const char* key, const char* text) {
    const std::vector<vo::Token> tokens = vo::tokenize(text);
    return vo::qualifies_named_thing_otherwise(
               f.tables, key, f.known,
               vo::read_said_words(f.context, f.by_first_word, vo::question_words(tokens), vo::sentence_of_words(tokens),
                                   vo::run_of_words(tokens)))
        .reading;
  };
  using vo::QualifierReading;
  // A mark or a number between the word and the noun: no qualifier.
  EXPECT_EQ(reading("stokes", "Stokes drag on a small cube"), QualifierReading::other);
  EXPECT_EQ(reading("stokes", "Stokes drag, small, cube"), QualifierReading::none);
  EXPECT_EQ(reading("airfoil", "a thin cambered airfoil"), QualifierReading::unknown);
  EXPECT_EQ(reading("airfoil", "a thin cambered NACA 2412 airfoil"), QualifierReading::none);
  // The pieces of a hyphenated word stand in one run.
  EXPECT_EQ(vo::run_of_words(vo::tokenize("flat plate: laminar, Re_x = 1e5, air-standard cycle")),
            (std::vector<std::size_t>{0, 0, 1, 2, 3, 3, 3}));
}

TEST(Situations, APhraseInsideANumberCompoundIsNotSaid) {
  const Fixture f;
  // A phrase that begins on a quiet word ("tube" of "double-tube") is not
  // said; the same phrase elsewhere is.
  const std::vector<std::string> words = {"a", "double", "tube", "exchanger", "and", "a", "tube"};
  auto said = [&](const std::vector<bool>& quiet) {
    return vo::read_said_words(f.context, f.by_first_word, words, {}, {}, quiet).phrases.size();
  };
  EXPECT_EQ(said({}), 2u);
  EXPECT_EQ(said({false, false, true, false, false, false, false}), 1u);
  EXPECT_EQ(said({false, false, true, false, false, false, true}), 0u);
}

TEST(Situations, PhrasesFoundByTheCallerAreTheSaidPhrases) {
  const Fixture f;
  // The phrases a caller found once in the question words stand for the
  // ones read_said_words would find: the same phrases, and a quiet word
  // still silences the one that begins on it.
  const std::vector<std::string> words = {"a", "double", "tube", "exchanger", "and", "a", "tube"};
  const std::vector<vo::SituationPhraseAt> found = vo::situation_phrases_at(f.context, f.by_first_word, words);
  const std::vector<bool> quiet = {false, false, true, false, false, false, false};
  for (const std::vector<bool>& q : {std::vector<bool>{}, quiet}) {
    const vo::SaidWords own = vo::read_said_words(f.context, f.by_first_word, words, {}, {}, q);
    const vo::SaidWords given = vo::read_said_words(f.context, f.by_first_word, words, {}, {}, q, &found);
    EXPECT_EQ(given.phrases, own.phrases);
  }
  // Phrases given are taken as they are: none given, none said.
  const std::vector<vo::SituationPhraseAt> none;
  EXPECT_TRUE(vo::read_said_words(f.context, f.by_first_word, words, {}, {}, {}, &none).phrases.empty());
}

TEST(Situations, AQualifierIsReadWithinItsSentence) {
  const Fixture f;
  auto said = [&](std::vector<std::string> words, std::vector<std::size_t> sentence) {
    return vo::read_said_words(f.context, f.by_first_word, std::move(words), std::move(sentence));
  };
  // "Question: channel flow." and "Homework: Insulation ...": the word
  // before the colon qualifies nothing after it.
  EXPECT_EQ(vo::qualifies_named_thing_otherwise(f.tables, "airfoil", f.known,
                                                said({"cambered", "airfoil"}, {0, 1}))
                .reading,
            vo::QualifierReading::none);
  EXPECT_EQ(vo::qualifies_named_thing_otherwise(f.tables, "airfoil", f.known, said({"cambered", "airfoil"}, {0, 0}))
                .reading,
            vo::QualifierReading::unknown);
  const std::vector<std::size_t> sentences =
      vo::sentence_of_words(vo::tokenize("Question: channel flow. What is the Froude number? Re = 5"));
  EXPECT_EQ(sentences, (std::vector<std::size_t>{0, 1, 1, 2, 2, 2, 2, 2, 3}));
  // Hyphens cut a word into pieces of one sentence.
  EXPECT_EQ(vo::sentence_of_words(vo::tokenize("Homework: air-standard cycle")),
            (std::vector<std::size_t>{0, 1, 1, 1}));
}

TEST(Situations, AShapeOtherThanTheOneACapabilityStates) {
  const Fixture f;
  auto shapes = [](const char* text) { return vo::said_shapes(vo::tokenize(text)); };
  using Shapes = std::set<std::string>;
  EXPECT_EQ(shapes("Froude number of flow in a circular culvert"), (Shapes{"circular"}));
  EXPECT_EQ(shapes("laminar flow in an elliptical tube"), (Shapes{"elliptical"}));
  EXPECT_EQ(shapes("a round pipe and a triangular ditch"), (Shapes{"circular", "triangular"}));
  // A unit or a root is no shape of a thing; nor a shape word last.
  EXPECT_EQ(shapes("an area of 2 square metres"), Shapes{});
  EXPECT_EQ(shapes("the square root of 2"), Shapes{});
  EXPECT_EQ(shapes("the duct is square"), Shapes{});
  // Shapes of a surface stand apart from shapes of an outline.
  EXPECT_EQ(shapes("a curved plate"), (Shapes{"~curved"}));
  // So do a body's solid shapes, whose nouns may stand last.
  EXPECT_EQ(shapes("Stokes drag on a small sphere"), (Shapes{"^sphere"}));
  EXPECT_EQ(shapes("a cubical particle"), (Shapes{"^cube"}));
  EXPECT_EQ(shapes("conduction through a cylindrical wall"), (Shapes{"^cylinder"}));
  EXPECT_EQ(shapes("the cube root of 8"), Shapes{});
  EXPECT_EQ(shapes("a volume of 2 cubic metres"), Shapes{});
  EXPECT_EQ(vo::shape_contradiction(f.tables, "round_pipe", {"^cube"}), "");

  // The relation assumes a circular pipe (fixture), the channel relation
  // names a rectangular channel.
  EXPECT_EQ(vo::shape_contradiction(f.tables, "round_pipe", {"elliptical"}), "elliptical");
  EXPECT_EQ(vo::shape_contradiction(f.tables, "round_pipe", {"annular"}), "annular");
  EXPECT_EQ(vo::shape_contradiction(f.tables, "round_pipe", {"circular"}), "");
  EXPECT_EQ(vo::shape_contradiction(f.tables, "round_pipe", {"circular", "rectangular"}), "");
  EXPECT_EQ(vo::shape_contradiction(f.tables, "round_pipe", {}), "");
  EXPECT_EQ(vo::shape_contradiction(f.tables, "rectangular_channel", {"triangular"}), "triangular");
  EXPECT_EQ(vo::shape_contradiction(f.tables, "rectangular_channel", {"trapezoidal"}), "trapezoidal");
  // A square channel is a rectangular one; a surface's shape is not an
  // outline's.
  EXPECT_EQ(vo::shape_contradiction(f.tables, "rectangular_channel", {"square"}), "");
  EXPECT_EQ(vo::shape_contradiction(f.tables, "rectangular_channel", {"~curved"}), "");
  // A capability that states no shape is contradicted by none.
  EXPECT_EQ(vo::shape_contradiction(f.tables, "airfoil", {"triangular"}), "");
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
  // A bound on a value said "with" the thing is no variant of it.
  EXPECT_FALSE(f.otherwise("brayton", {"a", "brayton", "cycle", "with", "at", "most", "two", "stages"}));
  EXPECT_FALSE(f.otherwise("brayton", {"a", "brayton", "cycle", "with", "no", "more", "than", "two", "stages"}));
  EXPECT_FALSE(f.otherwise("brayton", {"a", "simple", "brayton", "cycle"}));
}

TEST(Situations, ARequiredSituationsThingQualifiedOtherwise) {
  const Fixture f;
  auto reading = [&](const char* tag, std::vector<std::string> words, bool named = false) {
    return vo::qualifies_situation_thing_otherwise(f.tables, tag, f.known,
                                                   vo::read_said_words(f.context, f.by_first_word, words), named)
        .reading;
  };
  using vo::QualifierReading;
  // "circular duct" is a pipe: a duct of another shape is not; one qualified
  // by a word no text has is a doubt, named or not.
  EXPECT_EQ(reading("pipe", {"laminar", "flow", "in", "a", "square", "duct"}), QualifierReading::other);
  EXPECT_EQ(reading("pipe", {"laminar", "flow", "in", "a", "square", "duct"}, true), QualifierReading::other);
  EXPECT_EQ(reading("pipe", {"laminar", "flow", "in", "a", "hexagonal", "duct"}), QualifierReading::other);
  EXPECT_EQ(reading("pipe", {"flow", "in", "a", "lumpy", "duct"}), QualifierReading::unknown);
  EXPECT_EQ(reading("pipe", {"flow", "in", "a", "lumpy", "duct"}, true), QualifierReading::unknown);
  EXPECT_EQ(reading("pipe", {"laminar", "flow", "in", "a", "circular", "duct"}), QualifierReading::none);
  // A modifier the model knows may name the same thing; a phrase of the
  // situation said anywhere states it.
  EXPECT_EQ(reading("pipe", {"flow", "in", "a", "steel", "duct"}), QualifierReading::none);
  EXPECT_EQ(reading("pipe", {"a", "square", "duct", "and", "pipe"}), QualifierReading::none);
  // Phrases with stop words name no thing with modifiers.
  EXPECT_EQ(reading("submerged", {"the", "glass", "tank"}), QualifierReading::none);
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
  auto reading = [&](std::vector<std::string> words, std::vector<std::size_t> sentence = {}) {
    return vo::qualifies_assumed_thing_otherwise(
               f.tables, "round_pipe", {"pipe"}, known,
               vo::read_said_words(f.context, f.by_first_word, std::move(words), std::move(sentence)))
        .reading;
  };
  using vo::QualifierReading;
  // "circular pipe" is assumed: a pipe of another shape is another thing; one
  // qualified by a word the model does not know is a doubt; one it knows, or
  // the assumed word, is neither.
  EXPECT_EQ(reading({"flow", "in", "an", "elliptical", "pipe"}), QualifierReading::other);
  EXPECT_EQ(reading({"flow", "in", "a", "lumpy", "pipe"}), QualifierReading::unknown);
  // Another name of the thing, which names no situation the noun does not.
  EXPECT_EQ(reading({"flow", "in", "an", "hexagonal", "tube"}), QualifierReading::other);
  EXPECT_EQ(reading({"flow", "in", "a", "circular", "pipe"}), QualifierReading::none);
  EXPECT_EQ(reading({"flow", "in", "a", "steel", "pipe"}), QualifierReading::none);
  EXPECT_EQ(reading({"a", "hexagonal", "circular", "pipe"}), QualifierReading::none);
  // "Homework: pipe ...": the word before the colon qualifies nothing.
  EXPECT_EQ(reading({"homework", "pipe", "flow"}, {0, 1, 1}), QualifierReading::none);
  EXPECT_EQ(reading({"homework", "pipe", "flow"}, {0, 0, 0}), QualifierReading::unknown);
  // "pipe wall" goes on past the noun: no assumed thing.
  EXPECT_EQ(reading({"a", "hexagonal", "wall"}), QualifierReading::none);
}

}  // namespace
