// The thermofluids display data document (names, equations, layout trees,
// worked examples and explanation templates of every capability), compiled
// into the program; the desktop reads it through the model's registration
// record.
#pragma once

#include <string_view>

namespace tf {

// The whole document as one UTF-8 JSON text.
std::string_view display_document();

}  // namespace tf
