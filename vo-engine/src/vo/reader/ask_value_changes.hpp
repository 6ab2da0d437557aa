// Changes and parts: whether a stated value is the amount of a change, the
// quantity before a change the question states, an end of a range, a share
// of another quantity or a whole the question takes only in part; the
// doubts for such a value; and the changes a question states of quantities
// it names without a value. ask_value_changes.cpp reads changes and
// ranges, ask_value_parts.cpp shares and parts and writes the doubts, and
// ask_value_sides.cpp reads the subject of a verb of change
// (change_subject). Where they read a number's unit, they take it from the
// unit after each number of the question's tokens (`units`,
// read_units_after_numbers), read once per question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_value_sides.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

// --- Changes (ask_value_changes.cpp) --------------------------------------

// The words of the change whose amount the value at `position` (its unit
// `span` tokens long) is: "rises by 40 K" after a verb of change and "by",
// "15 % less than" before a comparative and "than"; else empty.
// `compared` is set where the words compare two values ("400 K below",
// "15 % less than"): they state a difference rather than a change.
std::string change_amount_of(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                             std::size_t span, bool& compared);

// The words that say the value at `position` (its unit `span` tokens long),
// which is no end of a range (is_range_end), is the quantity before a change
// the question states ("15 % less than", "is cut by 20 %", "reduces ... to
// one quarter", "+20 %"), else empty.
std::string later_change_of(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                            std::size_t span, const PhraseTables& phrases);

// Whether the value at `position` is an end of a "from X ... to Y" range
// within its sentence.
bool is_range_end(std::span<const Token> tokens, std::size_t position);

// (ask_value_parts.cpp:) Why a value is stated as no quantity that `slot`
// could be, whatever its words name: an amount by which another quantity
// changes ("reduced by 20 %", "rises by 40 K") fills no slot but one of a
// difference (DIFFERENCE_WORDS) that counts the change's way as positive
// (a fall no entropy change, a rise no pressure drop), and an end of a
// range ("falls from 180 kPa ... to 150 kPa") no slot of a difference. The
// reason is worded to follow "<value> is ". A value the question changes
// fills none (changed_doubt).
std::optional<std::string> stated_as_no_quantity(const NamingPhrase& named, const SlotNames& slot);

// The doubt for a value the question changes ("15 % less than 0.04 m^3/s")
// or states as a limit where it asks none ("at most 150 kPa"): it fills no
// slot, and the doubt names the change or the limit in the question's words.
std::optional<std::string> changed_doubt(const NamingPhrase& named, std::string_view label);

// The line along which an extent of a thing is measured: up and down
// ("depth", "tall"), along ("length", "long"), across ("width") or through
// its wall ("thickness"); none for a word of no extent. `any` stands for
// up and down or along, where the words do not say which ("halfway between
// the surface and the bottom", "the first half of the tube").
enum class ExtentLine { none, vertical, along, across, through, any };
ExtentLine extent_line_of(std::string_view word);

// Whether a length value's naming words make it an extent along `line`
// ("20 m deep", "to a depth of 4 m"), or, up and down, name no extent and
// no other quantity at all ("Water fills a tank to 8 m"): a point part of
// the way along that line takes only a part of it. "2 m wide", "0.1 m in
// diameter" or "a 10 cm pipe" it leaves whole.
bool is_extent_along(const NamingPhrase& named, ExtentLine line);

// A change the question states of a quantity it names without a value in
// the same clause ("The temperature rises by 40 K", "The speed then
// increases fivefold"): where the clause starts, the kind its subject names
// (by the longest phrase label of the subject's words), and the words of
// the change as written. A value of that kind stated before the clause is
// the quantity before the change.
// Where a verb of change at `i` ends with what it says of how much: past
// "by" or "to" and the amount ("is increased by 50 %", "falls to 2 m/s"), a
// word that multiplies ("doubles", "is cut in half"); `i` when it says no
// amount.
std::size_t change_end(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t i);

// The dimension of the value whose number is at `position`, read with its
// unit; nothing for a number without a unit.
std::optional<Dimension> unit_dimension_at(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                           std::size_t position);

