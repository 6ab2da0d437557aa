// The situations the model's capabilities are written for, read once per
// pack from the context phrases of its reader word lists: which situation
// tags a text names, which tags each capability is written for (its name
// and its required tags) and mentions at all, and which tags some
// capability mentions together. Two situations are alternatives ("a sphere"
// and "a cylinder") when two capabilities written for a common situation
// (conduction) are written for them apart and no capability mentions both.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

struct ContextTerm;

// A thing a capability's name says it is written for: its noun and the
// words before it (normalised: "airfoil", {"thin", "symmetric"}).
struct NamedThing {
  std::string noun;
  std::vector<std::string> modifiers;
  // Per modifier, the tags of the one-word situation phrase it is ("pipe":
  // pipe, cylindrical, ...): a question that states one of them ("a tube")
  // says the modifier.
  std::vector<std::set<std::string>> modifier_tags;
  // Per modifier, the tags of the longer situation phrases of the name that
  // hold it ("natural convection"): a question says the modifier with a
  // phrase of one of them that holds the noun ("free convection").
  std::vector<std::set<std::string>> modifier_phrase_tags;
  // The thing stands in the list of what the capability is computed from
  // ("the overall heat transfer coefficient" of "Heat transfer rate from
  // the overall heat transfer coefficient").
  bool listed = false;
};

// The maps per capability key take a key as a string_view.
struct SituationTables {
  // Per capability key: the tags of its name and its required tags.
  TextMap<std::set<std::string>> written_for;
  // Per capability key: the tags of every text it has (name, topic,
  // keywords, assumptions, the descriptions of its symbols, inputs and
  // outputs, its example questions), with its required and excluded tags.
  TextMap<std::set<std::string>> mentioned;
  // Per relation key with excluded situations: their tags.
  TextMap<std::set<std::string>> excluded;
  // Per relation key with required situations: their tags.
  TextMap<std::set<std::string>> required;
  // Per tag, the tags that are alternatives to it (each pair under both of
  // its tags), so a question's tag finds its alternatives in one look-up.
  std::unordered_map<std::string, std::set<std::string>> alternatives;
  // Per capability key: the shapes its name and assumptions state ("circular"
  // of "circular pipe", "rectangular" of "rectangular channel"; a cylinder's
  // section, a circle).
  TextMap<std::set<std::string>> shapes;
  // Per capability key: the normalised words of every text it has (as for
  // `mentioned`).
  TextMap<std::unordered_set<std::string>> words;
  // Per capability key: its symbols and its inputs' symbols, lower case
  // ("eps", "rho").
  TextMap<std::unordered_set<std::string>> symbols;
  // The words of every capability's texts together.
  std::unordered_set<std::string> all_words;
  // Per capability key: the things its name says it is written for, after
  // the quantity it names ("a thin symmetric airfoil", "a smooth pipe").
  TextMap<std::vector<NamedThing>> named_things;
  // Per situation tag: the things of its phrases of two or more words and
  // no stop word, as the noun (as written) and the normalised words before
  // it ("duct", {"circular"} of "circular duct").
  std::unordered_map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>> phrase_things;
  // Per normalised word of a one-word phrase: the tags of its phrases
  // ("channel": fluid_flow, open_channel).
  std::unordered_map<std::string, std::set<std::string>> word_tags;
  // Per capability key: the nouns that end a noun phrase of its
  // assumptions after a telling word, with those words ("channel":
  // {"rectangular"} of "rectangular channel, h is the hydraulic depth").
  TextMap<std::unordered_map<std::string, std::unordered_set<std::string>>> assumed_things;
  // The nouns of all those things that are no part of a list of what a
  // capability is computed from, normalised.
  std::unordered_set<std::string> thing_nouns;
  // The tags of situations the model names by a verb of flowing
  // (FLOW_VERBS), a fluid in motion ("flows", "flowing").
  std::unordered_set<std::string> flow_tags;
};

// One context phrase standing in a list of words, at [start, end).
struct SituationPhraseAt {
  std::size_t start = 0;
  std::size_t end = 0;
  const ContextTerm* phrase = nullptr;
};

// Every context phrase that stands in `words` (question words: lower case,
// cut at hyphens), in the order of their first words. `by_first_word`: the
// positions in `context` of the phrases that begin with a word.
std::vector<SituationPhraseAt> situation_phrases_at(
    const std::vector<ContextTerm>& context,
    const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
    const std::vector<std::string>& words);

