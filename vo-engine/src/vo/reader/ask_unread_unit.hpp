// The unit written after a stated number that the unit grammar does not
// read ("480 knots", "300 MPH", "40 cSt", "500 gallons per minute", "20000
// BTU/h", "800 °F"). A number written with one has no unit the reader
// knows, and so no dimension by which it may fill an input: read alone it
// would pass for a pure number ("300 MPH" for a ratio of specific heats).
//
// The unit is told by its shape, not by a list of every unit of every
// system: a word right after the number that neither the grammar nor the
// model nor the reader reads is a unit when it looks like one. A count of
// things ("3 pumps", "4 bolts", "2 stages") is no unit and stays as it is.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "vo/search/ask_index.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/units/units.hpp"

namespace vo {

// What a reply says after naming a temperature written in a unit this
// reader does not read: the spellings of a temperature that it reads.
inline constexpr std::string_view kTemperatureUnitsRead =
    "Temperatures are read in kelvin (K) or degrees Celsius (\u00B0C or degC).";

// Whether a unit as unread_unit_at gives it is a temperature's: "C" (a
// Celsius temperature without its degree), Celsius after a degree word
// ("deg C", "degrees Celsius"), a degree of a scale the grammar does not
// read ("°F", "deg R", "degrees Rankine") or such a scale named alone
// ("fahrenheit", "degF").
bool unread_temperature_unit(std::string_view unit);

// Whether an unread unit is the "C" of a Celsius temperature written
// without its degree. Such a value is named only where the capability takes
// a temperature; elsewhere it stays as the grammar read it, a value no
// input takes, as "20 °C" would be there. ("deg C", "degrees C", whose
// degree the grammar reads as an angle, are named wherever they stand, as
// "°F" is: left as read they would pass for a pure number.)
bool celsius_without_degree_unit(std::string_view unit);

// Whether the number at `position`, whose read unit takes the next `span`
// tokens, is a Celsius temperature written in a way the grammar does not
// read as one, and which unread_unit_at names: "80 C", "80C" (in a question
// with no word of electric charge), "80 deg C", "80 degrees C", "80 degrees
// Celsius". Its value is meant in degrees Celsius.
bool celsius_written_at(std::span<const Token> tokens, std::size_t position, std::size_t span);

// Whether a dimension is that of a temperature alone (K, °C).
bool is_temperature(const Dimension& d);

// The unit ending at `end` taken on over what touches it ("BTU/h",
// "kgf/cm2", "lbf/in^2", "W/mK") and over "per" and a measure after it: the
// position after its last token.
std::size_t whole_unit_end(std::span<const Token> tokens, std::size_t end);

// Whether a word names a unit: one of another system or spelled out
// ("feet", "knots", "kilometres", "degrees") or a percentage ("percent").
bool names_unit(std::string_view w);

// The unit the grammar does not read written after the number at
// `position`, whose read unit takes the next `span` tokens, as written
// ("MPH", "gallons per minute", "°F", "ft per second"); empty when there is
// none. Such a unit is:
//   - a unit of another system or spelled out (UNREAD_UNIT_WORDS,
//     SPELLED_MEASURES, with a prefix or in the plural: "furlongs",
//     "kilometres"), with a qualifier before it ("US gallons", "square
//     feet"), or a degree of a scale the grammar does not read ("°F",
//     "degrees Rankine");
//   - a unit of the grammar written in capitals ("MPH", "RPM");
//   - a word that no unit, model word, symbol or word of the reader is, and
//     that looks like a unit: an abbreviation in capitals ("KTAS"), a short
//     word of two or three letters with no vowel ("cSt", "bhp"), or a word
//     before "per" and a measure ("barrels per day");
//   - a unit the grammar read followed by "per" and a spelled measure ("3 ft
//     per second");
//   - a "C" right after the number ("80 C", "80C"), which the grammar reads
//     as the coulomb, in a question with no word of electric charge: a
//     Celsius temperature written without its degree;
//   - a degree word and a "C" or "Celsius" ("80 deg C", "80 degrees C",
//     "80 degrees Celsius"), whose degree the grammar reads as an angle: a
//     Celsius temperature.
// Letters, marks and numbers that touch the unit are part of it ("BTU/h",
// "kgf/cm2"), and so are "per" and the measure after it ("gallons per
// minute").
std::string unread_unit_at(std::span<const Token> tokens, std::size_t position, std::size_t span,
                           const SearchIndex& index);

}  // namespace vo
