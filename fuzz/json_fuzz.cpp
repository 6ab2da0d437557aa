// The JSON reader: any text either fails with a message or gives a value
// whose compact text reads back to the same value and the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "vo/core/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vo::Fallible<vo::Json> first = vo::json_parse(text);
  if (!first) {
    FUZZ_CHECK(!first.error().empty());
    return 0;
  }
  std::string written = first->dump();
  vo::Fallible<vo::Json> second = vo::json_parse(written);
  FUZZ_CHECK(second.ok());
  FUZZ_CHECK(*second == *first);
  FUZZ_CHECK(second->dump() == written);
  return 0;
}