// The tags of the context phrases that stand in `words` (question words:
// lower case, cut at hyphens). `by_first_word`: the positions in `context`
// of the phrases that begin with a word.
std::set<std::string> situation_tags(const std::vector<ContextTerm>& context,
                                     const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
                                     const std::vector<std::string>& words);

// The tags of the phrases found, each word read as part of the longest
// phrase that stands there only: the "sound" of "speed of sound" names no
// situation of its own.
std::set<std::string> longest_tags(const std::vector<SituationPhraseAt>& found);

SituationTables prepare_situations(const Pack& pack, const std::vector<ContextTerm>& context,
                                   const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word);

// The first tag of `stated` that contradicts what the capability `key` is
// written for: a tag this one never mentions, which is an alternative to
// one it is written for. Empty when none does.
std::string contradicting_situation(const SituationTables& tables, std::string_view key,
                                    const std::set<std::string>& stated);

// The words of a question as the tests below read them, read once.
struct SaidWords {
  std::vector<std::string> words;           // lower case, cut at hyphens
  std::vector<std::string> normalized;      // the same, normalised
  std::unordered_set<std::string> said;     // the normalised words
  std::vector<const ContextTerm*> phrases;  // the situation phrases standing in them
  // Per word, the sentence it stands in (empty: all in one). A word before
  // a colon, full stop or question mark never qualifies a noun after it.
  std::vector<std::size_t> sentence;
  // Per word, the run of words it stands in (empty: all in one): a mark or
  // a number ends a run, and only a word of its run qualifies a noun.
  std::vector<std::size_t> run;
  // The shapes the question gives a thing ("triangular" of "a triangular
  // ditch"), as shape words.
  std::set<std::string> shapes;
};
// `context` and `by_first_word` as for situation_tags. `sentence`: per
// question word, its sentence (see `sentence_of_words`), or empty; `run`:
// per question word, its run of words (see `run_of_words`), or empty;
// `quiet`: per question word, whether a phrase that begins there names no
// situation (the "pipe" of "double-pipe"), or empty. `found`: the context
// phrases that stand in `question_words` (situation_phrases_at), when the
// caller found them already; else they are found here.
SaidWords read_said_words(const std::vector<ContextTerm>& context,
                          const std::unordered_map<std::string, std::vector<std::size_t>>& by_first_word,
                          std::vector<std::string> question_words, std::vector<std::size_t> sentence = {},
                          std::vector<std::size_t> run = {}, const std::vector<bool>& quiet = {},
                          const std::vector<SituationPhraseAt>* found = nullptr);

// Per question word (as question_words gives them), the sentence it stands
// in: a colon, full stop, question mark, exclamation mark or semicolon ends
// one.
std::vector<std::size_t> sentence_of_words(std::span<const Token> tokens);

// Per question word, the run of words it stands in: every token that is no
// word (a mark, a number, a bracket group) ends one. The pieces of a
// hyphenated word stand in one run.
std::vector<std::size_t> run_of_words(std::span<const Token> tokens);

// The shape a word names, when it is one: a word of the shapes of a cross
// section or outline ("circular", "round", "rectangular", "square",
// "triangular", "elliptical", "annular" ...) or of a surface ("flat",
// "plane", "curved", "hemispherical" ...), read as its shape. Shapes of a
// surface are written with a leading "~" so that the two kinds stay apart.
std::optional<std::string_view> shape_of_word(std::string_view word);

// The shapes the question gives a thing: a shape word followed, in its
// sentence, by a word that it qualifies ("a circular culvert"), but not
// a unit it is part of ("square metres") nor "square root".
std::set<std::string> said_shapes(std::span<const Token> tokens);

// Whether the question says a fluid flows past a body (ACROSS_CONDUIT_WORDS,
// BODY_NOUNS): a word of going past, then within its noun phrase a body's
// noun that ends it, after a verb of flowing where the body is a conduit
// ("flows over a hot sphere at", "in a wind tunnel over a sphere", "passes
// over a 2 mm wire", "flows across a staggered tube bank"; not "flows over
// a tube length of", "450 Pa across a 2 m pipe"), where it says of no flow
// that it goes through or in a conduit ("flows inside them").
bool flows_past_body(std::span<const Token> tokens);

// The first shape the question gives a thing that is none of the shapes the
// capability's name and assumptions state, when the question gives none of
// those ("an elliptical tube" for a relation assuming a circular pipe; a
// square channel is a rectangular one). Empty when there is none.
std::string shape_contradiction(const SituationTables& tables, std::string_view key, const std::set<std::string>& said);

