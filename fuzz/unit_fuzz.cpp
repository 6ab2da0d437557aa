// The unit parser: any text is either a unit or a refusal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vo/units/units.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto unit = vo::parse_unit(text);
  (void)unit;
  auto ratio = vo::parse_rational(text);
  (void)ratio;
  return 0;
}
