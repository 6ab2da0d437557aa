// The words that name a stated value: its naming phrase, read once per
// value and kept for the next reader of the same question.
//
// A value's naming phrase is the noun phrase that names it in its
// sentence: the words right before it ("a heat transfer coefficient of 25
// W/(m^2*K)", "thickness 8 cm", "T = 300 K"), back to its determiner, a
// sentence mark, a number, "and" or a connector (an inner "of" kept: "speed
// of sound"), and the quantity words right after it and its unit ("8 cm
// thick", "4 m below the surface"). The words that ask (the request word and
// the asked phrase) and the words that name the next value are never part
// of it, so "Water flows at 2 m/s" names its value with no word at all.
//
// Whether the name stands against a slot is ask_naming_conflict's; whether
// the value is a change, a part or a share of another is
// ask_value_changes'; where a power it states goes, ask_power_destination;
// which reservoir or end of a pair it is, ask_reservoirs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/reader/ask_place.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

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
  // ("rex", "c_hot" as "chot") when it is one, else empty.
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
  // With `measured_from`: the value is measured up from it ("above"), not
  // down or along ("below", "from").
  bool measured_above = false;
  // With `measured_from`: the thing is a part of what the name before the
  // value names ("its bottom" of "a tank 0.4 m above its bottom").
  bool measured_from_its = false;
  // With `measured_from`: the normalised content words the sentence opens
  // with, which may be the thing the distance is of where no word the model
  // knows names it ("A small hole is drilled in the side of a tank, 0.4 m
  // above the bottom", "The hole is 0.4 m above the floor").
  std::vector<std::string> subject;
  // The value is a percentage ("150 % theoretical air").
  bool percentage = false;
  // The value is the amount by which another quantity changes, not a
  // state of it: the words of that change, as written ("reduced by 20 %",
  // "rises by 40 K", "15 % less than"), else empty.
  std::string amount_of_change;
  // With `amount_of_change`: its words compare two values ("400 K below",
  // "15 % less than"), so the amount is that of a difference.
  bool amount_compares = false;
  // The value is the quantity before a change that the question states,
  // not after it: the words of that later change, as written ("15 % less
  // than", "is cut by 20 %", "reduces ... to one quarter", "+20 %"), else
  // empty.
  std::string changed_later_by;
  // The words that state the value as a limit where the question asks no
  // limit ("at most 150 kPa" before "What is the flow rate?"), as written
  // (bound_not_asked), else empty.
  std::string bound;
  // The value is followed by a multiple of its quantity stated by it ("at
  // half that speed", "twice the flow"): those words as written, else
  // empty. Where the capability has one input of its dimension, that input
  // is the value at the multiple, not this one.
  std::string restated_by;
  // A length measured from the same thing as another stated length ("a
  // hole 1.5 m above the floor" beside "a surface 5 m above the floor"):
  // that thing's noun, else empty, and where the other value stands. The
  // distance between the two things they place is their difference, so
  // the value fills no slot whose words do not name that thing.
  std::string reference_shared;
  std::size_t reference_shared_with = 0;
  // The value is a fraction of another quantity, not that quantity ("60 %
  // of its volume", "75 % of the flow"): those words as written, else
  // empty.
  std::string fraction_of;
  // The value is a whole of which the question takes only a part, not the
  // part ("30 % of a 20 m^2 facade", "with 60 % of its volume submerged"):
  // the words that take the part, as written, else empty.
  std::string whole_taken_in_part;
  // The value is stated for each of several counted things ("Four
  // identical heaters, each rated 3 kW", "two pumps in series each add
  // 15 m of head") where the question asks of them all: the words that say
  // so, as written, else empty.
  std::string each_of_several;
  // A unit written after the number that the unit grammar does not read
  // ("knots", "MPH", "gallons per minute", "°F"; see unread_unit_at), as
  // written, else empty: the number is no quantity the reader can place.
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
  // The side of a wall or pipe its clause places it on where its name says
  // none ("the water in the pipe", "the surrounding air"): "inner" or
  // "outer", with the words that say so as written; else both empty.
  std::string side;
  std::string side_said_by;
  // How many of the last words of `content` were read after the value.
  std::size_t content_after = 0;
  // Its words say it is lost ("wastes 30 % of its input").
  bool lost = false;
  // It is a conduit's length or bore by where it stands, not by its words
  // ("30 m of pipe", "a 25 m pipe", "a 40 m long 25 mm tube").
  bool conduit_measure = false;
  // The phrase label that says where it goes ("power delivered to the
  // water" of "delivers 6 kW to the water"), if any.
  const LabelPhrase* destination = nullptr;
  // A machine takes it in ("the pump consumes 11 kW", "Its shaft receives
  // 4 kW"): no power that goes to a fluid.
  bool taken_in = false;
  // The machine that drives another takes it in (ValueReceiver::driver):
  // the driver's noun ("motor"), or empty.
  std::string taken_in_by_driver;
  // Its name says a maximum or a minimum, and the asked words ask the same
  // extreme ("For a maximum heat loss of 200 W, what is the highest
  // inner-surface temperature allowed?"): it is the limit that what is asked
  // follows from, as "at most 200 W" would be.
  bool extreme_asked = false;
  // The longest phrase label its pieces hold, and whether another label of
  // that length ties with it: read once with the phrase, for every slot
  // it is set against.
  const LabelPhrase* label = nullptr;
  bool label_tied = false;
  // Stated at one of two numbered places or states ("at section 1 the
  // pressure is 200 kPa", "at section 2 the speed is 5 m/s"): 1 at the one
  // with the smaller number, 2 at the other; 0 where the question names no
  // two such places or the value's part of its sentence none.
  std::size_t numbered_state = 0;

  // The content words as weighted words around the value, each of weight 1.
  std::vector<PhraseWord> weighted() const;

  // Its words set it apart from every slot: a value the question changes
  // later, a limit where no limit is asked, a fraction of another, a whole
  // taken only in part, the amount of each of several things, or a number
  // in a unit the reader does not read.
  bool fills_no_slot() const {
    return !changed_later_by.empty() || !bound.empty() || !fraction_of.empty() || !whole_taken_in_part.empty() ||
           !each_of_several.empty() || !unread_unit.empty();
  }
};

