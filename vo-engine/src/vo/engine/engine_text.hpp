// Small text helpers shared by the engine's messages.
#pragma once

#include <initializer_list>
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

}  // namespace vo