// The dimension of the amount "by" which the verb of change at `i` says
// its quantity changes ("rises by 0.01 m^3/s"); nothing for no amount, a
// share ("by 20 %") or a number without a unit.
std::optional<Dimension> change_amount_dimension(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                                 std::size_t i);

struct NamedChange {
  std::size_t position = 0;
  // (Empty for a change of a pronoun, "if it is halved": the change is of
  // the last value stated before it.)
  std::string kind;
  std::string words;
  // A share of the quantity ("60 % of its volume submerged"): its values
  // anywhere in the question are the whole, not the part.
  bool anywhere = false;
  // With `anywhere`, for a point part of the way along an extent ("at
  // mid-height", "three quarters of the depth"): the line of the extent;
  // only the lengths along it (is_extent_along) are the whole.
  ExtentLine extent = ExtentLine::none;
  // The reservoir ("hot" or "cold") whose temperature the change is of
  // ("if the cold reservoir were lowered by 50 K", "the sink temperature is
  // lowered"): only a value of that reservoir is the one before it. Empty
  // for a change of no reservoir.
  std::string reservoir = {};
  // For a change of a temperature whose subject no label reads ("the river
  // is 10 K warmer", "the cold room is set 10 K colder"): the subject's
  // head noun, normalised; only a value whose own words hold it (or whose
  // reservoir is `reservoir`) is the one before the change.
  std::string thing = {};
  // With `thing`: the change is said by a verb ("the gas is heated 60 K"),
  // not by a comparative ("the kitchen is 40 K warmer"), so where no value's
  // words name the thing, the one temperature stated just before it is the
  // thing's.
  bool by_verb = false;
  // A multiple of the quantity stated by the one before ("at half that
  // speed", "twice the flow"), which may be the value of the same thing
  // at another state or of another thing ("its cold reservoir is at half
  // that temperature"): the value before is restated (NamingPhrase::
  // restated_by), not changed.
  bool restates = false;
  // With `restates`: the role of the label the multiple names when that
  // label is not the kind's plain one ("twice the diameter" beside a pipe's
  // length): a value of that label is the one restated.
  std::string role = {};
  // The dimension of the amount the change states with a unit ("its
  // entropy increases by 200 J/K"): the quantity changed is of it, so a
  // kind of another dimension the subject's words may name (a specific
  // entropy beside the entropy) is not the one changed.
  std::optional<Dimension> amount = std::nullopt;
  // The senses of QUALIFIER_SENSES the change's subject or object holds
  // ("inner" of "its inner temperature rises by 10 K", "outlet" of "its
  // outlet temperature is raised to 50 °C"): a value said of the opposite
  // side, end or state is another's, not the one before the change.
  std::uint32_t senses = 0;
  // A word of the subject that the label it reads does not hold, which
  // names the thing whose quantity changes ("river" of "the river
  // temperature rises by 10 K"), normalised; empty for none. Where a value
  // stated before is said of that thing, only such a value is the one
  // before the change.
  std::string subject_thing = {};
};
std::vector<NamedChange> named_changes(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                       const PhraseTables& phrases);

// (ask_value_sides.cpp:) The subject of the verb of change at `verb`: the
// words before it and its linking words ("is then"), back to a determiner,
// a mark, a number or a connector, the unit of a number just before left
// out ("its 2 m/s speed doubles"); where they start and end, and their
// pieces.
struct ChangeSubject {
  std::size_t start = 0;
  std::size_t end = 0;
  std::vector<std::string> words;
};
ChangeSubject change_subject(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t verb);

// The kinds a noun that no label reads alone names: those of the labels it
// opens ("flow" of "flow rate" and "flow speed"), else those of the labels
// it heads ("depth" of "water depth"), each once, in label order.
std::vector<std::string> kinds_headed_by(const PhraseTables& phrases, const std::string& word);

// The kinds the words of a subject or an object name: the kind of the
// longest label they hold, or, where none holds one or two of one length
// tie, the kinds of the labels their last word heads ("the flow": a volume
// or a mass flow rate).
std::vector<std::string> kinds_named(const PhraseTables& phrases, const std::vector<std::string>& words);