// The naming phrase of the value at `position` whose unit (or percent sign)
// takes the next `span` tokens; `asking` are the tokens that ask. `units` is
// the unit after each number of `tokens` (read_units_after_numbers), read
// once per question: every room that reads a value's words looks a number's
// unit up there.
NamingPhrase naming_phrase(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                           std::size_t span, const TokenRange& asking, const SearchIndex& index);

// The limits the question states ("at most 150 kPa", "must not exceed 5
// m", "at least 2 m/s"): whether some bound a value from above and some
// from below, and how many a negation opens ("no more than", "not
// exceeding"), which is then read with its limit. Read once per question.
struct StatedLimits {
  bool upper = false;
  bool lower = false;
  std::size_t negated = 0;
  // The normalised words that ask a limit so stated: those of a maximum
  // ("maximum", "highest") beside a bound from above, of a minimum
  // ("least", "smallest") beside one from below, "allowable" and
  // "permissible" beside either. Such a word asks the quantity the relation
  // gives at that limit. (Whether the result rises or falls with the
  // bounded value is not read: a minimum thickness under a cap on the heat
  // flow is left in doubt.)
  std::vector<std::string_view> asking;
  bool asks(std::string_view w) const { return std::find(asking.begin(), asking.end(), w) != asking.end(); }
};
StatedLimits read_stated_limits(std::span<const Token> tokens, const UnitsAfterNumbers& units);

// A stated value's naming phrase as one reader read it, kept for the next
// reader of the same tokens and asking span.
struct ValueNaming {
  std::size_t position = 0;
  std::size_t span = 0;
  NamingPhrase naming;
};

// naming_phrase, taken from `read` when it holds the value at `position`
// with `span` (`read` may be null).
NamingPhrase naming_phrase(const std::vector<ValueNaming>* read, std::span<const Token> tokens,
                           const UnitsAfterNumbers& units, std::size_t position, std::size_t span,
                           const TokenRange& asking, const SearchIndex& index);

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

// The same for a number written with a unit the reader does not read ("480
// knots"): it fills no slot.
std::optional<std::string> unread_unit_doubt(const NamingPhrase& named, std::string_view label);

// Whether a doubt is unread_unit_doubt's naming a temperature's unit ("80
// is written in 'C', ...", "176 is written in '°F', ..."): the reply then
// says which temperature units are read (kTemperatureUnitsRead).
bool names_unread_temperature(std::string_view doubt);
// Whether a doubt is unread_unit_doubt's, of any unit.
bool names_unread_unit(std::string_view doubt);

}  // namespace vo
