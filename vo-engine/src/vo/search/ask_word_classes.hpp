// Classes of words the question reader reads by their meaning rather than as
// names: each table below says what its words mean to the reader. They are
// plain English words, the same for every model. With them, the tests of a
// question's tokens against a class (word_in, is_article) and the words a
// rule quotes from between two tokens (written_between), which the rules
// call beside the classes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/search/ask_tokenize.hpp"

namespace vo {

// Whether `w` is, byte for byte, a word of `table`. (The length and the
// first letter are compared before the bytes: most words of a question are
// in no table, and most differ there.)
// (Inlined everywhere, its bytes compared by the builtin: it is read for
// nearly every word of a question, against small tables.)
template <std::size_t N>
[[gnu::always_inline]] constexpr bool in_word_class(const std::array<std::string_view, N>& table, std::string_view w) {
  if (w.empty()) return std::find(table.begin(), table.end(), w) != table.end();
  for (std::string_view t : table)
    if (t.size() == w.size() && t.front() == w.front() &&
        std::char_traits<char>::compare(t.data(), w.data(), t.size()) == 0)
      return true;
  return false;
}

// A table's words in byte order, for the larger tables read for every word
// of a question: `contains` compares a word only with those that begin
// with the same two letters.
template <std::size_t N>
struct SortedWords {
  static constexpr std::size_t kStarts = 26 * 26;
  std::array<std::string_view, N> words;
  // Where the words that begin with each pair of lower-case letters stand
  // in `words` (sorted, so they stand together): within [first[k],
  // first[k + 1]). A word of another beginning is looked for in the whole
  // list.
  std::array<std::uint16_t, kStarts + 1> first{};
  constexpr explicit SortedWords(const std::array<std::string_view, N>& table) : words(table) {
    std::sort(words.begin(), words.end());
    // Every word that begins with a pair stands from the pair's lower
    // bound up to the next pair's; other words between are only compared.
    for (std::size_t c = 0; c < kStarts; ++c) {
      const char pair[2] = {static_cast<char>('a' + c / 26), static_cast<char>('a' + c % 26)};
      first[c] = static_cast<std::uint16_t>(std::lower_bound(words.begin(), words.end(), std::string_view(pair, 2)) -
                                            words.begin());
    }
    first[kStarts] = static_cast<std::uint16_t>(N);
  }
  bool contains(std::string_view w) const {
    const int at = start_of(w);
    if (at < 0) return std::binary_search(words.begin(), words.end(), w);
    const auto from = words.begin() + first[static_cast<std::size_t>(at)];
    const auto to = words.begin() + first[static_cast<std::size_t>(at) + 1];
    for (auto it = from; it != to; ++it)
      if (*it == w) return true;
    return false;
  }
  static int start_of(std::string_view w) {
    if (w.size() < 2 || w[0] < 'a' || w[0] > 'z' || w[1] < 'a' || w[1] > 'z') return -1;
    return (w[0] - 'a') * 26 + (w[1] - 'a');
  }
};

// The words of several classes in one table, for a rule that reads them
// alike.
template <std::size_t... N>
constexpr std::array<std::string_view, (N + ...)> joined_classes(const std::array<std::string_view, N>&... tables) {
  std::array<std::string_view, (N + ...)> out{};
  std::size_t n = 0;
  const auto add = [&](const auto& table) {
    for (std::string_view w : table) out[n++] = w;
  };
  (add(tables), ...);
  return out;
}

// Words that end an asked phrase or a name: prepositions, conjunctions and
// linking verbs.
inline constexpr std::array<std::string_view, 57> CONNECTOR_WORDS = {
    "given", "with",   "when",  "if",     "where",  "using", "that",   "which",  "whose",   "assuming", "for",
    "from",  "of",     "in",    "at",     "to",     "by",    "on",     "after",  "before",  "under",    "between",
    "while", "as",     "than",  "and",    "or",     "is",    "are",    "was",    "were",    "be",       "will",
    "does",  "do",     "would", "should", "can",    "could", "must",   "has",    "have",    "had",      "about",
    "around", "over",  "across", "among", "within", "per",   "versus", "vs",     "into",    "onto",     "through", "due",
    "along"};

// Whether `w` is, byte for byte, one of CONNECTOR_WORDS (read for nearly
// every word of a question, so through the sorted table).
inline bool is_connector_word(std::string_view w) {
  static constexpr SortedWords<CONNECTOR_WORDS.size()> sorted(CONNECTOR_WORDS);
  return sorted.contains(w);
}

// --- A question's tokens against the classes --------------------------------

// Whether the token at `i` is a word of `table`.
template <std::size_t N>
bool word_in(std::span<const Token> tokens, std::size_t i, const std::array<std::string_view, N>& table) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && in_word_class(table, tokens[i].text);
}

// Articles: a value right after one names the thing after it ("a 5 cm
// hole").
inline bool is_article(const Token& t) { return t.kind == TokenKind::Word && (t.text == "a" || t.text == "an"); }

// Whether `word` stands at `i` right before a number ("from 300 K").
inline bool word_opens_number(std::span<const Token> tokens, std::size_t i, std::string_view word) {
  return word_at(tokens, i, word) && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number;
}

// The words written from token `from` to `to` (exclusive), as typed, a
// blank between tokens where the text has one.
inline std::string written_between(std::span<const Token> tokens, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < tokens.size(); ++i) {
    if (!out.empty() && tokens[i].spaced) out += ' ';
    out += tokens[i].raw;
  }
  return out;
}

// --- Auxiliaries and the small word lists of single rules -----------------

// The auxiliaries: the forms of "be", "do" and "have", the modals and the
// semi-modals, in one list. Each word carries the uses it has in the
// reader's rules, and each class of auxiliaries below is the words of one
// use (with, for some, a few words that are no auxiliary). A use is named by
// what the words do where the rule reads them.
enum AuxiliaryUse : std::uint16_t {
  // Links a subject to what is said of it ("friction is significant",
  // "losses can be neglected").
  kAuxLinksPredicate = 1u << 0,
  // After an interrogative word, opens the question's own clause ("What
  // ... does the airfoil give", "how much could it lift").
  kAuxOpensQuestionClause = 1u << 1,
  // Opens a question's own clause that asks of a fact ("does the oil
  // receive", "will the tank hold").
  kAuxAsksOfFact = 1u << 2,
  // The finite forms of "be" ("How long is the pipe?").
  kAuxFiniteBe = 1u << 3,
  // May stand between "how long" and the thing asked of ("How long must
  // the fin be?").
  kAuxBeforeHowLongThing = 1u << 4,
  // Links a stated value to the participle after it ("15 kW is delivered
  // to the oil", "being supplied").
  kAuxPassiveLink = 1u << 5,
  // Links a value to the name before it ("the pressure is 200 kPa").
  kAuxLinksName = 1u << 6,
  // Makes the participle after it active ("has supplied heat").
  kAuxPerfect = 1u << 7,
  // May stand between a value and the verb that changes it ("200 kPa,
  // which is then raised", "its thickness has been doubled").
  kAuxBeforeChange = 1u << 8,
  // May stand between a thing and the state said of it ("the river is
  // 10 K warmer").
  kAuxBeforeState = 1u << 9,
};

struct Auxiliary {
  std::string_view word;
  std::uint16_t uses;
};

inline constexpr std::array<Auxiliary, 24> AUXILIARIES = {{
    {"is", kAuxLinksPredicate | kAuxFiniteBe | kAuxPassiveLink | kAuxLinksName | kAuxBeforeChange | kAuxBeforeState},
    {"are", kAuxLinksPredicate | kAuxFiniteBe | kAuxPassiveLink | kAuxLinksName | kAuxBeforeChange | kAuxBeforeState},
    {"was", kAuxLinksPredicate | kAuxFiniteBe | kAuxPassiveLink | kAuxLinksName | kAuxBeforeChange | kAuxBeforeState},
    {"were", kAuxLinksPredicate | kAuxFiniteBe | kAuxPassiveLink | kAuxLinksName | kAuxBeforeChange | kAuxBeforeState},
    {"be", kAuxLinksPredicate | kAuxLinksName | kAuxBeforeChange | kAuxBeforeState},
    {"been", kAuxLinksPredicate | kAuxBeforeChange},
    {"being", kAuxLinksPredicate | kAuxPassiveLink | kAuxBeforeChange},
    {"do", kAuxOpensQuestionClause | kAuxAsksOfFact | kAuxBeforeHowLongThing},
    {"does", kAuxOpensQuestionClause | kAuxAsksOfFact | kAuxBeforeHowLongThing},
    {"did", kAuxOpensQuestionClause | kAuxAsksOfFact},
    {"has", kAuxPerfect | kAuxBeforeChange},
    {"have", kAuxPerfect | kAuxBeforeChange},
    {"had", kAuxPerfect | kAuxBeforeChange},
    {"will", kAuxLinksPredicate | kAuxOpensQuestionClause | kAuxAsksOfFact | kAuxBeforeHowLongThing},
    {"would", kAuxLinksPredicate | kAuxOpensQuestionClause | kAuxAsksOfFact | kAuxBeforeHowLongThing},
    {"can", kAuxLinksPredicate | kAuxOpensQuestionClause | kAuxBeforeHowLongThing},
    {"could", kAuxLinksPredicate | kAuxOpensQuestionClause | kAuxBeforeHowLongThing},
    {"should", kAuxLinksPredicate | kAuxOpensQuestionClause | kAuxBeforeHowLongThing},
    {"might", kAuxLinksPredicate | kAuxOpensQuestionClause},
    {"may", kAuxLinksPredicate},
    {"must", kAuxLinksPredicate | kAuxBeforeHowLongThing},
    {"need", kAuxBeforeHowLongThing},
    {"needs", kAuxBeforeHowLongThing},
    {"ought", kAuxBeforeHowLongThing},
}};

// Whether a word, as written in lower case, is an auxiliary.
inline bool is_auxiliary(std::string_view w) {
  return std::any_of(AUXILIARIES.begin(), AUXILIARIES.end(), [&](const Auxiliary& a) { return a.word == w; });
}

constexpr std::size_t auxiliary_count(std::uint16_t use) {
  std::size_t n = 0;
  for (const Auxiliary& a : AUXILIARIES)
    if (a.uses & use) ++n;
  return n;
}

// The auxiliaries of one use, followed by the `extra` words of its class
// that are no auxiliary.
template <std::uint16_t Use, std::size_t Extra = 0>
constexpr std::array<std::string_view, auxiliary_count(Use) + Extra> auxiliaries_with(
    const std::array<std::string_view, Extra>& extra = {}) {
  std::array<std::string_view, auxiliary_count(Use) + Extra> out{};
  std::size_t n = 0;
  for (const Auxiliary& a : AUXILIARIES)
    if (a.uses & Use) out[n++] = a.word;
  for (std::string_view w : extra) out[n++] = w;
  return out;
}

// "has supplied heat": the auxiliaries of the perfect. "15 kW is delivered
// to the oil": those that link a value to a passive participle.
inline constexpr auto PERFECT_AUXILIARIES = auxiliaries_with<kAuxPerfect>();
inline constexpr auto PASSIVE_LINKS = auxiliaries_with<kAuxPassiveLink>();