// What a word of the question that qualifies a capability's thing in the
// place of the capability's own qualifier says about the reading:
//   - `other`: the model knows it as naming a situation the capability
//     excludes ("a rough pipe" for a smooth one), or a shape other than its
//     own: evidence that the question is about something else;
//   - `unknown`: no text of the model has it ("a shallow channel", "a PVC
//     pipe"), or the model knows it only as a situation the capability does
//     not describe ("an aluminum pipe"): the reading stands, with a doubt;
//   - `none`: a word the model knows, which says nothing against it.
enum class QualifierReading : std::uint8_t { none, unknown, other };
struct Qualifier {
  QualifierReading reading = QualifierReading::none;
  std::string word;  // the qualifying word, as written (lower case)
};

// Whether the question names a thing of the capability's name with another
// modifier in the place of the name's own, while a modifier of the name's
// is nowhere in the question: a word before the thing's noun, in its
// sentence, that no text of the capability has and that is no word the
// model knows as saying nothing against it (`known`: the normalised words of
// the model's texts and reader vocabulary). Another shape than the one the
// capability states and a situation it excludes ("a rough pipe" for the
// smooth pipe's relation) are read as `other`, as are a variant said "with"
// the thing ("a Brayton cycle with intercooling"), and a word no text has in
// the place of a modifier that names a situation the capability requires
// ("a Rankine cycle" for the Brayton cycle's relation). A word no text has
// in the place of any other modifier ("a thin cambered airfoil", "a PVC
// pipe"), or one the model knows only as a situation the capability never
// describes or other than the unsaid modifier's ("a convective tip" for "an
// insulated tip"), is a doubt (`unknown`), and so is a noun no text has in
// the place of the name's own ("a large room" for "large surroundings"),
// unless it is another shape ("a small cube" for "a small sphere": `other`)
// or the thing's modifiers are a name of its own that few capabilities'
// texts hold ("Torricelli's theorem" for "Torricelli's law": none). "A
// copper pipe" is none. When the
// question names the capability by a distinctive word of its name
// (`named`), it chose that capability: any qualifier or variant is only a
// doubt, unless it gives the thing another shape than the capability
// states. A qualifier stands right before the noun, in its run of words.
Qualifier qualifies_named_thing_otherwise(const SituationTables& tables, std::string_view key,
                                          const std::unordered_set<std::string>& known, const SaidWords& question,
                                          bool named = false);

// Whether the asked quantity belongs to a thing some capability's name is
// written for and no text of this capability has: the efficiency "of a
// Brayton cycle" is not a compressor's. `owner`: the normalised noun of
// what the asked quantity is of ("cycle" of "of a regenerative Brayton
// cycle").
bool asked_of_other_thing(const SituationTables& tables, std::string_view key, const std::string& owner);

// Whether the question names the thing of a situation phrase of `tag` with
// another modifier in the place of the phrase's own, and no phrase of the
// tag: the noun of a phrase of content words ("duct" of "circular duct")
// after a word that no text of the model has ("a lumpy duct"), or after
// a shape other than the phrase's ("a hexagonal duct"), while none of the
// phrase's modifiers is said. A modifier the model knows may name
// the same thing ("a heat engine" beside "a reversible engine").
// Such a word that no text of the model has is a doubt (`unknown`), named
// or not; any other qualifier is read as `Qualifier` says. `named` is kept
// for the callers' symmetry and reads nothing. `known` as above.
Qualifier qualifies_situation_thing_otherwise(const SituationTables& tables, const std::string& tag,
                                              const std::unordered_set<std::string>& known, const SaidWords& question,
                                              bool named = false);

// Whether the question names the thing of a situation the capability `key`
// requires, which its assumptions qualify, with a word the model does not
// know (`known`: the normalised words of its texts and reader vocabulary)
// in the place of those qualifiers ("a shallow channel" for a relation that
// assumes a rectangular channel; "a wide channel" is no other one), or with
// another shape ("a triangular channel"). The
// thing may be said by another of its one-word names that names no
// situation it does not ("a hexagonal tube" for a circular pipe).
// `required`: its required situation tags.
// Read as `Qualifier` says.
Qualifier qualifies_assumed_thing_otherwise(const SituationTables& tables, std::string_view key,
                                            const std::vector<std::string>& required,
                                            const std::unordered_set<std::string>& known, const SaidWords& question);

}  // namespace vo
