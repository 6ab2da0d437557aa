// The engine operations that the bridge calls with the installed model's
// pack, gathered in one place: the figures builder and the question reader.
#pragma once

#include <string>
#include <string_view>

#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"

namespace vd {

// The engine's figures text (a JSON array) for a compute request.
std::string engine_figures_json(const vo::Pack& pack, std::string_view request);

// The question reader's result object for a trimmed, non-empty question.
vo::Json engine_ask(const vo::Pack& pack, std::string_view question);

}  // namespace vd