// Words of the rule that reads where heat goes (a reservoir, a device):
// the prepositions that place the heat ("rejects heat to the river", "heat
// is taken from the source", "supplied by a furnace"), the words that end
// the clause of its verb, the nouns of the heat itself, and the particles
// that make a verb of giving one of rejecting ("gives off heat", "gives up
// heat to a river"). As written.
inline constexpr std::array<std::string_view, 4> HEAT_PLACE_PREPOSITIONS = {"to", "into", "from", "by"};
inline constexpr std::array<std::string_view, 11> HEAT_CLAUSE_ENDS = {
    "and", "while", "whereas", "but", "when", "if", "where", "whose", "that", "at", "between"};
inline constexpr std::array<std::string_view, 2> HEAT_NOUNS = {"heat", "energy"};
inline constexpr std::array<std::string_view, 2> GIVING_OFF_PARTICLES = {"off", "up"};

// Words right before a unit that make it the unit the answer is asked in
// ("in percent", "How many feet", "as a percentage").
inline constexpr std::array<std::string_view, 3> UNIT_ASKING_WORDS = {"in", "as", "many"};
// Prepositions right after a value's unit that open the place it is said
// of ("10 W/(m^2*K) on the outside", "h = 500 W/(m^2*K) for the water").
inline constexpr std::array<std::string_view, 4> PLACE_OPENING_PREPOSITIONS = {"on", "at", "for", "of"};
// Words that make "second" after them a rate ("heat per second", "each
// second").
inline constexpr std::array<std::string_view, 3> PER_WORDS = {"per", "each", "every"};

// Particles of a phrasal verb of change or of a move ("goes down by",
// "went up to").
inline constexpr std::array<std::string_view, 2> UP_DOWN_PARTICLES = {"down", "up"};
// Words that may stand between a compared value and "than" or "as" and
// still belong to its name ("a density 10 % higher than that of water",
// "whose pressure is ... than"): connectors that do not end the name.
inline constexpr std::array<std::string_view, 5> COMPARED_NAME_CONNECTORS = {"of", "with", "whose", "is", "has"};
// Words that open a clause of their own before a value, ending the reach
// of a verb of change before them ("... and 20 m/s", "which ...").
inline constexpr std::array<std::string_view, 4> CLAUSE_JOINING_WORDS = {"and", "which", "where", "while"};
// Words that may stand right after a verb of moving up or down before its
// amount ("rises by 6 m", "sinks through 3 m", "climbs a further 200 m",
// "moves up 3 m").
inline constexpr std::array<std::string_view, 7> BEFORE_MOVE_AMOUNT_WORDS = {"by", "through", "up",     "down",
                                                                             "a",  "an",      "another"};

// --- Shapes and measures ---------------------------------------------------

// Shape words, each with the shape it names; two words may name one shape
// ("round" and "circular"). A shape whose name begins with "~" is one of a
// surface (flat, curved, ...), one that begins with "|" the way a thing
// stands (vertical, horizontal); the others are outlines of a cross-section.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 24> SHAPE_WORDS = {{
    {"vertical", "|vertical"},      {"horizontal", "|horizontal"},
    {"circular", "circular"},       {"round", "circular"},         {"rectangular", "rectangular"},
    {"square", "square"},           {"triangular", "triangular"},  {"trapezoidal", "trapezoidal"},
    {"elliptical", "elliptical"},   {"elliptic", "elliptical"},    {"oval", "elliptical"},
    {"annular", "annular"},         {"hexagonal", "hexagonal"},    {"octagonal", "octagonal"},
    {"polygonal", "polygonal"},     {"semicircular", "semicircular"}, {"parabolic", "parabolic"},
    {"flat", "~flat"},              {"plane", "~flat"},            {"planar", "~flat"},
    {"curved", "~curved"},          {"hemispherical", "~hemispherical"}, {"conical", "~conical"},
    {"domed", "~hemispherical"}}};

// A flow past a body, not through a duct ("air flows over a hot sphere",
// "water flows across a staggered tube bank", "passes over a thin wire"): a
// verb of flowing (FLOW_VERBS), a word that puts the fluid outside what
// follows (ACROSS_CONDUIT_WORDS), then the body's noun as the last word of
// its noun phrase. A capability for flow inside a duct (a conduit in its
// name, "pipe flow", or flow that is fully developed, `DEVELOPED_FLOW_WORDS`
// in its assumptions, as only a flow inside a duct becomes) is none for it.
// As written, lower case.
inline constexpr std::array<std::string_view, 20> BODY_NOUNS = {
    "sphere", "spheres", "ball",  "balls", "cylinder", "cylinders", "wire", "wires", "rod",   "rods",
    "bar",    "bars",    "bank",  "banks", "tube",     "tubes",     "pipe", "pipes", "plate", "plates"};
inline constexpr std::string_view DEVELOPED_FLOW_WORDS = "fully developed";

// Solid shape words, each with the solid it names: the shape of a body as a
// whole ("a small sphere", "a cubical particle", "a cylindrical wall"), a
// third kind beside outlines and surfaces, marked by a leading "^". The
// nouns among them name the body itself and may stand last ("drag on a
// small sphere").
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 9> SOLID_SHAPE_WORDS = {{
    {"sphere", "^sphere"},     {"spherical", "^sphere"},  {"cube", "^cube"},           {"cubical", "^cube"},
    {"cubic", "^cube"},        {"cylinder", "^cylinder"}, {"cylindrical", "^cylinder"}, {"cone", "^cone"},
    {"frustum", "^cone"}}};

// The solid shape words that are nouns.
inline constexpr std::array<std::string_view, 5> SOLID_SHAPE_NOUNS = {"sphere", "cube", "cylinder", "cone", "frustum"};

// Units of length spelled out, as stems ("metre" of "metres", "foot" and
// "feet"): after a shape word they make a unit of area ("10 square feet"),
// so the shape word names no shape there.
inline constexpr std::array<std::string_view, 13> SPELLED_LENGTH_UNITS = {
    "metre", "meter", "centimetre", "centimeter", "millimetre", "millimeter", "kilometre",
    "kilometer", "foot", "feet", "inch", "yard", "mile"};

// Whether a word spells a unit of length, in the singular or the plural
// ("metres", "feet", "inches").
inline bool is_spelled_length_unit(std::string_view w) {
  for (std::string_view stem : SPELLED_LENGTH_UNITS)
    if (w.starts_with(stem) && w.size() <= stem.size() + 2) return true;
  return false;
}

// Adjectives of size: right after a value and its unit they name the
// measure it is ("3 m deep", "0.2 m thick", "30 µm across").
inline constexpr std::array<std::string_view, 7> QUANTITY_ADJECTIVES = {"deep", "thick", "wide", "long",
                                                                         "tall", "high", "across"};

inline bool is_quantity_adjective(std::string_view w) { return in_word_class(QUANTITY_ADJECTIVES, w); }

// Words that place a measured thing from another: a value before them is
// a distance from the thing after them ("1 m below the surface", "3 m
// above the floor", "0.4 m from the leading edge").
inline constexpr std::array<std::string_view, 7> MEASURED_FROM_WORDS = {"below", "above",  "under", "beneath",
                                                                         "from",  "behind", "beyond"};

inline bool is_measured_from_word(std::string_view w) { return in_word_class(MEASURED_FROM_WORDS, w); }

// Prepositions of place: they stay inside the subject of a linking verb
// ("the pressure at the inlet is 2 bar", "the mean skin-friction
// coefficient over the plate is 0.0025").
inline constexpr std::array<std::string_view, 4> PLACE_WORDS = {"at", "in", "on", "over"};

inline bool is_place_word(std::string_view w) { return in_word_class(PLACE_WORDS, w); }

// --- How a name stands to its value ----------------------------------------

// Words that link a name to its value ("a density of 998", "the pressure
// is 2 bar"): passed over right before the value.
inline constexpr auto LINK_WORDS = auxiliaries_with<kAuxLinksName, 1>({"of"});

inline bool is_link_word(std::string_view w) { return in_word_class(LINK_WORDS, w); }

// Words that say a value is approximate ("the Reynolds number is about
// 5e5", "a flow of roughly 2 L/s"): passed over right before the value.
inline constexpr std::array<std::string_view, 9> APPROXIMATION_WORDS = {
    "about", "approximately", "approx", "roughly", "around", "nearly", "almost", "circa", "some"};

inline bool is_approximation_word(std::string_view w) { return in_word_class(APPROXIMATION_WORDS, w); }

// Determiners: each opens a noun phrase, so the words before it are no
// part of the name after it ("Mix the cold inlet ...").
inline constexpr std::array<std::string_view, 8> DETERMINERS = {"a",     "an",   "the",   "its",
                                                                 "their", "this", "these", "each"};

inline bool is_determiner(std::string_view w) { return in_word_class(DETERMINERS, w); }

// Nouns of a law ("the ideal gas law", "Bernoulli's equation",
// "Torricelli's theorem"): a word before one names the law, not a thing.
inline constexpr std::array<std::string_view, 7> LAW_NOUNS = {"law",      "theorem", "equation",   "principle",
                                                              "relation", "formula", "correlation"};

// Loss words: a share said with one of them is lost, not kept ("loses 15 %
// of its heat" is no efficiency of 15 %).
inline constexpr std::array<std::string_view, 8> LOSS_WORDS = {"waste", "wastes", "wasted", "wasting",
                                                                "lose",  "loses",  "lost",   "losing"};

inline bool is_loss_word(std::string_view w) { return in_word_class(LOSS_WORDS, w); }

// Negation words: words that change a question's meaning in a way the
// readers do not read ("not", "without", "neglect", "clockwise"). Lower
// case, apostrophes removed.
inline constexpr std::array<std::string_view, 27> NEGATION_WORDS = {
    "no",     "not",    "nor",     "cant",     "dont",      "isnt",     "wont",       "omit",      "never",
    "arent",  "except", "ignore",  "rather",   "cannot",    "doesnt",   "without",    "neither",   "instead",
    "neglect", "ignoring", "shouldnt", "omitting", "excluding", "clockwise", "neglecting", "anticlockwise",
    "counterclockwise"};

// Predicates of a condition ("friction in the hole is significant",
// "losses are negligible", "friction cannot be neglected"): adjectives of
// significance and of its opposite, participles of leaving out, the verbs
// that link a subject to them, the negations that turn them to their
// opposite, and the adverbs of degree passed over between. As written,
// lower case, apostrophes removed.
inline constexpr std::array<std::string_view, 8> SIGNIFICANCE_WORDS = {
    "significant", "considerable", "appreciable", "important", "substantial", "large", "noticeable", "high"};
inline constexpr std::array<std::string_view, 7> NEGLIGIBILITY_WORDS = {"negligible", "small", "insignificant", "minor",
                                                                        "tiny",       "low",   "slight"};
