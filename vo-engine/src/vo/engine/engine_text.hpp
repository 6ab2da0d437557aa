// Small text helpers shared by the engine's messages.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "vo/engine/pack.hpp"

namespace vo {

// Fills each "{}" of the template with the next argument, in order.
std::string fill_template(std::string_view tmpl, std::initializer_list<std::string_view> args);

// A kind or tag name with every "_" written as a blank.
std::string underscores_to_blanks(std::string_view text);

// A symbol's description, or its kind name in words when it has none.
std::string symbol_description(const Symbol& symbol);

// A number written to `digits` significant digits, or to as many more (at
// most 17) as it takes for the text to tell the value's place against its
// range (1.000001, not 1, against "at most 1"). The number as written stands
// for the value `scale * number + offset`; `value` is that value exactly.
std::string range_telling_number(const SymbolRange& range, double written, double value, unsigned digits,
                                 double scale = 1.0, double offset = 0.0);

// A power of ten beyond the float range, as "about" a size is written: "1e"
// and the whole part of its exponent where every digit of that is known: one
// the exact value gave (for exponents from 1e14 on), or one of 15 digits or
// fewer, all of which a float holds; else "10^(...)" with the exponent
// written with the 15 significant digits a float holds
// (10^(-5.00000000000000e99)), never with digits that look known and are
// not. A minus sign in front for a negative value.
std::string power_text(double sign, double exponent, std::optional<long long> whole);

}  // namespace vo