// The parts the question takes of quantities it names without a value
// (ask_value_parts.cpp), each `anywhere`: a fraction of a named quantity
// ("three quarters of its volume", "the first quarter of its length",
// "half the depth") and a point part of the way along an extent ("a hole
// at mid-height", "an orifice halfway down", "at mid-depth").
std::vector<NamedChange> named_parts(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                                     const PhraseTables& phrases);

// A move of a body up or down by an amount, with or without "by" ("rises
// 6 m", "climbs a further 200 m", "sinks another 3 m", "moves down by 4
// m"): where the verb and the amount's number stand, and the move's words
// as written. A place up or down stated before the verb is the body's
// place before the move.
struct VerticalMove {
  std::size_t verb = 0;
  std::size_t amount = 0;
  std::string words;
};
std::vector<VerticalMove> vertical_moves(std::span<const Token> tokens, const UnitsAfterNumbers& units);

// Whether the value at `position` (its unit `span` tokens long) states a
// place up or down: "at 18 m", "at a depth of 18 m", "18 m below the
// surface", "40 m deep" (not "a 2 km pipeline").
bool states_place_up_or_down(std::span<const Token> tokens, std::size_t position, std::size_t span);

// --- Parts (ask_value_parts.cpp) -------------------------------------------

// The first token of a fraction written at `i` ("half", "three quarters",
// "a third", "one-third", "two-thirds"), or `tokens.size()` when there is
// none. An ordinal alone ("the third pump") is no fraction.
std::size_t fraction_start(std::span<const Token> tokens, std::size_t i);

// The end of the noun phrase that starts at `k`: a determiner, up to three
// words, and a value with its unit among them ("its volume", "a 20 m^2
// facade", "the 0.08 m^3/s").
std::size_t noun_phrase_end(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t k);

// Whether the noun phrase that starts at `k` states a value ("a 30 m
// shaft", "the 12 m pipe").
bool valued_after(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t k);

// The words that make the percentage at `position` a share of something
// ("60 % of its volume", "30 % of a 20 m^2 facade", "80 % full" of a
// thing's own state), else empty.
std::string share_words(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                        std::size_t span);

// The words that take only a part of the value at `position` (its unit
// `span` tokens long): a share written before it ("30 % of a 20 m^2
// facade", "75 % of the 0.08 m^3/s"), or later in the sentence it opens
// ("Of the 0.08 m^3/s drawn from a well, only 75 % passes"), or a point
// part of the way along it ("halfway up a 10 m column"); else empty.
std::string part_taken(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                       std::size_t span);

// The words that state the value at `position` (its unit `span` tokens
// long) for each of several counted things: "each" at most a few words
// before it in its clause ("Four identical heaters, each rated 3 kW", "two
// pumps in series each add 15 m of head"), or "each" or "apiece" right
// after it ("three fans of 2 kW each"), with several things counted before
// in its sentence; else empty. Which quantities add up over the things is
// the caller's to say.
std::string stated_for_each(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                            std::size_t span);

// Whether the things counted before the value at `position` in its
// sentence are layers ("three identical layers of insulation board, each 3
// cm thick"), whose thicknesses add up.
bool counts_layers_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position);

// Whether the words around the length at `position` name a head or a lift
// ("15 m of head", "a head of 15 m", "a 20 m lift").
bool names_head(std::span<const Token> tokens, std::size_t position, std::size_t span);

// The same for a value that is a share of another ("60 % of its volume"):
// it fills no slot.
std::optional<std::string> share_doubt(const NamingPhrase& named, std::string_view label);
// Whether a value set apart only as a share of another ("the roughness is
// 0.05 % of the diameter") is the ratio a slot's own words write ("relative
// roughness (roughness / diameter)", "heat capacity rate ratio
// Cmin/Cmax"): its name holds the word before the slash, and the thing it
// is a share of ends in the word after it. Such a slot takes it.
bool share_is_slot_ratio(const NamingPhrase& named, std::string_view slot_text);
// The same for a whole of which the question takes a part, or an amount
// stated for each of several things where the question asks of them all:
// it fills no slot.
std::optional<std::string> part_doubt(const NamingPhrase& named, std::string_view label);

}  // namespace vo