// A shock in a flow: an irreversibility, across which the flow loses
// stagnation pressure ("a normal shock stands in front of its mouth").
inline constexpr std::array<std::string_view, 2> SHOCK_NOUNS = {"shock", "shocks"};
// Adjectives that say a thing has no losses ("the orifice itself is ideal").
inline constexpr std::array<std::string_view, 5> LOSSLESS_ADJECTIVES = {"ideal", "frictionless", "lossless",
                                                                        "inviscid", "reversible"};
// Verbs of regarding a thing as something ("treat the orifice as
// frictionless", "may be taken as ideal").
inline constexpr std::array<std::string_view, 13> REGARDING_VERBS = {
    "treat", "treated", "take",   "taken",    "assume",  "assumed", "regard",
    "regarded", "consider", "considered", "model", "modelled", "modeled"};
// Participles by which a level is held where it is ("the water surface is
// held 4.5 m above the orifice", "is kept", "is maintained", "is held
// steady"): with the link before them, they join the subject to the value
// as the link alone does. A word of constancy may follow them.
inline constexpr std::array<std::string_view, 3> KEEPING_PARTICIPLES = {"held", "kept", "maintained"};
inline constexpr std::array<std::string_view, 3> CONSTANCY_WORDS = {"steady", "constant", "fixed"};
inline constexpr std::array<std::string_view, 4> NEGLECT_PARTICIPLES = {"neglected", "ignored", "disregarded",
                                                                        "omitted"};
// The words by which a clause says a loss is absent or left out ("no
// friction", "losses are negligible", "friction is ignored", "Losses:
// none."). Lower case, apostrophes removed.
inline constexpr auto LOSS_DENIAL_WORDS = joined_classes(
    NEGATION_WORDS, NEGLECT_PARTICIPLES,
    std::array<std::string_view, 5>{"negligible", "insignificant", "free", "none", "zero"});
inline constexpr auto PREDICATE_LINKS = auxiliaries_with<kAuxLinksPredicate, 2>({"remains", "becomes"});
inline constexpr std::array<std::string_view, 11> PREDICATE_NEGATIONS = {
    "not", "cannot", "cant", "never", "isnt", "arent", "wasnt", "werent", "shouldnt", "mustnt", "wont"};
inline constexpr std::array<std::string_view, 11> DEGREE_ADVERBS = {
    "very", "quite", "rather", "fairly", "too", "still", "highly", "extremely", "so", "really", "relatively"};
// The nouns of a loss a predicate may be said of, each with the noun the
// context phrases write it with ("loss" as "losses").
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> LOSS_SUBJECT_NOUNS = {{
    {"friction", "friction"},
    {"losses", "losses"},
    {"loss", "losses"},
    {"irreversibilities", "irreversibilities"},
    {"irreversibility", "irreversibilities"},
}};
// The noun the context phrases write the loss noun `w` with ("losses" for
// "loss"); empty when `w` is no loss noun.
inline std::string_view loss_subject_noun(std::string_view w) {
  for (const auto& [noun, written] : LOSS_SUBJECT_NOUNS)
    if (noun == w) return written;
  return {};
}

// Substances that are liquids as questions name them ("the speed of sound
// in mercury", "in liquid water"). As written, lower case.
inline constexpr std::array<std::string_view, 22> LIQUID_WORDS = {
    "liquid",    "liquids",  "water",   "seawater", "mercury", "brine",    "oil",    "glycerin",
    "glycerine", "glycerol", "milk",    "kerosene", "petrol",  "gasoline", "diesel", "honey",
    "syrup",     "molasses", "ethanol", "methanol", "alcohol", "acetone"};
// Words that name a substance as a solid ("ice", "a block of solid argon"),
// or as a melted one ("molten aluminium").
// As written, lower case.
inline constexpr std::array<std::string_view, 7> SOLID_WORDS = {"solid", "frozen", "ice",   "snow",
                                                                "frost", "slush",  "molten"};
// Gases as questions name them, and the words that make a gas of a liquid
// ("water vapour", "steam"): a phrase that names one is of that gas, and a
// question that names one is about that gas, whatever liquid it names
// beside it. As written, lower case.
inline constexpr std::array<std::string_view, 19> GAS_WORDS = {
    "vapour", "vapor", "steam",  "gas",    "gaseous", "gases",   "air",   "nitrogen", "oxygen", "hydrogen",
    "helium", "argon", "neon",   "co2",    "dioxide", "exhaust", "methane", "propane", "ethane"};

// Chemical formulas of substances as questions write them, each with the
// name the model's phrases give the substance ("CO2" is carbon dioxide). As
// written, lower case, with ASCII digits; a question may write them as
// subscripts ("CO₂", see `formula_digits`).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> SUBSTANCE_FORMULAS = {{
    {"co2", "carbon dioxide"},
    {"h2", "hydrogen"},
    {"ch4", "methane"},
    {"c3h8", "propane"},
    {"n2", "nitrogen"},
    {"o2", "oxygen"},
    {"h2o", "water"},
}};

// The subscript digits U+2080 to U+2089 ("₂") as UTF-8: "\xE2\x82" and a
// last byte 0x80 to 0x89.
inline constexpr std::string_view SUBSCRIPT_LEAD = "\xE2\x82";

// `w` with its subscript digits written as ASCII digits ("co₂" gives "co2"),
// or with its ASCII digits as subscripts where `to_subscript`.
inline std::string formula_digits(std::string_view w, bool to_subscript) {
  std::string out;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(w[i]);
    if (to_subscript && c >= '0' && c <= '9') {
      out += SUBSCRIPT_LEAD;
      out += static_cast<char>(0x80 + (c - '0'));
    } else if (!to_subscript && w.substr(i, 2) == SUBSCRIPT_LEAD && i + 2 < w.size() &&
               static_cast<unsigned char>(w[i + 2]) >= 0x80 && static_cast<unsigned char>(w[i + 2]) <= 0x89) {
      out += static_cast<char>('0' + (static_cast<unsigned char>(w[i + 2]) - 0x80));
      i += 2;
    } else {
      out += w[i];
    }
  }
  return out;
}

// Relation words: words that state how one quantity is made from others
// ("divided", "ratio", "twice", "difference"); in a procedure's question
// they tell the asked quantity as much as a symbol does.
inline constexpr std::array<std::string_view, 30> RELATION_WORDS = {
    "divided",  "divide",     "ratio",    "times",      "plus",     "minus",    "multiplied", "multiply",
    "product",  "squared",    "square",   "root",       "twice",    "double",   "triple",     "half",
    "adding",   "add",        "subtract", "subtracting", "difference", "quotient", "reciprocal", "inverse",
    "percent",  "percentage", "fraction", "proportion", "total",    "combined"};

inline bool is_relation_word(std::string_view w) { return in_word_class(RELATION_WORDS, w); }

// --- Numbers and multipliers in words ---------------------------------------
// The pieces of spelled numbers, fractions and multipliers, and the tests
// that read a word as one of them (is_multiplier_word, is_number_word)
// from the pieces rather than from a list.

// Cardinals below twenty, from two ("one" stands apart: it counts nothing
// more than the thing itself).
inline constexpr std::array<std::string_view, 18> SMALL_CARDINALS = {
    "two",     "three",    "four",     "five",    "six",       "seven",    "eight",    "nine",     "ten",
    "eleven",  "twelve",   "thirteen", "fourteen", "fifteen",  "sixteen",  "seventeen", "eighteen", "nineteen"};

// The tens from twenty.
inline constexpr std::array<std::string_view, 8> TENS_WORDS = {"twenty", "thirty",  "forty",  "fifty",
                                                                "sixty",  "seventy", "eighty", "ninety"};

// Large counts; their plurals count too ("hundreds", "dozens").
inline constexpr std::array<std::string_view, 5> LARGE_NUMBER_WORDS = {"hundred", "thousand", "million", "billion",
                                                                        "dozen"};

// Ordinals from "third" that are not a cardinal with "th" ("fifth", not
// "fiveth"); "first" and "second" name no fraction.
inline constexpr std::array<std::string_view, 5> IRREGULAR_ORDINALS = {"third", "fifth", "eighth", "ninth",
                                                                        "twelfth"};

// Fraction words besides the plurals of ordinals ("thirds").
inline constexpr std::array<std::string_view, 7> FRACTION_WORDS = {"half",    "halves",  "halved", "halve",
                                                                    "halving", "quarter", "quarters"};

// Words that multiply a quantity; the last three also as verbs ending in
// "d", "s" or "ing" ("doubled", "triples", "doubling").
inline constexpr std::array<std::string_view, 5> MULTIPLICATIVE_WORDS = {"twice", "thrice", "double", "triple",
                                                                          "quadruple"};

// Words that count things without a number ("both pipes", "a pair of
// plates").
inline constexpr std::array<std::string_view, 4> COUNTING_WORDS = {"several", "both", "pair", "pairs"};

// A cardinal from two up, in one word; "hundreds" and "dozens" as well.
inline bool is_cardinal(std::string_view w) {
  if (in_word_class(SMALL_CARDINALS, w) || in_word_class(TENS_WORDS, w) || in_word_class(LARGE_NUMBER_WORDS, w))
    return true;
  return w.size() > 1 && w.back() == 's' && in_word_class(LARGE_NUMBER_WORDS, w.substr(0, w.size() - 1));
}

// An ordinal from "third" up in one word ("fourth", "twelfth",
// "twentieth", "hundredth"); "first" and "second" are no fractions.
inline bool is_ordinal(std::string_view w) {
  if (in_word_class(IRREGULAR_ORDINALS, w)) return true;
  if (w.size() < 5 || !w.ends_with("th")) return false;
  const std::string_view stem = w.substr(0, w.size() - 2);
  if (stem.ends_with("ie")) {  // twentieth, thirtieth
    std::string tens(stem.substr(0, stem.size() - 2));
    tens += 'y';
    return in_word_class(TENS_WORDS, tens);
  }
  return in_word_class(SMALL_CARDINALS, stem) || in_word_class(LARGE_NUMBER_WORDS, stem);
}

// A fraction word: half or a quarter, or the plural of an ordinal.
inline bool is_fraction(std::string_view w) {
  if (in_word_class(FRACTION_WORDS, w)) return true;
  return w.size() > 1 && w.back() == 's' && is_ordinal(w.substr(0, w.size() - 1));
}

// A word that multiplies: one of MULTIPLICATIVE_WORDS, a cardinal with
// "-fold", or one of the last three as a verb.
inline bool is_multiplicative(std::string_view w) {
  if (in_word_class(MULTIPLICATIVE_WORDS, w)) return true;
  // "twofold", "fivefold", "tenfold".
  if (w.size() > 4 && w.ends_with("fold")) {
    const std::string_view stem = w.substr(0, w.size() - 4);
    return in_word_class(SMALL_CARDINALS, stem) || in_word_class(TENS_WORDS, stem) ||
           in_word_class(LARGE_NUMBER_WORDS, stem);
  }
  // "doubled", "triples", "doubling": the words from "double" as verbs.
  for (std::string_view stem : std::span(MULTIPLICATIVE_WORDS).subspan(2)) {
    if (w.size() == stem.size() + 1 && w.starts_with(stem) && (w.back() == 'd' || w.back() == 's')) return true;
    if (w.size() == stem.size() + 2 && w.starts_with(stem.substr(0, stem.size() - 1)) && w.ends_with("ing"))
      return true;
  }
  return false;
}

