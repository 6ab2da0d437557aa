#include "tf/display_data.hpp"

#include <cstddef>
#include <cstdint>

// The display data document, pulled into the program by the assembler (see
// the model's CMakeLists.txt); a zero byte follows the counted bytes.
extern "C" {
extern const char tf_display_document[];
extern const std::uint64_t tf_display_document_size;
}

namespace tf {

std::string_view display_document() {
  return {tf_display_document, static_cast<std::size_t>(tf_display_document_size)};
}

}  // namespace tf
