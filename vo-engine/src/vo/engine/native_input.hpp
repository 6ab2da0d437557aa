// Procedure inputs as runtime values: the bridge from the coerced input
// records the engine hands to a model's native procedures to the script-value
// runtime those procedures compute with.
#pragma once

#include "vo/engine/native.hpp"
#include "vo/runtime/py.hpp"

namespace vo {

PyValue input_to_value(const CoercedInput& input);

}  // namespace vo