// Numbers and fractions in words, read as classes rather than listed:
//   - a spelled cardinal from two up ("fourteen", "thirty", "a hundred"),
//     "dozen", "several", "both", "pair";
//   - a multiplier ("twice", "thrice", "double", "triple", "quadruple" and
//     their forms in -d, -s and -ing);
//   - a fraction: "half", "halve(s)", "halved", "halving", "quarter(s)", or
//     the plural of an ordinal ("thirds", "fifths", "tenths").
// "one" is no multiplier on its own ("one end").
inline bool is_multiplier_word(std::string_view w) {
  // Every such word (a cardinal or its "-fold", a fraction or the plural of
  // an ordinal, a multiplicative word or its verb, a counting word) has at
  // least three letters and begins with one of these: most words of a
  // question are passed over by that alone.
  static constexpr std::string_view kFirstLetters = "bdefhmnpqst";
  if (w.size() < 3 || kFirstLetters.find(w.front()) == std::string_view::npos) return false;
  return is_cardinal(w) || is_fraction(w) || is_multiplicative(w) || in_word_class(COUNTING_WORDS, w);
}

// Whether a word is a fraction: "half", "quarter", the plural of an
// ordinal ("thirds").
inline bool is_fraction_word(std::string_view w) {
  // Every fraction word begins with "h" or "q" or is a plural ("thirds").
  if (w.empty() || (w.front() != 'h' && w.front() != 'q' && w.back() != 's')) return false;
  return is_fraction(w);
}

// Whether a word names a number or a fraction: a cardinal from "one" up, an
// ordinal ("third", "twentieth") or a fraction word: the pieces of a
// hyphenated number ("two-thirds", "twenty-five").
inline bool is_number_word(std::string_view w) {
  return w == "one" || is_cardinal(w) || is_ordinal(w) || is_fraction(w);
}

// --- Opposites, receiving and change -------------------------------------

// Opposite qualifiers: each sense below is one end of a contrast, with the
// words textbooks write for it ("a higher heating value", "the gross
// calorific value" and "an HHV" are all the higher end; "the hot fluid
// leaves at 90 °C" and "the exit temperature" the outlet end). A quantity
// qualified by one end is not the quantity qualified by the other: a value
// named with a word of one sense may not fill a slot whose own words hold
// a word of the opposite sense and none of its own. Words are compared
// normalised (lower case, as normalize_word gives them). `lesser` marks the
// end that names the smaller of two values of one quantity where the
// contrast is one of size (the cold of two reservoirs, the inner of two
// radii), so that "between 250 K and 300 K" tells them apart.
struct QualifierSense {
  std::string_view sense;
  std::string_view opposite;
  bool lesser;
  std::span<const std::string_view> words;
};

inline constexpr std::string_view kHigherWords[] = {"higher", "high", "gross", "upper", "hhv", "superior"};
inline constexpr std::string_view kLowerWords[] = {"lower", "low", "net", "lhv", "inferior"};
inline constexpr std::string_view kInletWords[] = {"inlet",    "enter",  "entering", "entrance", "entry",
                                                   "intake",   "incoming", "entered", "admitted", "suction"};
inline constexpr std::string_view kOutletWords[] = {"outlet",  "exit",       "exiting", "exited", "leave",   "leaving",
                                                    "outflow", "discharge",  "discharged", "outgoing", "delivery"};
inline constexpr std::string_view kHotWords[] = {"hot", "hotter", "warm", "warmer", "furnace", "boiler"};
inline constexpr std::string_view kColdWords[] = {"cold", "colder", "cool", "cooler", "chilled", "freezer", "refrigerated"};
inline constexpr std::string_view kInnerWords[] = {"inner", "inside", "internal", "interior"};
inline constexpr std::string_view kOuterWords[] = {"outer", "outside", "external", "exterior"};
inline constexpr std::string_view kUpstreamWords[] = {"upstream", "ahead", "before"};
inline constexpr std::string_view kDownstreamWords[] = {"downstream", "behind", "after"};
inline constexpr std::string_view kInitialWords[] = {"initial", "initially", "original", "originally", "starting",
                                                     "beginning"};
inline constexpr std::string_view kFinalWords[] = {"final", "finally", "ending", "eventual"};
inline constexpr std::string_view kMaximumWords[] = {"maximum", "max", "peak", "highest", "greatest", "largest"};
inline constexpr std::string_view kMinimumWords[] = {"minimum", "min", "lowest", "least", "smallest"};

inline constexpr std::array<QualifierSense, 14> QUALIFIER_SENSES = {{
    {"higher", "lower", false, kHigherWords},
    {"lower", "higher", true, kLowerWords},
    {"inlet", "outlet", false, kInletWords},
    {"outlet", "inlet", false, kOutletWords},
    {"hot", "cold", false, kHotWords},
    {"cold", "hot", true, kColdWords},
    {"inner", "outer", true, kInnerWords},
    {"outer", "inner", false, kOuterWords},
    {"upstream", "downstream", false, kUpstreamWords},
    {"downstream", "upstream", false, kDownstreamWords},
    {"initial", "final", false, kInitialWords},
    {"final", "initial", false, kFinalWords},
    {"maximum", "minimum", false, kMaximumWords},
    {"minimum", "maximum", true, kMinimumWords},
}};

// The senses of QUALIFIER_SENSES a normalised word is a word of: bit i for
// the i-th.
inline std::uint32_t sense_bits(std::string_view w) {
  // Every word of every sense with its bits, sorted once: each word of a
  // question's values passes here.
  static const std::vector<std::pair<std::string_view, std::uint32_t>> table = [] {
    std::vector<std::pair<std::string_view, std::uint32_t>> out;
    for (std::size_t i = 0; i < QUALIFIER_SENSES.size(); ++i)
      for (std::string_view word : QUALIFIER_SENSES[i].words) out.emplace_back(word, 1u << i);
    std::sort(out.begin(), out.end());
    std::vector<std::pair<std::string_view, std::uint32_t>> merged;
    for (const auto& [word, bit] : out)
      if (!merged.empty() && merged.back().first == word)
        merged.back().second |= bit;
      else
        merged.emplace_back(word, bit);
    return merged;
  }();
  const auto at = std::lower_bound(table.begin(), table.end(), w,
                                   [](const auto& entry, std::string_view key) { return entry.first < key; });
  return at != table.end() && at->first == w ? at->second : 0u;
}

// The senses that say which side of a thing (inner, outer) or which state
// of it (initial, final) a value is of: a capability that holds none of
// them, nor their opposites, reads such a value as its one side or state
// ("the outer surface is at 60 °C" beside a surface temperature).
inline constexpr std::array<std::string_view, 4> SIDE_AND_STATE_SENSES = {"inner", "outer", "initial", "final"};

// Whether a normalised word is a word of the sense `s`.
inline bool has_sense(const QualifierSense& s, std::string_view w) {
  return std::find(s.words.begin(), s.words.end(), w) != s.words.end();
}

// Whether a normalised word is a word of some sense of QUALIFIER_SENSES.
inline bool is_qualifier_word(std::string_view w) {
  return std::any_of(QUALIFIER_SENSES.begin(), QUALIFIER_SENSES.end(),
                     [&](const QualifierSense& s) { return has_sense(s, w); });
}

// The sense named `name`, if it is one.
inline const QualifierSense* sense_named(std::string_view name) {
  for (const QualifierSense& s : QUALIFIER_SENSES)
    if (s.sense == name) return &s;
  return nullptr;
}

// Verbs by which a thing is said to take in a quantity that goes to it ("What
// power does the water receive?", "the power gained by the oil"): the thing
// before such a verb, or after its participle and "by", is where the
// quantity goes, as "to the water" says in "power delivered to the water".
// As written, lower case.
inline constexpr std::array<std::string_view, 20> RECEIVING_VERBS = {
    "receive", "receives", "received", "gain",  "gains",  "gained", "absorb", "absorbs", "absorbed", "get",
    "gets",    "acquire",  "acquires", "acquired", "take", "takes", "taken", "pick",    "picks",    "picked"};

inline bool is_receiving_verb(std::string_view w) {
  static const SortedWords<RECEIVING_VERBS.size()> sorted(RECEIVING_VERBS);
  return sorted.contains(w);
}

// Verbs by which a machine takes in the power that drives it ("draws 5
// kW", "consumes 3 kW"), and the machines that drive another ("a 5 kW
// motor"). As written, lower case.
inline constexpr std::array<std::string_view, 26> CONSUMING_VERBS = {
    "draw",      "draws",   "drew",     "drawing", "consume",  "consumes", "consumed", "consuming", "use",
    "uses",      "used",    "using",    "require", "requires", "required", "requiring", "need",     "needs",
    "needed",    "needing", "absorbs",  "demands", "takes",    "take",     "taking",    "drawn"};
// Machines that drive another and take in a power of their own, which
// reaches the driven machine only less their losses.
inline constexpr std::array<std::string_view, 5> DRIVER_MACHINES = {"motor", "motors", "engine", "drive", "driver"};
inline constexpr auto DRIVING_MACHINES =
    joined_classes(DRIVER_MACHINES, std::array<std::string_view, 3>{"turbine", "shaft", "shafts"});

// Participles that make an asked quantity a share of another: what is lost,
// wasted, dissipated or saved ("How much power is lost in the pump?"). As
// written, lower case.
inline constexpr std::array<std::string_view, 4> SHARE_PARTICIPLES = {"lost", "wasted", "dissipated", "saved"};

// Verbs by which a machine loses a share of what it takes in ("How much
// power does a pump lose?"), in the form after "does", and participles by
// which a quantity is turned into heat, which is lost too ("How much power
// is turned into heat in a pump?"). As written, lower case.
inline constexpr std::array<std::string_view, 3> LOSING_VERBS = {"lose", "waste", "dissipate"};
inline constexpr std::array<std::string_view, 6> CONVERSION_PARTICIPLES = {"turned",    "converted", "transformed",
                                                                           "changed",   "degraded",  "dissipated"};

// Nouns of what a machine gives a fluid ("20 kW of power to the oil").
inline constexpr std::array<std::string_view, 4> ENERGY_NOUNS = {"power", "energy", "heat", "work"};

// The words that ask for a quantity in the middle of a clause, before the
// asked words ("The water receives how much power ...?", "... gains what
// power?"). As written, lower case.
inline constexpr std::array<std::string_view, 5> OBJECT_ASKING_WORDS = {"how", "much", "many", "what", "which"};

// Nouns of what a machine gives off or takes in, which the thing named
// after "to" gets ("whose output to the water is 9 kW", "the input to the
// pump is 5 kW"). As written, lower case.
inline constexpr std::array<std::string_view, 4> OUTPUT_NOUNS = {"output", "outputs", "input", "inputs"};

