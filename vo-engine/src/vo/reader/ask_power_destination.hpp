// Who gets a power, read from the clause that states or asks it (its
// subject, its object and its voice): for a stated power, the fluid that
// gets it (by the phrase label of the model that says a quantity goes to
// it, "power delivered to the water") or the machine that takes it in; for
// an asked one, what a pronoun after "to" stands for. The readers that pass
// over an amount take the unit after each number of the question's tokens
// (`units`, read_units_after_numbers), read once per question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

// The thing a phrase that starts at `at` (after "to", "into" or "by")
// names, before `end`: past determiners, and past an amount and "of" ("to
// 0.015 m^3/s of water"); the object pronoun itself ("to it"); else the
// first word of its noun phrase that names a fluid or a machine, or its
// last word ("the cold glycol"). Empty when it names none.
std::string thing_named_at(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t at,
                           std::size_t end, const PhraseTables& phrases);

// Who gets a stated power, read from its clause.
struct ValueReceiver {
  // The phrase label that says the quantity goes to the fluid that gets it
  // ("power delivered to the water"), if a fluid gets it.
  const LabelPhrase* destination = nullptr;
  // A machine takes it in ("the pump consumes 11 kW", "Its shaft receives 4
  // kW", "the power supplied to the pump is 5 kW").
  bool machine = false;
  // Found by the words after the value ("delivers 6 kW to the water"),
  // whose giver is the clause's subject.
  bool by_words_after = false;
  // The machine that drives another takes it in ("The electric motor of a
  // water pump draws 4.5 kW"): its own input, which reaches the driven
  // machine only less its losses. The driver's noun, or empty.
  std::string driver;
};

// Who gets the value at `position` (its unit `span` tokens long):
// - by the words after it, when `reads_after` (no words of its own name
//   stand after it): "delivers 6 kW to the water", "8 kW is taken up by the
//   air", "5 kW is supplied to the pump", "7 kW goes into the pump";
// - by the verb right before it: the subject of a verb of receiving or
//   using ("The water (...) absorbs 6 kW", "a pump that absorbs 4.5 kW",
//   "the oil picks up 9 kW", past an amount set off by commas: "Kerosene,
//   810 kg/m^3, absorbs 3 kW") or of a verb of giving in the passive
//   ("Water ... is given 12 kW by a pump"), the first of two objects of a
//   verb of giving ("gives the water 6 kW"), or the object of a verb of
//   giving before "with" the value, its subject in the passive ("supplies
//   the oil with 5 kW", "Water ... is supplied with 4 kW"); a verb of using
//   whose clause names no fluid or machine ("if it consumes 11 kW") is said
//   of the machine; what a machine gives off by a verb of producing ("A pump
//   produces 10 kW", "a motor that produces 10 kW"): the fluid gets it from
//   the machine that moves it, a driven machine takes it in from a driving
//   one;
// - by its name before it: "whose output to the water is 9 kW", "the power
//   delivered to the fluid is 3.2 kW";
// - else, as a machine's rating, which is by convention the power the
//   machine takes in: "a 5 kW pump", "a pump rated at 5 kW", "Pump power: 9
//   kW", "a pump with a power of 3 kW", "its power is 7 kW".
// Neither when its words say none.
ValueReceiver value_receiver(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                             std::size_t span, bool reads_after, const TokenRange& asking, const PhraseTables& phrases);

// Whether the word at `i` names a fluid or a machine the question speaks
// of: a machine word, or a word question_names_fluid reads as a fluid that
// is no determiner, connector or stop word ("the" of "the flow rate" names
// no fluid) and no word of a quantity's name but a fluid's own.
bool names_fluid_or_machine(std::span<const Token> tokens, std::size_t i, const PhraseTables& phrases);

// Whether a slot's own words say its quantity goes to a fluid ("hydraulic
// power delivered to the fluid").
bool says_goes_to_fluid(const SlotNames& slot);

// Whether a relation is of a machine that moves a stream: it holds the
// stream's flow rate (a pump's power, not a motor's or a heater's).
bool moves_stream(const Relation& relation);

// What a pronoun after "to" in the asked phrase ("What power is given to
// it?") stands for: the last thing the question before the asking sentence
// (the one holding `asking_at`) says something goes to or is taken up by
// ("adds 18 m of head to the petrol"), passing over pronouns; where a
// pronoun was said to receive ("adds 18 m of head to it"), the one fluid the
// question names ("Petrol ... flows"), or nothing when it names none or
// several; else the subject of the nearest clause before the asked words
// that names a fluid or a machine, the asking sentence's own words before
// its request word first ("A pump of 75 % efficiency moves 0.02 m^3/s of oil
// ... What power must be supplied to it?": the pump). Empty when that does
// not settle it.
std::string pronoun_receiver(std::span<const Token> tokens, std::size_t asking_at, const PhraseTables& phrases);

// What a pronoun in the asked sentence stands for when that sentence names
// a motor that gives it the power ("What power must its motor supply to
// it?", "What power does it take from its motor?"): the machine the
// question names that no motor is (the pump); empty when the sentence names
// no motor or the question no such machine.
std::string motor_driven_machine(std::span<const Token> tokens, std::size_t asking_at);

// Whether a slot's own words hold the verb with which a label says where
// its quantity goes ("added" of "power added to the water" in "heat added
// to the stream").
bool says_how_it_goes(const SlotNames& slot, const LabelPhrase& label);

}  // namespace vo
