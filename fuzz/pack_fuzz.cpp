// The pack loader: any document is either a pack or an error message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "vo/engine/pack.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vo::Fallible<vo::Pack> loaded = vo::load_pack(text);
  (void)loaded;
  return 0;
}