// Verbs by which a quantity is said to go to a thing named after "to"
// ("power imparted to the water", "does the pump deliver to the oil",
// "heat added to the stream"), or named as the first of two objects ("gives
// the water 6 kW", "hands the oil 3 kW"). As written, lower case.
inline constexpr std::array<std::string_view, 43> TRANSFER_VERBS = {
    "give",         "gives",        "gave",         "given",        "add",          "adds",
    "added",        "impart",       "imparts",      "imparted",     "transfer",     "transfers",
    "transferred",  "deliver",      "delivers",     "delivered",    "supply",       "supplies",
    "supplied",     "communicate",  "communicates", "communicated", "transmit",     "transmits",
    "transmitted",  "provide",      "provides",     "provided",     "put",          "puts",
    "pass",         "passes",       "passed",       "feed",         "feeds",        "fed",
    "go",           "goes",         "went",         "gone",         "hand",         "hands",
    "handed"};

inline bool is_transfer_verb(std::string_view w) {
  static const SortedWords<TRANSFER_VERBS.size()> sorted(TRANSFER_VERBS);
  return sorted.contains(w);
}

// Verbs by which a quantity is said to arrive at a thing: the thing is the
// object of a verb of reaching ("the power that reaches the water", "enters
// the oil"), or follows "in", "into" or "at" after a verb of arriving
// ("arrives at the fluid"), and after "up" for a verb of ending, which says
// so only with it ("ends up in the water"; "the pipe end" is no verb). As
// written, lower case.
inline constexpr std::array<std::string_view, 6> REACHING_VERBS = {"reach", "reaches", "reached",
                                                                   "enter", "enters", "entered"};
inline constexpr std::array<std::string_view, 6> ARRIVING_VERBS = {"arrive", "arrives", "arrived",
                                                                   "end",    "ends",    "ended"};
inline constexpr std::array<std::string_view, 3> ENDING_VERBS = {"end", "ends", "ended"};
inline constexpr std::array<std::string_view, 3> ARRIVAL_PREPOSITIONS = {"in", "into", "at"};

// Whether `w`, before the word `next`, is a verb by which a quantity arrives
// at a thing: a verb of reaching or arriving, one of ending only before
// "up".
inline bool is_arrival_verb(std::string_view w, std::string_view next) {
  if (in_word_class(REACHING_VERBS, w)) return true;
  return in_word_class(ARRIVING_VERBS, w) && (!in_word_class(ENDING_VERBS, w) || next == "up");
}

// Words by which a machine's power is named as what it gives off, its
// output ("the useful power of a pump", "the power output", "the pump's
// output"), and verbs by which a machine gives it off ("A pump produces 10
// kW", "develops", "outputs", "puts out"): of the machine that moves a
// fluid, the power the fluid gets; of a machine that drives another, the
// power that one takes in. As written, lower case.
inline constexpr std::array<std::string_view, 3> OUTPUT_NAME_WORDS = {"output", "outputs", "useful"};
inline constexpr std::array<std::string_view, 11> PRODUCING_VERBS = {
    "produce",  "produces", "produced",  "develop",   "develops", "developed",
    "generate", "generates", "generated", "output", "outputs"};

// Whether a word of the sentence that asks for a power (`next` the word
// after it) says which side of a machine that power is on: a verb by which
// it is given, received, used, produced or made to arrive ("What power does
// the pump need?", "... deliver?"), a noun of input or output, a word of
// the useful power, or a machine that drives another ("the motor"). "Find
// the power." and "What is its power?" have none.
inline bool says_power_side(std::string_view w, std::string_view next) {
  return is_transfer_verb(w) || is_receiving_verb(w) || in_word_class(CONSUMING_VERBS, w) ||
         in_word_class(PRODUCING_VERBS, w) || in_word_class(OUTPUT_NOUNS, w) || in_word_class(OUTPUT_NAME_WORDS, w) ||
         in_word_class(DRIVING_MACHINES, w) || is_arrival_verb(w, next);
}

// Words that name a machine's own power, its rating ("a pump with a power
// of 3 kW", "Pump power: 9 kW", "its rated power is 5 kW", "the power
// rating of the pump"): the nouns, and the adjectives that say it is the
// rating. As written, lower case.
inline constexpr std::array<std::string_view, 2> RATING_NOUNS = {"power", "rating"};
inline constexpr std::array<std::string_view, 2> RATING_ADJECTIVES = {"rated", "nominal"};

// Fluids and streams as textbooks name them: where a pump's or fan's work
// goes ("the power given to the oil"), as against the machine that takes
// it in. As written, lower case.
inline constexpr std::array<std::string_view, 44> FLUID_WORDS = {
    "fluid",     "fluids",   "liquid",   "liquids",  "gas",       "gases",     "water",   "seawater",
    "oil",       "air",      "stream",   "flow",     "coolant",   "refrigerant", "fuel",  "gasoline",
    "petrol",    "kerosene", "diesel",   "glycerin", "glycerine", "mercury",   "brine",   "ethanol",
    "alcohol",   "steam",    "slurry",   "milk",     "sewage",    "wastewater", "helium", "nitrogen",
    "hydrogen",  "oxygen",   "methane",  "propane",  "ammonia",   "syrup",     "crude",   "benzene",
    "acetone",   "juice",    "effluent", "condensate"};

inline bool is_fluid_word(std::string_view w) {
  static const SortedWords<FLUID_WORDS.size()> sorted(FLUID_WORDS);
  return sorted.contains(w);
}

// Machines that take in the power that drives them ("the power delivered to
// the pump", "the power supplied to the fan"). As written, lower case.
inline constexpr std::array<std::string_view, 14> MACHINE_WORDS = {
    "pump",  "pumps",   "shaft", "impeller", "motor", "rotor",  "compressor",
    "fan",   "blower",  "turbine", "machine", "drive", "engine", "unit"};

inline bool is_machine_word(std::string_view w) {
  static const SortedWords<MACHINE_WORDS.size()> sorted(MACHINE_WORDS);
  return sorted.contains(w);
}

// Whether a word of a token names a machine, as it stands or without the
// "'s" of a possessive ("pump's"; the tokenizer writes every apostrophe
// "'").
inline bool names_machine(std::string_view w) {
  if (w.ends_with("'s")) return is_machine_word(w.substr(0, w.size() - 2));
  return is_machine_word(w);
}

// Whether a word names a machine that moves a stream, not one that drives
// another ("fan", "pump"; not "motor").
inline bool is_moving_machine(std::string_view w) {
  return is_machine_word(w) && !in_word_class(DRIVING_MACHINES, w);
}

// Which way heat goes at a reservoir: a verb by which a device takes heat
// in from a reservoir ("receives heat from a furnace at 900 K", "extracts
// heat from outdoor air at -5 °C") or gives it off to one ("rejects heat to
// a river at 10 °C"), in either voice ("heat is rejected by the engine"),
// and the nouns for the two reservoirs ("source", "sink"). Verbs of giving
// ("supplies", "delivered"), whose way turns with their voice, are
// HEAT_GIVING_VERBS. As written, lower case.
inline constexpr std::array<std::string_view, 22> HEAT_INTAKE_WORDS = {
    "receives", "receive", "received", "absorbs",  "absorb",  "absorbed", "takes",   "take",
    "taken",    "taking",  "draws",    "drawn",    "drawing", "extracts", "extract", "extracted",
    "removes",  "removed", "gets",     "obtains",  "obtained", "source"};
inline constexpr std::array<std::string_view, 19> HEAT_REJECTION_WORDS = {
    "rejects", "reject",   "rejected", "rejecting", "exhausts", "exhaust",  "exhausted",
    "discharges", "discharge", "discharged", "dumps", "dumped", "releases", "released",
    "expels",  "expelled", "sheds",    "loses",     "sink"};

// Devices that move heat from a cold reservoir to a hot one, taking it in
// at the cold one (refrigerators and heat pumps), as against engines, which
// take it in at the hot one. As written, lower case; "pump" counts after
// "heat".
inline constexpr std::array<std::string_view, 7> HEAT_RAISING_DEVICES = {
    "refrigerator", "refrigerators", "fridge", "freezer", "chiller", "conditioner", "refrigeration"};
inline constexpr std::array<std::string_view, 4> HEAT_ENGINE_WORDS = {"engine", "engines", "plant", "turbine"};

// Verbs of change: "reduced by 20 %", "rises by 40 K", "is cut to a
// third". A value after such a verb and "by" is the amount by which the
// quantity named before the verb changes, not a quantity of its own; a value
// that such a verb changes ("a head of 30 m is cut by 20 %") is the quantity
// before the change. As written, lower case.
inline constexpr std::array<std::string_view, 67> CHANGE_VERBS = {
    "reduce",    "reduces",   "reduced",   "reducing",  "increase", "increases", "increased", "increasing",
    "decrease",  "decreases", "decreased", "decreasing", "raise",   "raises",    "raised",    "raising",
    "lower",     "lowers",    "lowered",   "lowering",  "cut",      "cuts",      "drop",      "drops",
    "dropped",   "dropping",  "rise",      "rises",     "rose",     "risen",     "rising",    "fall",
    "falls",     "fell",      "fallen",    "falling",   "grow",     "grows",     "grew",      "grown",
    "climbs",    "climbed",   "declines",  "declined",  "shrinks",  "shrank",    "boosted",   "boosts",
    "trimmed",   "changes",   "changed",   "climb",     "goes",     "went",      "multiplied", "divided",
    "halves",    "doubles",   "triples",   "scaled",    "adjusted", "altered",  "doubled",   "halved",
    "tripled",   "quadrupled", "quadruples"};

// Verbs that heat or cool a thing: with "by" and a value they state the
// amount of a change of its temperature ("heated by 30 °C", "cools by 5
// K"). As written, lower case.
inline constexpr std::array<std::string_view, 16> HEATING_VERBS = {
    "heat",  "heats",  "heated",  "cool",   "cools",   "cooled",  "warm",   "warms",
    "warmed", "chill", "chilled", "chills", "heating", "cooling", "warming", "chilling"};

// Comparative words: "15 % less than 0.04 m^3/s", "20 % higher than 2.5 m"
// state a value changed from the one after "than". As written, lower case.
inline constexpr std::array<std::string_view, 18> COMPARATIVE_WORDS = {
    "less",   "more",    "higher", "lower",   "greater", "smaller", "larger", "bigger", "faster",
    "slower", "longer",  "shorter", "hotter", "colder",  "warmer",  "cooler", "above",  "below"};
// The comparatives that, before "than" and a value, bound it ("no more
// than 5 m", "less than 0.2 m/s"), and the forms of "exceed" that do ("must
// not exceed 80 kPa"): the words of a stated limit. As written.
inline constexpr std::array<std::string_view, 6> LIMIT_COMPARATIVES = {"more",    "less",   "fewer",
                                                                      "greater", "higher", "lower"};
inline constexpr std::array<std::string_view, 3> EXCEED_FORMS = {"exceed", "exceeds", "exceeding"};
// Words of place that bound a value after a verb of staying or a negation
// ("stays below 40 N", "not above 0.8").
inline constexpr std::array<std::string_view, 4> PLACE_COMPARATIVES = {"under", "below", "over", "above"};

