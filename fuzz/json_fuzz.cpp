// The JSON reader: any text either fails with a message or gives a value
// whose compact text reads back to the same value and the same text. The
// tape reader accepts exactly the same texts, with the same fault texts, and
// its values are the tree's, also when deeper values are left raw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "vo/core/json.hpp"
#include "vo/core/json_tape.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vo::Fallible<vo::Json> first = vo::json_parse(text);
  vo::Fallible<vo::JsonTape> tape = vo::json_tape_parse(text);
  FUZZ_CHECK(tape.ok() == first.ok());
  if (!first) {
    FUZZ_CHECK(!first.error().empty());
    FUZZ_CHECK(tape.error() == first.error());
    return 0;
  }
  FUZZ_CHECK(tape->root().to_json() == *first);
  vo::Fallible<vo::JsonTape> shallow = vo::json_tape_parse(text, vo::kJsonMaxDepth, 1);
  FUZZ_CHECK(shallow.ok());
  FUZZ_CHECK(shallow->root().to_json() == *first);
  std::string written = first->dump();
  vo::Fallible<vo::Json> second = vo::json_parse(written);
  FUZZ_CHECK(second.ok());
  FUZZ_CHECK(*second == *first);
  FUZZ_CHECK(second->dump() == written);
  return 0;
}
