// The words that name a stated value, and the one test both readers make
// before a value may fill a slot: its naming words must name that slot's
// quantity in the model's own words.
//
// A value's naming phrase is the noun phrase that names it in its
// sentence: the words right before it ("a heat transfer coefficient of 25
// W/(m^2*K)", "thickness 8 cm", "T = 300 K"), back to its determiner, a
// sentence mark, a number, "and" or a connector (an inner "of" kept: "speed
// of sound"), and the quantity words right after it and its unit ("8 cm
// thick", "4 m below the surface"). The words that ask (the request word and
// the asked phrase) and the words that name the next value are never part
// of it, so "Water flows at 2 m/s" names its value with no word at all.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "vo/reader/ask_place.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

struct NamingPhrase {
  // Lower-case pieces of its words cut at "-", apostrophes removed, in text
  // order; not normalised.
  std::vector<std::string> pieces;
  // The normalised pieces that are neither stop words nor collection words.
  std::vector<std::string> content;
  // For each word of `content`, the senses of QUALIFIER_SENSES it is a word
  // of (sense_bits), read once with the phrase.
  std::vector<std::uint32_t> senses;
  // The same words as written (lower-case, not normalised), one for each
  // word of `content`.
  std::vector<std::string> written;
  // For each word of `content`: its spelling as a symbol of the model
  // ("rex", "c_hot" as "chot") when it is one and no word the model knows
  // in names, else empty.
  std::vector<std::string> symbols;
  // Neighbouring pieces written as one compound ("fuel-air", "Cmax/Cmin").
  std::vector<std::pair<std::string, std::string>> compounds;
  // The normalised content words of the thing the value belongs to when it
  // is named apart: "sphere" of "a sphere (density 2700 kg/m^3)", "block"
  // of "a block of volume 0.01 m^3 and density 7850 kg/m^3".
  std::vector<std::string> owner;
  // When the value is a distance measured from the thing the content words
  // name, the normalised content words of what it is a distance of: "top",
  // "edge" of "its top edge 1 m below the surface". They are among `owner`.
  std::vector<std::string> measured_of;
  // With `measured_of`: the normalised noun of the thing the distance is
  // measured from ("floor" of "1 m above the floor"), or empty.
  std::string measured_from;
  // The value is a percentage ("150 % theoretical air").
  bool percentage = false;
  // The value is the amount of a change of another quantity: the words of
  // that change, as written ("reduced by 20 %", "rises by 40 K", "15 %
  // less than"), else empty.
  std::string change;
  // The value is the quantity before a change that the question states,
  // not after it: the words that change it, as written ("15 % less than",
  // "is cut by 20 %", "reduces ... to one quarter", "+20 %"), else empty.
  std::string changed_by;
  // The value is a share of another quantity ("60 % of its volume", "75 %
  // of the flow"): those words as written, else empty.
  std::string share;
  // The value is a whole of which the question takes only a part ("30 %
  // of a 20 m^2 facade", "with 60 % of its volume submerged"): the words
  // that take the part, as written, else empty.
  std::string part_of;
  // A unit written after the number that the unit grammar does not read
  // ("knots", "psi", "°F"), as written, else empty: the number is no
  // quantity the reader can place.
  std::string unread_unit;
  // The value is an end of a range: written after "from" with a value after
  // a "to" later in its sentence, or after "to" with a value after a
  // "from" earlier ("falls from 180 kPa at the inlet ... to 150 kPa").
  bool range_end = false;
  // With `range_end`: the value is the range's first end (after "from").
  bool range_from = false;
  // The value is an end of a pair "between X and Y" ("operates between 250
  // K and 300 K"): 1 for X, 2 for Y, 0 otherwise. Which is which reservoir
  // or radius the sizes tell, not the order.
  int between = 0;
  // How many of the last words of `content` were read after the value.
  std::size_t content_after = 0;
  // Its words say it is lost ("wastes 30 % of its input").
  bool lost = false;
  // The phrase label that says where it goes ("power delivered to the
  // water" of "delivers 6 kW to the water"), if any.
  const LabelPhrase* destination = nullptr;
  // The longest phrase label its pieces hold, and whether another label of
  // that length ties with it: read once with the phrase, for every slot
  // it is set against.
  const LabelPhrase* label = nullptr;
  bool label_tied = false;