// Words that may stand between a value and the verb that changes it ("a
// pressure of 200 kPa, which then drops by 15 %", "its thickness of 10 cm
// is increased by 50 %"). As written, lower case.
inline constexpr auto CHANGE_LINK_WORDS = auxiliaries_with<kAuxBeforeChange, 13>(
    {"which", "that", "then", "gets", "got", "later", "subsequently", "now", "also", "further", "suddenly", "again", "and"});

// Verbs that multiply or divide the quantity they take as their object
// ("doubling the velocity", "if we halve the flow"), in their forms that
// are no adjective or multiplier word before a noun ("double the speed").
inline constexpr std::array<std::string_view, 15> MULTIPLYING_VERBS = {
    "doubles", "doubled", "doubling", "halve",      "halves",     "halved",      "halving",     "triples",
    "tripled", "tripling", "quadruples", "quadrupled", "quadrupling", "multiplies", "multiplying"};

inline bool is_change_verb(std::string_view w) {
  static const SortedWords<CHANGE_VERBS.size()> sorted(CHANGE_VERBS);
  return sorted.contains(w);
}

// Words that name a difference between two states: a slot whose own words
// hold one ("pressure drop", "temperature difference", "head loss") is a
// difference. An end of a range written "from X ... to Y" is a state, never
// such a difference. Normalised.
inline constexpr std::array<std::string_view, 7> DIFFERENCE_WORDS = {"drop",   "difference", "change", "rise",
                                                                    "loss",   "increase",   "decrease"};
// Of those, the differences that count a fall as positive ("pressure
// drop", "head loss") and those that count a rise as positive ("entropy
// change", the later state less the earlier, "temperature rise"); a
// "difference" counts neither way. Normalised.
inline constexpr std::array<std::string_view, 3> FALL_DIFFERENCE_WORDS = {"drop", "loss", "decrease"};
inline constexpr std::array<std::string_view, 3> RISE_DIFFERENCE_WORDS = {"change", "rise", "increase"};

// The words of a change that say it goes down or up: its verb of change
// or of heating, a particle ("goes down by"), or a comparative ("300 K
// colder"). As written, lower case.
inline constexpr std::array<std::string_view, 48> FALLING_CHANGE_WORDS = {
    "reduce",  "reduces",  "reduced",  "reducing", "decrease", "decreases", "decreased", "decreasing",
    "lower",   "lowers",   "lowered",  "lowering", "cut",      "cuts",      "drop",      "drops",
    "dropped", "dropping", "fall",     "falls",    "fell",     "fallen",    "falling",   "decline",
    "declines", "declined", "shrink",  "shrinks",  "shrank",   "trimmed",   "cool",      "cools",
    "cooled",  "cooling",  "chill",    "chills",   "chilled",  "chilling",  "down",      "less",
    "smaller", "shorter",  "colder",   "cooler",   "slower",   "below",     "fewer",     "lesser"};
inline constexpr std::array<std::string_view, 44> RISING_CHANGE_WORDS = {
    "increase", "increases", "increased", "increasing", "raise",   "raises",  "raised",  "raising",
    "rise",     "rises",     "rose",      "risen",      "rising",  "grow",    "grows",   "grew",
    "grown",    "climb",     "climbs",    "climbed",    "boosted", "boosts",  "heat",    "heats",
    "heated",   "heating",   "warm",      "warms",      "warmed",  "warming", "up",      "more",
    "greater",  "larger",    "bigger",    "longer",     "higher",  "hotter",  "warmer",  "faster",
    "above",    "gains",     "gained",    "gain"};

// Units written after a number that the unit grammar does not read
// ("480 knots", "120 psi", "68 °F", "5 cP", "200 gal/min"): a number
// written with one has no unit the reader knows, and so no quantity it can
// place by its dimension. Lower case, as the tokenizer gives words.
inline constexpr std::array<std::string_view, 44> UNREAD_UNIT_WORDS = {
    "knot",   "knots",   "kt",     "kts",      "kn",      "kph",      "kmph",       "kmh",    "psi",
    "psia",   "psig",    "ksi",    "gpm",      "gph",     "cfm",      "scfm",       "gal",    "gals",
    "gallon", "gallons", "lb",     "lbs",      "lbm",     "lbf",      "btu",        "btus",   "therm",
    "therms", "degf",    "f",      "fahrenheit", "rankine", "inch",   "inches",     "feet",   "foot",
    "miles",  "yards",   "ounce",  "ounces",   "oz",      "cp",       "centipoise", "inhg"};

// --- Lead-ins ---------------------------------------------------------------

// The words that open a numbered heading in front of a question, followed by
// its number ("Problem 3", "Exercise 2.4") or written with it ("Q3", "Ex2").
// Abbreviations count ("Prob.", "Ex.", "HW", "Q"); a single letter is read
// as a heading only when a mark closes its number ("Q 3:", not "Q 3, H ...").
// A laboratory's runs and samples are numbered as problems are ("Run 12:",
// "Trial 3 -", "Specimen 2:").
inline constexpr std::array<std::string_view, 35> HEADING_WORDS = {
    "problem",  "problems",   "prob",    "pb",    "question", "ques",     "qn",       "q",         "exercise",
    "exer",     "ex",         "example", "eg",    "task",     "part",     "pt",       "no",        "hw",
    "homework", "assignment", "quiz",    "exam",  "test",     "tutorial", "section",  "item",      "p",
    "lab",      "step",       "run",     "trial", "case",     "sample",   "specimen", "experiment"};

// Nouns that name things by a number after them ("section 2", "point 1",
// "state 1", "part 2", "station 3", "Plate 1", "Figure 3", "Tutorial 6"):
// such a number is a name, not a value. As written, lower case.
inline constexpr std::array<std::string_view, 28> NUMBERED_NOUNS = {
    "section", "sections", "point",    "points",   "part",  "parts",  "station", "stations", "state",    "states",
    "question", "step",    "steps",    "plate",    "surface", "figure", "fig",   "table",    "tutorial", "item",
    "case",    "stage",    "location", "position", "node",  "nodes",  "plane",   "body"};

// Nouns of a document's parts, numbered with dotted numbers too ("Figure
// 3.2", "Table 2.1", "section 2.3 of my notes"): a dotted number after one
// is a name. As written, lower case.
inline constexpr std::array<std::string_view, 9> DOCUMENT_PART_NOUNS = {
    "section", "sections", "chapter", "figure", "fig", "table", "tutorial", "appendix", "equation"};

// Words that open a clause of its own after a value ("flies at 250 m/s
// where the speed of sound is 300 m/s").
inline constexpr std::array<std::string_view, 7> CLAUSE_OPENING_WORDS = {"where", "when",  "while", "whereas",
                                                                         "which", "whose", "if"};

// Verbs by which the thing a value is of has another quantity, named after
// the verb ("Air at 100 kPa has a vapour pressure of 2 kPa", "holds water
// vapour at a partial pressure of 2 kPa", "air at 100 kPa with a vapour
// pressure of 2 kPa"): the words after the first value name the second.
inline constexpr std::array<std::string_view, 8> POSSESSING_VERBS = {"has",      "have",    "having", "holds",
                                                                     "hold",     "contains", "contain", "with"};

// Words that name no thing a question may ask about: they ask, count or
// relate ("How much ...", "a pipe whose roughness ..."), beside the
// connector and stop words.
inline constexpr std::array<std::string_view, 8> FUNCTION_WORDS = {"much",     "many",      "whose",   "whom",
                                                                   "whether",  "whichever", "whatever", "whereby"};

// Words that name a stream of a fluid ("the jet speed" is the speed of the
// jet that leaves a hole): like a substance, the thing a quantity is of.
inline constexpr std::array<std::string_view, 3> STREAM_WORDS = {"jet", "spray", "plume"};

// Openings a fluid leaves a vessel through: a stream named beside one
// ("the issuing jet") is the one that leaves it.
inline constexpr std::array<std::string_view, 6> OUTLET_NOUNS = {"orifice", "hole",   "nozzle",
                                                                 "outlet",  "opening", "spout"};

// Words of a share as a unit ("in percent", "as a percentage").
inline constexpr std::array<std::string_view, 2> SHARE_UNIT_WORDS = {"percent", "percentage"};

// The words of a note of the marks a problem is worth ("[10 marks]", "(5
// pts)").
inline constexpr std::array<std::string_view, 6> MARKS_WORDS = {"mark", "marks", "point", "points", "pt", "pts"};

// Roman numerals that number the parts of a problem ("Part (ii)", "(iv)").
inline constexpr std::array<std::string_view, 9> ROMAN_PART_NUMERALS = {"ii", "iii", "iv",  "vi", "vii",
                                                                        "viii", "ix", "x",  "i"};

// Words of courtesy in a sentence in front of a question ("Please help.",
// "Thanks in advance."). A model may have some of them in its texts ("help",
// "question"), but they never name what is asked or given.
inline constexpr std::array<std::string_view, 22> COURTESY_WORDS = {
    "please", "help",   "hi",      "hello",    "hey",      "dear",    "thanks",   "thank",
    "advance", "kindly", "urgent", "need",     "anyone",   "someone", "everyone", "question",
    "problem", "homework", "good", "morning",  "evening",  "much"};

// --- What a question asks and how it opens ---------------------------------

// Opening words of yes/no questions, checks, settings and statements.
inline constexpr std::array<std::string_view, 50> STARTER_WORDS = {
    "verify",   "check",  "show", "prove", "decide", "test",  "confirm", "is",    "are",     "does",
    "do",       "can",    "will", "would", "should", "could", "if",      "given", "suppose", "assume",
    "consider", "let",    "use",  "using", "with",   "for",   "in",      "a",     "an",      "there",
    "we",       "i",      "you",  "they",  "it",     "here",  "this",    "that",  "these",   "those",
    "imagine",  "assess", "tell", "say",   "on",     "at",    "after",   "when",  "two",     "three"};

// Words that introduce the asked quantity ("what's" as written, with and
// without its apostrophe, is "what is").
inline constexpr std::array<std::string_view, 16> REQUEST_WORDS = {
    "how",     "what",    "what's",  "whats",    "find",     "give",      "which",    "state",
    "obtain",  "compute", "express", "predict",  "estimate", "evaluate",  "calculate", "determine"};
// Request words that ask a question rather than order a task.
inline constexpr std::array<std::string_view, 5> INTERROGATIVE_WORDS = {"what", "what's", "whats", "which", "how"};
// Auxiliaries that, after an interrogative word, open the question's own
// clause ("What ... does the airfoil give").
inline constexpr auto AUXILIARY_WORDS = auxiliaries_with<kAuxOpensQuestionClause>();
// Auxiliaries that open a question's own clause after its asked words
// ("does the oil receive"): those of AUXILIARY_WORDS that ask of a fact.
inline constexpr auto QUESTION_AUXILIARIES = auxiliaries_with<kAuxAsksOfFact>();
// Pronouns that open a clause as its subject.
inline constexpr std::array<std::string_view, 5> SUBJECT_PRONOUNS = {"it", "they", "we", "you", "she"};

