// The one test both readers make before a stated value may fill a slot:
// its naming words must name that slot's quantity in the model's own words
// (naming_conflict), with the narrower tests of the same words the readers
// make on their own (names_slot, names_opposite_end, excluded_qualifier).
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
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// Whether some content word of the name is a word of the slot: the name
// says which quantity the value is, not only where or of what.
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

// A distance of the thing `slot` is measured from, taken from something
// else the same way ("A hole 0.5 m above the floor" beside the height of
// the free surface above the hole): the thing it is taken from, quoted as
// what stands against the slot; nothing otherwise.
std::optional<std::string> end_measured_elsewhere(const NamingPhrase& named, const CapabilityNames& names,
                                                  const SlotNames& slot, const SearchIndex& index);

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
std::optional<std::string> naming_conflict(const NamingPhrase& named, const CapabilityNames& names,
                                           const SlotNames& slot, std::string_view target, const SearchIndex& index,
                                           const WordSet& said);

}  // namespace vo