  // The content words as weighted words around the value, each of weight 1.
  std::vector<PhraseWord> weighted() const;
};

// The naming phrase of the value at `position` whose unit (or percent sign)
// takes the next `span` tokens; `asking` are the tokens that ask.
NamingPhrase naming_phrase(std::span<const Token> tokens, std::size_t position, std::size_t span,
                           const TokenRange& asking, const SearchIndex& index);

// A stated value's naming phrase as one reader read it, kept for the next
// reader of the same tokens and asking span.
struct ValueNaming {
  std::size_t position = 0;
  std::size_t span = 0;
  NamingPhrase naming;
};

// naming_phrase, taken from `read` when it holds the value at `position`
// with `span` (`read` may be null).
NamingPhrase naming_phrase(const std::vector<ValueNaming>* read, std::span<const Token> tokens, std::size_t position,
                           std::size_t span, const TokenRange& asking, const SearchIndex& index);

// Which reservoir ("hot" or "cold") takes heat in (`intake`) or gives it off
// for the device the question names: an engine takes heat in at its hot
// reservoir, a refrigerator or heat pump at its cold one. Nothing when the
// question names neither kind of device, or both.
std::optional<std::string_view> reservoir_taking(std::span<const Token> tokens, bool intake);
// The reservoir a word of the way heat goes names ("source", "sink",
// "rejected", "absorbs") for that device, if any.
std::optional<std::string_view> reservoir_named(std::span<const Token> tokens, std::string_view word);

// Whether the value at `position` (its unit `span` tokens long) stands right
// after "of" and right before a noun of the model's names that it
// qualifies ("80 m lengths of 10 cm pipe", "a pipe of 5 cm diameter"): the
// words before the "of" name what that noun is part of, not the value.
bool qualifies_next_noun(std::span<const Token> tokens, std::size_t position, std::size_t span,
                         const PhraseTables& phrases);

// Whether a normalised word is a word of some phrase label or context phrase
// of the model: a word the model knows as part of a quantity's or a
// situation's name.
bool is_naming_word(const PhraseTables& phrases, std::string_view normalized);

// Whether some content word of the name is a word of the slot (or its
// symbol written as such): the name says which quantity the value is, not
// only where or of what.
bool names_slot(const NamingPhrase& named, const SlotNames& slot);

// Whether a content word of the name is of a qualifier sense whose opposite
// the slot's own words hold, and none of its own ("leaves" beside an inlet
// temperature, "gross" beside a lower heating value).
bool names_opposite_end(const NamingPhrase& named, const SlotNames& slot);

// The word of the name that qualifies it as another quantity than `slot`
// in a way every relation of the slot's kind excludes ("Fanning friction
// factor f = 0.0065" beside a Darcy friction factor), if any. A value
// written after the slot's symbol is still read against this.
std::optional<std::string> excluded_qualifier(const NamingPhrase& named, const SlotNames& slot);