// Words passed over before the head words of an asked phrase ("the total
// value of ...").
inline constexpr std::array<std::string_view, 29> LEADING_FILLER = {
    "a",        "is",        "an",        "be",          "are",          "was",    "the",    "its",
    "new",      "were",      "this",      "that",        "will",         "much",   "many",   "their",
    "these",    "would",     "value",     "exact",       "total",        "values", "needed", "required",
    "expected", "resulting", "numerical", "approximate", "corresponding"};
// Words that open the qualifiers after an asked phrase's head ("of", "in").
inline constexpr std::array<std::string_view, 5> QUALIFIER_OPENERS = {"of", "in", "for", "about", "around"};
// Words passed over among an asked phrase's qualifiers.
inline constexpr std::array<std::string_view, 10> QUALIFIER_FILLER = {"a",   "an",   "of",   "the",   "its",
                                                                      "for", "this", "each", "these", "their"};
// Words that name a collection or a value in general, never a quantity.
inline constexpr std::array<std::string_view, 26> COLLECTION_WORDS = {
    "set",    "data",   "list",    "item",    "value",     "given",      "score",       "point",      "these",
    "those",  "above",  "below",   "entry",   "group",     "sample",     "number",      "series",     "result",
    "figure", "record", "dataset", "reading", "following", "collection", "observation", "measurement"};

// --- Fluids, states, wholes and parts --------------------------------------

// Verbs by which a thing is said to flow or be moved as a fluid.
inline constexpr std::array<std::string_view, 12> FLOW_VERBS = {
    "flows",       "flow",    "flowing", "pumped", "circulates", "circulated",
    "circulating", "streams", "passes",  "moves",  "runs",       "discharges"};

// Words between "of" and the fluid a flow rate is of ("of the glycol",
// "of hot oil").
inline constexpr std::array<std::string_view, 4> FLUID_LEAD_WORDS = {"the", "liquid", "hot", "cold"};

// Words after a fraction that say it is of a thing's state ("half full",
// "two-thirds inflated", "half its volume"), or before "to" and a share
// ("filled to 80 %").
inline constexpr std::array<std::string_view, 13> STATE_WORDS = {
    "full",       "empty", "open",  "closed", "shut",   "submerged", "immersed",
    "underwater", "its",   "their", "the",    "filled", "opened"};

// Words that say an amount is of a whole made of parts ("the total wing
// area", "a combined 0.24 m^3/s").
inline constexpr std::array<std::string_view, 6> WHOLE_WORDS = {"total",      "combined",  "together",
                                                                "altogether", "aggregate", "entire"};

// The prepositions of a way along a length ("of the way along a 2 m
// plate") and the words of a point part of the way ("halfway up a 10 m
// column").
inline constexpr std::array<std::string_view, 7> WAY_WORDS = {"along",   "across", "up",  "down",
                                                              "through", "into",   "from"};
inline constexpr std::array<std::string_view, 6> PART_WAY_WORDS = {"halfway",  "midway",  "partway",
                                                                   "half-way", "mid-way", "part-way"};

// Words that name an extent of a thing, by the line it is measured along
// (up and down, along, across, through its wall). A point part of the way
// along one ("at mid-height", "halfway down", "three quarters of the
// depth") takes only a part of the lengths whose words name an extent of
// that line. As written, lower case.
inline constexpr std::array<std::string_view, 10> VERTICAL_EXTENT_WORDS = {
    "depth", "deep", "height", "high", "tall", "level", "full", "filled", "fills", "fill"};
inline constexpr std::array<std::string_view, 4> ALONG_EXTENT_WORDS = {"length", "long", "span", "lengthwise"};
inline constexpr std::array<std::string_view, 4> ACROSS_EXTENT_WORDS = {"width", "wide", "breadth", "broad"};
inline constexpr std::array<std::string_view, 2> THROUGH_EXTENT_WORDS = {"thickness", "thick"};

// Comparatives of speed: a multiple or share before them changes a speed
// stated before ("25 % faster", "three times as fast").
inline constexpr std::array<std::string_view, 4> SPEED_COMPARATIVES = {"faster", "slower", "fast", "quicker"};

// Verbs of a process that takes a gas from one state to another, the state
// it ends in stated after "to" ("is compressed isentropically to 1.2 MPa",
// "expands to 100 kPa"); and the verbs by which a stream enters a machine
// and leaves it ("enters at 300 K and 100 kPa and leaves at 600 kPa").
inline constexpr std::array<std::string_view, 8> PROCESS_VERBS = {"compressed", "compresses", "compress", "compressing",
                                                                  "expanded",   "expands",    "expand",   "expanding"};
inline constexpr std::array<std::string_view, 3> ENTERING_VERBS = {"enters", "enter", "entering"};
inline constexpr std::array<std::string_view, 6> LEAVING_VERBS = {"leaves", "leave", "leaving",
                                                                  "exits",  "exit",  "exiting"};

// Words that put a share of a thing under a liquid's surface ("40 %
// immersed", "two-thirds of it under the surface").
inline constexpr std::array<std::string_view, 6> SUBMERGED_WORDS = {"submerged", "immersed", "underwater",
                                                                   "under",     "below",    "beneath"};
// Words of a share that no number states ("partly submerged", "partially
// immersed").
inline constexpr std::array<std::string_view, 2> UNSTATED_SHARE_WORDS = {"partly", "partially"};

// Spans of time in words ("in one day", "within an hour"), singular and
// plural.
inline constexpr std::array<std::string_view, 14> SPAN_OF_TIME_WORDS = {
    "second", "seconds", "minute", "minutes", "hour", "hours", "day", "days", "week", "weeks", "month", "months",
    "year",   "years"};

// Words that ask for a process's ideal state, against its actual one ("the
// isentropic outlet temperature", "if the expansion were isentropic").
inline constexpr std::array<std::string_view, 2> IDEAL_STATE_WORDS = {"isentropic", "isentropically"};

// Words that name the middle of a thing ("at the middle of a 12 m pipe",
// "the midpoint of the plate").
inline constexpr std::array<std::string_view, 3> MIDDLE_WORDS = {"middle", "midpoint", "mid-point"};

// --- Heat verbs and their voice ---------------------------------------------

// Verbs of giving heat, whose way turns with their voice and with where the
// heat goes: "the heat pump supplies heat to a house" gives it off at the
// house, "heat is supplied to the engine at 600 K" takes it in there, and
// "heat supplied by a furnace" takes it in from the furnace. As written,
// lower case; "gives off" and "gives up" are rejection.
inline constexpr std::array<std::string_view, 24> HEAT_GIVING_VERBS = {
    "supply",   "supplies",  "supplied", "supplying", "deliver", "delivers", "delivered", "delivering",
    "give",     "gives",     "given",    "giving",    "provide", "provides", "provided",  "providing",
    "add",      "adds",      "added",    "adding",    "transfer", "transfers", "transferred", "transferring"};

// The participles of HEAT_GIVING_VERBS that, without "has" or "have" before
// them, say heat is given to the thing the clause is about ("heat is
// supplied at 600 K", "supplied with heat at 650 K"). As written.
inline constexpr std::array<std::string_view, 6> HEAT_GIVEN_PARTICIPLES = {"supplied", "delivered", "given",
                                                                           "provided", "added",     "transferred"};

// Nouns that name the device itself after "to", "from" or "by" ("heat is
// supplied to the engine", "rejected by the cycle"), and the pronouns that
// stand for it ("supplied to it"); "pump" counts after "heat". As written.
inline constexpr std::array<std::string_view, 14> HEAT_DEVICE_NOUNS = {
    "engine",  "engines", "plant",     "turbine", "cycle", "machine", "device",
    "refrigerator", "refrigerators", "fridge", "chiller", "conditioner", "it", "them"};

// The places around a device that are no reservoir of its own making: an
// engine gives its heat off to them, a heat pump takes heat in from them,
// and a refrigerator or air conditioner gives heat off to them ("the
// outside air at -5 °C" beside a heat pump is its cold reservoir). As
// written, lower case.
inline constexpr std::array<std::string_view, 8> AMBIENT_WORDS = {
    "outside", "outdoor", "outdoors", "ambient", "surroundings", "surrounding", "environment", "atmosphere"};

// Verbs of the space a device heats or cools: the space heated is the hot
// reservoir, the space cooled the cold one, whatever the device ("an air
// conditioner that cools a room at 22 °C"). As written.
inline constexpr std::array<std::string_view, 4> SPACE_HEATING_VERBS = {"heats", "heated", "warms", "warmed"};
inline constexpr std::array<std::string_view, 5> SPACE_COOLING_VERBS = {"cools", "cooled", "chills", "chilled",
                                                                        "refrigerates"};

// Words by which a heat pump or a like device is said to cool rather than
// heat ("a heat pump in cooling mode", "an air conditioner"); such a device
// gives its heat off outdoors. As written.
inline constexpr std::array<std::string_view, 5> COOLING_DEVICE_WORDS = {"cooling", "conditioner", "conditioning",
                                                                         "air-conditioner", "cools"};
// --- Units the grammar does not read, by their shape -------------------------

// Measures spelled out, singular ("metre" of "metres", "kilometres";
// "foot" and "feet"): right after a number they are its unit, a unit the
// unit grammar, which reads symbols ("m", "ft", "h"), does not read. A
// metric prefix may stand in front (UNIT_NAME_PREFIXES). As written, lower
// case.
inline constexpr std::array<std::string_view, 38> SPELLED_MEASURES = {
    "metre",  "meter",  "litre",   "liter",   "gram",     "tonne",      "second",     "minute",
    "hour",   "week",   "year",    "watt",    "joule",    "newton",     "pascal",     "kelvin",
    "celsius", "calorie", "foot",  "feet",    "inch",     "yard",       "mile",       "furlong",
    "pound",  "ounce",  "gallon",  "quart",   "pint",     "barrel",     "acre",       "fathom",
    "slug",   "stoke",  "poise",   "horsepower", "atmosphere", "day"};
inline constexpr std::array<std::string_view, 9> UNIT_NAME_PREFIXES = {"kilo", "centi", "milli", "micro", "mega",
                                                                       "giga", "nano",  "deci",  "hecto"};

// A measure spelled out, singular or plural, with or without a metric
// prefix ("mile", "inches", "kilometres", "centistokes").
inline bool spelled_measure(std::string_view w) {
  auto bare = [](std::string_view s) {
    if (in_word_class(SPELLED_MEASURES, s)) return true;
    if (s.size() > 1 && s.back() == 's' && in_word_class(SPELLED_MEASURES, s.substr(0, s.size() - 1))) return true;
    return s.size() > 2 && s.ends_with("es") && in_word_class(SPELLED_MEASURES, s.substr(0, s.size() - 2));
  };
  if (bare(w)) return true;
  for (std::string_view prefix : UNIT_NAME_PREFIXES)
    if (w.size() > prefix.size() && w.starts_with(prefix) && bare(w.substr(prefix.size()))) return true;
  return false;
}

// Words that make a unit of the measure after them ("500 US gallons", "20
// square feet", "3 cubic yards"): with it they are one unit.
inline constexpr std::array<std::string_view, 8> UNIT_QUALIFIERS = {"us",     "uk",     "imperial", "imp",
                                                                    "square", "cubic",  "sq",       "cu"};

