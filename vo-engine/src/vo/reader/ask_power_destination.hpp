// Where a stated power goes: the phrase label of the model that says a
// quantity goes to the thing the question names ("power delivered to the
// water"), read from the words after the value ("delivers 6 kW to the
// water", "15 kW is taken up by the air") or from the subject of a verb of
// receiving before it ("the oil gains 5 kW").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// Where the value whose unit ends right before `from` goes, by the words
// after it; `verb` is the word right before the value.
const LabelPhrase* value_destination(std::span<const Token> tokens, std::size_t from, std::string_view verb,
                                     const TokenRange& asking, const PhraseTables& phrases);

// Where the value at `position` goes when a verb of receiving stands right
// before it: to the subject of that verb, the first fluid or machine its
// clause names ("The water passing through the pump receives 15 kW").
const LabelPhrase* value_receiver(std::span<const Token> tokens, std::size_t position, const TokenRange& asking,
                                  const PhraseTables& phrases);

// What a pronoun after "to" in the asked phrase ("What power is given to
// it?") stands for: the last thing the question before the asking sentence
// (the one holding `asking_at`) says something goes to or is taken up by
// ("adds 18 m of head to the petrol"), passing over pronouns; where it says
// none, the one fluid it names ("Petrol ... flows"). Empty when that does
// not settle it (no fluid, or several).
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
