// The thermofluids display data document (names, equations, layout trees,
// worked examples and explanation templates of every capability), compiled
// into the program; the desktop reads it through the model's registration
// record.
#pragma once

#include <cstddef>
#include <string_view>

#include "tf/display_data_size.hpp"

// The document's bytes (a zero byte follows the counted bytes).
extern "C" const char tf_display_document[];

namespace tf {

// The whole document as one UTF-8 JSON text. A constant expression, so a
// constant-initialised registration record can hold it.
constexpr std::string_view display_document() { return {tf_display_document, kDisplayDocumentSize}; }

}  // namespace tf