// The words of a degree and the scales written after one that the grammar
// does not read ("800 °F", "1500 °R", "70 degrees F", "60 deg Rankine").
inline constexpr std::array<std::string_view, 3> DEGREE_WORDS = {"deg", "degree", "degrees"};
inline constexpr std::array<std::string_view, 4> DEGREE_SCALE_WORDS = {"f", "r", "fahrenheit", "rankine"};
// Celsius as written after a degree word, which the grammar reads as a
// degree of angle ("80 deg C", "80 degrees Celsius").
inline constexpr std::array<std::string_view, 2> CELSIUS_WORDS = {"c", "celsius"};

// Words of electric charge: in a question that has one, a "C" after a
// number may be the coulomb ("a charge of 3 C"), and is not taken for a
// Celsius temperature written without its degree ("at 80 C"). Not
// "electric" ("an electric heater") nor "charged" ("a tank is charged with
// air"), which thermal questions use of other things.
inline constexpr std::array<std::string_view, 10> CHARGE_WORDS = {
    "charge", "charges", "coulomb", "coulombs", "capacitor", "capacitors", "electron", "electrons", "ion", "ions"};

// Short words with no vowel that follow a number and are no unit: the
// endings of ordinals ("1st", "2nd"), "vs", and the hours of a clock
// ("3 pm").
inline constexpr std::array<std::string_view, 8> SHORT_NON_UNIT_WORDS = {"st", "nd", "rd", "th",
                                                                        "vs", "am", "pm", "etc"};
// --- Sides of a wall or a pipe ----------------------------------------------
// Which side of a wall, pipe or insulation a stated value is of, beyond the
// inner and outer words of QUALIFIER_SENSES: a place that is that side
// ("indoor", "the surrounding air", "ambient"), the pipe a fluid flows in
// ("in the pipe", "through the tube": the inside; "over the tube": the
// outside), and what puts a fluid inside a pipe ("a pipe carrying water",
// "a steam line"). As written, lower case.
inline constexpr std::array<std::string_view, 2> INDOOR_SIDE_WORDS = {"indoor", "indoors"};
inline constexpr std::array<std::string_view, 6> OUTDOOR_SIDE_WORDS = {"outdoor", "outdoors",     "surrounding",
                                                                       "ambient", "surroundings", "around"};
inline constexpr std::array<std::string_view, 12> CONDUIT_WORDS = {"pipe", "pipes",  "tube",    "tubes",
                                                                   "duct", "ducts",  "line",    "lines",
                                                                   "hose", "tubing", "conduit", "pipeline"};
// Prepositions that put a fluid inside the pipe after them ("in a copper
// line"), and those that put it outside ("air flows over the tube", "past a
// wire").
inline constexpr std::array<std::string_view, 4> INTO_CONDUIT_WORDS = {"in", "inside", "through", "within"};
inline constexpr std::array<std::string_view, 4> ACROSS_CONDUIT_WORDS = {"over", "across", "around", "past"};
inline constexpr std::array<std::string_view, 10> CARRYING_VERBS = {
    "carrying", "carries", "carry",      "conveying", "conveys",
    "containing", "contains", "transporting", "transports", "filled"};

// Pronouns that stand for a thing named before them as the object of a
// verb or after "to" ("What power is given to it?").
inline constexpr std::array<std::string_view, 2> OBJECT_PRONOUNS = {"it", "them"};

// --- How big a quantity is ----------------------------------------------------
// "How deep is the water?", "How thick must the wall be?": an adjective after
// "how" asks for the quantity its noun names. (Those the model's labels read
// with "how" itself, "how high", "how fast", "how long", are not here.)
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> HOW_ADJECTIVE_NOUNS = {{
    {"deep", "depth"},
    {"tall", "height"},
    {"wide", "width"},
    {"thick", "thickness"},
    {"hot", "temperature"},
    {"warm", "temperature"},
    {"cold", "temperature"},
    {"heavy", "weight"},
}};
// "How long is the pipe?", "How long must the fin be?": "how long" with a
// form of "be" of a thing asks for a length; with a verb of time ("How long
// does it take", "How long will it be before ...") a time. The forms of
// "be" and the auxiliaries that may stand before the thing. As written.
inline constexpr auto BE_FORMS = auxiliaries_with<kAuxFiniteBe>();
inline constexpr auto HOW_LONG_AUXILIARIES = auxiliaries_with<kAuxBeforeHowLongThing>();
// Words in the sentence of "how long" that make it ask for a time ("it"
// does only as the subject after the verb: "How long is it before ...";
// "before" and "until" do not, "How long can the pipe be before its head
// loss reaches 5 m?").
inline constexpr std::array<std::string_view, 9> HOW_LONG_TIME_WORDS = {
    "take", "takes", "last", "lasts", "run", "operate", "remain", "stay", "keep"};


// --- Moves of a body up or down ------------------------------------------

// Verbs that move a body up or down ("A diver at 18 m rises 6 m", "the
// balloon climbs a further 200 m", "the sub descends by 40 m"): with an
// amount after them, a place stated before is the one before the move.
// As written, lower case.
inline constexpr std::array<std::string_view, 31> VERTICAL_MOVE_VERBS = {
    "rise",     "rises",     "rose", "risen", "climb", "climbs", "climbed", "ascend", "ascends", "ascended", "descend",
    "descends", "descended", "sink", "sinks", "sank",  "sunk",   "dive",    "dives",  "dived",   "dove",     "drop",
    "drops",    "dropped",   "fall", "falls", "fell",  "fallen", "lowered", "raised", "lifted"};
// Verbs of motion that move a body up or down only with "up" or "down"
// after them ("moves up 3 m", "went down 5 m", "swims up 5 m"; "swims 5 m
// to the wreck" is no move up or down).
inline constexpr std::array<std::string_view, 11> MOTION_VERBS = {"move",  "moves", "moved", "go",    "goes", "went",
                                                                  "comes", "came",  "swim",  "swims", "swam"};
// Words that make an amount one more step of a move ("a further 200 m",
// "another 3 m", "an additional 5 m"), before the number; and after it ("6 m
// more", "4 m further", "2 m deeper").
inline constexpr std::array<std::string_view, 5> FURTHER_WORDS = {"further", "farther", "another", "additional",
                                                                  "extra"};
// A place up or down: the nouns of "at a depth of 18 m" and the words after
// "18 m below the surface", "40 m deep", "300 m up".
// The nouns of the span a move covers ("ascends a distance of 8 m").
inline constexpr std::array<std::string_view, 2> MOVED_SPAN_NOUNS = {"distance", "height"};
inline constexpr std::array<std::string_view, 5> PLACE_NOUNS = {"depth", "height", "altitude", "elevation", "level"};
inline constexpr std::array<std::string_view, 9> PLACE_AFTER_WORDS = {
    "below", "beneath", "under", "underwater", "above", "deep", "down", "up", "high"};
inline constexpr std::array<std::string_view, 6> FURTHER_AFTER_WORDS = {"more",   "further", "farther",
                                                                        "deeper", "higher",  "lower"};

// --- Amounts stated for each of several things ----------------------------

// Words that say several things are counted before "each" ("four identical
// heaters, each rated 3 kW"), beside SMALL_CARDINALS. As written.
inline constexpr std::array<std::string_view, 4> SEVERAL_WORDS = {"both", "several", "multiple", "identical"};
// Words that make a length stated for each of several machines an amount
// they add up ("each add 15 m of head", "each giving a 20 m lift").
inline constexpr std::array<std::string_view, 2> HEAD_WORDS = {"head", "lift"};
// Things stacked one on another, whose thicknesses add up ("three identical
// layers of insulation board, each 3 cm thick"). As written, plural.
inline constexpr std::array<std::string_view, 5> LAYER_WORDS = {"layers", "sheets", "plies", "coats", "laminations"};
// Kinds of ratio that multiply over stages in series ("two identical
// compressors in series, each with a pressure ratio of 3").
inline constexpr std::array<std::string_view, 2> STAGE_RATIO_KINDS = {"pressure_ratio", "compression_ratio"};

// Nouns of a reservoir whose temperature a change may be of, named without
// the word "temperature" ("if the cold reservoir were lowered by 50 K").
// As written.
inline constexpr std::array<std::string_view, 6> RESERVOIR_NOUNS = {"reservoir", "source", "sink",
                                                                    "side",      "body",   "region"};

// Comparatives of temperature after an amount ("the river is 10 K
// warmer"), and the words that may stand between a thing and that amount
// ("is set", "becomes", "is now"). As written.
inline constexpr std::array<std::string_view, 6> TEMPERATURE_COMPARATIVES = {"colder", "warmer", "hotter",
                                                                             "cooler", "higher", "lower"};
// Verb forms of heating and cooling that change a thing's temperature to
// or by a value ("the sink is cooled to 280 K"); not "heat" or "cooling",
// which are nouns as often ("rejects heat to 30 °C air").
inline constexpr std::array<std::string_view, 8> HEATING_VERB_FORMS = {"heated", "cooled", "warmed", "chilled",
                                                                       "heats",  "cools",  "warms",  "chills"};
inline constexpr auto STATE_LINK_WORDS = auxiliaries_with<kAuxBeforeState, 8>({"becomes", "became", "set", "made", "kept", "now", "then", "runs"});

// "How far below the surface ...?", "How far above the orifice ...?": the
// word after "how far" that makes it ask for a depth or a height.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> HOW_FAR_NOUNS = {{{"below", "depth"},
                                                                                                {"beneath", "depth"},
                                                                                                {"under", "depth"},
                                                                                                {"underwater", "depth"},
                                                                                                {"down", "depth"},
                                                                                                {"above", "height"},
                                                                                                {"up", "height"}}};

// A condition said by a participle of counting something in: before its
// object ("Accounting for friction at the opening, ...", "allowing for
// losses", "including entrance losses", "factoring in friction", "taking
// friction into account"), with the particle it takes, if any ("for",
// "in"); or after it, as an absolute phrase or after "with" ("with friction
// at the hole considered", "friction included", "with losses accounted
// for"). As written, lower case.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> COUNTING_IN_VERBS = {{
    {"accounting", "for"},
    {"allowing", "for"},
    {"including", ""},
    {"considering", ""},
    {"factoring", "in"},
    {"incorporating", ""},
    {"taking", ""},
}};
inline constexpr std::array<std::string_view, 5> COUNTED_IN_PARTICIPLES = {"included", "considered", "accounted",
                                                                           "incorporated", "factored"};

// Words after which a symbol opens a clause as the subject of a change
// ("when h is halved", "if Q doubles", "with ρ halved"). As written, lower
// case.
inline constexpr std::array<std::string_view, 8> SYMBOL_CHANGE_OPENERS = {"if",    "when", "once", "with",
                                                                          "while", "as",   "and",  "after"};

// Nouns of a place or state along a flow named by a number ("at section 1",
// "station 2", "state 1"): two such numbers are a relation's two states, in
// the order of the numbers. As written, lower case.
inline constexpr std::array<std::string_view, 10> STATE_PLACE_NOUNS = {
    "section", "sections", "point", "points", "station", "stations", "state", "states", "location", "plane"};

}  // namespace vo