// Why a value named by `named` may not fill `slot` of the capability
// `names` solved for `target` (empty for a procedure): the word (or phrase
// label) that names something else; nothing when the value may fill it.
// `said` holds the normalised words of the whole question. Only words the
// model knows as naming another quantity count against the slot; a word it
// does not know, a verb ("lifts", "emits") and the name of the thing the
// value belongs to ("oil", "pool") are neutral and leave the placing to the
// weighted words around the value. Evidence against the slot:
// - a word of another input slot of the same dimension ("radius" beside a
//   diameter, "surface" beside a fluid temperature);
// - a word of the name or its owner that qualifies a label of the slot's
//   kind, beside that label's head, for a role the slot lacks ("local"
//   beside a Reynolds number over the plate, "sphere" beside a fluid's
//   density); a slot whose description names its own owner ("density of
//   the body") is told apart only from the roles the model sets beside it;
// - a qualifier of a situation that every relation with the slot's kind
//   excludes ("fanning" beside a Darcy friction factor);
// - a word, as written, that the model knows as naming another quantity
//   (OtherQuantityNames::names_other: "width", "outer");
// - for a slot that is the quantity of one thing ("depth of the centroid"),
//   what a measured distance is of must be a word of the slot or of the
//   capability's own texts, unless it is measured from that thing;
// - two words written as one compound may not stand in the other order in
//   the slot's phrases ("fuel-air" beside an air-fuel ratio);
// - a label of another role of the slot's kind may not lack a word that the
//   slot's own phrase adds to it and the question never says ("thickness"
//   beside a half thickness).
// A value stated_as_no_quantity says is not the slot's is checked apart.
// A value without a naming phrase may fill any slot of its dimension.
// Why a value is stated as no quantity that `slot` could be, whatever its
// words name: an amount by which another quantity changes ("reduced by
// 20 %", "rises by 40 K") fills no slot but one of a difference
// (DIFFERENCE_WORDS), and an end of a range ("falls from 180 kPa ... to
// 150 kPa") no slot of a difference. The reason is worded to follow
// "<value> is ". A value the question changes fills none (changed_doubt).
std::optional<std::string> stated_as_no_quantity(const NamingPhrase& named, const SlotNames& slot);

// The doubt for a value the question changes ("15 % less than 0.04 m^3/s"):
// it fills no slot, and the doubt names the change in the question's words.
std::optional<std::string> changed_doubt(const NamingPhrase& named, std::string_view label);
// The same for a value that is a share of another ("60 % of its volume"):
// it fills no slot.
std::optional<std::string> share_doubt(const NamingPhrase& named, std::string_view label);
// The same for a whole of which the question takes a part: it fills no
// slot.
std::optional<std::string> part_doubt(const NamingPhrase& named, std::string_view label);
// The same for a number written with a unit the reader does not read ("480
// knots"): it fills no slot.
std::optional<std::string> unread_unit_doubt(const NamingPhrase& named, std::string_view label);

std::optional<std::string> naming_conflict(const NamingPhrase& named, const CapabilityNames& names,
                                           const SlotNames& slot,
                                           std::string_view target, const SearchIndex& index, const WordSet& said);

// A change the question states of a quantity it names without a value in
// the same clause ("The temperature rises by 40 K", "The speed then
// increases fivefold"): where the clause starts, the kind its subject names
// (by the longest phrase label of the subject's words), and the words of
// the change as written. A value of that kind stated before the clause is
// the quantity before the change.
struct NamedChange {
  std::size_t position = 0;
  std::string kind;
  std::string words;
  // A share of the quantity ("60 % of its volume submerged"): its values
  // anywhere in the question are the whole, not the part.
  bool anywhere = false;
};
std::vector<NamedChange> named_changes(std::span<const Token> tokens, const PhraseTables& phrases);

// The multiplier words of a question, in order, each once: the words that
// multiply or divide what a stated value means ("two valves, each with
// K = 5.7", "fourteen fins", "half submerged", "two-thirds full", "twice",
// "double", "a quarter of"; see multipliers_in) and that no phrase label of
// the model holds where they stand ("half" of "half thickness" is a
// quantity's name). Digits written as counts ("2 valves") are left unplaced
// by the readers instead.
std::vector<std::string> multiplier_words(std::span<const Token> tokens, const PhraseTables& phrases);
// The same with the question words of `tokens` (question_words) read
// already.
std::vector<std::string> multiplier_words(std::span<const Token> tokens, const std::vector<std::string>& words,
                                          const PhraseTables& phrases);

// The doubt for the first of `words` that the capability does not read
// itself (a word of its own texts or slots: the "two" of "two parallel
// plates"), if any.
std::optional<std::string> multiplier_doubt(const std::vector<std::string>& words, const CapabilityNames* names);

// Whether the capability reads a multiplier word itself (a word of its own
// texts or slots).
bool reads_multiplier(const std::string& word, const CapabilityNames* names);

}  // namespace vo
